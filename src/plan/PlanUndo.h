#pragma once
// The undo services of one open plan: its undo list, the recorder that feeds
// the list from the plan's recordsets, and the plan as both of them see it
// (the data through the plan document, the rows through its window). The plan
// document makes one when it opens and drops it when it closes.

#include "editing/UndoPlan.h"
#include "editing/UndoRecorder.h"
#include "editing/clsUndoList.h"
#include "model/clsKey.h"
#include "plan/ConditionNotes.h"

class clsPlan;

class PlanUndo : public UndoPlan {
public:
    explicit PlanUndo(clsPlan& plan);
    ~PlanUndo() override;
    PlanUndo(const PlanUndo&) = delete;
    PlanUndo& operator=(const PlanUndo&) = delete;

    clsUndoList& List() { return list_; }
    // Listens to the plan's table recordsets (again, after they were opened).
    void AttachRecordsets();
    void DetachRecordsets() { recorder_.DetachAll(); }
    // A command's undo group has ended: the condition scores its writes made
    // stale are shown anew.
    void GroupEnded() { ShowNotedConditions(); }

    // UndoPlan: the plan's data.
    ado::RecordsetPtr DataSet(long eKind) const override;
    clsDataBase& DataBase() override;
    long InputType() const override;
    void SetInputType(long value) override;
    void SetKey(const clsKey* cKey) override;
    void SetEdited(bool value) override;

    // UndoPlan: the plan window and its grids; a plan without a window has
    // nothing to keep in step.
    void LockWindow(bool locked) override;
    void EndGridEdit() override;
    void ClearGridSelection() override;
    void SelectKey(const clsKey& key) override;
    void SelectRow() override;
    void ReloadWindow() override;
    void RefreshElementRows(const clsKey& key, ado::Recordset& element) override;
    void AddElementRows(const clsKey& parent, const clsKey& child, ado::Recordset& link) override;
    void RefreshLinkCells(const clsKey& child, ado::Recordset& link) override;
    ado::Variant RemoveElementRows(const clsKey& child) override;
    void FillTaskRow(const clsKey& action, double cost, ado::Recordset& cycle) override;
    void ClearTaskRow(const clsKey& action) override;
    void FillDefectCells(const clsKey& defect, ado::Recordset& gebrek) override;
    bool SeekElementRow(long table, const std::string& keyField, long keyID, long elementID) override;
    void WritingGroup(bool writing) override;
    void GroupWritten() override;
    void FillSortCodeCell(const clsKey& element, ado::Recordset& sortLink) override;
    void ClearSortCodeCell(const clsKey& element, const std::string& sortCode) override;
    void SetRowCollapsed(const clsKey& key, const ado::Variant& collapsed) override;
    void RefreshUndoCommands() override;

private:
    // Only the defects view shows condition scores.
    bool ShowsConditions() const;
    void ShowNotedConditions();

    clsPlan& plan_;
    clsUndoList list_;
    UndoRecorder recorder_;
    // What a group wrote that the scores above depend on; they roll up once
    // the whole group is stored, while the recordsets no longer move.
    ConditionNotes conditionNotes_;
};
