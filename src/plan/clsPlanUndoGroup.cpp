// clsPlan: the undo list of the plan and the hook through which the editing
// commands open and close their undo groups.
#include "plan/clsPlan.h"

#include "plan/PlanUndo.h"

#include <utility>

// The sums above the actions a group changes are written once, when the
// group ends, not once per action. A group that was never ended ends when
// the next begins.
void clsPlan::BeginUndoGroup(const std::string& actionText)
{
    EndGroupSums();
    undoGroup_ = actionText;
    undo_->List().NewGroup(actionText);
    HoldAncestorSums();
    groupHoldsSums_ = true;
}

void clsPlan::EndUndoGroup()
{
    undoGroup_.clear();
    EndGroupSums();
}

void clsPlan::EndGroupSums()
{
    if (!std::exchange(groupHoldsSums_, false)) return;
    WriteHeldAncestorSums();
}

clsUndoList& clsPlan::Undo() { return undo_->List(); }

const clsUndoList& clsPlan::Undo() const { return undo_->List(); }
