// Opening and saving a plan of 100,000 elements, against a plain copy of the
// same file: opening makes the working copy through the template and reads
// the nine table recordsets; saving writes the working copy back with a
// backup of the old file. Opening is also measured at 10,000, 100,000 and
// (opt-in) a million elements against a copy of the file and a bare read of
// the same nine tables, and saving at the same sizes against a copy.
#include "BenchMain.h"
#include "BareStep.h"
#include "BenchPlanHost.h"
#include "BenchSizes.h"
#include "PlanGenerator.h"
#include "RealisticPlan.h"

#include "model/clsBegrotingen.h"
#include "plan/PlanCopy.h"
#include "plan/clsPlan.h"
#include "platform/ui/Script.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr int kElements = 100000;

using BenchHost = bench::BenchPlanHost;

struct Scratch {
    QTemporaryDir dir;
    std::string plan = dir.filePath("Groot.mjp").toStdString();
    Scratch() { bench::GeneratePlan(plan, kElements); }
};

Scratch& TheScratch()
{
    static Scratch scratch;
    return scratch;
}

void BM_PlainFileCopy(benchmark::State& state)
{
    const std::string copy = TheScratch().dir.filePath("Kopie.mjp").toStdString();  // made before the clock runs
    for (auto _ : state) {
        std::filesystem::copy_file(TheScratch().plan, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(copy);
    }
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond);

// The working copy alone, without reading the recordsets.
void BM_CopyThroughTemplate(benchmark::State& state)
{
    ui::Script quiet;
    TheScratch();
    for (auto _ : state) {
        std::string copy;
        if (PlanCopy::CopyDatabase(TARVO4_PROGRAM_DIR "/Template.mjd", TheScratch().plan, copy) != 0)
            state.SkipWithError("copy failed");
        state.PauseTiming();
        std::filesystem::remove(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyThroughTemplate)->Unit(benchmark::kMillisecond);

void BM_OpenPlan(benchmark::State& state)
{
    BenchHost host;
    ui::Script quiet;
    TheScratch();  // the plan is made before the clock runs
    for (auto _ : state) {
        auto plan = std::make_shared<clsPlan>(host);
        std::string file = TheScratch().plan;
        if (!plan->OpenFile(file, false)) state.SkipWithError("opening failed");
        state.PauseTiming();
        plan->CloseFile();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPlan)->Unit(benchmark::kMillisecond);

void BareOpen(const std::string& plan, const std::string& copy)
{
    std::filesystem::copy_file(plan, copy, std::filesystem::copy_options::overwrite_existing);
    bench::BareDatabase db(copy);
    for (const char* table : {"Element WHERE (nType <> -1)", "Koppel", "Cyclus", "Gebrek", "SorteerKoppel",
                              "SorteerCode", "SorteerOptie", "Foto", "Document"})
        bench::BareStep(db.Handle(), std::string("SELECT * FROM ") + table);
}

void BM_OpenPlanAtSize(benchmark::State& state)
{
    BenchHost host;
    ui::Script quiet;
    const std::string& path = bench::CachedPlan(int(state.range(0)));
    const std::string copy = TheScratch().dir.filePath("Bare.mjp").toStdString();
    bench::Ratio ratio(state);
    for (auto _ : state) {
        ratio.Bare([&] { BareOpen(path, copy); });
        std::filesystem::remove(copy);
        auto plan = std::make_shared<clsPlan>(host);
        std::string file = path;
        ratio.Step([&] {
            if (!plan->OpenFile(file, false)) state.SkipWithError("opening failed");
        });
        plan->CloseFile();
    }
}
BENCHMARK(BM_OpenPlanAtSize)
    ->Apply(bench::PlanSizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SavePlan(benchmark::State& state)
{
    BenchHost host;
    ui::Script quiet;
    auto plan = std::make_shared<clsPlan>(host);
    std::string file = TheScratch().plan;
    if (!plan->OpenFile(file, false)) state.SkipWithError("opening failed");
    for (auto _ : state)
        if (!plan->SaveFile()) state.SkipWithError("saving failed");
    plan->CloseFile();
}
BENCHMARK(BM_SavePlan)->Unit(benchmark::kMillisecond);

// Ctrl+S of a realistic plan of 10,000 and 100,000 elements (a million with
// TARVO4_BENCH_1M=1), on a copy of the generated plan so that the cached one
// stays as made: the working copy written back with a backup of the old
// file, the save's progress bar included, in wall time (the save waits on
// the disk) with its CPU time beside it. Its bare step is a plain copy of
// the same file.
void BM_SavePlanAtSize(benchmark::State& state)
{
    BenchHost host;
    ui::Script quiet;
    const std::string own = TheScratch().dir.filePath("Opslaan.mjp").toStdString();
    const std::string bare = TheScratch().dir.filePath("Kaal.mjp").toStdString();
    std::filesystem::copy_file(bench::CachedRealisticPlan(int(state.range(0))), own,
                               std::filesystem::copy_options::overwrite_existing);
    auto plan = std::make_shared<clsPlan>(host);
    std::string file = own;
    if (!plan->OpenFile(file, false)) {
        state.SkipWithError("opening failed");
        return;
    }
    double wall = 0, cpu = 0, bareWall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cpu += bench::Seconds([&] {
            if (!plan->SaveFile()) state.SkipWithError("saving failed");
        });
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wall += took;
        state.SetIterationTime(took);
        const auto bareStart = std::chrono::steady_clock::now();
        std::filesystem::copy_file(own, bare, std::filesystem::copy_options::overwrite_existing);
        bareWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - bareStart).count();
        std::filesystem::remove(bare);
    }
    const double n = double(state.iterations());
    state.counters["save_cpu_ms"] = cpu * 1e3 / n;
    state.counters["bare_copy_ms"] = bareWall * 1e3 / n;
    if (bareWall > 0) state.counters["x_bare"] = wall / bareWall;
    state.counters["file_MB"] = double(std::filesystem::file_size(own)) / 1e6;
    plan->CloseFile();
    std::filesystem::remove(own);
}
BENCHMARK(BM_SavePlanAtSize)
    ->Apply(bench::PlanSizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.keepFreedMemory = true, .application = true}, [] { Begrotingen().Clear(); });
}
