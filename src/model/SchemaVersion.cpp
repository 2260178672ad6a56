#include "model/SchemaVersion.h"

#include "model/LeadingNumber.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace model {

std::optional<int> SchemaVersion(std::string_view text)
{
    const std::optional<double> number = LeadingNumber(text);
    if (!number) return std::nullopt;
    // std::nearbyint rounds halves to the even neighbour.
    return int(std::clamp(std::nearbyint(*number), double(INT_MIN), double(INT_MAX)));
}

}  // namespace model
