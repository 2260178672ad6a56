#include "model/clsKey.h"

#include "model/KeyText.h"
#include "model/LeadingNumber.h"
#include "model/Structs.h"
#include "model/TextUnits.h"

#include <climits>
#include <cmath>
#include <optional>

namespace {

// The whole number a key part starts with: its leading number rounded half to
// even, 0 when it starts with none; nothing when it does not fit a Long.
std::optional<int> KeyNumber(std::string_view part)
{
    const double value = std::nearbyint(model::LeadingNumber(part).value_or(0.0));
    if (!(value >= INT_MIN && value <= INT_MAX)) return std::nullopt;
    return static_cast<int>(value);
}

// Where the kind's code of a key text ends: behind its first three
// characters; npos when nothing follows them.
std::size_t CodeEnd(std::string_view text)
{
    const std::size_t codeEnd = model::OffsetAfterUnits(text, 3);
    return codeEnd == text.size() ? std::string_view::npos : codeEnd;
}

}  // namespace

std::string clsKey::ToString() const
{
    // Written on the stack and copied once: every row of every view's fill
    // takes its key's text.
    return std::string(KeyText(*this).View());
}

int clsKey::KindOf(std::string_view text)
{
    const std::size_t codeEnd = CodeEnd(text);
    return codeEnd == std::string_view::npos ? Structs::dkRoot : Structs::DataKeyToKind(text.substr(0, codeEnd));
}

clsKey* clsKey::FromString(std::string_view text)
{
    Kind = Structs::dkRoot;
    ID = 0;

    const std::size_t codeEnd = CodeEnd(text);
    if (codeEnd == std::string_view::npos) return nullptr;
    Kind = Structs::DataKeyToKind(text.substr(0, codeEnd));

    const std::string_view rest = text.substr(codeEnd);
    const std::size_t bar = rest.find('|');
    const std::optional<int> id = KeyNumber(rest.substr(0, bar));
    if (!id) return nullptr;
    ID = *id;
    if (bar == std::string_view::npos) return nullptr;

    const std::string_view dataPart = rest.substr(bar + 1);
    const std::optional<int> data = KeyNumber(dataPart.substr(0, dataPart.find('|')));
    if (!data) return nullptr;
    Data = *data;

    return Kind >= 0 && ID > 0 ? this : nullptr;
}

clsKey& clsKey::InitKey(int kind, int id, int data)
{
    Kind = kind;
    ID = id;
    Data = data;
    return *this;
}
