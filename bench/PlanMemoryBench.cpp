// The memory an open plan takes with its element tree over a 50-year range,
// against the size of its file, at 10,000, 100,000 and (opt-in) a million
// elements: the heap in use after opening the plan and reading the tree,
// less the heap in use before.
//
// And a planner's session on a realistic plan in its window (offscreen),
// with and without its few pictures and documents: opened, 1,100 rows copied
// and pasted, every view of the list box visited and the amounts shown
// again, a price typed, Ctrl+S. Its figure is the
// process's peak resident memory over the session against the file, as the
// program's would be measured from outside; the peak after each step is
// given beside it (after each view too, so that the switch that sets it
// shows), the peak less what the process held before the open, and the
// heap in use after each step. The memory an earlier run freed stays
// with the process (as the program keeps it), so the whole-process figure
// of one size is read from a run of that size alone, e.g.
// --benchmark_filter='Session.*/elements:100000/attachments:0'.
#include "BenchMain.h"
#include "PlanClosing.h"
#include "BenchSizes.h"
#include "BenchPlanHost.h"
#include "PlanGenerator.h"
#include "RealisticPlan.h"

#include "grid/Grid.h"
#include "model/Structs.h"
#include "model/clsKey.h"
#include "plan/PlanClipboard.h"
#include "windows/plan/frmPlan.h"

#include "model/PlanSource.h"
#include "model/clsBegrotingen.h"
#include "model/clsElementen.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using BenchHost = bench::BenchPlanHost;

// The open plan as the tree reads it, over 50 years.
class FiftyYears : public PlanSource {
public:
    explicit FiftyYears(clsPlan& plan) : plan_(plan) {}
    clsDataBase& DataBase() override { return plan_.DataBase(); }
    long ViewMode() const override { return -2; }
    int StartJaar() const override { return 2025; }
    int EindJaar() const override { return 2074; }

private:
    clsPlan& plan_;
};

double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

