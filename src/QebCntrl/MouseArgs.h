#pragma once
// Mouse events as the controls report them: the button as 1 left, 2 right,
// 4 middle (several added up while moving), the shift mask 1 shift, 2 control,
// 4 alt, and the point in twips.

#include "QebFunc/Twips.h"

#include <QMouseEvent>

#include <cstdint>

namespace QebCntrl::MouseArgs {

inline std::int16_t ButtonOf(Qt::MouseButtons buttons)
{
    std::int16_t code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

inline std::int16_t ButtonOf(const QMouseEvent& event)
{
    return ButtonOf(event.type() == QEvent::MouseMove ? event.buttons()
                                                       : Qt::MouseButtons(event.button()));
}

inline std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers)
{
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

inline float TwipsOf(double pixels)
{
    return static_cast<float>(Twips::FromPixels(pixels));
}

}  // namespace QebCntrl::MouseArgs
