#pragma once
// An open plan as the main window and the frame's services work on it: the
// toolbar's commands, the view selector and year range, the busy lock over
// its window, and the grids the tool windows work on. The plan document
// gives one for each open plan; tests fake it.

#include <string>

class FrameGrid;

class FramePlan {
public:
    virtual ~FramePlan() = default;

    // The plan's working copy, its key among the open plans.
    virtual std::string WorkingDatabase() const = 0;
    // True once the plan window has been shown.
    virtual bool Visible() const = 0;
    // The plan window's own nested lock: true adds one, false removes one.
    virtual void SetLocked(bool locked) = 0;

    virtual bool SaveFile() = 0;
    virtual void Afdrukken(bool preview) = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    // Pastes the copy buffer under the row that is to receive it, found from
    // the current row; false (nothing pasted) when the copy does not fit there.
    virtual bool Paste() = 0;
    virtual void Properties() = 0;
    virtual void InsertEx() = 0;
    virtual void VoegToeChild() = 0;
    // Deletes the current row or the selection, after the plan's question.
    virtual void Delete() = 0;
    virtual void StructuurAanUit() = 0;
    virtual void JarenOverzichtAanUit() = 0;

    // -2 amounts, -1 quantities, -3 defects, above 0 a sort view.
    virtual long ViewMode() const = 0;
    virtual void SetViewMode(long mode) = 0;
    virtual long StartJaar() const = 0;
    virtual void SetStartJaar(long year) = 0;
    virtual long EindJaar() const = 0;
    virtual void SetEindJaar(long year) = 0;
    // Lays out the plan window's grids again.
    virtual void ResizeForm(bool dragging) = 0;

    // The plan window's element grid and years grid; nullptr without window.
    virtual FrameGrid* PlanGrid() = 0;
    virtual FrameGrid* TakenGrid() = 0;
};

// A grid as the tool windows take it: the one they work on gets the focus.
class FrameGrid {
public:
    virtual ~FrameGrid() = default;
    virtual bool Focussed() const = 0;
    // True also gives the grid the keyboard focus.
    virtual void SetFocussed(bool focussed) = 0;
};
