#pragma once
// The key index of a grid's rows in one flat table: each entry the row and
// the hash of its key, nothing else. The key itself stays in the row (its
// row data), so indexing a row copies no text and takes no heap of its own;
// a lookup compares the keys of the rows with the hash it looks for. Keys
// may be shared by several rows.

#include <cstddef>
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
    std::size_t Size() const { return count_; }

    // Calls `found(item)` for every item indexed under `hash`.
    template <class Found>
    void ForEach(std::size_t hash, Found&& found) const
    {
        if (slots_.empty()) return;
        for (std::size_t at = hash & Mask(); slots_[at].item; at = (at + 1) & Mask())
            if (slots_[at].hash == hash) found(slots_[at].item);
    }

private:
    struct Slot {
        const void* item = nullptr;
        std::size_t hash = 0;
    };
    std::size_t Mask() const { return slots_.size() - 1; }
    void Grow();
    void Place(const void* item, std::size_t hash);

    std::vector<Slot> slots_;  // open addressing, a power of two long, at most 3/4 full
    std::size_t count_ = 0;
};

}  // namespace flex
