#include "platform/flexgrid/FlexKeySet.h"

#include "platform/flexgrid/FlexRowPool.h"

#include <functional>

namespace flex {

namespace {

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
    if (!texts_) texts_ = std::make_unique<FlexRowPool>();
    const char* piece = texts_->StoreText(key);
    index_.Insert(piece, Hash(key));
}

bool FlexKeySet::contains(std::string_view key) const
{
    bool found = false;
    index_.ForEach(Hash(key), [&](const void* piece) {
        found = found || FlexRowPool::TextAt(static_cast<const char*>(piece)) == key;
    });
    return found;
}

}  // namespace flex
