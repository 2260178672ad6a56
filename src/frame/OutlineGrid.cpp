/*
 * Finds parents by scanning upward and keys by scanning downward.
 */
#include "frame/OutlineGrid.h"

long OutlineGrid::ParentRow(long row) const
{
    if (!IsDataRow(row)) return -1;
    const long level = RowOutlineLevel(row);
    // With levels 0, 1, 2, 2 the last row skips its sibling and finds level 1.
    for (long above = row - 1; above >= FixedRows(); --above)
        if (RowOutlineLevel(above) < level) return above;
    return -1;
}

long OutlineGrid::FindRow(std::string_view data) const
{
    for (long row = FixedRows(); row < Rows(); ++row)
        if (RowData(row) == data) return row;
    return -1;
}
