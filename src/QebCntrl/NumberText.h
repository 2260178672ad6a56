#pragma once
// Numbers and dates as the user reads and types them in the validating text
// boxes: the user's regional settings (decimal and grouping characters, date
// order), read anew on every call.

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace QebCntrl::NumberText {

// The number written in the text in the user's notation; grouping characters
// are accepted (1.234,5 reads as 1234.5 in Dutch settings), surrounding blanks
// are ignored. Nothing for an empty text, a lone sign or anything else.
std::optional<double> ReadDouble(const QString& text);

inline bool IsNumeric(const QString& text)
{
    return ReadDouble(text).has_value();
}

// A number as a user types it into a number cell, where a point and a comma
// both serve: a text of digits with an optional sign and these two marks.
// One mark, once, is the decimal separator whichever it is (12.5 and 12,5);
// with both, the last is the decimal separator and the other groups
// thousands (1.250,00 and 1,250.00 both read as 1250); one mark more than
// once groups thousands (1.250.000). Groups after the first have three
// digits. Nothing for any other text.
std::optional<double> ReadTyped(const QString& text);

// Whether the text is written as a number alone (digits, a sign, points and
// commas) - so that, when ReadTyped cannot read it, it is a mistyped number
// and no arithmetic.
bool LooksLikeNumber(const QString& text);

// The number of the text rounded to the nearest 32-bit whole number, halves to
// the even neighbour (2,5 gives 2); nothing when the text is no number or the
// whole number does not fit in 32 bits.
std::optional<std::int32_t> ReadWhole(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundWhole(double value);

// The general text form of a number in the user's notation: at most 15
// significant digits, no trailing zeros, no grouping (1234,5 in Dutch settings).
QString GeneralText(double value);

// The leading number of the text, a point being its decimal character whatever
// the regional settings; blanks are passed over, reading stops at the first
// character that does not fit (1,5 gives 1). 0 when there is none.
double LeadingNumber(const QString& text);

// The date written in the text (day-month-year with "-", "/" or ".", the
// user's short or long date form, or year-month-day); nothing otherwise.
std::optional<QDate> ReadDate(const QString& text);

// A date as the boxes show it: dd-mm-yyyy.
QString DateText(const QDate& date);

}  // namespace QebCntrl::NumberText
