#pragma once
// The plan as its undo list and its change recorder see it. The plan
// document implements this: the undo list writes old and new values back
// through the plan's own recordsets and keeps its window still meanwhile; the
// recorder keeps the window's rows in step with every row change it sees.
// Tests fake it.
//
// The first group repeats members the plan document has anyway, with the
// same signatures, so that the document needs nothing new for them.

#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <string>

class clsDataBase;
class clsKey;

class UndoPlan {
public:
    virtual ~UndoPlan() = default;

    // --- The plan's data ----------------------------------------------------
    // The recordset of a table kind (0 to 5 the element table, 10 links, 20
    // cycles, 25 defects, 30 sort links, 31 sort codes, 40 photos, 50
    // documents); none for another number.
    virtual ado::RecordsetPtr DataSet(long eKind) const = 0;
    // The connection of the working copy; one undo or redo is one
    // transaction on it.
    virtual clsDataBase& DataBase() = 0;
    // 2 while the undo list writes values back (nothing is recorded then),
    // else 1.
    virtual long InputType() const = 0;
    virtual void SetInputType(long value) = 0;
    // Puts the recordsets on an element: its link by ID_Child, its element
    // row, and for an action its cycle, for a defect its scores.
    virtual void SetKey(const clsKey* cKey) = 0;
    // Puts the table's recordset on the row of the element whose key column
    // holds the key, found through the plan's index of the element's rows
    // rather than by a walk over every row; false when that does not find it.
    virtual bool SeekElementRow(long table, const std::string& keyField, long keyID, long elementID)
    {
        (void)table, (void)keyField, (void)keyID, (void)elementID;
        return false;
    }
    // The changed mark of the plan (" *" in the caption).
    virtual void SetEdited(bool value) = 0;

    // --- The plan window during an undo or redo ----------------------------
    // The window's nesting lock: grids still, menus off.
    virtual void LockWindow(bool locked) = 0;
    // Ends an edit in the element grid, keeping what was typed.
    virtual void EndGridEdit() = 0;
    virtual void ClearGridSelection() = 0;
    // Makes the element's row the element grid's current row.
    virtual void SelectKey(const clsKey& key) = 0;
    // Selects the current row across all its columns.
    virtual void SelectRow() = 0;
    // Reads the plan into its window again after an undo or redo that was
    // rolled back: the rows shown may hold changes the database no longer
    // has. The recordsets written in that group have read their rows again
    // (Requery), so bookmarks kept over their old rows are stale too.
    virtual void ReloadWindow() = 0;

    // --- Rows kept in step with the recordsets -----------------------------
    // An element row changed: its rows in the element grid are filled again.
    virtual void RefreshElementRows(const clsKey& key, ado::Recordset& element) = 0;
    // A link row was stored: the child's rows are added to both grids.
    virtual void AddElementRows(const clsKey& parent, const clsKey& child, ado::Recordset& link) = 0;
    // A link row changed: the child's link cells are filled again.
    virtual void RefreshLinkCells(const clsKey& child, ado::Recordset& link) = 0;
    // A link row goes: the child's row is selected and taken out of the task
    // grid and the element grid. Answers whether the row was collapsed, or
    // Empty when the grid has no row for the key.
    virtual ado::Variant RemoveElementRows(const clsKey& child) = 0;
    // An action's row in the task grid: filled from its cycle with the cost,
    // or cleared.
    virtual void FillTaskRow(const clsKey& action, double cost, ado::Recordset& cycle) = 0;
    virtual void ClearTaskRow(const clsKey& action) = 0;
    // A defect's score cells are filled from its row.
    virtual void FillDefectCells(const clsKey& defect, ado::Recordset& gebrek) = 0;
    // The records of a group are being written back (true), or that is over
    // however it ended (false): what rows show from the rows below them (the
    // years' sums above an action) is made once, at the end.
    virtual void WritingGroup(bool) {}
    // Every record of a group is written back and stored: what the rows
    // show from other rows (a parent's mean defect score) is made anew.
    virtual void GroupWritten() {}
    // A sort link stored or changed: the element's sort-code cell is filled.
    virtual void FillSortCodeCell(const clsKey& element, ado::Recordset& sortLink) = 0;
    // A sort link goes: the element's row is selected and its cell in the
    // column of that sort code ("sc_" + the code) emptied.
    virtual void ClearSortCodeCell(const clsKey& element, const std::string& sortCode) = 0;
    // Gives an element's row in the element grid its collapsed state again.
    virtual void SetRowCollapsed(const clsKey& key, const ado::Variant& collapsed) = 0;

    // --- The undo list changed ---------------------------------------------
    // The undo and redo commands are enabled and labelled anew.
    virtual void RefreshUndoCommands() = 0;
};
