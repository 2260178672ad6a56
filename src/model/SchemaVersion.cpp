/*
 * Reads a stored version text leniently into a whole number and, separately, judges strictly
 * whether the text is nothing but a number, since the lenient reading alone accepts trailing text.
 */
#include "model/SchemaVersion.h"

#include "model/LeadingNumber.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace model {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<int> SchemaVersion(std::string_view text)
{
    const std::optional<double> number = LeadingNumber(text);
    if (!number) return std::nullopt;
    // std::nearbyint rounds halves to the even neighbour.
    return int(std::clamp(std::nearbyint(*number), double(INT_MIN), double(INT_MAX)));
}

bool SchemaVersionDamaged(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return true;
    }
    // Without a digit, an empty text or a lone point counts as damaged; "5." and ".5" pass.
    return !digit;
}

}  // namespace model
