#pragma once
// Rows of a grid packed into few bytes while they wait aside. A grid that
// shows another set of rows for a while keeps its own rows to put them back
// quickly; kept as they live in the grid (a row header of 40 bytes, a run
// of its cells beside), the rows of a large plan would take as much memory
// as the rows that show.
//
// The rows of a view look alike: an element row has the same columns, the
// same looks and the same empty cells as the next element row, and many
// cells repeat a text of the rows above (a unit, a year, a sort code) or of
// the cell before (a code shown twice). So a row is packed as
// - its shape: its switches, level, height, style and its cells' columns,
//   styles and which of them are empty, kept once in a table of shapes and
//   named by its number (a row of a shape not in the table, once the table
//   is full, carries its shape along);
// - its key (row data that is a text), as the bytes it does not share with
//   the key of the row before; other row data waits beside, as it is;
// - a piece for each cell with a text: one of the last few short texts of
//   its column, the text of the cell before, a number in binary (a number
//   text that reads back exactly so), a short text followed by a number (a
//   code, a numbered name; the short text again mostly one of the column's
//   last few), or the text's bytes.
// All in chunks of memory that are given back one by one as the rows are
// read back.
//
// The packed rows are written once, row after row, and read back once in
// the same order. What the numbers mean (the flags, the styles) is the
// grid's: the packing keeps them as they are.

#include "platform/ado/Variant.h"
#include "platform/flexgrid/FlexCellRun.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flex {

class FlexRowsPacked {
public:
    // A row's settings besides its cells. Row data that is a text goes in as
    // its bytes and comes back as `key`; other row data comes back in `data`.
    struct Row {
        ado::Variant data;
        std::string_view key;  // read: valid until the next row is read
        bool keyed = false;    // read: the row data is the text `key`
        std::int32_t height = -1;
        int level = 0;
        std::uint32_t style = 0;
        std::uint8_t flags = 0;  // six bits
    };
    // A cell's text read back is valid until the next row is read.
    using Cell = FlexCellRun::Cell;

    FlexRowsPacked() = default;
    FlexRowsPacked(const FlexRowsPacked&) = delete;
    FlexRowsPacked& operator=(const FlexRowsPacked&) = delete;

    // A row (its data moved in) with its cells, in column order, each column once.
    void Add(Row&& row, std::span<const Cell> cells);
    std::size_t Count() const { return rows_; }

    // The rows in the order they were added: false after the last one. The
    // memory of the rows read is given back on the way.
    bool Next(Row& row, std::vector<Cell>& cells);

    // Heap held, for the tests and the measurements.
    std::size_t BytesHeld() const;

private:
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    // The last few short texts of a column, the latest first: a byte of
    // length, the bytes and zeros after them, compared as two words.
    static constexpr std::size_t kShortText = 15;
    struct ShortText {
        std::uint64_t words[2] = {0, 0};
        std::string_view View() const
        {
            return {reinterpret_cast<const char*>(words) + 1, std::size_t(words[0] & 0xFF)};
        }
        bool operator==(const ShortText& other) const
        {
            return words[0] == other.words[0] && words[1] == other.words[1];
        }
    };
    using Recent = std::array<ShortText, 4>;
    static constexpr std::uint32_t kColsWithRecent = 1024;
    // A text read back as a short text and a number, made whole.
    struct Made {
        char bytes[kShortText + 18];
    };
    // Keys of the shapes' table looked up by view.
    struct ShapeHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };

    // While reading: a shape of the table as read, once for all its rows.
    struct ShapeCell {
        std::uint32_t col = 0;
        std::uint32_t style = 0;
        bool empty = false;
    };
    struct ReadShape {
        std::int32_t height = -1;
        int level = 0;
        std::uint32_t style = 0;
        std::uint32_t count = 0;      // its cells,
        std::uint32_t firstCell = 0;  // from here on in readCells_
        std::uint8_t flags = 0;
        std::uint8_t dataKind = 0;
        bool read = false;
    };

    std::byte* Room(std::size_t bytes);
    const std::byte* NextPiece();
    static constexpr std::uint32_t kNoShape = ~std::uint32_t(0);
    std::uint32_t ShapeNumber(std::string_view bytes);
    std::string_view PutShape(const Row& row, int dataKind, std::span<const Cell> cells);
    char* PutText(char* at, Recent* recent, std::string_view text, std::string_view before);
    char* PutOtherText(char* at, Recent* recent, std::string_view text, std::string_view before,
                       const ShortText* shortText);
    static ReadShape Decode(const std::byte* at, std::vector<ShapeCell>& cells);
    const ReadShape& TakeShape(const std::byte*& at, const ShapeCell*& cells);
    std::string_view TakeText(std::uint32_t col, const std::byte*& at, std::string_view before);
    std::string_view TakeOtherText(std::uint32_t col, const std::byte*& at, std::string_view before);
    // None for a column far to the right (a grid of very many columns keeps
    // no texts for each).
    Recent* RecentOf(std::uint32_t col)
    {
        if (col >= kColsWithRecent) return nullptr;
        if (col >= recent_.size()) recent_.resize(std::size_t(col) + 1);
        return &recent_[col];
    }
    static ShortText Short(std::string_view text);
    static std::size_t Find(const Recent& recent, const ShortText& text);
    static std::string_view Bring(Recent& recent, std::size_t from, ShortText text);

    std::vector<Chunk> chunks_;
    std::vector<ado::Variant> data_;  // row data that is neither Empty nor a text
    std::size_t rows_ = 0;
    // The shapes' table: the bytes of each shape by number, and the number
    // of each shape's bytes.
    std::unordered_map<std::string, std::uint32_t, ShapeHash, std::equal_to<>> shapeNumbers_;
    std::vector<const std::string*> shapes_;
    static constexpr unsigned kShapeSlotBits = 10;
    std::array<std::uint32_t, std::size_t(1) << kShapeSlotBits> shapeSlots_{};  // numbers of shapes by hash
    // While writing, and again while reading: the short texts of each
    // column and the key of the row before.
    std::vector<Recent> recent_;
    std::vector<Made> made_;  // while reading: by column
    std::vector<ReadShape> readShapes_;  // while reading: by number
    std::vector<ShapeCell> readCells_;
    ReadShape carried_;  // while reading: the shape the row read last carried along
    std::vector<ShapeCell> carriedCells_;
    std::string key_;
    std::string shape_;  // the shape of the row being written
    // The read position.
    bool reading_ = false;
    std::size_t readRow_ = 0;
    std::size_t readData_ = 0;
    std::size_t readChunk_ = 0;
    std::size_t readAt_ = 0;
};

}  // namespace flex
