#pragma once
// The plan window: the one window of an open plan, a child of the main
// window's document area. The element grid vsPlan (the element tree, one row
// per element) and the years grid vsTaken (one column per year, row for row
// beside it) stand side by side with the splitter bar picSizeHor between
// them. The plan document fills and refreshes both grids; the window lays
// them out, keeps them in step (current row, top row, collapsed rows), holds
// the nesting lock, and offers the row moves the element window and the undo
// list use.
//
// The plan document makes the window through its host, hands itself over
// with SetPlanData and releases the window when the plan closes. The
// window's widgets live in a form that outlives this object until the event
// loop deletes it, since the plan may release the window inside the form's
// own close.
//
// The menus and commands, drag and drop, the cell write-back and the find
// and group-edit windows extend this class in their own source files.

#include "frame/FormEventRelay.h"
#include "plan/PlanWindow.h"
#include "platform/SlotLifetime.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class Grid;
class PlanWindowMenus;
class QEvent;
class QMimeData;
class QPoint;
class QTimer;
class QMdiSubWindow;
class QObject;
class QWidget;

class frmPlan : public PlanWindow {
public:
    frmPlan();
    ~frmPlan() override;
    frmPlan(const frmPlan&) = delete;
    frmPlan& operator=(const frmPlan&) = delete;

    // ---- PlanWindow ---------------------------------------------------------
    void SetPlanData(clsPlan* plan) override { plan_ = plan; }
    void Show() override;
    void Unload() override;
    void BringToFront() override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    QWidget& Form() override;
    std::string PlanGridID() const override;
    std::string PlanGridColumns() const override;
    void ClearPlanGridColumnChanged() override;
    void VoegToeChild() override;
    void StructuurAanUit() override;
    void JarenOverzichtAanUit() override;
    long PlanGridRow() const override;
    long PlanGridRows() const override;
    clsKey RowKey(long row) const override;
    long ParentRow(long row) const override;
    void SetCurrentKey(const clsKey& key) override;
    void SetPlanGridUpdating(bool updating) override;
    void SetLocked(bool locked) override;
    long SelectionCount() const override;
    long SelectionRow(long index) const override;
    void ClearSelection() override;
    void FillTaskRow(const clsKey& action, double cost, ado::Recordset& cycle) override;
    void SetUnitList(const std::vector<std::string>& units) override;
    bool MayEdit(long row, const std::string& colKey) const override;
    Grid* PlanGrid() override { return vsPlan_; }
    Grid* TakenGrid() override { return vsTaken_; }

    // ---- the window's own members -----------------------------------------
    clsPlan* PlanData() const { return plan_; }
    // The nesting lock: while held both grids do not redraw, the menus are
    // off and the main window shows the hourglass; its release refreshes the
    // command state.
    bool Locked() const { return locked_; }
    // The key of an element-grid row; a row outside the data rows means the
    // current row, which is then written back into `row`. A row without a
    // key gives an empty key (kind 0, ID 0).
    clsKey Key(long& row) const;
    // Makes the key's row current; a key without a row changes nothing.
    void SetKey(const clsKey& key);
    // Moves the current row to the next (previous) shown row of the data
    // kind (below 0: any kind); true when it moved.
    bool MoveNext(long kind) override;
    bool MovePrevious(long kind) override;
    bool RowHidden(long row) const override;
    // Selects every cell of the current row.
    void SelectRow() override;
    // Writes one edited cell of the element grid to the plan; the edit is
    // refused (the cell keeps its old value) when it answers false. The cell
    // write-back fills this in.
    virtual bool UpdateValue(long row, const std::string& colKey, std::string& value);
    // Lays the window out: the grids side by side with the splitter, or the
    // element grid alone. While dragging the splitter stays where the mouse
    // put it.
    void ResizeForm(bool dragging) override;
    QWidget& Splitter() { return *picSizeHor_; }
    // Shows the element grid's pop-up menu at the mouse (a right click); the
    // window's commands set it.
    std::function<void()> showPopup;

private:
    using FormEvents = FormEventRelay<frmPlan>;
    friend FormEvents;

