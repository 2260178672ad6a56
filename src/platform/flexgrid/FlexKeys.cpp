/*
 * Translates Qt's key codes, modifiers and mouse buttons into the plain integers and bit masks the
 * grid's events carry.
 */
#include "platform/flexgrid/FlexKeys.h"

#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

namespace flex {

int FlexKeys::KeyCode(const QKeyEvent& event) { return ui::KeyCodes::KeyCodeOf(event); }

int FlexKeys::ShiftBits(Qt::KeyboardModifiers modifiers)
{
    // Meta has no bit here, though IsChord counts it: Shift+Alt gives 5, Meta alone 0.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

bool FlexKeys::IsChord(const QKeyEvent& event)
{
    return (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0;
}

int FlexKeys::Buttons(Qt::MouseButtons buttons)
{
    // Buttons held together add up: left and middle give 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

}  // namespace flex
