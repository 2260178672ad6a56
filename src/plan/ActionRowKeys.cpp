#include "plan/ActionRowKeys.h"

#include "model/Structs.h"
#include "model/clsKey.h"

#include <cstdint>

namespace {

// The plain digits a text starts with, read in one pass: a number of at most
// nine of them (always within an int) is one as clsKey reads it.
struct LeadingDigits {
    explicit LeadingDigits(std::string_view text)
    {
        constexpr std::size_t kLooked = kMost + 1;  // one more tells a longer number
        while (count < text.size() && count < kLooked && text[count] >= '0' && text[count] <= '9')
            value = value * 10 + (text[count++] - '0');
    }
    bool Plain() const { return count > 0 && count <= kMost; }

    static constexpr std::size_t kMost = 9;
    std::int64_t value = 0;
    std::size_t count = 0;
};

}  // namespace

// The usual form, the code, digits up to a bar and digits up to the next bar
// or the end, is read in one pass over the key.
std::optional<long> ActionRowKeys::IdOf(std::string_view text, std::string_view code)
{
    if (!text.starts_with(code)) return std::nullopt;
    const std::string_view rest = text.substr(code.size());
    const LeadingDigits id(rest);
    if (id.Plain() && id.count < rest.size() && rest[id.count] == '|') {
        const std::string_view data = rest.substr(id.count + 1);
        const LeadingDigits number(data);
        if (number.Plain() && (number.count == data.size() || data[number.count] == '|'))
            return id.value > 0 ? std::optional<long>(long(id.value)) : std::nullopt;
    }
    clsKey key;
    if (key.FromString(text) && key.Kind == Structs::dkAction) return long(key.ID);
    return std::nullopt;
}
