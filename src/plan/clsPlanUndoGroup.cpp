// clsPlan: the hook through which the editing commands open and close their
// undo groups. The undo list is not attached to the plan yet: the hook keeps
// the open group's action text, so that what the commands write can already
// be seen to fall inside their group.
#include "plan/clsPlan.h"

void clsPlan::BeginUndoGroup(const std::string& actionText) { undoGroup_ = actionText; }

void clsPlan::EndUndoGroup() { undoGroup_.clear(); }
