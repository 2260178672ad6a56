#pragma once
// An open plan as the main window and the frame's services work on it: the
// toolbar's commands, the view selector and year range, the busy lock over
// its window, the grids the tool windows work on, and what the command state
// reads of the plan, its undo list, the copy buffer and its window's menus.
// The plan document gives one for each open plan; tests fake it.

#include "frame/OutlineGrid.h"

#include <string>

class FrameGrid;
class PlanMenus;
class QComboBox;
class clsDataBase;
class clsINI;

// A row key as the command state reads it: the row's data kind and ID; an ID
// of 0 or less when the row is no element (an empty grid, no current row).
struct FrameKey {
    int kind = 0;
    int id = 0;
};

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

    // -- what the command state reads --------------------------------------
    // The key of the plan grid's current row, as the plan window reads it.
    virtual FrameKey CurrentKey() = 0;
    // The user-visible text of the undo group that Undo would undo, and of
    // the one Redo would redo; empty when the group has none.
    virtual std::string UndoActionText() const = 0;
    virtual std::string RedoActionText() const = 0;
    // The copy buffer: whether the plan grid has a current or selected row to
    // copy, and whether the buffer holds an element to paste.
    virtual bool CanCopy() const = 0;
    virtual bool CanPaste() const = 0;
    // The plan's own settings store and its database (the working copy);
    // nullptr while it has none.
    virtual clsINI* INI() = 0;
    virtual clsDataBase* DataBase() = 0;
    // Refills the view selector with the plan's view modes: "Bedragen" (-2),
    // "Aantallen" (-1), then "Gesorteerd - " + name for each sort view.
    virtual void ReadViewModes(QComboBox& lstWeergave) = 0;
    // The plan window's menus; nullptr without window.
    virtual PlanMenus* Menus() = 0;
};

// A grid as the tool windows and the command state take it: the one the
// tool windows work on gets the focus; its rows form an outline.
class FrameGrid : public OutlineGrid {
public:
    virtual bool Focussed() const = 0;
    // True also gives the grid the keyboard focus.
    virtual void SetFocussed(bool focussed) = 0;
    // The number of selected rows.
    virtual long SelectionCount() const = 0;
};
