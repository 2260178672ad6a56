#pragma once
// Return or Enter on a push button that has the keyboard presses that
// button, as Space does. Without this, a button that is not the dialog's
// default ignored the key and the dialog pressed its default button instead:
// a user who had tabbed to "Annuleren" and pressed Return got "Ok", and in a
// window without a default button Return on "Ok" did nothing at all.

#include <QObject>

namespace platform {

class ButtonReturnKey : public QObject {
public:
    // Watches the keys of the whole application.
    static void Install(QObject& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace platform
