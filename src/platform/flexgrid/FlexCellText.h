#pragma once
// The text of one grid cell in eight bytes. A grid holds a text for each of
// hundreds of thousands of cells, and most of them are short (numbers,
// codes, years, units): up to seven bytes stay in the eight bytes
// themselves; a longer text is kept on the heap, behind a pointer, with its
// length. An empty text takes no heap at all.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace flex {

class FlexCellText {
public:
    FlexCellText() = default;
    explicit FlexCellText(std::string_view text) { Assign(text); }
    FlexCellText(const FlexCellText& other) { Assign(other.View()); }
    FlexCellText(FlexCellText&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
    FlexCellText& operator=(const FlexCellText& other);
    FlexCellText& operator=(FlexCellText&& other) noexcept;
    ~FlexCellText() { Free(); }

    void Assign(std::string_view text);
    std::string_view View() const;
    std::string Text() const { return std::string(View()); }
    bool Empty() const { return bits_ == 0; }

private:
    static_assert(std::endian::native == std::endian::little, "the short form keeps its tag in the lowest byte");
    static constexpr std::size_t kInline = 7;

    // 0: empty. Lowest bit set: a short text, its length in bits 1..3 and
    // its bytes from the second byte on. Otherwise a pointer (aligned, so
    // its lowest bit is clear) to the length and the bytes on the heap.
    bool IsInline() const { return (bits_ & 1u) != 0; }
    const char* Heap() const;
    void Free();

    std::uint64_t bits_ = 0;
};

}  // namespace flex
