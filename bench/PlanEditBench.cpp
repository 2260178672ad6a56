// Editing a plan of 100,000 elements: one price typed deep in the tree (a
// resource under a budget line under an action under an object) and rolled
// up to the object, and one quantity of an action pushed down its subtree and
// rolled up. Each edit writes through the plan's own recordsets as the plan
// window does: the row is found through the plan's key, the value stored,
// then the roll-up runs. The first edit after opening is measured against a
// later one at 10,000, 100,000 and (opt-in) a million elements.
#include "BenchMain.h"
#include "BenchPlanHost.h"
#include "BenchSizes.h"
#include "PlanGenerator.h"

#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ado/Connection.h"
#include "platform/ui/Script.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using bench::kAction;
using bench::kFirstResource;

using BenchHost = bench::BenchPlanHost;

// A generated plan of `elements` with the deep branch, in a folder of its own.
struct PlanWithBranch {
    QTemporaryDir dir;
    std::string path = dir.filePath("Groot.mjp").toStdString();

    explicit PlanWithBranch(int elements)
    {
        std::filesystem::copy_file(bench::CachedPlan(elements), path);
        bench::AddDeepBranch(path);
    }
};

std::shared_ptr<clsPlan> Open(BenchHost& host, const std::string& path)
{
    ui::Script quiet;
    auto plan = std::make_shared<clsPlan>(host);
    std::string file = path;
    if (!plan->OpenFile(file, false)) plan.reset();
    return plan;
}

void Close(std::shared_ptr<clsPlan>& plan)
{
    if (!plan) return;
    ui::Script answer;
    answer.Reply(ui::vbNo);  // should it ask to save
    plan->CloseFile();
    plan.reset();
}

struct OpenPlan {
    PlanWithBranch file{100000};
    BenchHost host;
    std::shared_ptr<clsPlan> plan = Open(host, file.path);
};

OpenPlan& ThePlan()
{
    static OpenPlan open;
    return open;
}

clsKey Key(int kind, long id)
{
    clsKey key;
    key.InitKey(kind, int(id), 0);
    return key;
}

// Stores a value in the element's row as a cell edit does.
void Store(clsPlan& plan, const clsKey& key, const char* field, double value)
{
    plan.SetKey(&key);
    auto elements = plan.DataSet(0);
    elements->Fields(field).SetValue(value);
    elements->Update();
}

// One price edit as the plan window makes it.
void PriceEdit(clsPlan& plan, const clsKey& resource, double price)
{
    Store(plan, resource, "dPrijs", price);
    plan.SetPrijs(resource);
}

// The first price edit after opening against the second, the plan opened
// afresh for every iteration.
void BM_FirstEditAfterOpening(benchmark::State& state)
{
    PlanWithBranch file(int(state.range(0)));
    BenchHost host;
    const clsKey resource = Key(4, kFirstResource + 22);
    bench::Ratio ratio(state);
    for (auto _ : state) {
        std::shared_ptr<clsPlan> plan = Open(host, file.path);
        if (!plan) {
            state.SkipWithError("the plan did not open");
            return;
        }
        ratio.Step([&] { PriceEdit(*plan, resource, 13.75); });
        ratio.Bare([&] { PriceEdit(*plan, resource, 12.5); });
        Close(plan);
    }
}
BENCHMARK(BM_FirstEditAfterOpening)
    ->Apply(bench::PlanSizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_PriceEditDeepRolledUp(benchmark::State& state)
{
    clsPlan* plan = ThePlan().plan.get();
    if (!plan) {
        state.SkipWithError("the plan did not open");
        return;
    }
    const clsKey resource = Key(4, kFirstResource + 22);
    plan->SetPrijs(resource);  // the look-ups are built once per plan
    double price = 12.5;
    for (auto _ : state) {
        price = price == 12.5 ? 13.75 : 12.5;
        Store(*plan, resource, "dPrijs", price);
        plan->SetPrijs(resource);
    }
}
BENCHMARK(BM_PriceEditDeepRolledUp)->Unit(benchmark::kMillisecond);

void BM_QuantityEditOfAnActionRolledUp(benchmark::State& state)
{
    clsPlan* plan = ThePlan().plan.get();
    if (!plan) {
        state.SkipWithError("the plan did not open");
        return;
    }
    const clsKey action = Key(2, kAction);
    plan->SetAantal(action);
    double quantity = 3;
    for (auto _ : state) {
        quantity = quantity == 3 ? 4 : 3;
        Store(*plan, action, "dAantal", quantity);
        plan->SetAantal(action);
    }
}
BENCHMARK(BM_QuantityEditOfAnActionRolledUp)->Unit(benchmark::kMillisecond);

// The roll-up alone, without finding and storing the edited row.
void BM_PriceRollUpOnly(benchmark::State& state)
{
    clsPlan* plan = ThePlan().plan.get();
    if (!plan) {
        state.SkipWithError("the plan did not open");
        return;
    }
    const clsKey resource = Key(4, kFirstResource + 22);
    for (auto _ : state) plan->SetPrijs(resource);
}
BENCHMARK(BM_PriceRollUpOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.application = true}, [] {
        Close(ThePlan().plan);
        Begrotingen().Clear();
    });
}
