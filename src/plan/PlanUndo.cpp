/*
 * Stands between the undo list with its recorder and the plan: recordsets and settings are passed
 * straight through, and restored rows are shown in the plan's grids and window. Either of those
 * may be absent, and the step that needs it is then skipped. While a group is written the plan
 * holds back its ancestor sums, and in the view that shows conditions the touched elements are
 * only noted; GroupWritten then shows the noted conditions in one go.
 */
#include "plan/PlanUndo.h"

#include "frame/Global.h"
#include "frame/clsMenu.h"
#include "grid/Grid.h"
#include "plan/clsPlan.h"

PlanUndo::PlanUndo(clsPlan& plan) : plan_(plan), recorder_(list_, *this)
{
    list_.SetPlanData(this);
}

PlanUndo::~PlanUndo()
{
    // Detached first, so that no recordset reports a change to the recorder once the list has lost
    // its plan data.
    recorder_.DetachAll();
    list_.SetPlanData(nullptr);
}

void PlanUndo::AttachRecordsets()
{
    // Starting from nothing attached lets this run again when the plan has other recordsets,
    // without the recorder staying on the old ones or listening twice.
    recorder_.DetachAll();
    for (long kind : {clsPlan::tkElement, clsPlan::tkKoppel, clsPlan::tkCyclus, clsPlan::tkGebrek,
                      clsPlan::tkSorteerKoppel, clsPlan::tkFoto, clsPlan::tkDocument})
        if (ado::RecordsetPtr recordset = plan_.DataSet(kind)) recorder_.Attach(kind, recordset);
}

ado::RecordsetPtr PlanUndo::DataSet(long eKind) const { return plan_.DataSet(eKind); }

clsDataBase& PlanUndo::DataBase() { return plan_.DataBase(); }

long PlanUndo::InputType() const { return plan_.InputType(); }

// A group begins with no defect written yet (one taken back may have left some).
void PlanUndo::SetInputType(long value)
{
    if (value == 2) conditionNotes_.Clear();
    plan_.SetInputType(value);
}

void PlanUndo::SetKey(const clsKey* cKey) { plan_.SetKey(cKey); }

// Goes through the indexed rows of one element until keyField holds keyID, instead of searching
// the whole table. False covers both no match and a table this way does not serve; the recordset
// may have moved by then, so the caller cannot count on its position.
bool PlanUndo::SeekElementRow(long table, const std::string& keyField, long keyID, long elementID)
{
    const ado::RecordsetPtr rs = plan_.DataSet(table);
    if (!rs || table <= clsPlan::tkKoppel) return false;
    const auto rows = plan_.IndexedRows(table, "ID_Element", *rs, elementID);
    if (!rows) return false;
    for (const ado::Bookmark& row : *rows) {
        rs->SetBookmark(row);
        const ado::Variant& value = rs->Fields(keyField).Value();
        if (value.IsNumeric() && value.ToLong() == keyID) return true;
    }
    return false;
}

void PlanUndo::SetEdited(bool value) { plan_.SetEdited(value); }

void PlanUndo::RefreshUndoCommands()
{
    if (clsMenu* menu = Global::Menu()) menu->RefreshUndo();
}

// ---- the plan window ----------------------------------------------------------

void PlanUndo::LockWindow(bool locked) { plan_.SetLocked(locked); }

void PlanUndo::EndGridEdit()
{
    if (Grid* grid = plan_.PlanGridOrNull()) grid->EndEdit(false);
}

void PlanUndo::ClearGridSelection()
{
    if (::PlanWindow* window = plan_.PlanWindow()) window->ClearSelection();
}

void PlanUndo::SelectKey(const clsKey& key)
{
    if (::PlanWindow* window = plan_.PlanWindow()) window->SetCurrentKey(key);
}

void PlanUndo::SelectRow()
{
    if (::PlanWindow* window = plan_.PlanWindow()) window->SelectRow();
}

void PlanUndo::ReloadWindow()
{
    plan_.LoadTreeComplete();
    plan_.ReadTaken();
}

void PlanUndo::RefreshElementRows(const clsKey& key, ado::Recordset& element)
{
    plan_.FillPlanRow(key, &element, nullptr, nullptr, true, true);
}

// The plan's element recordset stands on the new element: its row is stored
// before its link.
void PlanUndo::AddElementRows(const clsKey& parent, const clsKey& child, ado::Recordset& link)
{
    plan_.AddTreeRow(parent, child, plan_.DataSet(clsPlan::tkElement).get(), &link);
    if (ShowsConditions()) conditionNotes_.LinkAdded(child);
}

