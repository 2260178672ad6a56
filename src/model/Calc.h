#pragma once
// Evaluates a small calculation that a user types into a numeric cell instead
// of a number, such as 12*3,5 or 2*(3+4) or sqr(16).
//
// Numbers are written with the user's decimal separator (a point is read as
// one too); blanks are ignored and letter case does not matter. Operators,
// by rank, each rank worked out from left to right:
//   ^            power
//   * \ / @      times; whole division (both sides rounded half to even
//                first, the remainder dropped); division; square root of the
//                left side (a number behind @ is read and ignored)
//   + -          plus, minus
// A sign in front of a number belongs to that number (-2^2 is 4). Constants
// PI and E; a number directly followed by one multiplies it (2pi). Functions
// ABS, FIX, SQR, LOG, EXP, SIN, COS, TAN and ATN take a bracketed argument
// (angles in radians). Every computed value is carried with 15 significant
// digits, as the program has always shown its results.

#include <string_view>

namespace Calc {

// The value of the text, or `defaultValue` when it is no calculation or one
// that cannot be worked out (a typing slip, a division by zero, the root of a
// negative number, a result beyond the range of numbers). Never raises.
double Calculate(std::string_view text, double defaultValue);

}  // namespace Calc
