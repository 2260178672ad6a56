#pragma once
// Row lookups by row key on the program's tree grids, and the rule that
// decides under which row of a plan's element grid a copied or dragged
// element subtree may go.
//
// The plan grid's data rows carry their element's row key text and its depth
// as outline level (0 for the tops, which hang under the plan's root). The
// root itself has no row: it stands at kRootRow, the header row above the
// tops.

#include "frame/OutlineGrid.h"
#include "model/clsKey.h"

class clsDataBase;

namespace Utils {

inline constexpr long kRootRow = 0;

// The key of a grid row as the plan window reads it: a row of 0 or less, or at
// or beyond the row count, means the current row, and `row` is set to it; a
// row whose data is 3 characters or shorter gives an empty key (kind 0, ID 0).
clsKey RowKey(const OutlineGrid& grid, long& row);

// The key of the element a copy is to go under, for a row CanInsertAt
// answered: the plan's root (kind -1, ID 1) for kRootRow, else the row's key.
// (RowKey would take row 0 for the current row.)
clsKey ParentKeyAt(const OutlineGrid& planGrid, long row);

// The row whose data is the key's text form; 0 when no row has it.
long FindKeyRow(const OutlineGrid& grid, const clsKey& key);

// Climbs from `row` to its outline parents while the row's kind is above
// maxKind or steps remain (one step less per climb) and answers the row
// reached. The tops' parent is the root: the climb stops there and answers
// kRootRow. A row out of range stands for the current row, as in RowKey;
// without a current row the climb starts at the root.
long GetParentRow(const OutlineGrid& planGrid, long maxKind, long steps, long row);

// Whether an element subtree whose root has the key's kind may be pasted or
// dropped on `row` of the plan grid, and when it may, the row it is to go
// under (row may move up to an ancestor, or to kRootRow for the root).
// `level` is the copy buffer's CopyLevel when pasting and the drag text's
// level when dragging; fromLibrary is true for a drop from the library
// window. The plan's levels are read through planDatabase. A row out of
// range stands for the current row, as in RowKey.
bool CanInsertAt(clsDataBase& planDatabase, const OutlineGrid& planGrid, bool fromLibrary, long& row,
                 const clsKey& key, long level);

}  // namespace Utils