    void BuildForm();
    void BuildGrids();
    // The grids' events (frmPlanGrids.cpp).
    void ConnectPlanGrid();
    void ConnectTakenGrid();
    // The years grid to the element grid's current row and first row.
    void KeepYearsInStep();
    void ShowPopup();
    bool MaySelect(long row) const;
    void ScrollTip(long row, std::string& tip);
    void CopyHiddenRows(long row);
    std::string SelectionStatus() const;
    static void ForgetRefusedCell();
    void OneYearWidth(const std::string& colKey);
    void YearQuantity(long row, const std::string& colKey, std::string& text);
    bool StoreYearQuantity(ado::Recordset& cycle, ado::Recordset& element, int year, double value);
    void PressYear(int button, float x, float y);
    void DragYear(int button, float x, float y);
    void ReleaseYear();
    void Load();
    void Activated();
    bool CloseRequest();
    bool FormEvent(QObject* watched, QEvent* event);
    bool SplitterEvent(QEvent* event);
    void SplitterMove(int button, int x);
    bool PreviewKey(QEvent* event);
    void ShowHelp();
    void GiveDesignPlace();
    // How far each next window of a cascade lies lower and further right.
    static int CascadeStep(const QWidget& window);
    bool YearsShown() const;
    double Ratio() const;
    bool Move(long kind, int step);

    clsPlan* plan_ = nullptr;
    // Guarded: a window freed after the main window has gone finds its form gone too.
    QPointer<QWidget> form_;
    // The context of the connections whose slots reach this window.
    platform::SlotLifetime lifetime_;
    FormEvents* events_ = nullptr;
    QPointer<QMdiSubWindow> child_;
    QWidget* picSizeHor_ = nullptr;
    Grid* vsPlan_ = nullptr;
    Grid* vsTaken_ = nullptr;
    bool loaded_ = false;
    bool unloaded_ = false;
    short lockCount_ = 0;
    bool locked_ = false;
    std::string lockedOnRow_;  // the key of the current row when the lock began
    bool reselect_ = true;     // SelectRow selects the current row: it carries the key last made current
    // The press on an occupied year cell that a drag marks.
    long pressX_ = 0, pressY_ = 0, pressRow_ = 0, markCol_ = -1, pressYear_ = 0;

    // ==== Menus and commands (frmPlanCommands.cpp), drag and drop
    // (frmPlanDrag.cpp) ====================================================
public:
    PlanMenus* Menus() override;
    PlanWindowMenus* WindowMenus() const { return menus_.get(); }
    // The window's menus take the main window's menu bar (on activation).
    void InstallMenus();
    // Takes the window's menus off the main window's menu bar (on unload).
    void UninstallMenus();
    // The element grid's pop-up menu at a point of the screen.
    void PopupAt(const QPoint& globalPosition);
    // The menu handlers, each with the item's index in its menu.
    void hmnuMain_Click(int index);
    void ListWindows();
    void mnuBestand_Click(int index);
    void mnuBewerken_Click(int index);
    void mnuToevoegen_Click(int index);
    void mnuSelecteren_Click(int index);
    void mnuBeeld_Click(int index);
    void mnuExtra_Click(int index);
    void mnuVenster_Click(int index);
    void mnuHelp_Click(int index);
    void popBewerken_Click(int index);
    void popToevoegen_Click(int index);
    void popSelecteren_Click(int index);
    // The target row of the drag passing over the window, and whether the
    // last drag-over accepted the data there.
    long DragRow() const { return dragRow_; }
    bool DropAccepted() const { return dropAccepted_; }

private:
    void BuildMenus();
    void MenuClicked(int menu, int index);
    void EditCommand(int index);
    void PasteWithLevelCheck();
    void ShowGroupEdit();
    void SelectLevel();
    void ConnectDrag();
    void StartDrag(QMimeData* data);
    void DragOver(QMimeData* data, long& effect, int state);
    void DragDrop(QMimeData* data, long& effect, int shift);
    void DragTimer();
    void DrawDragMark(long row, bool accepted);
    void ClearDragMark();
    bool UnderSelection(long row) const;
    void PasteDropped(const std::string& source, const std::string& sourcePlan, bool move);

    std::unique_ptr<PlanWindowMenus> menus_;
    QTimer* tmrDrag_ = nullptr;
    long dragRow_ = 0;
    bool dropAccepted_ = false;
};
