#include "model/GridRows.h"

#include "frame/clsDataBase.h"
#include "model/Structs.h"

namespace Utils {

namespace {

// The kind of a row met while climbing; the root position is the root.
long KindAt(const OutlineGrid& grid, long row)
{
    if (row == kRootRow) return Structs::dkRoot;
    return RowKey(grid, row).Kind;
}

// The level number of the plan's action level; -1 when it has none.
long ActionLevel(clsDataBase& planDatabase)
{
    return long(planDatabase
                    .TableValue("SELECT nNiveau FROM Niveau WHERE (nType = ?)", "nNiveau", -1,
                                {ado::Variant(long(Structs::dkAction))})
                    .ToLong());
}

// Whether the level with this number holds actions.
bool IsActionLevel(clsDataBase& planDatabase, long levelNumber)
{
    return planDatabase
               .TableValue("SELECT nType FROM Niveau WHERE (nNiveau = ?)", "nType", -1,
                           {ado::Variant(levelNumber)})
               .ToLong() == Structs::dkAction;
}

// An object keeps its level: it climbs from the target as many levels as its
// own level and the target's differ.
long ObjectSteps(long level, long outlineLevel, long actionLevel)
{
    return level + outlineLevel - actionLevel + 2;
}

bool CanInsertAtObject(clsDataBase& planDatabase, const OutlineGrid& planGrid, bool fromLibrary,
                       long& row, long kind, long level, long outlineLevel)
{
    switch (kind) {
    case Structs::dkAction:
        return IsActionLevel(planDatabase, outlineLevel + 2);
    case Structs::dkObject: {
        if (fromLibrary) return true;
        const long actionLevel = ActionLevel(planDatabase);
        if (level < actionLevel - outlineLevel - 2) return false;
        row = GetParentRow(planGrid, Structs::dkObject, ObjectSteps(level, outlineLevel, actionLevel), row);
        return true;
    }
    default:
        return false;
    }
}

bool CanInsertAtOther(clsDataBase& planDatabase, const OutlineGrid& planGrid, long& row, long kind,
                      long targetKind, long level, long outlineLevel)
{
    if (kind > targetKind + 1) return false;
    switch (kind) {
    case Structs::dkObject: {
        const long actionLevel = ActionLevel(planDatabase);
        row = GetParentRow(planGrid, Structs::dkObject, ObjectSteps(level, outlineLevel, actionLevel), row);
        return true;
    }
    case Structs::dkAction:
        row = GetParentRow(planGrid, Structs::dkObject, 0, row);
        return true;
    case Structs::dkBudgetLine:
        row = GetParentRow(planGrid, Structs::dkAction, 0, row);
        return true;
    case Structs::dkResource:
        row = GetParentRow(planGrid, Structs::dkBudgetLine, 0, row);
        return true;
    default:
        return true;
    }
}

// Whether the row stands in a sort view's grouping: its top row is a sort
// code or option, no element.
bool InSortGroup(const OutlineGrid& grid, long row)
{
    if (!grid.IsDataRow(row)) return false;
    for (long parent = grid.ParentRow(row); parent >= grid.FixedRows(); parent = grid.ParentRow(row)) row = parent;
    return KindAt(grid, row) > Structs::dkDefect;
}

}  // namespace

clsKey RowKey(const OutlineGrid& grid, long& row)
{
    if (row <= 0 || row >= grid.Rows()) row = grid.Row();
    clsKey key;
    if (!grid.IsDataRow(row)) return key;
    key.FromString(grid.RowData(row));
    // A text too short to hold a code names no row at all.
    if (key.Kind == Structs::dkRoot) key = clsKey();
    return key;
}

clsKey ParentKeyAt(const OutlineGrid& planGrid, long row)
{
    if (row == kRootRow) return clsKey().InitKey(Structs::dkRoot, 1, 0);
    return RowKey(planGrid, row);
}

long FindKeyRow(const OutlineGrid& grid, const clsKey& key)
{
    const long row = grid.FindRow(key.ToString());
    return row < 0 ? 0 : row;
}

long GetParentRow(const OutlineGrid& planGrid, long maxKind, long steps, long row)
{
    if (row != kRootRow) RowKey(planGrid, row);  // a row out of range stands for the current row
    if (!planGrid.IsDataRow(row)) row = kRootRow;
    while (KindAt(planGrid, row) > maxKind || steps > 0) {
        if (row == kRootRow) break;
        const long parent = planGrid.ParentRow(row);
        row = parent < planGrid.FixedRows() ? kRootRow : parent;
        --steps;
    }
    return row;
}

bool CanInsertAt(clsDataBase& planDatabase, const OutlineGrid& planGrid, bool fromLibrary, long& row,
                 const clsKey& key, long level)
{
    const long targetKind = RowKey(planGrid, row).Kind;
    const long outlineLevel = planGrid.RowOutlineLevel(row);
    const long target = row;
    const bool allowed =
        targetKind == Structs::dkObject
            ? CanInsertAtObject(planDatabase, planGrid, fromLibrary, row, key.Kind, level, outlineLevel)
            : CanInsertAtOther(planDatabase, planGrid, row, key.Kind, targetKind, level, outlineLevel);
    // A sort view groups the elements under its codes' options: a climb
    // from there to the root passed them, and the copy would go under the
    // plan's root (an action on the top level).
    if (allowed && row == kRootRow && target != kRootRow && InSortGroup(planGrid, target)) {
        row = target;
        return false;
    }
    return allowed;
}

}  // namespace Utils
