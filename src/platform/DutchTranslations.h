#pragma once
// Qt's own Dutch texts (file, colour and font dialogs, standard buttons,
// context menus of text boxes): the whole program speaks Dutch, whatever
// language the user's system is set to.

class QCoreApplication;

namespace platform {

// Loads Qt's Dutch translations into the application; false when they are
// not installed (the dialogs then keep Qt's English texts).
bool InstallDutchTranslations(QCoreApplication& application);

}  // namespace platform
