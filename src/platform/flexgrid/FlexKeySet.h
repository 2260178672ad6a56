#pragma once
// A set of key texts kept compactly. A view keeps the keys of its collapsed
// rows in one (most of a large plan's rows, each view a set of its own):
// the texts lie one after another in a few chunks, each behind its length
// in a byte or two, and a flat table finds them by their hash, eight bytes
// an entry (where the text lies, and part of its hash). A set of separate
// strings would take a piece of heap per key, each given back one by one
// when the set is written anew.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace flex {

class FlexKeySet {
public:
    FlexKeySet();
    ~FlexKeySet();
    FlexKeySet(FlexKeySet&&) noexcept;
    FlexKeySet& operator=(FlexKeySet&&) noexcept;

    void clear();
    void reserve(std::size_t count);
    void emplace(std::string_view key);
    bool contains(std::string_view key) const;
    std::size_t size() const { return count_; }

    // Heap held, for the tests.
    std::size_t BytesHeld() const;

private:
    // A text's place: its chunk in the upper half, its start in the lower.
    using Place = std::uint32_t;
    static constexpr std::size_t kChunkBits = 16;
    static constexpr std::size_t kChunkBytes = std::size_t(1) << kChunkBits;

    struct Slot {
        Place text = 0;  // the place + 1; 0: empty
        std::uint32_t hash = 0;
    };
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
    };

    std::size_t Mask() const { return slots_.size() - 1; }
    std::string_view TextAt(Place place) const;
    Place Store(std::string_view key);
    void Grow();
    void Put(Slot slot);

    std::vector<Chunk> chunks_;
    std::size_t used_ = 0;  // in the last chunk
    std::vector<Slot> slots_;  // open addressing, a power of two long, at most 3/4 full
    std::size_t count_ = 0;
};

}  // namespace flex
