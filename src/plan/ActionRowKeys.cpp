#include "plan/ActionRowKeys.h"

#include "model/Structs.h"
#include "model/clsKey.h"

namespace {

// A number of at most nine plain digits (always within an int), as clsKey
// reads it; nothing for any other text.
std::optional<int> PlainDigits(std::string_view part)
{
    constexpr std::size_t kMost = 9;
    if (part.empty() || part.size() > kMost) return std::nullopt;
    int value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<long> ActionRowKeys::IdOf(std::string_view text, std::string_view code)
{
    if (!text.starts_with(code)) return std::nullopt;
    const std::string_view rest = text.substr(code.size());
    const std::size_t bar = rest.find('|');
    if (bar != std::string_view::npos) {
        const std::string_view data = rest.substr(bar + 1);
        const std::optional<int> id = PlainDigits(rest.substr(0, bar));
        if (id && PlainDigits(data.substr(0, data.find('|')))) return *id > 0 ? std::optional<long>(*id) : std::nullopt;
    }
    clsKey key;
    if (key.FromString(text) && key.Kind == Structs::dkAction) return long(key.ID);
    return std::nullopt;
}
