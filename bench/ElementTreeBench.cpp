// Reading a plan of 100,000 elements into the element tree, plainly and as a
// sort view, and totalling every object over 30 years.

#include "PlanGenerator.h"

#include "frame/clsDataBase.h"
#include "model/PlanSource.h"
#include "model/Structs.h"
#include "model/clsElementen.h"
#include "platform/MemoryTuning.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class BenchPlan : public PlanSource {
public:
    explicit BenchPlan(long viewMode) : viewMode_(viewMode)
    {
        static const std::string path = [] {
            const std::string p = (std::filesystem::temp_directory_path() / "tarvo4_bench_tree.mjp").string();
            bench::GeneratePlan(p, 100000);
            return p;
        }();
        db_.SetConnectionString(path);
    }
    clsDataBase& DataBase() override { return db_; }
    long ViewMode() const override { return viewMode_; }
    int StartJaar() const override { return 2020; }
    int EindJaar() const override { return 2049; }

private:
    clsDataBase db_;
    long viewMode_;
};

void Build(BenchPlan& plan, clsElementen& tree, bool reportBuild)
{
    tree.SetPlanData(&plan);
    tree.SetSorteerBeeld(plan.ViewMode());
    tree.Refresh(!reportBuild, reportBuild && plan.ViewMode() > 0);
}

void BM_PlainTree(benchmark::State& state)
{
    BenchPlan plan(-2);
    for (auto _ : state) {
        clsElementen tree;
        Build(plan, tree, false);
        benchmark::DoNotOptimize(tree.Count());
    }
}

void BM_SortViewTree(benchmark::State& state)
{
    BenchPlan plan(1);
    for (auto _ : state) {
        clsElementen tree;
        Build(plan, tree, true);
        benchmark::DoNotOptimize(tree.Count());
    }
}

void BM_TotalsOverThirtyYears(benchmark::State& state)
{
    BenchPlan plan(-2);
    clsElementen tree;
    Build(plan, tree, true);
    for (auto _ : state) {
        double sum = 0;
        for (const clsElement* node : tree)
            if (node->Key.Kind == Structs::dkObject)
                for (long year = 2020; year < 2050; ++year) sum += node->Total(year, int(node->Niveau));
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_PlainTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortViewTree)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TotalsOverThirtyYears)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    platform::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
