#include "platform/flexgrid/FlexCellRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using flex::FlexCellRun;

struct Row {
    const char* name;
    std::vector<FlexCellRun::Cell> cells;
};

std::vector<std::byte> Packed(const std::vector<FlexCellRun::Cell>& cells)
{
    std::vector<std::byte> run(FlexCellRun::Bytes(cells) + 1, std::byte{0x5A});
    const std::byte* end = FlexCellRun::Write(run.data(), cells);
    EXPECT_EQ(std::size_t(end - run.data()), run.size() - 1) << "the bytes written are the bytes counted";
    EXPECT_EQ(run.back(), std::byte{0x5A}) << "nothing written past them";
    run.pop_back();
    return run;
}

std::string Described(const FlexCellRun::Cell& cell)
{
    return std::to_string(cell.col) + "/" + std::to_string(cell.style) + "/" + std::string(cell.text);
}

}  // namespace

// Every kind of cell a row holds reads back as written, in order: columns
// next to each other, a little further on, far away and beyond sixteen bits;
// no look, a small and a large one; empty, short, 30- and 31-byte, and long
// texts, bytes beyond ASCII and zeros among them.
TEST(FlexCellRunTest, EveryKindOfCellReadsBackAsWrittenAndEachIsFoundByItsColumn)
{
    const std::string thirty(30, 'x'), thirtyOne(31, 'y'), longText(70000, 'z');
    const std::string withZero("a\0b", 3);
    const std::vector<Row> rows{
        {"none", {}},
        {"one at column 0", {{0, 0, "27.01"}}},
        {"one far away", {{70000, 0, "far"}}},
        {"an element row",
         {{0, 3, "27.01"}, {1, 0, "27.01"}, {2, 0, "Gevelkozijnen schilderen"}, {3, 0, "m2"},
          {4, 7, "12,50"}, {5, 0, "1"}, {6, 7, ""}, {7, 0, "0"}, {8, 0, "2027"}}},
        {"years with gaps",
         {{1, 0, "1.234"}, {3, 65535, "17"}, {6, 0, ""}, {9, 0, "9"}, {200, 0, "200"}, {65535, 2, "last"}}},
        {"texts at the length's edges",
         {{0, 0, thirty}, {1, 0, thirtyOne}, {2, 1, longText}, {3, 0, withZero}, {4, 0, "\xc3\xa9\xc3\xa8"}}},
        {"looks of every size", {{0, 1, "a"}, {1, 127, "b"}, {2, 128, "c"}, {3, 0xFFFFFFFFu, "d"}}},
    };
    for (const Row& row : rows) {
        const std::vector<std::byte> run = Packed(row.cells);
        FlexCellRun::Reader reader(run.data(), std::uint32_t(row.cells.size()));
        FlexCellRun::Cell cell;
        std::vector<std::string> read, written;
        while (reader.Next(cell)) read.push_back(Described(cell));
        for (const FlexCellRun::Cell& each : row.cells) written.push_back(Described(each));
        EXPECT_EQ(read, written) << row.name;
        EXPECT_EQ(reader.At(), run.data() + run.size()) << row.name;
        for (const FlexCellRun::Cell& each : row.cells) {
            const auto found = FlexCellRun::Find(run.data(), std::uint32_t(row.cells.size()), each.col);
            ASSERT_TRUE(found) << row.name << ": column " << each.col;
            EXPECT_EQ(Described(*found), Described(each)) << row.name;
        }
    }
}

// A column the row lacks is not found: before its first cell, between two,
// after its last.
TEST(FlexCellRunTest, AColumnTheRowLacksIsNotFound)
{
    const std::vector<FlexCellRun::Cell> cells{{2, 0, "a"}, {5, 0, "b"}, {9, 4, "c"}};
    const std::vector<std::byte> run = Packed(cells);
    for (const std::uint32_t col : {0u, 1u, 3u, 4u, 6u, 8u, 10u, 70000u})
        EXPECT_FALSE(FlexCellRun::Find(run.data(), 3, col)) << col;
}

// The point of the run: an element row of a large plan's grid (fifteen
// cells, a few looks, texts of a few bytes) takes little more than its
// texts, where whole cells take twelve bytes each.
TEST(FlexCellRunTest, ARowOfShortTextsTakesAByteACellBesidesItsTexts)
{
    std::vector<FlexCellRun::Cell> cells;
    std::size_t textBytes = 0;
    for (std::uint32_t col = 0; col < 15; ++col) {
        cells.push_back({col, col % 5 == 0 ? 3u : 0u, col == 2 ? "Gevelkozijnen" : "1.234"});
        textBytes += cells.back().text.size();
    }
    EXPECT_EQ(FlexCellRun::Bytes(cells), textBytes + 15 + 3);
}
