#pragma once
// Numbers and dates as the user reads and types them in the validating text
// boxes: the user's regional settings (decimal and grouping characters, date
// order), read anew on every call.

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace QebCntrl::NumberText {

// The number written in the text in the user's notation, as a user types it
// or the program shows it: digits with an optional sign, the user's decimal
// character and his thousands grouping, surrounding blanks ignored. In Dutch
// settings 1.250 and 1.250,00 read as 1250 and 12,5 as 12,5; in English
// settings 1,250.00 reads as 1250. Typed the other way round a number still
// reads where it cannot be mistaken: with both marks the last is the decimal
// character (1,250.00 in Dutch settings is 1250 too), and a grouping mark
// that groups no thousands is a decimal character (12.5 in Dutch is 12,5).
// Groups after the first have three digits. A number with an exponent as
// the program writes it (1E+20) is read too. Nothing for an empty text, a
// lone sign, a mistyped number (1,250,00) or anything else.
std::optional<double> ReadDouble(const QString& text);

inline bool IsNumeric(const QString& text)
{
    return ReadDouble(text).has_value();
}

// Tells the user that what he typed is no number, as every number entry
// does when it refuses one.
void TellNoNumber();

// Whether the text is written as a number alone (digits, a sign, points and
// commas) - so that, when ReadDouble cannot read it, it is a mistyped number
// and no arithmetic.
bool LooksLikeNumber(const QString& text);

// The number of the text rounded to the nearest 32-bit whole number, halves to
// the even neighbour (2,5 gives 2); nothing when the text is no number or the
// whole number does not fit in 32 bits.
std::optional<std::int32_t> ReadWhole(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundWhole(double value);

// The decimal character a typed "." or "," stands for in a number: the
// user's, as the text of 1.2 in the regional settings shows it.
QChar TypedDecimalCharacter();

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
