// Editing through the plan window on a plan of 100,000 elements, its window
// loaded offscreen with both grids filled: a price typed into a resource four
// levels below an object (the write-back with its roll-up, the undo records
// and the repaint of the changed rows), a group edit of 1,000 selected
// actions, a find that tests every row, and a drop of 50 elements with their
// subtrees onto another object.
#include "BenchMain.h"
#include "BenchPlanHost.h"
#include "PlanGenerator.h"

#include "editing/clsUndoList.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanHost.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"
#include "windows/plan/frmEdit.h"
#include "windows/plan/frmPlan.h"
#include "windows/plan/frmZoeken.h"

#include "QebCntrl/TextCntrl.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Ids 2 to 100,000 give 10,000 objects and 89,999 actions under the root; AddDeepBranch puts 30
// more elements on top of this count.
constexpr int kElements = 100000;

// The plan opens with its real window.
class BenchHost : public bench::BenchPlanHost {
public:
    std::unique_ptr<PlanWindow> CreatePlanWindow() override { return std::make_unique<frmPlan>(); }
};

// The member order matters: path is built from dir, and plan is made with host. Destruction runs
// the other way round, so the plan goes before its host and the folder holding the file goes last.
struct OpenPlan {
    QTemporaryDir dir;
    std::string path = dir.filePath("Groot.mjp").toStdString();
    BenchHost host;
    std::shared_ptr<clsPlan> plan;

    OpenPlan()
    {
        bench::GeneratePlan(path, kElements);
        bench::AddDeepBranch(path);
        ui::Script quiet;
        plan = std::make_shared<clsPlan>(host);
        std::string file = path;
        // A failed open leaves plan null, which is what Ready tests.
        if (!plan->OpenFile(file, true)) plan.reset();
        if (plan) Begrotingen().SetActivePlan(plan);
    }
    // The cast holds because BenchHost makes a frmPlan. Call this only once Ready has returned
    // true, since plan is dereferenced unchecked.
    frmPlan& Window() { return *dynamic_cast<frmPlan*>(plan->PlanWindow()); }
    Grid& Rows() { return *Window().PlanGrid(); }
};

// Built on the first call, which Ready makes, so generating and opening stay ahead of the timed
// loops. The benchmarks share this one plan: what one leaves changed, the next one finds.
OpenPlan& ThePlan()
{
    static OpenPlan open;
    return open;
}

// Finds a row by the text of the element's key. The kind follows nType in the generator: 1 is an
// object, 2 an action, 4 a resource.
long RowOf(Grid& grid, int kind, long id)
{
    clsKey key;
    key.InitKey(kind, int(id), 0);
    return grid.vsGrid().Data().GetNode(key.ToString());
}

// SkipWithError does not leave the benchmark function, so the caller must return when this gives
// false.
bool Ready(benchmark::State& state)
{
    if (ThePlan().plan) return true;
    state.SkipWithError("the plan did not open");
    return false;
}

void BM_TypePriceDeepInTheTree(benchmark::State& state)
{
    if (!Ready(state)) return;
    OpenPlan& open = ThePlan();
    Grid& grid = open.Rows();
    // Offset 22 is 2 * 10 + 2 in AddDeepBranch: the third resource of the third budget line,
    // generated with the price 12.5.
    const long row = RowOf(grid, 4, bench::kFirstResource + 22);
    if (row < 1) {
        state.SkipWithError("the resource has no row");
        return;
    }
    grid.SetRow(row);
    bool high = false;
    for (auto _ : state) {
        // The first pass types 13,75 over the generated 12.5, and the two then alternate, so each
        // pass really changes the price.
        high = !high;
        std::string entry = high ? "13,75" : "12,5";
        open.plan->BeginUndoGroup("Wijzigen element");
        open.Window().UpdateValue(row, "dPrijs", entry);
        open.plan->EndUndoGroup();
        // Unlike update(), repaint() does not wait for the event loop, so its painting counts in
        // this iteration.
        grid.vsGrid().viewport()->repaint();
    }
    const double stored = open.plan->DataBase()
                              .TableValue("SELECT dPrijs FROM Element WHERE ID_Element = ?", "dPrijs", 0.0,
                                          {long(bench::kFirstResource + 22)})
                              .ToDouble();
    // Both prices are exact in binary, so comparing without a tolerance is sound.
    if (stored != 12.5 && stored != 13.75) state.SkipWithError("the price was not stored");
}
BENCHMARK(BM_TypePriceDeepInTheTree)->Unit(benchmark::kMillisecond);

