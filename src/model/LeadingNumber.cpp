#include "model/LeadingNumber.h"

#include <charconv>
#include <cmath>

namespace model {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether digits before the point are not all zero: a number too long to read
// is then too large for any caller, otherwise too small to be anything but 0.
bool HasWholePart(std::string_view digits)
{
    for (char c : digits) {
        if (c == '.') return false;
        if (c != '0') return true;
    }
    return false;
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;

    const std::size_t start = i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits) return std::nullopt;

    double value = 0.0;
    const auto read = std::from_chars(text.data() + start, text.data() + i, value);
    if (read.ec == std::errc::result_out_of_range)
        value = HasWholePart(text.substr(start, i - start)) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

}  // namespace model
