/*
 * Joins a plan window's element grid to the program's one copy buffer, which does the actual
 * copying, cutting and pasting. Each call looks the grid up afresh and wraps it in a GridCopyRows
 * that lives no longer than the call. Paste alone first checks that the rows fit at the current
 * row.
 */
#include "plan/PlanClipboard.h"

#include "editing/GridCopyRows.h"
#include "editing/ProgramCopyList.h"
#include "editing/clsCopyList.h"
#include "grid/Grid.h"
#include "model/GridRows.h"
#include "model/Structs.h"
#include "plan/clsPlan.h"

namespace {

Grid* ElementGrid(const clsPlan& plan)
{
    ::PlanWindow* window = plan.PlanWindow();
    return window ? window->PlanGrid() : nullptr;
}

// Call only after ElementGrid gave a grid: the callback uses the window pointer unchecked.
GridCopyRows RowsOf(const clsPlan& plan, Grid& grid)
{
    ::PlanWindow* window = plan.PlanWindow();
    return GridCopyRows(grid, [window](bool locked) { window->SetLocked(locked); });
}

}  // namespace

namespace PlanClipboard {

void Copy(clsPlan& plan)
{
    if (Grid* grid = ElementGrid(plan)) {
        GridCopyRows rows = RowsOf(plan, *grid);
        ProgramCopyList().Copy(plan, rows);
    }
}

void Cut(clsPlan& plan)
{
    if (Grid* grid = ElementGrid(plan)) {
        GridCopyRows rows = RowsOf(plan, *grid);
        ProgramCopyList().Cut(plan, rows);
    }
}

bool Paste(clsPlan& plan)
{
    Grid* grid = ElementGrid(plan);
    clsCopyList& buffer = ProgramCopyList();
    // True here too, since false makes the caller report a copy that fits nowhere.
    if (!grid || !buffer.CanPaste()) return true;
    clsKey copied;
    if (!copied.FromString(buffer.CopyKey())) copied = clsKey();
    long row = grid->Row();
    // Rows copied from the library are checked as a drop from there is: an
    // object of the library's overview fits under any object.
    const bool fromLibrary = buffer.FromLibrary();
    // From the library the buffer's own level is not used: a copied object counts as level 1,
    // anything else as 0.
    const long level = fromLibrary ? (copied.Kind == Structs::dkObject ? 1 : 0) : buffer.CopyLevel();
    if (!Utils::CanInsertAt(plan.DataBase(), *grid, fromLibrary, row, copied, level)) return false;
    GridCopyRows rows = RowsOf(plan, *grid);
    buffer.Paste(plan, Utils::ParentKeyAt(*grid, row), &rows);
    return true;
}

bool CanCopy(const clsPlan& plan)
{
    Grid* grid = ElementGrid(plan);
    if (!grid) return false;
    // No lock callback, as this only asks.
    GridCopyRows rows(*grid);
    return clsCopyList::CanCopy(rows);
}

}  // namespace PlanClipboard
