#include "platform/flexgrid/FlexNumberText.h"

#include "platform/DecimalRounding.h"

#include <QLocale>
#include <QString>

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

// The number rounded to `decimals` places by the program's one rounding. A
// negative number rounded to nothing keeps its sign.
double RoundedAsWritten(double value, int decimals)
{
    const double rounded = DecimalRounding::Round(value, decimals);
    return rounded == 0 ? std::copysign(0.0, value) : rounded;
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
