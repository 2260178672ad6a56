#pragma once
// A set of key texts kept compactly. A view keeps the keys of its collapsed
// rows in one (nearly every row of a large plan, each view a set of its
// own), written once when the view is left and only looked up afterwards.
//
// So the keys are kept sorted, each written as the length it shares with
// the key before it and the rest (front coding): the keys of neighbouring
// elements differ in their last few digits, and a key takes some six to
// nine bytes where a text of its own and a hashed slot took twenty-five.
// They stand in blocks of eight, the first of each written whole; a lookup
// finds its block by the blocks' first eight bytes (read as a number),
// searched from the block the last key of its kind was found in, and reads
// the block through. The set answers exactly as a set of strings would:
// every answer comes from comparing the texts, byte by byte as unsigned
// numbers.
//
// Keys added are first put aside as they come; they are sorted into the
// rest by shrink_to_fit, or by the first look at the set after them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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
    // Room for `count` keys to be added.
    void reserve(std::size_t count);
    void emplace(std::string_view key);
    bool contains(std::string_view key) const;
    std::size_t size() const;
    // Sorts the keys added into the compact form and gives back the room
    // they took meanwhile.
    void shrink_to_fit() { Settle(); }

    // Heap held, for the tests.
    std::size_t BytesHeld() const;

private:
    static constexpr std::size_t kBlockKeys = 8;

    // A key added and not sorted in yet: where its text lies in `addedText_`.
    struct Added {
        std::uint64_t head = 0;
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    class Packer;
    class Reader;

    void Settle() const;
    void SortAdded() const;  // each once
    void SortByHeads(Added* first, Added* last, int shift) const;
    template <class Visit>
    void MergeAdded(Visit&& visit) const;
    std::string_view TextOf(const Added& added) const { return {addedText_.data() + added.at, added.size}; }
    std::string_view FirstKey(std::size_t block) const;
    bool InBlock(std::size_t block, std::string_view key) const;

    // Written anew as a whole each time keys are sorted in, so kept for the
    // lazy sort of a look at the set: the set is the same before and after.
    mutable std::vector<std::byte> bytes_;  // the blocks one after another
    mutable std::vector<std::uint32_t> starts_;  // where each block starts in bytes_
    mutable std::vector<std::uint64_t> heads_;  // the first eight bytes of each block's first key
    mutable std::size_t count_ = 0;
    mutable std::string addedText_;
    // The block each kind of key was last found in, by its first byte: the
    // rows of a view are looked up in turn, and neighbouring rows of a kind
    // have keys close together.
    static constexpr std::size_t kFingers = 16;
    mutable std::array<std::uint32_t, kFingers> fingers_{};
    mutable std::vector<Added> added_;
};

}  // namespace flex
