/*
 * Writes a double as text after a format string. Parse splits the format into literal text and
 * digit requirements, RoundedDigits supplies the digits of the absolute value, and Format trims,
 * pads and groups them before adding sign and literals. Separators come from the default QLocale,
 * read on each call.
 */
#include "QebCntrl/NumberFormat.h"

#include "QebCntrl/NumberText.h"
#include "platform/DecimalRounding.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace QebCntrl::NumberFormat {

namespace {

bool IsDigitPlace(QChar c)
{
    return c == u'0' || c == u'#';
}

// A format taken apart: literal text around the digit places, and what the
// digit places ask for.
struct Pattern {
    QString prefix;
    QString suffix;
    int minWholeDigits = 0;  // "0" places before the decimal point
    int minDecimals = 0;     // "0" places after it
    int maxDecimals = 0;     // all places after it
    bool grouping = false;
};

Pattern Parse(const QString& format)
{
    Pattern pattern;
    // The span from the first to the last digit place or point; what lies outside it is literal
    // text.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (IsDigitPlace(format[i]) || format[i] == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without digit places the whole format becomes the prefix, and the rounded whole number
    // follows it.
    if (first < 0) {
        pattern.prefix = format;
        return pattern;
    }
    pattern.prefix = format.left(first);
    pattern.suffix = format.mid(last + 1);
    bool decimals = false;
    bool digitSeen = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = format[i];
        if (c == u'.') {
            decimals = true;
        } else if (decimals && IsDigitPlace(c)) {
            ++pattern.maxDecimals;
            // A "0" also makes the places before it compulsory: ".#0" gives a minimum of 2
            // decimals.
            if (c == u'0')
                pattern.minDecimals = pattern.maxDecimals;
        } else if (IsDigitPlace(c)) {
            digitSeen = true;
            if (c == u'0')
                ++pattern.minWholeDigits;
        } else if (c == u',' && digitSeen && !decimals) {
            // Only a comma after a digit place and before the point counts, as in "#,##0"; others
            // within the span are ignored.
            pattern.grouping = true;
        }
    }
    return pattern;
}

// The digits of |value| rounded to `decimals` places by the program's one
// rounding. The rounded number is the double nearest to a figure of at most
// 15 significant digits, which its fixed text gives back exactly.
void RoundedDigits(double value, int decimals, QString& whole, QString& fraction)
{
    // The sign is dropped here and put back by Format. With 0 decimals the text has no point,
    // hence the checks below.
    const QString text = QString::number(DecimalRounding::Round(std::fabs(value), decimals), 'f', decimals);
    const qsizetype point = text.indexOf(u'.');
    whole = point < 0 ? text : text.left(point);
    fraction = point < 0 ? QString() : text.mid(point + 1);
}

bool IsAllZeros(const QString& digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

QString Grouped(const QString& digits, const QString& separator)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when a multiple of three digits remains: 1234567 is
        // split with 6 and with 3 left, giving 1.234.567 with a point.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

}  // namespace

QString Format(double value, const QString& format)
{
    if (format.isEmpty())
        return NumberText::GeneralText(value);
    const Pattern pattern = Parse(format);
    const QLocale locale;

    QString whole;
    QString fraction;
    RoundedDigits(value, pattern.maxDecimals, whole, fraction);
    // Judged after rounding, so that -0.004 in "0.00" shows no minus sign.
    const bool zero = IsAllZeros(whole) && IsAllZeros(fraction);

    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    // Without a "0" place a zero whole part vanishes: 0.5 in "#.00" becomes .50 with a point as
    // decimal character.
    if (whole == QStringLiteral("0") && pattern.minWholeDigits == 0)
        whole.clear();
    // 7 in "000" is padded to 007. This precedes grouping, so padded zeros are grouped too.
    if (whole.size() < pattern.minWholeDigits)
        whole = QString(pattern.minWholeDigits - whole.size(), u'0') + whole;
    // Drops zeros that only "#" places asked for: 1.5 in "0.0##" has the decimals 500, cut back to
    // 5.
    while (fraction.size() > pattern.minDecimals && fraction.back() == u'0')
        fraction.chop(1);

    QString number = pattern.grouping ? Grouped(whole, locale.groupSeparator()) : whole;
    // The decimal character appears only with decimals behind it: 5 in "0.##" gives 5.
    if (!fraction.isEmpty())
        number += locale.decimalPoint() + fraction;
    const QString sign = value < 0 && !zero ? QStringLiteral("-") : QString();
    // The sign stands behind the prefix: -3 in "EUR 0" gives EUR -3.
    return pattern.prefix + sign + number + pattern.suffix;
}

QString WholePart(const QString& format)
{
    // Any literal text behind the point is cut off along with the decimals.
    const qsizetype point = format.indexOf(u'.');
    return point < 0 ? format : format.left(point);
}

}  // namespace QebCntrl::NumberFormat
