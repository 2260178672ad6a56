#pragma once
// The one rounding of the program's figures (prices, quantities, factors,
// costs): to a count of decimals as the number is written, a half away from
// zero, with the 15 significant digits a double is known by, never by its
// binary value. 2.485 lies just below its double's neighbour yet is rounded
// as 2.485, to 2.49; 0.945 gives 0.95. The screen shows a figure by it and
// every entry is stored by it, so that a figure shown and typed again unchanged
// is the figure it was.

namespace DecimalRounding {

// A number that is not finite, or has no digits beyond `decimals`, comes back
// unchanged; a result of zero has no sign.
double Round(double value, int decimals);

}  // namespace DecimalRounding
