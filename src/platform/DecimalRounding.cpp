#include "platform/DecimalRounding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The rounding of the written figure, without writing it, where the binary
// number tells the same: its scaled value below a billion, whose fifteen
// written digits then reach at least six places past the rounding place
// (off by at most half a millionth there, the scaling by a ten-millionth),
// and its part past the rounding place not within a millionth of a half.
// The years grid rounds every amount and sum it shows; writing each out in
// full took a fifth of a change of view.
std::optional<double> RoundedWithoutWriting(double value, int decimals)
{
    static constexpr std::array<double, 9> kScales = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals < 0 || decimals >= int(kScales.size())) return std::nullopt;
    const double scale = kScales[std::size_t(decimals)];
    const double scaled = std::fabs(value) * scale;
    if (!(scaled < 1e9)) return std::nullopt;
    const double whole = std::floor(scaled);
    const double part = scaled - whole;  // exact
    // Unscaled, an exact half is written as such (its figure has at most
    // ten digits) and goes away from zero; the sums of amounts in cents
    // often end in one.
    const bool half = part == 0.5 && decimals == 0;
    if (!half && std::fabs(part - 0.5) <= 1e-6) return std::nullopt;
    // Both exact, so the quotient is the double nearest the rounded figure,
    // as reading it back gives.
    const double rounded = (part >= 0.5 ? whole + 1 : whole) / scale;
    return rounded == 0 ? 0.0 : std::copysign(rounded, value);
}

}  // namespace

namespace DecimalRounding {

double Round(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0) return value == 0 ? 0.0 : value;
    if (const std::optional<double> rounded = RoundedWithoutWriting(value, decimals)) return *rounded;
    // [-]d.dddddddddddddde[+-]x
    char text[48];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    const std::string_view all(text, std::size_t(written.ptr - text));
    const bool negative = all.front() == '-';
    const std::string_view number = all.substr(negative ? 1 : 0);
    const std::size_t e = number.find('e');
    int exponent = 0;
    std::from_chars(number.data() + e + 1 + (number[e + 1] == '+'), number.data() + number.size(), exponent);
    const std::string digits = std::string(1, number[0]) + std::string(number.substr(2, e - 2));
    const int kept = exponent + 1 + decimals;  // digits before the rounding place
    if (kept >= int(digits.size())) return value;
    if (kept < 0) return 0.0;
    std::string rounded = "0" + digits.substr(0, std::size_t(kept));
    const std::string_view rest = std::string_view(digits).substr(std::size_t(kept));
    const bool up = rest.front() >= '5';
    if (up) {
        std::size_t i = rounded.size() - 1;
        for (; rounded[i] == '9'; --i) rounded[i] = '0';
        ++rounded[i];
    }
    rounded += "e" + std::to_string(exponent + 1 - kept);
    double result = 0.0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
    return result == 0.0 ? 0.0 : (negative ? -result : result);
}

}  // namespace DecimalRounding
