/*
 * Reads and writes the single values of an appearance string. Number copies just the characters
 * that form a decimal number before converting them, while Item and RegionalNumber build text, the
 * latter for display with the user's own decimal separator.
 */
#include "grid/AppearanceText.h"

#include "QebFunc/UtilsNumbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace AppearanceText {

double Number(std::string_view value)
{
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    // Collecting the accepted characters first keeps strtod from taking forms such as "0x10" or
    // "inf": these give 0 here.
    std::string text;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) text += value[i++];
    bool digits = false;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) {
        text += value[i++];
        digits = true;
    }
    if (i < value.size() && value[i] == '.') {
        text += value[i++];
        while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) {
            text += value[i++];
            digits = true;
        }
    }
    if (!digits) return 0;
    // An exponent counts only with digits behind it: "2e3x" gives 2000, but "3E" gives 3.
    if (i < value.size() && (value[i] == 'E' || value[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < value.size() && (value[j] == '-' || value[j] == '+')) exponent += value[j++];
        bool exponentDigits = false;
        while (j < value.size() && std::isdigit(static_cast<unsigned char>(value[j]))) {
            exponent += value[j++];
            exponentDigits = true;
        }
        if (exponentDigits) text += exponent;
    }
    return std::strtod(text.c_str(), nullptr);
}

long RoundHalfEven(double value)
{
    // So 2.5 becomes 2 and 3.5 becomes 4.
    return long(std::nearbyint(value));  // the default rounding mode: to nearest, ties to even
}

std::string Item(std::string_view key, std::string_view value)
{
    std::string item = "[";
    item += key;
    item += '=';
    item += value;
    item += ']';
    return item;
}

std::string RegionalNumber(double value)
{
    char buffer[40];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as 0.3. From 1e15 on, the %g form
    // turns to an exponent.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (auto point = text.find('.'); point != std::string::npos) {
        std::string separator = Utils::ControlPanel(Utils::cpDecimal);
        text.replace(point, 1, separator.empty() ? "." : separator);
    }
    return text;
}

}  // namespace AppearanceText
