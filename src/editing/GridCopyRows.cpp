#include "editing/GridCopyRows.h"

#include "grid/Grid.h"
#include "model/GridRows.h"

long GridCopyRows::Row() const { return grid_.Row(); }

void GridCopyRows::SetRow(long row) { grid_.SetRow(row); }

long GridCopyRows::SelectionCount() const { return grid_.Selections().Count(); }

long GridCopyRows::SelectionRow(long index) const
{
    const auto selection = grid_.Selections().Item(index);
    return selection ? selection->Row() : 0;
}

clsKey GridCopyRows::RowKey(long row) const
{
    clsKey key;
    const std::string text = grid_.RowData(row);
    if (text.size() < 4 || !key.FromString(text)) return clsKey();
    return key;
}

long GridCopyRows::RowOutlineLevel(long row) const { return grid_.RowOutlineLevel(row); }

long GridCopyRows::KeyRow(const clsKey& key) const { return Utils::FindKeyRow(grid_, key); }

// The grid's host hears of the fold as of one the user made, so that what
// keeps in step with the grid (the plan window's years grid) follows.
void GridCopyRows::Collapse(long row)
{
    grid_.SetIsCollapsed(row, 2);
    if (grid_.On.AfterCollapse) grid_.On.AfterCollapse(row, 2);
}

// Each folded ancestor is unfolded as the user would, for the same reason.
void GridCopyRows::Reveal(long row)
{
    constexpr int kParent = 1;
    for (long above = grid_.vsGrid().GetNodeRow(row, kParent); above > 0;
         above = grid_.vsGrid().GetNodeRow(above, kParent)) {
        if (grid_.IsCollapsed(above) == 0) continue;
        grid_.SetIsCollapsed(above, 0);
        if (grid_.On.AfterCollapse) grid_.On.AfterCollapse(above, 0);
    }
}

void GridCopyRows::SelectOnly(long row)
{
    clsSelections::Batch batch(grid_.Selections());
    grid_.Selections().Clear();
    grid_.SelectRows(0, row, row);
}

void GridCopyRows::SetLocked(bool locked)
{
    if (lock_)
        lock_(locked);
    else
        grid_.SetUpdating(locked);
}
