#pragma once
// A set of key texts kept compactly: the texts in a row pool, one after
// another, found through a flat index of their hashes. A view keeps the
// keys of its collapsed rows in one (most of 100,000 rows): a set of
// separate strings would take a piece of heap per key, each given back
// one by one when the set is written anew.

#include "platform/flexgrid/FlexKeyIndex.h"

#include <memory>
#include <string_view>

namespace flex {

class FlexRowPool;

class FlexKeySet {
public:
    FlexKeySet();
    ~FlexKeySet();
    FlexKeySet(FlexKeySet&&) noexcept;
    FlexKeySet& operator=(FlexKeySet&&) noexcept;

    void clear();
    void reserve(std::size_t count) { index_.Reserve(count); }
    void emplace(std::string_view key);
    bool contains(std::string_view key) const;
    std::size_t size() const { return index_.Size(); }

private:
    std::unique_ptr<FlexRowPool> texts_;
    FlexKeyIndex index_;
};

}  // namespace flex
