#pragma once
// Numbers in a display format such as "###,###,##0.00": "0" is a digit place
// that is always shown, "#" one that is shown only when significant, "." marks
// where the decimal places begin and a "," among the whole-number places turns
// on thousands grouping. Characters before and after the digit places are
// copied as they stand. The result has the user's decimal and grouping
// characters, so 1234.5 in "###,###,##0.00" shows 1.234,50 in Dutch settings.

#include <QString>

namespace QebCntrl::NumberFormat {

// The number in the format; an empty format gives the general text form.
// Digits beyond the last decimal place are rounded by DecimalRounding::Round,
// the program's one rounding (2.675 in "0.00" shows 2,68).
QString Format(double value, const QString& format);

// The format up to its first "." (all of it when there is none): the format
// of a whole number.
QString WholePart(const QString& format);

}  // namespace QebCntrl::NumberFormat
