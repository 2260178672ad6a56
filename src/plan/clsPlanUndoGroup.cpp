// clsPlan: the undo list of the plan and the hook through which the editing
// commands open and close their undo groups.
#include "plan/clsPlan.h"

#include "plan/PlanUndo.h"
#include "plan/WorkingCopyKeeper.h"

#include <utility>

// The sums above the actions a group changes are written once, when the
// group ends, not once per action. A group that was never ended ends when
// the next begins.
void clsPlan::BeginUndoGroup(const std::string& actionText)
{
    KeepWorkingCopy();
    EndGroupSums();
    undoGroup_ = actionText;
    undo_->List().NewGroup(actionText);
    HoldAncestorSums();
    childLinks_.Hold();
    groupHoldsSums_ = true;
}

// The end of a command's group: the sums above are written once, and what
// the rows show from other rows (the mean condition scores) is made anew
// from what the command wrote. Showing the scores must not fail its command.
void clsPlan::EndUndoGroup()
{
    undoGroup_.clear();
    EndGroupSums();
    try {
        undo_->GroupEnded();
    } catch (...) {
    }
}

void clsPlan::EndGroupSums()
{
    if (!std::exchange(groupHoldsSums_, false)) return;
    childLinks_.Release();
    WriteHeldAncestorSums();
}

void clsPlan::KeepWorkingCopy()
{
    if (keeper_) keeper_->Restore();
}

clsUndoList& clsPlan::Undo() { return undo_->List(); }

const clsUndoList& clsPlan::Undo() const { return undo_->List(); }
