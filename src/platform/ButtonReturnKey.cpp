/*
 * An application-wide event filter turns an unmodified Return or Enter press on a focused, enabled
 * push button into a click and consumes the key.
 */
#include "platform/ButtonReturnKey.h"

#include <QKeyEvent>
#include <QPushButton>

namespace platform {

void ButtonReturnKey::Install(QObject& application)
{
    application.installEventFilter(new ButtonReturnKey(&application));
}

bool ButtonReturnKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isVisible() || !button->isEnabled()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out; Ctrl+Return
    // still passes through.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    button->click();
    return true;
}

}  // namespace platform
