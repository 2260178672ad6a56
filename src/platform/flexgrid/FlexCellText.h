#pragma once
// The text of one grid cell in eight bytes. A grid holds a text for each of
// hundreds of thousands of cells, and most of them are short (numbers,
// codes, years, units): up to seven bytes stay in the eight bytes
// themselves; a longer text is kept in the grid's row pool (FlexRowPool),
// behind a pointer, with its length. An empty text takes no memory at all.
//
// The text is a plain value: the grid that holds it writes and gives back
// its longer form through its pool, and a pool dropped whole takes all its
// texts along without a look at each. It asks only four-byte alignment, so
// that a cell of text, column and style packs into twelve bytes.

#include "platform/flexgrid/FlexTextWord.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace flex {

class FlexRowPool;

class FlexCellText {
public:
    // The text's old longer form goes back to `pool`, the new one comes from it.
    void Assign(std::string_view text, FlexRowPool& pool)
    {
        // The bytes may be this text's own: they are read before the old form goes.
        if (text.size() > kInline || !IsInlineOrEmpty(Bits())) return AssignPooled(text, pool);
        SetBits(InlineBits(text));
    }
    void Release(FlexRowPool& pool);
    std::string_view View() const
    {
        const std::uint64_t bits = Bits();
        if (bits == 0) return {};
        if (IsInline(bits)) return {reinterpret_cast<const char*>(words_) + 1, std::size_t((bits >> 1) & 7u)};
        return PooledView(bits);
    }
    std::string Text() const { return std::string(View()); }
    bool Empty() const { return Bits() == 0; }

private:
    static_assert(std::endian::native == std::endian::little, "the short form keeps its tag in the lowest byte");
    static constexpr std::size_t kInline = 7;

    // 0: empty. Lowest bit set: a short text, its length in bits 1..3 and
    // its bytes from the second byte on. Otherwise a pointer (aligned, so
    // its lowest bit is clear) to the length and the bytes in the pool.
    std::uint64_t Bits() const
    {
        std::uint64_t bits;
        std::memcpy(&bits, words_, sizeof bits);
        return bits;
    }
    void SetBits(std::uint64_t bits) { std::memcpy(words_, &bits, sizeof bits); }
    static bool IsInline(std::uint64_t bits) { return (bits & 1u) != 0; }
    static bool IsInlineOrEmpty(std::uint64_t bits) { return bits == 0 || IsInline(bits); }
    // The bits of a text of at most kInline bytes.
    static std::uint64_t InlineBits(std::string_view text)
    {
        return text.empty() ? 0 : 1u | (text.size() << 1) | (TextWord(text.data(), text.size()) << 8);
    }
    // Assign where the old or the new text is longer than kInline.
    void AssignPooled(std::string_view text, FlexRowPool& pool);
    static const char* Pooled(std::uint64_t bits) { return reinterpret_cast<const char*>(std::uintptr_t(bits)); }
    static std::string_view PooledView(std::uint64_t bits);

    std::uint32_t words_[2] = {0, 0};
};

}  // namespace flex
