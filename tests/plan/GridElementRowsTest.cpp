// The rows of an element found from the row keys read as numbers must be
// the rows that the element's key text finds: in a sort view every row
// whose key starts with the kind's code, the ID and "|"; in a plain view
// the grid's own key look-up of the key with data 0.
#include "plan/GridElementRows.h"

#include "model/Structs.h"
#include "platform/flexgrid/FlexGridData.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<long>;

Rows ByKeyText(const flex::FlexGridData& data, bool plain, long kind, long id)
{
    const std::string prefix = Structs::DataKindToKey(int(kind)) + std::to_string(id) + "|";
    Rows rows;
    if (plain) {
        if (const long row = data.GetNode(prefix + "0"); row >= 1) rows.push_back(row);
        return rows;
    }
    for (long row = 1; row < data.Rows(); ++row)
        if (data.RowData(row).IsText() && data.RowData(row).AsText().substr(0, prefix.size()) == prefix)
            rows.push_back(row);
    return rows;
}

void ExpectSameRows(const flex::FlexGridData& data, const std::vector<long>& kinds, const std::vector<long>& ids)
{
    for (const bool plain : {false, true}) {
        const GridElementRows index(data, plain);
        Rows rows;
        for (const long kind : kinds)
            for (const long id : ids) {
                index.Find(kind, id, rows);
                EXPECT_EQ(rows, ByKeyText(data, plain, kind, id))
                    << (plain ? "plain " : "sorted ") << kind << " " << id;
            }
    }
}

// Keys that read as an element's only when written exactly as its key is.
TEST(GridElementRowsTest, RowsAreThoseTheKeyTextFinds)
{
    const std::vector<ado::Variant> keys = {
        "OBJ12|0", "OBJ12|5", "ACT12|0", "OBJ012|0", "OBJ-3|0", "OBJ-0|0", "OBJ+4|0", "OBJ 4|0", "12|0", "-4|0",
        "4|7", "OBJ12", "XYZ7|0", "obj7|0", "OBJ7|00", "OBJ7|0|x", "OBJ7|", ado::Variant(5L), ado::Variant(),
        "OBJ12|0", "SRO12|0", "NIV12|3", "OBJ99999999999|0", "OBJ99999999999999999999|0", "", "|0", "OBJ|0",
        "ACT12|0", "GBR4|0", "MDL4|0", "BGR4|0"};
    flex::FlexGridData data;
    data.SetRows(long(keys.size()) + 1);
    data.SetRowData(0, "OBJ12|0");  // the header row is no element's
    for (std::size_t i = 0; i < keys.size(); ++i) data.SetRowData(long(i) + 1, keys[i]);
    ExpectSameRows(data, {0, 1, 2, 3, 4, 5, 7, 31, 32, 35, -1, 4294967297L},
                   {12, 4, 7, -3, 0, 3, 99999999999L, -4, 5});
}

// Random grids of keys over few kinds and IDs, with repeats.
TEST(GridElementRowsTest, RandomGridsFindTheRowsTheKeyTextFinds)
{
    std::mt19937 random(38);
    const std::vector<std::string> codes = {"OBJ", "ACT", "BGR", "SRO", "NIV", "", "ob", "OBJ0"};
    for (int round = 0; round < 20; ++round) {
        flex::FlexGridData data;
        data.SetRows(1 + long(random() % 300));
        for (long row = 1; row < data.Rows(); ++row)
            data.SetRowData(row, codes[random() % codes.size()] + std::to_string(long(random() % 40) - 5) + "|" +
                                     std::to_string(random() % 3));
        ExpectSameRows(data, {0, 1, 2, 3, 32, 35, 9}, {-5, -1, 0, 1, 2, 7, 30, 34, 40});
    }
}

}  // namespace
