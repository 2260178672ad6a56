#pragma once
// The element properties window (frmObject) as the plan document sees it:
// the window edits one element of any kind and stores it itself. The plan
// has one made by its host for each command; the window implements this;
// tests fake it.

class clsKey;
class clsPlan;

class ElementWindow {
public:
    virtual ~ElementWindow() = default;

    // Shows the window modally for the element of `key` in `plan`. A key
    // with an ID of 0 or less asks for a new element of the key's kind under
    // `parentKey`: the window takes its IDs from clsPlan::NewID and creates
    // the element, its link row (level 0 under the root, else the parent's
    // level + 1) and its detail rows (an action's cycle, a defect's scores)
    // through the plan's recordsets. Every row it writes belongs to one undo
    // group "Wijzigen object" that it opens through the plan's
    // BeginUndoGroup. True when the window closed with OK (the program-wide
    // dialog result 1).
    virtual bool Edit(clsPlan& plan, const clsKey& parentKey, const clsKey& key) = 0;
};
