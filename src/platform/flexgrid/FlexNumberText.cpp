#include "platform/flexgrid/FlexNumberText.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <cmath>
#include <string>

namespace flex {

namespace {

// Up to fifteen plain digits read as the same whole number in every
// notation, exactly; a grid asks this for every cell it paints.
std::optional<double> PlainDigits(std::string_view text)
{
    if (text.empty() || text.size() > 15) return std::nullopt;
    double value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The number rounded to `decimals` places as it is written, with its 15
// significant digits and halves away from zero: 2.485 is 2.49, although the
// double nearest to it lies just below.
double RoundedAsWritten(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0) return value;
    char text[48];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    const std::string_view all(text, std::size_t(written.ptr - text));  // [-]d.ddddddddddddddde[+-]x
    const bool negative = all.front() == '-';
    const std::string_view number = all.substr(negative ? 1 : 0);
    const std::size_t e = number.find('e');
    int exponent = 0;
    std::from_chars(number.data() + e + 1 + (number[e + 1] == '+'), number.data() + number.size(), exponent);
    const std::string digits = std::string(1, number[0]) + std::string(number.substr(2, e - 2));
    const int kept = exponent + 1 + decimals;
    if (kept >= int(digits.size())) return value;
    if (kept < 0) return negative ? -0.0 : 0.0;
    std::string rounded = "0" + digits.substr(0, std::size_t(kept));
    if (digits[std::size_t(kept)] >= '5') {
        std::size_t i = rounded.size() - 1;
        for (; rounded[i] == '9'; --i) rounded[i] = '0';
        ++rounded[i];
    }
    rounded += "e" + std::to_string(exponent + 1 - kept);
    double result = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
    return negative ? -result : result;
}

}  // namespace

std::optional<double> FlexNumberText::Parse(std::string_view text)
{
    if (auto digits = PlainDigits(text)) return digits;
    QString trimmed = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QLocale locale;  // the regional settings, as the program set them
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (ok) return value;
    value = QLocale::c().toDouble(trimmed, &ok);
    if (ok) return value;
    return std::nullopt;
}

std::string FlexNumberText::Format(std::string_view text, std::string_view format)
{
    if (format.empty() || format.find_first_of("#0") == std::string_view::npos)
        return std::string(text);
    auto number = Parse(text);
    if (!number) return std::string(text);
    auto point = format.find('.');
    int decimals = 0;
    if (point != std::string_view::npos)
        for (auto i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i)
            ++decimals;
    bool grouped = format.substr(0, point).find(',') != std::string_view::npos;
    QLocale locale;  // the regional settings, as the program set them
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(RoundedAsWritten(*number, decimals), 'f', decimals).toStdString();
}

}  // namespace flex
