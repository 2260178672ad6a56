#include "QebCntrl/NumberText.h"

#include "QebFunc/UtilsNumbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace QebCntrl::NumberText {

std::optional<double> ReadDouble(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double RoundWhole(double value)
{
    return std::nearbyint(value);  // the default rounding mode sends halves to even
}

std::optional<std::int32_t> ReadWhole(const QString& text)
{
    const std::optional<double> value = ReadDouble(text);
    if (!value)
        return std::nullopt;
    const double whole = RoundWhole(*value);
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

QString GeneralText(double value)
{
    // The program's number text has a point; the user sees his own separator.
    QString text = QString::fromStdString(Utils::DblToStr(value));
    return text.replace(u'.', QLocale().decimalPoint());
}

double LeadingNumber(const QString& text)
{
    QString number;
    bool point = false;
    bool exponent = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        const QChar last = number.isEmpty() ? QChar() : number.back();
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if ((c == u'-' || c == u'+') && (number.isEmpty() || last == u'E')) {
            number += c;
        } else if (c == u'.' && !point && !exponent) {
            point = true;
            number += c;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && !exponent &&
                   !number.isEmpty() && last.isDigit()) {
            exponent = true;
            number += u'E';
        } else {
            break;
        }
    }
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != u'.')
        number.chop(1);  // a sign or exponent mark without digits behind it
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::optional<QDate> ReadDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QLocale locale;
    const QString forms[] = {QStringLiteral("d-M-yyyy"), QStringLiteral("d/M/yyyy"),
                             QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-M-d"),
                             locale.dateFormat(QLocale::ShortFormat),
                             locale.dateFormat(QLocale::LongFormat)};
    for (const QString& form : forms) {
        const QDate date = QDate::fromString(trimmed, form);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

}  // namespace QebCntrl::NumberText
