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

// The end of a command's group: what the rows show from other rows (the
// mean condition scores) is made anew from what the command wrote. Closing
// a group must not fail its command.
void clsPlan::EndUndoGroup()
{
    undoGroup_.clear();
    try {
        undo_->GroupEnded();
    } catch (...) {
    }
}

void clsPlan::KeepWorkingCopy()
{
    if (keeper_) keeper_->Restore();
}

clsUndoList& clsPlan::Undo() { return undo_->List(); }

const clsUndoList& clsPlan::Undo() const { return undo_->List(); }
