#pragma once
// Cut, copy and paste of element subtrees between a plan window's element
// grid and the program's copy buffer, as the plan window's menus and the main
// window's buttons give them. A plan without a window has nothing to copy and
// takes no paste.

class clsPlan;

namespace PlanClipboard {

// The selected rows (or the current row) with their subtrees into the copy
// buffer; Cut then deletes them from the plan after its question.
void Copy(clsPlan& plan);
void Cut(clsPlan& plan);
// Pastes the copy buffer under the current row, or the ancestor of it under
// which the copied level belongs. False when the copy fits nowhere there:
// nothing is pasted and the caller tells the user.
bool Paste(clsPlan& plan);
// Whether the element grid has a current or selected row to copy.
bool CanCopy(const clsPlan& plan);

}  // namespace PlanClipboard
