#pragma once
// The key index of a grid's rows in one flat table: each entry the row and
// the hash of its key, nothing else. The key itself stays in the row (its
// row data), so indexing a row copies no text and takes no heap of its own;
// a lookup compares the keys of the rows with the hash it looks for. Keys
// may be shared by several rows.
//
// An entry keeps the low 32 bits of the hash, beside the item in two halves:
// twelve bytes where a pointer and a whole hash took sixteen. A lookup calls
// back for every item whose hash agrees in those bits; the caller compares
// the keys themselves, so a hash that agrees in them only changes no answer.

#include "platform/Prefetch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace flex {

class FlexKeyIndex {
public:
    FlexKeyIndex() = default;
    FlexKeyIndex(FlexKeyIndex&& other) noexcept;
    FlexKeyIndex& operator=(FlexKeyIndex&& other) noexcept;

    void Insert(const void* item, std::size_t hash);
    // Nothing when the item is not indexed under that hash.
    void Erase(const void* item, std::size_t hash);
    void Clear();
    // Room for `count` items without growing on the way.
    void Reserve(std::size_t count);
    // Asks the processor for the slot an item of that hash goes to first,
    // ahead of its insert or lookup: the slots of a large grid lie far
    // beyond its caches, and keys come in no order of theirs.
    void Prefetch(std::size_t hash) const
    {
        if (!slots_.empty()) platform::Prefetch(&slots_[hash & Mask()]);
    }
    std::size_t Size() const { return count_; }
    // Heap held, for the tests.
    std::size_t BytesHeld() const { return slots_.capacity() * sizeof(Slot); }

    // Calls `found(item)` for every item indexed under `hash`, and for any
    // other whose hash agrees with it in the low 32 bits.
    template <class Found>
    void ForEach(std::size_t hash, Found&& found) const
    {
        if (slots_.empty()) return;
        const auto shortHash = std::uint32_t(hash);
        for (std::size_t at = hash & Mask(); slots_[at].Used(); at = (at + 1) & Mask())
            if (slots_[at].hash == shortHash) found(slots_[at].Item());
    }

private:
    struct Slot {
        std::uint32_t itemLow = 0;  // the item's address, in two halves
        std::uint32_t itemHigh = 0;
        std::uint32_t hash = 0;
        Slot() = default;
        Slot(const void* item, std::size_t fullHash)
            : itemLow(std::uint32_t(std::uintptr_t(item))),
              itemHigh(std::uint32_t(std::uint64_t(std::uintptr_t(item)) >> 32)), hash(std::uint32_t(fullHash))
        {
        }
        const void* Item() const
        {
            return reinterpret_cast<const void*>(std::uintptr_t(std::uint64_t(itemHigh) << 32 | itemLow));
        }
        bool Used() const { return (itemLow | itemHigh) != 0; }
    };
    static_assert(sizeof(void*) <= 8 && sizeof(Slot) == 12);
    std::size_t Mask() const { return slots_.size() - 1; }
    void Grow();
    void Place(const void* item, std::size_t hash);

    std::vector<Slot> slots_;  // open addressing, a power of two long, at most 3/4 full
    std::size_t count_ = 0;
};

}  // namespace flex
