// A view's links taken row after row down the grid must leave every cell as
// taking them link after link, each into every row of its element
// (GridElementRows; in a plain view its one row), leaves it: the same rows,
// and in each cell the value of the last link that writes it.
#include "plan/SortViewRowLinks.h"

#include "plan/GridElementRows.h"
#include "platform/flexgrid/FlexGridData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::map<std::pair<long, std::uint32_t>, std::uint32_t>;  // (row, code) -> option

Cells LinkAfterLink(const flex::FlexGridData& data, const SortLinkRows& links, bool plain)
{
    const GridElementRows index(data, plain);
    Cells cells;
    std::vector<long> rows;
    for (const SortLinkRows::Link& link : links.links) {
        index.Find(link.kind, link.element, rows);
        for (const long row : rows) cells[{row, link.code}] = link.option;
    }
    return cells;
}

Cells RowAfterRow(const flex::FlexGridData& data, const SortLinkRows& links, bool plain)
{
    Cells cells;
    long lastRow = 0;
    const auto visit = [&](long row, const SortLinkRows::Link& link) {
        EXPECT_GE(row, lastRow) << "rows come down the grid";
        lastRow = row;
        cells[{row, link.code}] = link.option;
    };
    if (plain) EachPlainViewRowLink(data, links, visit);
    else EachSortViewRowLink(data, links, visit);
    return cells;
}

// Links by element in their own order; each element of one kind.
SortLinkRows SortedLinks(std::vector<SortLinkRows::Link> links)
{
    std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.element < b.element; });
    SortLinkRows rows;
    rows.links = std::move(links);
    return rows;
}

void Fill(flex::FlexGridData& data, const std::vector<ado::Variant>& keys)
{
    data.SetRows(long(keys.size()) + 1);
    data.SetRowData(0, "OBJ12|0");  // the header row is no element's
    for (std::size_t i = 0; i < keys.size(); ++i) data.SetRowData(long(i) + 1, keys[i]);
}

// Keys that name an element only when written exactly as its key is, with
// kinds without a code (which all reach the keys without one) and IDs far
// apart (looked up by search rather than by place).
TEST(SortViewRowLinksTest, EveryCellAsLinkAfterLink)
{
    const std::vector<ado::Variant> keys = {
        "OBJ12|0", "OBJ12|5", "ACT12|0", "OBJ012|0", "OBJ-3|0", "OBJ+4|0", "12|0", "-4|0", "4|7", "OBJ12",
        "obj7|0", "OBJ7|00", "OBJ7|", ado::Variant(5L), ado::Variant(), "OBJ12|0", "NIV12|3", "", "|0",
        "OBJ99999999999|0", "ACT12|3", "GBR4|0", "OBJ4|1", "OBJ7|2", "ACT-3|1"};
    flex::FlexGridData data;
    Fill(data, keys);
    for (const long far : {13L, 99999999999L}) {
        const SortLinkRows links = SortedLinks({{12, 1, 0, 1}, {12, 1, 1, 2}, {12, 1, 0, 3}, {4, 1, 0, 4},
                                                {4, -7, 2, 5}, {7, 1, 1, 6}, {-3, 2, 0, 7}, {-3, 2, 0, 8},
                                                {-4, 0, 3, 9}, {12, 2, 1, 10}, {far, 1, 0, 11}, {5, 1, 0, 12}});
        for (const bool plain : {false, true}) {
            const Cells expected = LinkAfterLink(data, links, plain);
            EXPECT_GT(expected.size(), plain ? 3u : 6u);
            EXPECT_EQ(RowAfterRow(data, links, plain), expected) << far << " " << plain;
        }
    }
}

// Random grids of keys and random links over few kinds and IDs, with
// repeats, close together and far apart.
TEST(SortViewRowLinksTest, RandomGridsAndLinksLeaveEveryCellAsLinkAfterLink)
{
    std::mt19937 random(39);
    const std::vector<std::string> codes = {"OBJ", "ACT", "BGR", "SRO", "NIV", "", "ob", "OBJ0"};
    const std::vector<long> kinds = {0, 1, 2, 3, 32, 35, 9, -1};
    for (int round = 0; round < 40; ++round) {
        const long spread = round % 2 ? 40 : 4000000;
        std::vector<ado::Variant> keys(random() % 300);
        for (auto& key : keys)
            key = codes[random() % codes.size()] + std::to_string(long(random() % 40) - 5) + "|" +
                  std::to_string(random() % 3);
        std::vector<SortLinkRows::Link> links(random() % 200);
        std::map<long, long> kindOf;  // an element has one kind
        for (auto& link : links) {
            const long id = long(random() % 40) - 5 + (random() % 8 == 0 ? spread : 0);
            const auto [known, fresh] = kindOf.emplace(id, kinds[random() % kinds.size()]);
            link = {id, std::int32_t(known->second), std::uint16_t(random() % 4), std::uint16_t(random() % 50)};
        }
        flex::FlexGridData data;
        Fill(data, keys);
        // A plain view's element row is looked for below the fixed rows.
        data.SetFixedRows(round % 3);
        const SortLinkRows rows = SortedLinks(links);
        for (const bool plain : {false, true})
            EXPECT_EQ(RowAfterRow(data, rows, plain), LinkAfterLink(data, rows, plain)) << round << " " << plain;
    }
}

}  // namespace
