#pragma once
// A row's cells packed one after another into a run of bytes: a grid of a
// large plan holds some fifteen cells in each of 100,000 rows, mostly with
// a text of a few bytes and without a look of their own, and a cell kept
// whole (its text in eight bytes, column and look beside) takes twelve
// bytes however short its text. Packed, such a cell takes a byte and its
// text's bytes.
//
// Each cell starts with one byte: two bits for its column (the one after
// the cell before, one or two further on, or a number that follows), one
// telling whether a look follows, five for the length of its text (31: the
// length follows). Then, as the byte says, the column and the look as
// whole numbers of seven bits a byte (FlexVarint), the length, and the
// text's bytes. The cells stand in column order, each column once; the run
// itself does not know how many cells it holds: its row keeps that.
//
// A run is read from its start: finding a cell reads the cells before it,
// which in a row of a few dozen cells costs less than the search through
// twelve-byte cells it stands in for. A run is written whole, never
// changed in place: the cells read from the old run are valid views until
// the old run goes.

#include "platform/flexgrid/FlexVarint.h"

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace flex {

class FlexCellRun {
public:
    struct Cell {
        std::uint32_t col = 0;
        std::uint32_t style = 0;  // 0: no look of its own
        std::string_view text;
    };

    // The bytes `cells` take, in column order, each column once.
    static std::size_t Bytes(std::span<const Cell> cells);
    // Writes `cells` from `at` on, into Bytes(cells) bytes; the end of what was written.
    static std::byte* Write(std::byte* at, std::span<const Cell> cells);

    // One cell's bytes, and the cell written from `at` on, after a cell of
    // column `before` (`first`: as the run's first cell); the end of what
    // was written. A cell of a column past the run's last one is put at its
    // end so, without the cells before it written anew.
    static std::size_t CellBytes(bool first, std::uint32_t before, const Cell& cell);
    [[gnu::always_inline]] static std::byte* WriteCell(std::byte* at, bool first, std::uint32_t before,
                                                       const Cell& cell);
    // Whether two cells' texts hold the same bytes: most are a few bytes long.
    static bool SameText(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size()) return false;
        if (a.size() > 16) return std::memcmp(a.data(), b.data(), a.size()) == 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // The cells of a run of `count` cells, one after another.
    class Reader {
    public:
        Reader(const std::byte* at, std::uint32_t count) : at_(at), left_(count) {}
        // The next cell into `cell`; false after the last one.
        [[gnu::always_inline]] bool Next(Cell& cell);
        // Where the next cell starts.
        const std::byte* At() const { return at_; }

    private:
        const std::byte* at_;
        std::uint32_t left_;
        std::uint32_t col_ = 0;
        bool first_ = true;
    };

    // The cell of `col` in a run of `count` cells; none when the run lacks it.
    static std::optional<Cell> Find(const std::byte* at, std::uint32_t count, std::uint32_t col);

private:
    static constexpr unsigned kLengthBits = 5;
    static constexpr std::uint8_t kLongText = (1u << kLengthBits) - 1;  // the length follows
    static constexpr std::uint8_t kStyled = 1u << kLengthBits;
    static constexpr unsigned kColShift = kLengthBits + 1;
    static constexpr std::uint8_t kColFollows = 3;  // the column follows
    // The column's two bits: how far past the cell before (0: the next
    // column), or kColFollows. The first cell counts from column 0.
    static std::uint8_t ColStep(bool first, std::uint32_t before, std::uint32_t col);
};

// Inline: a fill writes and reads a cell at a time.

inline std::uint8_t FlexCellRun::ColStep(bool first, std::uint32_t before, std::uint32_t col)
{
    const std::uint64_t next = first ? 0 : std::uint64_t(before) + 1;
    if (col < next || col - next >= kColFollows) return kColFollows;
    return std::uint8_t(col - next);
}

inline std::size_t FlexCellRun::CellBytes(bool first, std::uint32_t before, const Cell& cell)
{
    std::size_t bytes = 1 + cell.text.size();
    if (ColStep(first, before, cell.col) == kColFollows) bytes += VarintBytes(cell.col);
    if (cell.style != 0) bytes += VarintBytes(cell.style);
    if (cell.text.size() >= kLongText) bytes += VarintBytes(cell.text.size());
    return bytes;
}

inline std::byte* FlexCellRun::WriteCell(std::byte* at, bool first, std::uint32_t before, const Cell& cell)
{
    const std::uint8_t step = ColStep(first, before, cell.col);
    const bool longText = cell.text.size() >= kLongText;
    *at++ = std::byte(std::uint8_t(step << kColShift) | (cell.style != 0 ? kStyled : 0) |
                      (longText ? kLongText : std::uint8_t(cell.text.size())));
    if (step == kColFollows) at = PutVarint(at, cell.col);
    if (cell.style != 0) at = PutVarint(at, cell.style);
    if (longText) at = PutVarint(at, cell.text.size());
    if (!cell.text.empty()) std::memcpy(at, cell.text.data(), cell.text.size());
    return at + cell.text.size();
}

inline bool FlexCellRun::Reader::Next(Cell& cell)
{
    if (left_ == 0) return false;
    --left_;
    const auto head = std::uint8_t(*at_++);
    const std::uint8_t step = head >> kColShift;
    if (step == kColFollows)
        col_ = std::uint32_t(TakeVarint(at_));
    else
        col_ = (first_ ? 0 : col_ + 1) + step;
    first_ = false;
    cell.col = col_;
    cell.style = (head & kStyled) != 0 ? std::uint32_t(TakeVarint(at_)) : 0;
    std::size_t length = head & kLongText;
    if (length == kLongText) length = std::size_t(TakeVarint(at_));
    cell.text = {reinterpret_cast<const char*>(at_), length};
    at_ += length;
    return true;
}

}  // namespace flex
