// Selecting and pasting in the plan window of a realistic plan (10,000 and
// 100,000 elements; a million with TARVO4_BENCH_1M=1), its window shown
// offscreen: a Shift+click on the tree column about 1,000 rows of one level
// below a clicked row, from the press to the repaint, and a paste of 100 and
// of 1,000 copied rows under an object, each undone outside the timing.
//
// Beside each stands its bare step, measured in the same iteration: for the
// Shift+click the cell grid's own picking of the same rows with one repaint
// (the list box without the plan's selection), for the paste the reading of
// the copied elements' rows and cycles straight from the plan file
// (BareStep). The figure "x_bare" is the step's time over the bare step's.
#include "BenchMain.h"
#include "BareStep.h"
#include "ShownPlan.h"
#include "BenchSizes.h"
#include "RealisticPlan.h"

#include "editing/ProgramCopyList.h"
#include "editing/clsCopyList.h"
#include "grid/Grid.h"
#include "model/Structs.h"
#include "model/clsBegrotingen.h"
#include "model/clsKey.h"
#include "plan/PlanClipboard.h"
#include "plan/clsPlan.h"
#include "editing/clsUndoList.h"
#include "platform/ui/Script.h"
#include "windows/plan/frmPlan.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

double HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// A realistic plan of a size opened in its window.
struct OpenWindow : bench::ShownPlan {
    explicit OpenWindow(int elements) : bench::ShownPlan(bench::CachedRealisticPlan(elements)) {}
};

// The shown rows of one outline level, in order.
std::vector<long> ShownRowsOfLevel(flex::FlexGrid& grid, int level)
{
    std::vector<long> rows;
    for (const long row : grid.Data().ShownRows())
        if (grid.RowOutlineLevel(row) == level) rows.push_back(row);
    return rows;
}

// Every node of one level unfolded, so that their children show.
void UnfoldLevel(flex::FlexGrid& grid, int level)
{
    for (long row = grid.Rows() - 1; row >= grid.FixedRows(); --row)
        if (grid.RowOutlineLevel(row) == level && grid.IsCollapsed(row) == flex::outlineCollapsed)
            grid.SetIsCollapsed(row, flex::outlineExpanded);
    QApplication::processEvents();
}

// A click on the tree cell of a row, brought into sight first.
void ClickTreeCell(flex::FlexGrid& grid, long row, Qt::KeyboardModifiers modifiers)
{
    grid.ShowCell(row, 0);
    QApplication::processEvents();
    const auto* model = grid.model();
    const int viewRow = int(std::lower_bound(grid.Data().ShownRows().begin(), grid.Data().ShownRows().end(), row) -
                            grid.Data().ShownRows().begin());
    const QPoint at = grid.visualRect(model->index(viewRow, 0)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, at);
    QApplication::processEvents();
}

// The deepest level of which a thousand rows show once the levels above it
// are unfolded.
int LevelWithThousandRows(flex::FlexGrid& grid)
{
    for (int level = 0; level < 6; ++level) {
        if (ShownRowsOfLevel(grid, level).size() >= 1001) return level;
        UnfoldLevel(grid, level);
    }
    return -1;
}

void BM_ShiftClickOver1000Rows(benchmark::State& state)
{
    OpenWindow open(int(state.range(0)));
    if (!open.window) {
        state.SkipWithError("the plan did not open");
        return;
    }
    flex::FlexGrid& grid = open.Inner();
    const int level = LevelWithThousandRows(grid);
    const std::vector<long> rows = level < 0 ? std::vector<long>{} : ShownRowsOfLevel(grid, level);
    if (rows.size() < 1001) {
        state.SkipWithError("no level shows 1,000 rows");
        return;
    }
    const long first = rows[0], last = rows[1000];
    bench::Ratio ratio(state);
    const double heapBefore = HeapBytes();
    for (auto _ : state) {
        state.PauseTiming();
        ClickTreeCell(grid, first, Qt::NoModifier);
        grid.ShowCell(last, 0);
        QApplication::processEvents();
        state.ResumeTiming();
        ratio.Step([&] { ClickTreeCell(grid, last, Qt::ShiftModifier); });
        state.PauseTiming();
        if (open.Rows().Selections().Count() != 1001) {
            state.SkipWithError("the Shift+click did not select 1,001 rows");
            break;
        }
        open.Rows().Selections().Clear();
        grid.Data().ClearSelectedRows();
        ratio.Bare([&] {
            for (long row = first; row <= last; ++row)
                if (!grid.RowHidden(row) && grid.RowOutlineLevel(row) == level) grid.SetIsSelected(row, true);
            grid.viewport()->repaint();
        });
        grid.Data().ClearSelectedRows();
        state.ResumeTiming();
    }
    state.counters["rows_selected"] = 1001;
    state.counters["heap_growth_MB"] = (HeapBytes() - heapBefore) / 1e6;
}
BENCHMARK(BM_ShiftClickOver1000Rows)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void PasteRows(benchmark::State& state, long count)
{
    OpenWindow open(int(state.range(0)));
    if (!open.window) {
        state.SkipWithError("the plan did not open");
        return;
    }
    const std::vector<std::int64_t> ids = bench::SelectLeaves(open, count);
    if (long(ids.size()) < count) {
        state.SkipWithError("too few actions without children");
        return;
    }
    PlanClipboard::Copy(*open.plan);
    bench::BareDatabase db(open.plan->WorkingDatabase());
    bench::Ratio ratio(state);
    const double heapBefore = HeapBytes();
    long added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long target = bench::TargetRow(open, ids.front());
        open.Rows().SetRow(target);
        const long before = open.Rows().Rows();
        QApplication::processEvents();
        state.ResumeTiming();
        ratio.Step([&] {
            ui::Script quiet;
            PlanClipboard::Paste(*open.plan);
            QApplication::processEvents();
        });
        state.PauseTiming();
        added = open.Rows().Rows() - before;
        if (added < count) {
            state.SkipWithError("the paste added too few rows");
            break;
        }
        ratio.Bare([&] {
            for (const std::int64_t id : ids) {
                bench::BareStep(db.Handle(), "SELECT * FROM Element WHERE ID_Element = ?", {id});
                bench::BareStep(db.Handle(), "SELECT * FROM Koppel WHERE ID_Child = ?", {id});
                bench::BareStep(db.Handle(), "SELECT * FROM Cyclus WHERE ID_Element = ?", {id});
            }
        });
        {
            ui::Script quiet;
            open.plan->Undo().Undo();
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows_pasted"] = double(added);
    state.counters["heap_growth_MB"] = (HeapBytes() - heapBefore) / 1e6;
}

void BM_PasteOf100Rows(benchmark::State& state) { PasteRows(state, 100); }
BENCHMARK(BM_PasteOf100Rows)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteOf1000Rows(benchmark::State& state) { PasteRows(state, 1000); }
BENCHMARK(BM_PasteOf1000Rows)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.application = true, .dutch = true});
}
