#pragma once
// Keys and modifiers as the grid's key and mouse events carry them: the
// Windows virtual-key codes that the program's key handlers compare with
// (13 Enter, 37-40 arrows, 45 Insert, 46 Delete, 110 keypad decimal, ...)
// and the shift bits 1 Shift, 2 Ctrl, 4 Alt.

#include <Qt>

class QKeyEvent;

namespace flex {

class FlexKeys {
public:
    static int KeyCode(const QKeyEvent& event);
    static int ShiftBits(Qt::KeyboardModifiers modifiers);
    // A key held with Alt, Ctrl or Meta: a command for a menu, a button or
    // the window, never a character typed into a cell.
    static bool IsChord(const QKeyEvent& event);
    static int Buttons(Qt::MouseButtons buttons);
};

}  // namespace flex
