// Fetching rows ahead changes nothing a grid shows, and asks for nothing
// beyond its rows: rows without cells or data, rows set aside and numbers
// outside the grid.
#include "platform/flexgrid/FlexGridData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const flex::FlexGridData& data)
{
    std::vector<std::string> texts;
    for (long row = 0; row < data.Rows(); ++row) {
        texts.push_back(data.RowData(row).IsText() ? std::string(data.RowData(row).AsText()) : "-");
        for (long col = 0; col < data.Cols(); ++col) texts.push_back(data.TextMatrix(row, col));
    }
    return texts;
}

TEST(FlexGridPrefetchTest, FetchingAheadChangesNothing)
{
    flex::FlexGridData data;
    data.SetCols(4);
    data.SetRows(6);
    data.SetRowData(1, "OBJ1|0");
    data.SetRowData(2, std::string(200, 'k'));  // a text of its own, off the row
    data.SetTextMatrix(2, 0, "a");
    data.SetTextMatrix(2, 3, "d");
    data.SetTextMatrix(4, 1, std::string(100, 'x'));
    data.SetRowData(5, ado::Variant(5L));
    const std::vector<std::string> before = Texts(data);
    for (int step = -1; step <= 3; ++step)
        for (long row = -2; row <= data.Rows() + 2; ++row) data.Prefetch(row, step);
    EXPECT_EQ(Texts(data), before);
    data.SetRows(2);
    for (int step = 0; step < 3; ++step)
        for (long row = 0; row <= 6; ++row) data.Prefetch(row, step);
    EXPECT_EQ(Texts(data), std::vector<std::string>(before.begin(), before.begin() + 10));
}

}  // namespace