void PlanUndo::RefreshLinkCells(const clsKey& child, ado::Recordset& link)
{
    plan_.FillPlanRow(child, nullptr, &link, nullptr, true, true);
}

// Returns whether the row was collapsed, for SetRowCollapsed to put back later; Empty when there
// is no grid or the element has no row in it.
ado::Variant PlanUndo::RemoveElementRows(const clsKey& child)
{
    Grid* grid = plan_.PlanGridOrNull();
    Grid* taken = plan_.TakenGridOrNull();
    if (!grid) return ado::Variant::Empty();
    const long row = grid->vsGrid().Data().GetNode(child.ToString());
    if (row < 1) return ado::Variant::Empty();
    SelectKey(child);
    plan_.ElementRowsMoved(child);
    // The collapsed state and the parent's key are read while the row still exists, as its number
    // means another row, or none, after the removal.
    const ado::Variant collapsed = long(grid->IsCollapsed(row));
    const long parentRow = grid->vsGrid().Data().GetNodeRow(row, flex::nodeParent);
    if (ShowsConditions() && parentRow >= 1)
        if (::PlanWindow* window = plan_.PlanWindow()) conditionNotes_.LinkTakenOut(window->RowKey(parentRow));
    plan_.MarkRowsEdited();
    // Both grids are addressed by the same row number; the taken grid may have fewer rows, hence
    // the check against its count.
    if (taken && row < taken->Rows()) taken->RemoveRow(row);
    grid->RemoveRow(row);
    return collapsed;
}

void PlanUndo::FillTaskRow(const clsKey& action, double cost, ado::Recordset& cycle)
{
    plan_.FillTaskRow(action, cost, cycle);
}

void PlanUndo::ClearTaskRow(const clsKey& action) { plan_.RefreshTaskRow(action); }

// The scores above a written defect wait for the end of its group, while
// the recordsets are still moving.
void PlanUndo::FillDefectCells(const clsKey& defect, ado::Recordset& gebrek)
{
    plan_.FillGebrekRow(defect, gebrek);
    if (ShowsConditions()) conditionNotes_.DefectWritten(defect);
}

// The calls come in pairs: true makes the plan hold the sums of the ancestors, false writes those
// held, so a group of many rows does not have to write them at each one.
void PlanUndo::WritingGroup(bool writing)
{
    if (writing)
        plan_.HoldAncestorSums();
    else
        plan_.WriteHeldAncestorSums();
}

void PlanUndo::GroupWritten() { ShowNotedConditions(); }

bool PlanUndo::ShowsConditions() const { return plan_.ViewMode() == -3; }

void PlanUndo::ShowNotedConditions()
{
    if (conditionNotes_.Empty()) return;
    ConditionNotes notes;
    // The notes are moved out before they are shown, so conditionNotes_ is already empty for
    // whatever is noted during the showing or by the next group.
    std::swap(notes, conditionNotes_);
    plan_.ShowConditions(notes);
}

void PlanUndo::FillSortCodeCell(const clsKey& element, ado::Recordset& sortLink)
{
    plan_.FillPlanRow(element, nullptr, nullptr, &sortLink, true, true);
    plan_.NoteSortLinksChanged();
}

void PlanUndo::ClearSortCodeCell(const clsKey& element, const std::string& sortCode)
{
    // Noted before the grid is looked for, so that the plan learns of the change even when there
    // is no cell to clear.
    plan_.NoteSortLinksChanged();
    Grid* grid = plan_.PlanGridOrNull();
    if (!grid) return;
    const long row = grid->vsGrid().Data().GetNode(element.ToString());
    if (row < 1) return;
    SelectKey(element);
    grid->SetValue("sc_" + sortCode, row, flex::cellText, std::string());
}

void PlanUndo::SetRowCollapsed(const clsKey& key, const ado::Variant& collapsed)
{
    Grid* grid = plan_.PlanGridOrNull();
    // Empty is what RemoveElementRows gives for an element it found no row for: there is no state
    // to put back.
    if (!grid || collapsed.IsEmpty() || collapsed.IsNull()) return;
    const long row = grid->vsGrid().Data().GetNode(key.ToString());
    if (row < 1) return;
    grid->SetIsCollapsed(row, int(collapsed.ToLong()));
    // The row the undo selected (the first element deleted, deepest in the
    // branch) may now be folded out of sight, and the folded row current in
    // its place: that row, in sight, becomes the selection.
    if (grid->Row() == row && !grid->Selections().Exists(ado::Variant(row))) SelectRow();
}
