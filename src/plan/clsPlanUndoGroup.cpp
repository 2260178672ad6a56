// clsPlan: the undo list of the plan and the hook through which the editing
// commands open and close their undo groups.
#include "plan/clsPlan.h"

#include "plan/PlanUndo.h"
#include "plan/WorkingCopyKeeper.h"

void clsPlan::BeginUndoGroup(const std::string& actionText)
{
    KeepWorkingCopy();
    undoGroup_ = actionText;
    undo_->List().NewGroup(actionText);
}

void clsPlan::EndUndoGroup() { undoGroup_.clear(); }

void clsPlan::KeepWorkingCopy()
{
    if (keeper_) keeper_->Restore();
}

clsUndoList& clsPlan::Undo() { return undo_->List(); }

const clsUndoList& clsPlan::Undo() const { return undo_->List(); }
