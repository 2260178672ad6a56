#pragma once
// The keys every window answers the same way, for windows that are not one
// of Qt's dialogs and so have no cancel button or help key of their own:
// Escape closes the window as its cancel or close button does, F1 opens the
// window's own help page. Only a key that no control of the window takes
// reaches the window: an open cell editor or list drops its entry on Escape
// first, as in every dialog.

#include <functional>

class QAbstractButton;
class QWidget;

namespace platform {

// Escape anywhere in the window runs the action (a window without a button
// that closes it, closed as its close box does).
void OnEscape(QWidget& window, std::function<void()> action);

// Escape anywhere in the window presses the button.
void PressOnEscape(QWidget& window, QAbstractButton& button);

// F1 anywhere in the window runs the action, before a menu's F1 of another
// window (the Help menu's start page) can take the key.
void OnF1(QWidget& window, std::function<void()> action);

// A cancel button (Annuleren) and Escape close a window without checking
// what it would have stored: a box that loses the keyboard to such a button,
// or whose window is being cancelled, drops what was typed into it instead of
// refusing to be left.
void CancelsWithoutChecks(QAbstractButton& button);
void SetCancelling(QWidget& window, bool cancelling);
bool LeavingForCancel(const QWidget& box);

}  // namespace platform
