#pragma once
// Rows of a grid packed into few bytes while they wait aside. A grid that
// shows another set of rows for a while keeps its own rows to put them back
// quickly; kept as they live in the grid (a row header of 48 bytes, sixteen
// bytes a cell, the pool's room to spare and pieces left over), the rows of
// a large plan would take as much memory as the rows that show. Packed, a
// row is a byte of flags, its level and its count of cells; a cell is the
// step to its column, its length and its bytes, a style only where it has
// one; all in chunks of memory that are given back one by one as the rows
// are read back.
//
// The packed rows are written once, row after row, and read back once in
// the same order. What the numbers mean (the flags, the styles) is the
// grid's: the packing keeps them as they are.

#include "platform/ado/Variant.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace flex {

class FlexRowsPacked {
public:
    // A row's settings besides its cells; `cells` of them follow it.
    struct Row {
        ado::Variant data;
        std::int32_t height = -1;
        int level = 0;
        std::uint32_t style = 0;
        std::uint32_t cells = 0;
        std::uint8_t flags = 0;
    };
    struct Cell {
        std::uint32_t col = 0;
        std::uint32_t style = 0;
        std::string_view text;  // valid until the next cell or row is read
    };

    FlexRowsPacked() = default;
    FlexRowsPacked(const FlexRowsPacked&) = delete;
    FlexRowsPacked& operator=(const FlexRowsPacked&) = delete;

    // Room for the row data of `rows` rows, taken once.
    void Reserve(std::size_t rows) { data_.reserve(rows); }
    // A row (its data moved in), then each of its cells in column order.
    void AddRow(Row&& row);
    void AddCell(const Cell& cell);
    std::size_t Count() const { return data_.size(); }

    // The rows in the order they were added: false after the last one. The
    // memory of the rows read is given back on the way.
    bool NextRow(Row& row);
    Cell NextCell();

    // Heap held, for the tests and the measurements.
    std::size_t BytesHeld() const;

private:
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    std::byte* Room(std::size_t bytes);
    const std::byte* Next();

    std::vector<Chunk> chunks_;
    std::vector<ado::Variant> data_;
    std::uint32_t previousCol_ = 0;
    // The read position.
    std::size_t readRow_ = 0;
    std::size_t readChunk_ = 0;
    std::size_t readAt_ = 0;
};

}  // namespace flex
