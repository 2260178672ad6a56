#include "grid/DecimalTexts.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Cents below this have at most thirteen digits: the nearest double of such
// a number, rounded to fifteen digits, is the number itself.
constexpr double kMostCents = 1e13;
// Qt writes a whole number that ends in more zeros than this with an exponent.
constexpr int kMostTrailingZeros = 4;

}  // namespace

DecimalTexts::DecimalTexts(const QLocale& locale)
    : minus_(locale.negativeSign().toStdString()), point_(locale.decimalPoint().toStdString())
{
    const std::string digits = "12345678901";
    char made[kLongest];
    auto same = [&](double probe) {
        const std::size_t length = Make(probe, made);
        return length > 0 && std::string_view(made, length) == OfLocale(locale, probe);
    };
    if (!same(0.0)) return;
    for (std::size_t length = 1; length <= digits.size(); ++length) {
        const double whole = std::stod(digits.substr(0, length));
        for (const double probe : {whole, whole + 0.5, whole + 0.05, whole + 0.25, whole + 0.9})
            if (!same(probe) || !same(-probe)) return;
    }
    for (const double probe : {0.01, 0.1, 0.99, 0.07, 10.0, 100.0, 1000.0, 10000.0, 20000.0, 120000.0})
        if (!same(probe) || !same(-probe)) return;
    usable_ = true;
}

std::string DecimalTexts::OfLocale(const QLocale& locale, double value)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15).toStdString();
}

bool DecimalTexts::Write(double value, std::string& text) const
{
    char made[kLongest];
    const std::size_t length = Write(value, made);
    if (length == 0) return false;
    text.assign(made, length);
    return true;
}

std::size_t DecimalTexts::Make(double value, char (&text)[kLongest]) const
{
    const double scaled = value * 100;
    if (!(std::fabs(scaled) < kMostCents)) return 0;
    const auto cents = std::int64_t(std::nearbyint(scaled));
    // Only the double nearest to a number of whole cents, with its own sign
    // (negative zero is left to the locale).
    if (double(cents) / 100 != value || std::signbit(value) != (cents < 0)) return 0;
    const std::uint64_t size = std::uint64_t(cents < 0 ? -cents : cents);
    const int fraction = int(size % 100);
    // The digits of the whole part from the back, then the fraction's.
    char digits[24];
    char* first = digits + sizeof digits;
    std::uint64_t whole = size / 100;
    do {
        *--first = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    const std::size_t count = std::size_t(digits + sizeof digits - first);
    if (fraction == 0 && size != 0) {
        int zeros = 0;
        for (const char* digit = digits + sizeof digits - 1; digit > first && *digit == '0'; --digit) ++zeros;
        if (zeros > kMostTrailingZeros) return 0;
    }
    if ((cents < 0 ? minus_.size() : 0) + count + point_.size() + 2 > kLongest) return 0;
    std::size_t length = 0;
    if (cents < 0) {
        std::memcpy(text, minus_.data(), minus_.size());
        length = minus_.size();
    }
    std::memcpy(text + length, first, count);
    length += count;
    if (fraction != 0) {
        std::memcpy(text + length, point_.data(), point_.size());
        length += point_.size();
        text[length++] = char('0' + fraction / 10);
        if (fraction % 10 != 0) text[length++] = char('0' + fraction % 10);
    }
    return length;
}
