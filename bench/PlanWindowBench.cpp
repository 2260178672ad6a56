// The plan window over a plan of 100,000 elements, offscreen: from the open
// command to both grids filled, a switch of view (amounts and quantities in
// turn), a switch from the amounts into a sort view of a realistic plan
// (and back, its plain rows packed aside and put back), the first switch
// into the amounts of one stored in the defects view, full reads of two
// of its views, folding and unfolding every node, and moving the current
// row one down and one page down with the years grid following. The memory
// the open plan takes is reported beside its file size.
#include "BenchMain.h"
#include "PlanClosing.h"
#include "PlanGenerator.h"
#include "RealisticPlan.h"

#include "model/clsBegrotingen.h"
#include "plan/PlanHost.h"
#include "plan/clsPlan.h"
#include "grid/Grid.h"
#include "platform/ui/Script.h"
#include "windows/plan/frmPlan.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <string>

namespace {

constexpr int kElements = 100000;

class BenchHost : public PlanHost {
public:
    bool withWindow = true;
    bool IsBusy() const override { return false; }
    void SetBusy(bool) override {}
    clsINI* MainSettings() override { return nullptr; }
    std::string ProgramFolder() const override { return TARVO4_PROGRAM_DIR "/"; }
    std::string TemplatePath() const override { return TARVO4_PROGRAM_DIR "/Template.mjd"; }
    std::unique_ptr<PlanWindow> CreatePlanWindow() override
    {
        return withWindow ? std::make_unique<frmPlan>() : nullptr;
    }
    bool ShowNewPlanDialog(clsPlan&) override { return false; }
    void RefreshRecentFiles(const std::string&) override {}
    void PrintReport(bool) override {}
    void ExportReport(int, const std::string&) override {}
    void CloseToolWindows() override {}
};

// The memory in use on the heap, in bytes (freed blocks that the process
// keeps do not count, as they would in its resident size).
double ResidentBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

std::shared_ptr<clsPlan> OpenPlan(BenchHost& host, const std::string& path)
{
    ui::Script quiet;
    auto plan = std::make_shared<clsPlan>(host);
    std::string file = path;
    if (!plan->OpenFile(file, true)) return nullptr;
    return plan;
}

struct BigPlan {
    QTemporaryDir dir;
    std::string path = dir.filePath("Groot.mjp").toStdString();
    BenchHost host;

    BigPlan() { bench::GeneratePlan(path, kElements); }

