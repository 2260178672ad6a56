#pragma once
// A user at the screen for the control tests: a shown window with the control
// and one field to move to, keys typed into whatever has the focus, clicks,
// and the user's regional settings.

#include "support/KeyOf.h"
#include "support/ScopedLocale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace rapport_test {

using testing_support::ScopedLocale;

inline QLocale Dutch() { return QLocale(QLocale::Dutch, QLocale::Netherlands); }

using testing_support::KeyOf;

inline void Press(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Presses a key in the focused widget.
inline void Press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    Press(QApplication::focusWidget(), key, text, modifiers);
}

inline void Type(const QString& text)
{
    for (const QChar c : text) Press(KeyOf(c), QString(c));
}

inline void Click(QWidget* widget, QPoint at = {})
{
    if (at.isNull()) at = widget->rect().center();
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &release);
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
        // The field after the control has the focus from the start, so that
        // the control is only entered and left when a test says so.
        next->setFocus();
        window.show();
        QApplication::setActiveWindow(&window);
        next->setFocus();
    }

    void Enter() { control->setFocus(); }
    void Leave() { next->setFocus(); }
    bool ControlHasFocus() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    }

    QWidget window;
    Control* control;
    QLineEdit* next;
};

}  // namespace rapport_test