void BM_OpenPlanWithTreeMemory(benchmark::State& state)
{
    BenchHost host;
    ui::Script quiet;
    const std::string& path = bench::CachedPlan(int(state.range(0)));
    const double fileBytes = double(std::filesystem::file_size(path));
    double used = 0;
    double openPlan = 0;  // of which the plan without its tree
    for (auto _ : state) {
        const double before = HeapInUse();
        auto plan = std::make_shared<clsPlan>(host);
        std::string file = path;
        if (!plan->OpenFile(file, false)) state.SkipWithError("opening failed");
        openPlan = HeapInUse() - before;
        FiftyYears source(*plan);
        clsElementen tree;
        tree.SetPlanData(&source);
        tree.Refresh(true, false);
        used = HeapInUse() - before;
        benchmark::DoNotOptimize(tree.Count());
        state.PauseTiming();
        plan->CloseFile();
        state.ResumeTiming();
    }
    state.counters["MB"] = used / 1e6;
    state.counters["MB_plan"] = openPlan / 1e6;
    state.counters["x_file"] = used / fileBytes;
    state.counters["bytes_per_element"] = used / double(state.range(0));
}
BENCHMARK(BM_OpenPlanWithTreeMemory)->Apply(bench::PlanSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- a session in the plan window ------------------------------------------

class WindowHost : public bench::BenchPlanHost {
public:
    std::unique_ptr<PlanWindow> CreatePlanWindow() override { return std::make_unique<frmPlan>(); }
};

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double ProcessMemory(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024.0;
    return 0;
}

// The peak resident memory starts again from what the process holds now,
// with the heap freed by earlier runs handed back first.
void RestartPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The first `count` actions without children, selected in the element grid.
long SelectLeafActions(Grid& rows, long count)
{
    flex::FlexGrid& grid = rows.vsGrid();
    rows.Selections().Clear();
    long selected = 0;
    for (long row = grid.FixedRows(); row < grid.Rows() && selected < count; ++row) {
        clsKey key;
        if (!key.FromString(rows.RowData(row)) || key.Kind != Structs::dkAction || grid.Data().HasChildren(row)) continue;
        rows.Selections().add(ado::Variant(row));
        ++selected;
    }
    return selected;
}

// The first row of an action without children, whose price the planner types.
long FirstPricedRow(Grid& rows)
{
    for (long row = rows.vsGrid().FixedRows(); row < rows.Rows(); ++row) {
        clsKey key;
        if (key.FromString(rows.RowData(row)) && key.Kind == Structs::dkAction && !rows.vsGrid().Data().HasChildren(row))
            return row;
    }
    return -1;
}

void BM_SessionPeakMemory(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("Sessie.mjp").toStdString();
    double fileBytes = 0, base = 0;
    std::map<std::string, double> peaks, heaps;
    std::size_t viewCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int elements = int(state.range(0));
        std::filesystem::copy_file(state.range(1) ? bench::CachedRealisticPlan(elements)
                                                  : bench::CachedPlanWithoutAttachments(elements),
                                   path,
                                   std::filesystem::copy_options::overwrite_existing);
        fileBytes = double(std::filesystem::file_size(path));
        RestartPeak();
        base = ProcessMemory("VmRSS");
        state.ResumeTiming();
        WindowHost host;
        auto plan = std::make_shared<clsPlan>(host);
        {
            ui::Script quiet;
            std::string file = path;
            if (!plan->OpenFile(file, true)) {
                state.SkipWithError("the plan did not open");
                return;
            }
        }
        Begrotingen().SetActivePlan(plan);
        auto* window = dynamic_cast<frmPlan*>(plan->PlanWindow());
        if (!window) {
            state.SkipWithError("the plan has no window");
            return;
        }
        window->Form().resize(1200, 800);
        window->Form().show();
        QApplication::processEvents();
        peaks["open"] = ProcessMemory("VmHWM");
        heaps["open"] = HeapInUse();

        Grid& rows = *window->PlanGrid();
        if (SelectLeafActions(rows, 1100) < 1100) {
            state.SkipWithError("too few actions without children");
            return;
        }
        PlanClipboard::Copy(*plan);
        // Pasted beside the first copied action, under its building part.
        rows.SetRow(rows.Selections().Item(1)->Row());
        const long before = rows.Rows();
        {
            ui::Script quiet;
            PlanClipboard::Paste(*plan);
        }
        QApplication::processEvents();
        if (rows.Rows() - before < 1100) {
            state.SkipWithError("the paste added too few rows");
            return;
        }
        peaks["paste"] = ProcessMemory("VmHWM");
        heaps["paste"] = HeapInUse();

        // Each view's peak beside the others': which switch sets the session's.
        std::vector<std::pair<std::string, long>> views;
        for (const auto& view : plan->ReadViewModes())
            if (view.second != -2) views.push_back(view);
        views.emplace_back("Bedragen", -2);
        for (std::size_t at = 0; at < views.size(); ++at) {
            plan->SetViewMode(views[at].second);
            QApplication::processEvents();
            peaks["view" + std::to_string(at + 1)] = ProcessMemory("VmHWM");
            viewCount = at + 1;
        }
        peaks["views"] = ProcessMemory("VmHWM");
        heaps["views"] = HeapInUse();

        const long priceRow = FirstPricedRow(rows);
        if (priceRow < 1) {
            state.SkipWithError("no action row");
            return;
        }
        rows.SetRow(priceRow);
        std::string price = "12,5";
        plan->BeginUndoGroup("Wijzigen element");
        const bool stored = window->UpdateValue(priceRow, "dPrijs", price);
        plan->EndUndoGroup();
        if (!stored) {
            state.SkipWithError("the price was not stored");
            return;
        }
        QApplication::processEvents();
        peaks["price"] = ProcessMemory("VmHWM");
        heaps["price"] = HeapInUse();

        if (!plan->SaveFile()) {
            state.SkipWithError("saving failed");
            return;
        }
        QApplication::processEvents();
        peaks["save"] = ProcessMemory("VmHWM");
        heaps["save"] = HeapInUse();

        state.PauseTiming();
        bench::CloseShownPlanUnsaved(*plan);
        Begrotingen().Clear();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["base_MB"] = base / 1e6;
    state.counters["peak_MB"] = peaks["save"] / 1e6;
    state.counters["x_file"] = peaks["save"] / fileBytes;
    state.counters["x_file_above_base"] = (peaks["save"] - base) / fileBytes;
    for (const char* step : {"open", "paste", "views", "price"})
        state.counters[std::string("x_file_after_") + step] = peaks[step] / fileBytes;
    for (std::size_t view = 1; view <= viewCount; ++view)
        state.counters["x_file_after_view" + std::to_string(view)] = peaks["view" + std::to_string(view)] / fileBytes;
    for (const char* step : {"open", "paste", "views", "price", "save"})
        state.counters[std::string("heap_MB_after_") + step] = heaps[step] / 1e6;
}
// The session on plans with and without pictures and documents, which make
// the file larger without making the program hold more.
void SessionSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"elements", "attachments"});
    for (const long size : {10000L, 100000L}) b->Args({size, 0})->Args({size, 1});
    if (bench::WithMillion()) b->Args({1000000, 0})->Args({1000000, 1});
}
BENCHMARK(BM_SessionPeakMemory)->Apply(SessionSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.keepFreedMemory = true, .application = true, .dutch = true}, [] { Begrotingen().Clear(); });
}
