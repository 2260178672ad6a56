#pragma once
// The text of one grid cell in eight bytes. A grid holds a text for each of
// hundreds of thousands of cells, and most of them are short (numbers,
// codes, years, units): up to seven bytes stay in the eight bytes
// themselves; a longer text is kept in the grid's row pool (FlexRowPool),
// behind a pointer, with its length. An empty text takes no memory at all.
//
// The text is a plain value: the grid that holds it writes and gives back
// its longer form through its pool, and a pool dropped whole takes all its
// texts along without a look at each.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace flex {

class FlexRowPool;

class FlexCellText {
public:
    // The text's old longer form goes back to `pool`, the new one comes from it.
    void Assign(std::string_view text, FlexRowPool& pool);
    void Release(FlexRowPool& pool);
    std::string_view View() const;
    std::string Text() const { return std::string(View()); }
    bool Empty() const { return bits_ == 0; }

private:
    static_assert(std::endian::native == std::endian::little, "the short form keeps its tag in the lowest byte");
    static constexpr std::size_t kInline = 7;

    // 0: empty. Lowest bit set: a short text, its length in bits 1..3 and
    // its bytes from the second byte on. Otherwise a pointer (aligned, so
    // its lowest bit is clear) to the length and the bytes in the pool.
    bool IsInline() const { return (bits_ & 1u) != 0; }
    const char* Pooled() const { return reinterpret_cast<const char*>(std::uintptr_t(bits_)); }

    std::uint64_t bits_ = 0;
};

}  // namespace flex