    std::shared_ptr<clsPlan> Open() { return OpenPlan(host, path); }
    static void Close(const std::shared_ptr<clsPlan>& plan)
    {
        if (!plan) return;
        bench::CloseShownPlanUnsaved(*plan);
    }
};

BigPlan& ThePlan()
{
    static BigPlan plan;
    return plan;
}

frmPlan* WindowOf(const std::shared_ptr<clsPlan>& plan)
{
    return plan ? dynamic_cast<frmPlan*>(plan->PlanWindow()) : nullptr;
}

void BM_OpenToBothGridsFilled(benchmark::State& state)
{
    BigPlan& big = ThePlan();
    double before = 0, after = 0;
    for (auto _ : state) {
        before = ResidentBytes();
        auto plan = big.Open();
        QApplication::processEvents();
        after = ResidentBytes();
        state.PauseTiming();
        if (!plan) {
            state.SkipWithError("the plan did not open");
            return;
        }
        state.counters["rows"] = double(plan->PlanGridOrNull()->Rows());
        BigPlan::Close(plan);
        state.ResumeTiming();
    }
    const double file = double(QFileInfo(QString::fromStdString(big.path)).size());
    state.counters["file_MB"] = file / 1e6;
    state.counters["memory_MB"] = (after - before) / 1e6;
    state.counters["memory_per_file"] = (after - before) / file;
}
BENCHMARK(BM_OpenToBothGridsFilled)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same plan opened without a window: what the document itself takes,
// so that the grids' share shows.
void BM_OpenWithoutWindow(benchmark::State& state)
{
    BigPlan& big = ThePlan();
    big.host.withWindow = false;
    double before = 0, after = 0;
    for (auto _ : state) {
        before = ResidentBytes();
        auto plan = big.Open();
        after = ResidentBytes();
        state.PauseTiming();
        BigPlan::Close(plan);
        state.ResumeTiming();
    }
    big.host.withWindow = true;
    state.counters["memory_MB"] = (after - before) / 1e6;
}
BENCHMARK(BM_OpenWithoutWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

struct OpenWindow {
    std::shared_ptr<clsPlan> plan = ThePlan().Open();
    frmPlan* window = WindowOf(plan);
    ~OpenWindow() { BigPlan::Close(plan); }
};

void BM_ViewSwitch(benchmark::State& state)
{
    OpenWindow open;
    if (!open.window) {
        state.SkipWithError("the plan did not open");
        return;
    }
    long mode = -2;
    for (auto _ : state) {
        mode = mode == -2 ? -1 : -2;
        open.plan->SetViewMode(mode);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ViewSwitch)->Unit(benchmark::kMillisecond)->Iterations(4);

// From the amounts into the view "Per discipline" of a realistic plan,
// whose actions stand under the options of a sort code: the rows are read
// anew, and the years grid is written for them.
void BM_SortViewSwitch(benchmark::State& state)
{
    BenchHost host;
    const std::shared_ptr<clsPlan> plan = OpenPlan(host, bench::CachedRealisticPlan(kElements));
    if (!WindowOf(plan)) {
        state.SkipWithError("the plan did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        plan->SetViewMode(-2);
        QApplication::processEvents();
        state.ResumeTiming();
        plan->SetViewMode(1);
        QApplication::processEvents();
    }
    BigPlan::Close(plan);
}
BENCHMARK(BM_SortViewSwitch)->Unit(benchmark::kMillisecond)->Iterations(2);

// From the defects view into the amounts view of a realistic plan stored
// in the defects view, as the planner who opens it and chooses "Bedragen":
// the amounts view is read for the first time, every row filled and
// coloured, every year worked out.
void BM_DefectsToAmountsSwitch(benchmark::State& state)
{
    BenchHost host;
    QTemporaryDir dir;
    const std::string copy = dir.filePath("Gebreken.mjp").toStdString();
    bench::StoreInDefectsView(bench::CachedRealisticPlan(kElements), copy);
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<clsPlan> plan = OpenPlan(host, copy);
        QApplication::processEvents();
        if (!WindowOf(plan) || plan->ViewMode() != -3) {
            state.SkipWithError("the plan did not open in the defects view");
            return;
        }
        state.ResumeTiming();
        plan->SetViewMode(-2);
        QApplication::processEvents();
        state.PauseTiming();
        BigPlan::Close(plan);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DefectsToAmountsSwitch)->Unit(benchmark::kMillisecond)->Iterations(3);

// Full reads of a sort view and of the amounts view of a realistic plan,
// each read anew as after an edit: every row filled and coloured, in both
// grids.
void BM_FullReadsOfTwoViews(benchmark::State& state)
{
    BenchHost host;
    const std::shared_ptr<clsPlan> plan = OpenPlan(host, bench::CachedRealisticPlan(int(state.range(0))));
    if (!WindowOf(plan)) {
        state.SkipWithError("the plan did not open");
        return;
    }
    long sortView = 0;
    for (const auto& [name, mode] : plan->ReadViewModes())
        if (mode > 0 && sortView == 0) sortView = mode;
    for (auto _ : state)
        for (const long mode : {sortView, -1L}) {
            plan->MarkRowsEdited();
            plan->SetViewMode(mode);
            QApplication::processEvents();
        }
    state.counters["rows"] = double(plan->PlanGridOrNull()->Rows());
    BigPlan::Close(plan);
}
BENCHMARK(BM_FullReadsOfTwoViews)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The realistic plan's amounts view left for its first sort view and chosen
// again: the plain rows are packed aside on the way out and put back on the
// way in (FlexRowsPacked), besides the sort view's own rows.
void BM_SortViewAndBack(benchmark::State& state)
{
    BenchHost host;
    OpenWindow open{OpenPlan(host, bench::CachedRealisticPlan(kElements))};
    if (!open.window) {
        state.SkipWithError("the plan did not open");
        return;
    }
    const auto modes = open.plan->ReadViewModes();
    const auto sorted = std::find_if(modes.begin(), modes.end(), [](const auto& mode) { return mode.second >= 0; });
    if (sorted == modes.end()) {
        state.SkipWithError("the plan has no sort view");
        return;
    }
    open.plan->SetViewMode(-2);
    QApplication::processEvents();
    for (auto _ : state) {
        open.plan->SetViewMode(sorted->second);
        QApplication::processEvents();
        open.plan->SetViewMode(-2);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SortViewAndBack)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every node folded, then every node unfolded, each as a click on its button
// does it (the years grid takes the hidden rows).
void BM_CollapseAndExpandEveryNode(benchmark::State& state)
{
    OpenWindow open;
    if (!open.window) {
        state.SkipWithError("the plan did not open");
        return;
    }
    Grid& grid = *open.window->PlanGrid();
    const flex::FlexGridData& data = grid.vsGrid().Data();
    for (auto _ : state) {
        for (int state2 : {2, 0})
            for (long row = grid.Rows() - 1; row >= 1; --row)
                if (data.HasChildren(row)) grid.vsGrid().SetIsCollapsed(row, state2);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CollapseAndExpandEveryNode)->Unit(benchmark::kMillisecond)->Iterations(3);

void MoveBy(benchmark::State& state, Qt::Key key)
{
    OpenWindow open;
    if (!open.window) {
        state.SkipWithError("the plan did not open");
        return;
    }
    Grid& grid = *open.window->PlanGrid();
    open.window->Form().resize(1200, 800);
    open.window->Form().show();
    // Every node open: the moves walk the whole tree.
    for (long row = 1; row < grid.Rows(); ++row)
        if (grid.IsCollapsed(row) == 2) grid.vsGrid().SetIsCollapsed(row, 0);
    grid.SetRow(1);
    QApplication::processEvents();
    for (auto _ : state) {
        if (grid.Row() > grid.Rows() - 100) {
            state.PauseTiming();
            grid.SetRow(1);
            QApplication::processEvents();
            state.ResumeTiming();
        }
        QTest::keyClick(&grid.vsGrid(), key);
        QApplication::processEvents();
    }
    if (open.window->TakenGrid()->Row() != grid.Row()) state.SkipWithError("the years grid did not follow");
}

void BM_KeyDown(benchmark::State& state) { MoveBy(state, Qt::Key_Down); }
BENCHMARK(BM_KeyDown)->Unit(benchmark::kMillisecond);

void BM_KeyPageDown(benchmark::State& state) { MoveBy(state, Qt::Key_PageDown); }
BENCHMARK(BM_KeyPageDown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.keepFreedMemory = true, .application = true});
}