void BM_GroupEditOf1000Actions(benchmark::State& state)
{
    if (!Ready(state)) return;
    OpenPlan& open = ThePlan();
    Grid& grid = open.Rows();
    frmEdit edit;
    const auto select = [&grid] {
        grid.Selections().Clear();
        // Ids 3, 13, 23 and so on are each the first action of a different object; an id ending in
        // 2 would be an object. The id bound ends the loop when too few rows are found, which the
        // count after it reports.
        for (long id = 3; grid.Selections().Count() < 1000 && id < kElements; id += 10)
            grid.Selections().add(ado::Variant(RowOf(grid, 2, id)));
    };
    select();
    if (grid.Selections().Count() < 1000) {
        state.SkipWithError("fewer than 1000 actions have rows");
        return;
    }
    edit.SetActiveGrid(&grid);
    Grid& rows = edit.EditGrid();
    // The search for the price row relies on the edit grid having a row with the key dPrijs.
    long priceRow = 1;
    while (rows.Value("sColKey", priceRow, 20, ado::Variant(std::string())).ToText() != "dPrijs") ++priceRow;
    rows.SetValue("sValue", priceRow, ado::Variant("10"));
    rows.SetValue("sActie", priceRow, ado::Variant("+ %"));
    for (auto _ : state) {
        edit.DoChange();
        state.PauseTiming();
        // Taking the edit back lets the next pass start from the same prices instead of raising
        // them further.
        open.plan->Undo().Undo();
        select();  // the undo reselects the rows it touched
        state.ResumeTiming();
    }
    edit.Unload();
    grid.Selections().Clear();
}
// The undo is costly but untimed, so a fixed count keeps the library from adding passes to fill
// its minimum time.
BENCHMARK(BM_GroupEditOf1000Actions)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindTestingEveryRow(benchmark::State& state)
{
    if (!Ready(state)) return;
    OpenPlan& open = ThePlan();
    Grid& grid = open.Rows();
    frmZoeken find;
    find.SetActiveGrid(&grid);
    auto* columns = find.Form().findChild<QComboBox*>("lstColumn");
    columns->setCurrentIndex(columns->findText("Omschrijving"));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it is
    // emitted by hand.
    emit columns->activated(columns->currentIndex());
    // The generated descriptions all read "Onderhoud van onderdeel" with a number, so this text
    // matches none and the search cannot stop early.
    find.Form().findChild<QebCntrl::TextCntrl*>("txtText")->SetText("nergens te vinden");
    for (auto _ : state) {
        ui::Script answer;
        answer.Reply(ui::vbOK);  // "Niet gevonden!"
        find.cmdOk_Click();
    }
    find.Unload();
}
BENCHMARK(BM_FindTestingEveryRow)->Unit(benchmark::kMillisecond);

// A drop of 50 elements: the deep action with its 5 budget lines and 25
// resources, and 19 more actions, dragged onto another object; each drop is
// undone outside the timing.
void BM_DropASubtree(benchmark::State& state)
{
    if (!Ready(state)) return;
    OpenPlan& open = ThePlan();
    Grid& grid = open.Rows();
    const long source = RowOf(grid, 2, bench::kAction);
    grid.Selections().Clear();
    grid.Selections().add(ado::Variant(source));
    // 12 and 22 are left out because they are objects. These 19 and the deep action make 20, and
    // its 5 lines and 25 resources bring the drop to 50.
    for (long id : {4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24})
        grid.Selections().add(ado::Variant(RowOf(grid, 2, id)));
    open.Window().Form().resize(1200, 800);
    open.Window().Form().show();
    QApplication::processEvents();
    // The drag events keep only a pointer to this data, so it must outlive the loop.
    QMimeData data;
    data.setText(QString::fromStdString("BGR\t" + open.plan->WorkingDatabase() + "\tACT" +
                                        std::to_string(bench::kAction) + "|0\t0"));
    flex::FlexGrid& inner = grid.vsGrid();
    for (auto _ : state) {
        // Looked up afresh in each pass, as a drop and its undo can shift rows. Object 32 is not
        // the parent of any of the 19 listed actions, which belong to 2, 12 and 22.
        const long target = RowOf(grid, 1, 32);
        // Scrolls the target into view first; otherwise the point taken from its rectangle could
        // lie outside the viewport.
        inner.ShowCell(target, 1);
        // The model does not count the fixed rows: with one fixed row, grid row 8 is model row 7.
        const QPoint at = inner.visualRect(inner.model()->index(int(target - inner.FixedRows()), 1)).center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Enter, move and drop go straight to the viewport in the order Qt delivers them, and
        // sendEvent returns only after each is handled.
        QApplication::sendEvent(inner.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(inner.viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(inner.viewport(), &drop);
        state.PauseTiming();
        // Leave before the undo: with no drop to take back, it could revert an edit of an earlier
        // benchmark on the shared plan.
        if (!open.Window().DropAccepted()) {
            state.SkipWithError("the drop was refused");
            break;
        }
        open.plan->Undo().Undo();
        grid.Selections().Clear();
        grid.Selections().add(ado::Variant(RowOf(grid, 2, bench::kAction)));
        for (long id : {4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24})
            grid.Selections().add(ado::Variant(RowOf(grid, 2, id)));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropASubtree)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.application = true, .dutch = true}, [] {
        if (ThePlan().plan) {
            ui::Script answer;
            answer.Reply(ui::vbNo);
            ThePlan().plan->CloseFile();
        }
        // The OpenPlan is static and outlives main, so the plan is closed and released here rather
        // than left to its destructor.
        ThePlan().plan.reset();
        Begrotingen().Clear();
    });
}
