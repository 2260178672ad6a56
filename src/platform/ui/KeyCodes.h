#pragma once
// Keys as the program's key events report them: the key codes and shift
// mask that handlers have always tested (13 Return, 27 Escape, 112 F1, 110 the
// numeric keypad's decimal key; shift 1, control 2, alt 4).

#include <QChar>

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace ui::KeyCodes {

inline constexpr std::int16_t vbKeyBack = 8;
inline constexpr std::int16_t vbKeyTab = 9;
inline constexpr std::int16_t vbKeyReturn = 13;
inline constexpr std::int16_t vbKeyEscape = 27;
inline constexpr std::int16_t vbKeyDelete = 46;
inline constexpr std::int16_t vbKeyDecimal = 110;

inline constexpr std::int16_t vbShiftMask = 1;
inline constexpr std::int16_t vbCtrlMask = 2;
inline constexpr std::int16_t vbAltMask = 4;

// The key code of a pressed key; 0 for a key without one.
std::int16_t KeyCodeOf(const QKeyEvent& event);

// The shift mask of the modifiers held with it.
std::int16_t ShiftOf(const QKeyEvent& event);

// The one character the key types, if it types one: a control character for a
// letter held with Control (Ctrl+V gives 22), else the key's text. Keys that
// type nothing (arrows, Delete, function keys) give nothing.
std::optional<QChar> CharacterOf(const QKeyEvent& event);

}  // namespace ui::KeyCodes
