#pragma once
// A grid for the copy buffer over the rows a fake plan window keeps (or rows
// of its own, for a library grid): current row, selection, outline levels
// from the rows' parents, and a log of the rows it was asked to collapse and
// of its lock.

#include "editing/CopyGrid.h"
#include "plan/FakePlanWindow.h"

#include <vector>

namespace testing_support {

class FakeCopyGrid : public CopyGrid {
public:
    explicit FakeCopyGrid(WindowRecord& rows) : rows_(rows) {}

    long Row() const override { return rows_.currentRow; }
    void SetRow(long row) override { rows_.currentRow = row; }
    long SelectionCount() const override { return long(rows_.selection.size()); }
    long SelectionRow(long index) const override { return rows_.RowOf(rows_.selection.at(std::size_t(index - 1))); }
    clsKey RowKey(long row) const override { return rows_.rows.at(std::size_t(row)).key; }
    long RowOutlineLevel(long row) const override
    {
        if (row <= 0 || row >= long(rows_.rows.size())) return -1;
        long level = 0;
        for (long parent = rows_.rows[std::size_t(row)].parent; parent > 0;
             parent = rows_.rows[std::size_t(parent)].parent)
            ++level;
        return level;
    }
    long KeyRow(const clsKey& key) const override { return rows_.RowOf(key); }
    void Collapse(long row) override { collapsed.push_back(row); }
    void Reveal(long row) override { revealed.push_back(row); }
    void SelectOnly(long row) override { selectedOnly.push_back(row); }
    void SetLocked(bool locked) override
    {
        ++lockCalls;
        lockDepth += locked ? 1 : -1;
    }

    // Selects rows by their keys, in this order.
    void Select(std::vector<clsKey> keys) { rows_.selection = std::move(keys); }

    std::vector<long> collapsed;
    std::vector<long> revealed;
    std::vector<long> selectedOnly;
    int lockDepth = 0;
    int lockCalls = 0;

private:
    WindowRecord& rows_;
};

}  // namespace testing_support
