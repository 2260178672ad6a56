/*
 * Builds Qt mouse and key events by hand and delivers them with sendEvent, so the handlers have
 * run when a call returns. The caller names the target, so focus plays no part.
 */
#pragma once
// The mouse and keys of a user, sent straight to the widget they reach.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace qebcntrl_test {

inline void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    // The buttons state describes the moment after the event: a press reports its own button as
    // held, a release reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void MouseClick(QWidget* target, Qt::MouseButton button, QPoint at)
{
    SendMouse(target, QEvent::MouseButtonPress, button, at);
    SendMouse(target, QEvent::MouseButtonRelease, button, at);
}

inline void KeyClick(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                     const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void KeyClicks(QWidget* target, const QString& text)
{
    // The key code stays Key_unknown, so only the text carries the character; handlers that look
    // at key codes need KeyClick.
    for (const QChar c : text)
        KeyClick(target, Qt::Key_unknown, {}, QString(c));
}

}  // namespace qebcntrl_test
