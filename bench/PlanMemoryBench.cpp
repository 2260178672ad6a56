// The memory an open plan takes with its element tree over a 50-year range,
// against the size of its file, at 10,000, 100,000 and (opt-in) a million
// elements: the heap in use after opening the plan and reading the tree,
// less the heap in use before.
#include "BenchMain.h"
#include "BenchSizes.h"
#include "BenchPlanHost.h"
#include "PlanGenerator.h"

#include "model/PlanSource.h"
#include "model/clsBegrotingen.h"
#include "model/clsElementen.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>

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

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.keepFreedMemory = true, .application = true}, [] { Begrotingen().Clear(); });
}
