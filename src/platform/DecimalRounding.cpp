#include "platform/DecimalRounding.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace DecimalRounding {

double Round(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0) return value == 0 ? 0.0 : value;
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
