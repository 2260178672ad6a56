#pragma once
// A grid that element subtrees are copied from or pasted into, as the copy
// buffer sees it: the plan window's element grid, or the library window's
// overview or substantiation grid. Every row below the header row 0 carries
// the row key of what it shows. The windows implement this; tests fake it.

#include "model/clsKey.h"

class CopyGrid {
public:
    virtual ~CopyGrid() = default;

    // The current row; 0 or less when there is none.
    virtual long Row() const = 0;
    virtual void SetRow(long row) = 0;
    // The selected rows, counted from 1 in the order they were selected; a
    // selected row that is gone answers 0 or less.
    virtual long SelectionCount() const = 0;
    virtual long SelectionRow(long index) const = 0;
    // The row key of a row.
    virtual clsKey RowKey(long row) const = 0;
    // The row's depth in the outline, 0 for the top; -1 for a row outside
    // the grid.
    virtual long RowOutlineLevel(long row) const = 0;
    // The row that shows an element; 0 or less when none does.
    virtual long KeyRow(const clsKey& key) const = 0;
    // Folds the row's children away.
    virtual void Collapse(long row) = 0;
    // Unfolds the rows above the row, so that it is in sight.
    virtual void Reveal(long row) = 0;
    // Makes the row the one selected row, painted as such, as a click on it
    // does.
    virtual void SelectOnly(long row) = 0;
    // The window's nesting lock: grids still, menus off.
    virtual void SetLocked(bool locked) = 0;
};
