#pragma once
// A grid of outline rows for tests of code that reads a tree grid: a header
// row, then one data row per entry with its outline level and row data; every
// row starts expanded. A row out of range reads as the grid does (level -1,
// no data); setting a node's state on such a row throws.

#include "frame/OutlineGrid.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

class FakeOutlineGrid : public OutlineGrid {
public:
    struct Line {
        long level;
        std::string data;
    };

    FakeOutlineGrid(std::initializer_list<Line> lines = {}) : lines_(lines), states_(lines.size(), 0) {}

    long Rows() const override { return long(lines_.size()) + 1; }
    long FixedRows() const override { return 1; }
    long Row() const override { return current; }
    long RowOutlineLevel(long row) const override { return IsDataRow(row) ? At(row).level : -1; }
    std::string RowData(long row) const override { return IsDataRow(row) ? At(row).data : std::string(); }
    int IsCollapsed(long row) const override { return IsDataRow(row) ? states_[row - 1] : 0; }
    void SetIsCollapsed(long row, int state) override
    {
        if (!IsDataRow(row)) throw std::out_of_range("no such row");
        states_[row - 1] = state;
    }

    long current = 0;

private:
    const Line& At(long row) const { return lines_[row - 1]; }

    std::vector<Line> lines_;
    std::vector<int> states_;
};

}  // namespace testing_support
