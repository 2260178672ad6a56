#pragma once
// What an undo list tells its listeners (the plan), in the order they come.

class UndoListEvents {
public:
    virtual ~UndoListEvents() = default;
    // After a record was added, after Clear, and at the end of an undo or
    // redo that was neither cancelled nor failed: whether an undo and whether
    // a redo is possible now.
    virtual void Changed(bool /*canUndo*/, bool /*canRedo*/) {}
    // At the start of an undo; setting `cancel` stops it before anything
    // is written.
    virtual void BeforeUndo(bool& /*cancel*/) {}
    // At the end of an undo that undid something: the first and the last
    // position of the records undone.
    virtual void AfterUndo(long /*startUndo*/, long /*stopUndo*/) {}
};
