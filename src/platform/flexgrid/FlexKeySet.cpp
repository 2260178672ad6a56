#include "platform/flexgrid/FlexKeySet.h"

#include "platform/flexgrid/FlexRowPool.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace flex {

namespace {

// A key in the pool: its length, then its bytes.
using Length = std::uint32_t;

std::string_view KeyAt(const void* piece)
{
    Length length = 0;
    std::memcpy(&length, piece, sizeof length);
    return {static_cast<const char*>(piece) + sizeof(Length), length};
}

std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

FlexKeySet::FlexKeySet() : texts_(std::make_unique<FlexRowPool>()) {}
FlexKeySet::~FlexKeySet() = default;
FlexKeySet::FlexKeySet(FlexKeySet&&) noexcept = default;
FlexKeySet& FlexKeySet::operator=(FlexKeySet&&) noexcept = default;

void FlexKeySet::clear()
{
    index_.Clear();
    texts_ = std::make_unique<FlexRowPool>();
}

void FlexKeySet::emplace(std::string_view key)
{
    if (contains(key)) return;
    if (key.size() > std::numeric_limits<Length>::max()) throw std::length_error("FlexKeySet: key too long");
    if (!texts_) texts_ = std::make_unique<FlexRowPool>();
    auto* piece = static_cast<char*>(texts_->Allocate(sizeof(Length) + key.size()));
    const Length length = Length(key.size());
    std::memcpy(piece, &length, sizeof length);
    if (!key.empty()) std::memcpy(piece + sizeof(Length), key.data(), key.size());
    index_.Insert(piece, Hash(key));
}

bool FlexKeySet::contains(std::string_view key) const
{
    bool found = false;
    index_.ForEach(Hash(key), [&](const void* piece) { found = found || KeyAt(piece) == key; });
    return found;
}

}  // namespace flex
