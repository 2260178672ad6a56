/*
 * Translates a Qt key event into a numeric key code, a mask of held keys and a typed character.
 * The three public functions read the event independently. KeyCodeOf asks the keypad table first,
 * because Qt gives a keypad digit the same key value as one in the top row, and only then tries
 * letters, digits, function keys and named keys. A code of 0 means the key is not known here.
 */
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

namespace ui::KeyCodes {

namespace {

std::int16_t KeypadCode(int key)
{
    // Keypad digits run from 96, so 5 gives 101, where the top row's 5 gives 53.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::int16_t>(96 + key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return vbKeyDecimal;
    case Qt::Key_Slash: return 111;
    // 0 sends KeyCodeOf on to the general tables, which is how the keypad's Enter and arrows get
    // their codes.
    default: return 0;
    }
}

std::int16_t NamedKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; it gets Tab's code, and ShiftOf tells the two
    // apart.
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return 0;
    }
}

}  // namespace

std::int16_t KeyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const std::int16_t code = KeypadCode(key))
            return code;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::int16_t>(key);  // the codes of capitals and digits
    // F1 is 112, so F5 is 116 and F16 is 127.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return static_cast<std::int16_t>(112 + key - Qt::Key_F1);
    return NamedKeyCode(key);
}

std::int16_t ShiftOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    std::int16_t shift = 0;
    if (held & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (held & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (held & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

std::optional<QChar> CharacterOf(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers held = event.modifiers();
    // Ctrl with a letter gives its control character, A as 1 up to Z as 26. With Alt held too the
    // event's text decides, since AltGr can arrive as Ctrl+Alt and type a real character.
    if ((held & Qt::ControlModifier) && !(held & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
    const QString text = event.text();
    // Keys without text, such as arrows, give nothing, and neither does a character that needs two
    // UTF-16 units. 0x7F is the Delete key's text and does not count as typed.
    if (text.size() != 1 || text[0] == QChar(0x7F))
        return std::nullopt;
    return text[0];
}

}  // namespace ui::KeyCodes
