#pragma once
// Alt + a letter that several menus of a menu bar share ("&Bestand",
// "&Bewerken", "&Beeld" all take B): the first of them opens while no menu
// is open, and each further press moves on to the next one. Qt alone carries
// its count of an ambiguous shortcut over from the last use, so that a
// second Alt+B minutes later opened "Bewerken" instead of "Bestand".

#include <QObject>

class QAction;
class QMenuBar;

namespace platform {

class MenuMnemonics : public QObject {
public:
    // Watches every key of the application; a letter that one menu alone
    // takes, and every key outside a window with a menu bar, is left to Qt.
    static void Install(QObject& application);

    // The menu of `bar` that Alt+`letter` opens now.
    static QAction* MenuFor(const QMenuBar& bar, QChar letter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace platform
