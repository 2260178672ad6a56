#pragma once
// A number rounded to a count of decimals as it is written, with the 15
// significant digits a double is known by, never by its binary value: 2.485
// lies just below its double's neighbour yet is rounded as 2.485.

namespace DecimalRounding {

enum class Half { awayFromZero, toEven };

double Round(double value, int decimals, Half half);

}  // namespace DecimalRounding
