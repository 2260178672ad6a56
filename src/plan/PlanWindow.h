#pragma once
// The plan window (frmPlan) as the plan document sees it. The document has it
// made by its host, hands it itself, shows it, writes its caption, stores its
// placement and the element grid's layout in the plan's settings, forwards
// three menu commands to it and unloads it when the plan closes; the editing
// commands read and steer its grids. The window implements this; tests fake
// it.

#include "model/clsKey.h"

#include <string>
#include <vector>

class Grid;
class PlanMenus;
class QWidget;
class clsPlan;
namespace ado { class Recordset; }

class PlanWindow {
public:
    virtual ~PlanWindow() = default;

    // The plan the window shows; nullptr when the plan goes.
    virtual void SetPlanData(clsPlan* plan) = 0;
    // Shows the window modeless. Its loading places it from the plan's
    // settings, reads the plan into its grids and writes the caption.
    virtual void Show() = 0;
    // Runs the window's unload. Its close request may call clsPlan::CloseFile
    // meanwhile, which then finds the plan closing and answers True.
    virtual void Unload() = 0;
    virtual void BringToFront() = 0;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    // The form whose placement is stored under "Position" / its name.
    virtual QWidget& Form() = 0;

    // The element grid vsPlan: its ID ("frmPlan.vsPlan"), its full
    // column-definition string, and clearing the definitions' changed flag.
    virtual std::string PlanGridID() const = 0;
    virtual std::string PlanGridColumns() const = 0;
    virtual void ClearPlanGridColumnChanged() = 0;

    // Menu commands of the window that the main toolbar reaches through the
    // plan: add to the current row's composition, the tree column on or off,
    // the years overview on or off.
    virtual void VoegToeChild() = 0;
    virtual void StructuurAanUit() = 0;
    virtual void JarenOverzichtAanUit() = 0;

    // --- The grids as the plan's editing commands use them -------------------
    // Rows of the element grid are numbered from the header row 0; every
    // other row carries the row key of what it shows.
    // The current row (0 or less: none) and the number of rows with the header.
    virtual long PlanGridRow() const = 0;
    virtual long PlanGridRows() const = 0;
    // The row key of a row.
    virtual clsKey RowKey(long row) const = 0;
    // The row's outline parent row; -1 for a row directly under the top.
    virtual long ParentRow(long row) const = 0;
    // Makes the row of the key the current row (frmPlan.Key).
    virtual void SetCurrentKey(const clsKey& key) = 0;
    // Whether a row is hidden (under a collapsed node); false out of range.
    virtual bool RowHidden(long row) const
    {
        (void)row;
        return false;
    }
    // Makes the next (previous) row that is not hidden the current row; kind
    // -1 takes rows of every kind. False, and nothing moves, when there is
    // none (frmPlan.MoveNext, MovePrevious). The element window walks the
    // rows with them.
    virtual bool MoveNext(long kind)
    {
        (void)kind;
        return false;
    }
    virtual bool MovePrevious(long kind)
    {
        (void)kind;
        return false;
    }
    // Whether the element grid takes an edit of the row's cell in the column:
    // a grey cell (a computed price, a cost), a sort option row and a sort
    // code of another kind refuse it. What the grid refuses, the group edit
    // leaves as it is.
    virtual bool MayEdit(long row, const std::string& colKey) const
    {
        (void)row;
        (void)colKey;
        return true;
    }
    // The element grid's nesting redraw suspension (Updating).
    virtual void SetPlanGridUpdating(bool updating) = 0;
    // The window's nesting lock (frmPlan.Locked): grids still, menus off.
    virtual void SetLocked(bool locked) = 0;
    // The element grid's selection: the number of selected rows, the row
    // where the index-th one (from 1, in the order they were selected) stands
    // now (looked up by its key; 0 or less when it is gone), and clearing it.
    virtual long SelectionCount() const = 0;
    virtual long SelectionRow(long index) const = 0;
    virtual void ClearSelection() = 0;
    // The task grid's row of an action, filled from its cycle with its cost.
    virtual void FillTaskRow(const clsKey& action, double cost, ado::Recordset& cycle) = 0;
    // The choice list of the element grid's unit column ("sEenheid"); other
    // text may be typed besides.
    virtual void SetUnitList(const std::vector<std::string>& units) = 0;

    // The two grids themselves, which the document fills; none while the
    // window has no grids (a stand-in).
    virtual Grid* PlanGrid() { return nullptr; }
    virtual Grid* TakenGrid() { return nullptr; }
    // The window's menus, as the command state sets them; none for a stand-in.
    virtual PlanMenus* Menus() { return nullptr; }
    // Lays the window out again (the years grid shown or not).
    virtual void ResizeForm(bool /*dragging*/) {}
    // Selects every cell of the element grid's current row.
    virtual void SelectRow() {}
};
