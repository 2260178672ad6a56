#pragma once
// The pieces both readers and writers of an appearance string share: items
// "[" + three-letter key + "=" + value + "]" one after the other, numbers read
// from the start of a value with a point as decimal separator whatever the
// regional settings, and flags "Y" or "N". The strings are stored in the
// levels, sort codes and report styles of every database, so the form is fixed.

#include <string>
#include <string_view>

namespace AppearanceText {

// The number at the start of the value (after leading blanks), with "." as
// decimal point; 0 when the value does not start with a number.
double Number(std::string_view value);
// Whole numbers the way the stored strings round them: halves to the even one.
long RoundHalfEven(double value);
// Exactly "Y" is on; "y", "J" and everything else is off.
inline bool IsOn(std::string_view value) { return value == "Y"; }
inline const char* FlagText(bool on) { return on ? "Y" : "N"; }
// "[" + key + "=" + value + "]".
std::string Item(std::string_view key, std::string_view value);
// A number as the grid writes it: up to 15 significant digits, the regional
// decimal separator for a fraction, no digit grouping.
std::string RegionalNumber(double value);

}  // namespace AppearanceText
