#pragma once
// A user at the keyboard for the input-control tests: a window with the
// control under test and one more field to move to, keys typed into whatever
// has the focus, and the user's regional settings set to Dutch.

#include "support/KeyOf.h"
#include "support/ScopedLocale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace qebcntrl_test {

using testing_support::KeyOf;
using testing_support::ScopedLocale;

// Presses and lets go of one key in the focused widget.
inline void Press(Qt::Key key, const QString& text = {},
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

inline void Type(const QString& text)
{
    for (const QChar c : text)
        Press(KeyOf(c), QString(c));
}

// A shown, active window holding the control and a field after it.
template <typename Control>
class Window {
public:
    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        control = new Control(&window);
        next = new QLineEdit(&window);
        layout->addWidget(control);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        next->setFocus();
    }

    void Enter() { control->SetFocussed(true); }
    void Leave() { next->setFocus(); }
    std::string Shown() const { return control->Text(); }
    bool ControlHasFocus() const { return QApplication::focusWidget() == control->focusProxy(); }

    QWidget window;
    Control* control;
    QLineEdit* next;
};

}  // namespace qebcntrl_test
