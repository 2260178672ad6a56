#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"
#include "frame/BusyHold.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "grid/Grid.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"
#include "platform/MemoryTuning.h"

#include <QTimer>

#include <optional>

std::vector<std::pair<std::string, long>> clsPlan::ReadViewModes()
{
    std::vector<std::pair<std::string, long>> modes{{"Bedragen", -2}, {"Aantallen", -1}};
    if (!HasDataBase()) return modes;
    ado::RecordsetPtr views = DataBase().Recordset("SELECT * FROM SorteerBeeld ORDER BY sOmschrijving",
                                                   ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (!views) return modes;
    for (; !views->IsEOF(); views->MoveNext())
        modes.emplace_back("Gesorteerd - " + ADO::CheckNull(views->Fields("sOmschrijving"), "").ToText(),
                           long(ADO::CheckNull(views->Fields("ID_Beeld"), 0).ToLong()));
    return modes;
}

namespace {
// Holds the element grid's redraw lock for as long as it lives.
class RedrawHold {
public:
    explicit RedrawHold(Grid* grid) : grid_(grid)
    {
        if (grid_) grid_->SetUpdating(true);
    }
    ~RedrawHold()
    {
        try {
            if (grid_) grid_->SetUpdating(false);
        } catch (...) {
        }
    }
    RedrawHold(const RedrawHold&) = delete;
    RedrawHold& operator=(const RedrawHold&) = delete;

private:
    Grid* grid_;
};
}  // namespace

// The busy lock is held over the whole switch and let go last: the grids
// are painted once, when both stand, not between the element rows and the
// years.
void clsPlan::SetViewMode(long eViewmode)
{
    std::optional<BusyHold<PlanHost>> busy;
    if (eViewmode != viewMode_) busy.emplace(host_);
    RedrawHold redraw(PlanGridOrNull());
    if (eViewmode == viewMode_) return;
    // Before the rows are taken over or set aside: they are kept only
    // without a painted selection.
    DropSelectionBeforeRead();
    const platform::HeapPrefault newPagesAhead;
    DropPlainRowsIfWritten();
    if (ini_ && window_) ini_->WriteColumns(kSettingsUser, window_->PlanGridID(), "." + ViewModeKey(viewMode_), window_->PlanGridColumns());
    Treestate(viewMode_, "Save");
    const long previous = viewMode_;
    const bool stateKnown = treeStates_.find(eViewmode) != treeStates_.end();
    viewMode_ = eViewmode;
    if (ini_) ini_->SetVariable(kSettingsUser, "Taken", "Weergave", eViewmode);
    PutBack putBack = PutBack::none;
    if (!ReloadKeepingRows(previous) && (putBack = PutPlainRowsBack()) == PutBack::none) {
        SetPlainRowsAside(previous);
        LoadTreeComplete();
    }
    if (eViewmode != -3 && putBack != PutBack::rowsAndYears) ReadTaken();
    // A view shown for the first time saved its state from the rows just
    // read: they stand as loading it would leave them, and a large plan's
    // rows need not all be looked up in it again.
    if (stateKnown || treeStates_.find(eViewmode) == treeStates_.end())
        Treestate(eViewmode, "Load");
    else
        FollowHiddenRows();
    NoteChangesForPlainRows();
    // Once the view is shown.
    if (QObject* context = later_.Context()) QTimer::singleShot(0, context, [] { platform::HandBackFreedMemory(); });
}

void clsPlan::SetStartJaar(long year)
{
    if (year == startJaar_) return;
    startJaar_ = year;
    if (ini_) ini_->SetVariable(kSettingsUser, "Taken", "StartJaar", year);
    ReadTaken();
}

void clsPlan::SetEindJaar(long year)
{
    if (year == eindJaar_) return;
    eindJaar_ = year;
    if (ini_) ini_->SetVariable(kSettingsUser, "Taken", "EindJaar", year);
    ReadTaken();
}

void clsPlan::NoteSortLinksChanged()
{
    if (viewMode_ <= 0 || sortViewStale_) return;
    sortViewStale_ = true;
    QueueSortViewRead(0);
}

void clsPlan::QueueSortViewRead(int delayMs)
{
    if (QObject* context = later_.Context()) QTimer::singleShot(delayMs, context, [this] { ReadSortViewAnew(); });
}

// Runs after the event of the command: a cell's entry has been taken and
// its editor closed, an undo has ended. A long task still busy, a cell
// being edited, or a command still writing its undo group is waited for:
// the group edit lets events run between the rows it writes, and finds
// each next row by its key, which a read in between would number anew.
void clsPlan::ReadSortViewAnew()
{
    Guard guard("clsPlan.ReadSortViewAnew");
    guard.Run([&] {
        Grid* grid = PlanGridOrNull();
        if (!sortViewStale_ || viewMode_ <= 0 || !window_ || !grid) return;
        if (host_.IsBusy() || grid->vsGrid().IsEditing() || !undoGroup_.empty()) {
            QueueSortViewRead(100);
            return;
        }
        const long row = window_->PlanGridRow();
        const clsKey current = row > 0 ? window_->RowKey(row) : clsKey();
        Treestate(viewMode_, "Save");
        LoadTreeComplete();
        ReadTaken();
        Treestate(viewMode_, "Load");
        if (current.Kind >= 1 && current.Kind <= 5) window_->SetCurrentKey(current);
    });
}
