// Reading a plan into the element tree, plainly and as a sort view, and
// dropping it again, at 10,000, 100,000 and (opt-in) a million elements,
// each against the bare stepping of the same queries, in repeated builds and
// in builds that each start from a fresh heap; and totalling every object
// over 30 years.

#include "BenchMain.h"
#include "BareStep.h"
#include "BenchSizes.h"
#include "PlanGenerator.h"
#include "RealisticPlan.h"

#include "frame/clsDataBase.h"
#include "model/PlanSource.h"
#include "model/Structs.h"
#include "model/clsElementen.h"
#include "platform/ado/Recordset.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

class BenchPlan : public PlanSource {
public:
    BenchPlan(const std::string& path, long viewMode) : viewMode_(viewMode)
    {
        db_.SetConnectionString(path);
    }
    clsDataBase& DataBase() override { return db_; }
    long ViewMode() const override { return viewMode_; }
    int StartJaar() const override { return 2020; }
    int EindJaar() const override { return 2049; }

    ado::Recordset* OpenElements() override { return open_[0].get(); }
    ado::Recordset* OpenLinks() override { return open_[1].get(); }
    ado::Recordset* OpenCycles() override { return open_[2].get(); }
    ado::Recordset* OpenSortCodes() override { return open_[3].get(); }
    ado::Recordset* OpenSortOptions() override { return open_[4].get(); }
    ado::Recordset* OpenSortLinks() override { return open_[5].get(); }

    // The tables held open as the plan document holds them.
    void OpenTables()
    {
        const char* const tables[] = {"SELECT * FROM Element WHERE (nType <> -1)", "SELECT * FROM Koppel",
                                      "SELECT * FROM Cyclus",  "SELECT * FROM SorteerCode",
                                      "SELECT * FROM SorteerOptie", "SELECT * FROM SorteerKoppel"};
        for (std::size_t k = 0; k < std::size(tables); ++k)
            open_[k] = db_.Recordset(tables[k], ado::adOpenDynamic, ado::adLockOptimistic);
    }
    void SetViewMode(long viewMode) { viewMode_ = viewMode; }

private:
    clsDataBase db_;
    long viewMode_;
    ado::RecordsetPtr open_[6];
};

void Build(BenchPlan& plan, clsElementen& tree, bool reportBuild)
{
    tree.SetPlanData(&plan);
    tree.SetSorteerBeeld(plan.ViewMode());
    tree.Refresh(!reportBuild, reportBuild && plan.ViewMode() > 0);
}

// The queries the tree runs, as it runs them.
const char* const kSortLinks =
    "SELECT SorteerCode.sSorteerCode, SorteerKoppel.ID_Element, SorteerKoppel.ID_Optie FROM SorteerKoppel "
    "INNER JOIN (SorteerCode INNER JOIN SorteerOptie ON "
    "(SorteerCode.ID_Sorteer=SorteerOptie.ID_Sorteer)) ON (SorteerCode.ID_Sorteer = "
    "SorteerKoppel.ID_Sorteer) AND (SorteerOptie.ID_Optie = SorteerKOppel.ID_Optie) "
    "ORDER BY SorteerKoppel.ID_Element";
const char* const kElementRows =
    "SELECT Element.sCode, Element.dKosten, Koppel.nNiveau, Koppel.nParentType, Koppel.ID_Parent, "
    "Koppel.nChildType, Koppel.ID_Child, Cyclus.nCyclus, Cyclus.nType, Cyclus.nStartjaar, "
    "Cyclus.nEindjaar, Cyclus.mOverslaan, Cyclus.mOpschuiven, Cyclus.mJaren, Cyclus.mAantallen FROM "
    "(Element INNER JOIN Koppel ON (Element.ID_Element = Koppel.ID_Child)) LEFT JOIN Cyclus ON "
    "(Element.ID_Element = Cyclus.ID_Element)";

void BarePlainTree(sqlite3* db)
{
    bench::BareStep(db, "SELECT COUNT(*) AS Aantal FROM Element");
    bench::BareStep(db, std::string(kElementRows) +
                            " WHERE (Koppel.nChildType IN (1, 2, 3, 4)) ORDER BY Koppel.nNiveau, Element.sCode");
    bench::BareStep(db, kSortLinks);
}

// The view "Per fase": the phases, then the objects and actions of levels
// 1 and 2 below them.
void BareSortView(sqlite3* db)
{
    bench::BareStep(db,
                    "SELECT SorteerCode.sSorteerCode, SorteerKoppel.ID_Element, SorteerKoppel.ID_Optie FROM SorteerKoppel "
                    "INNER JOIN (SorteerCode INNER JOIN SorteerOptie ON (SorteerCode.ID_Sorteer = "
                    "SorteerOptie.ID_Sorteer)) ON (SorteerOptie.ID_Optie = SorteerKoppel.ID_Optie)");
    for (std::int64_t level : {0, 1})
        bench::BareStep(db, std::string(kElementRows) +
                                " WHERE (Koppel.nNiveau = ?) AND (Koppel.nChildType IN (1, 2, 3, 4)) "
                                "ORDER BY Koppel.nNiveau, Element.sCode DESC",
                        {level});
}

// With `freshHeap` the heap hands its freed memory back to the system before
// each build, so that every build finds its memory fresh, as the first
// opening of a plan does. A million-element tree frees more than the heap
// keeps, so its repeated builds start from a fresh heap anyway while smaller
// ones reuse theirs: only with a fresh heap are all sizes measured alike.
void TreeAgainstBare(benchmark::State& state, long viewMode, void (*bare)(sqlite3*), bool freshHeap = false)
{
    const std::string& path = bench::CachedPlan(int(state.range(0)));
    BenchPlan plan(path, viewMode);
    bench::BareDatabase db(path);
    bench::Ratio ratio(state);
    const bool sorted = viewMode > 0;
    for (auto _ : state) {
        ratio.Bare([&] { bare(db.Handle()); });
        if (freshHeap) malloc_trim(0);
        ratio.Step([&] {
            clsElementen tree;
            Build(plan, tree, sorted);
            benchmark::DoNotOptimize(tree.Count());
        });
    }
}

// ReadPosten with the freeing of the tree.
void BM_PlainTree(benchmark::State& state) { TreeAgainstBare(state, -2, BarePlainTree); }
void BM_SortViewTree(benchmark::State& state) { TreeAgainstBare(state, 1, BareSortView); }
void BM_PlainTreeFreshHeap(benchmark::State& state) { TreeAgainstBare(state, -2, BarePlainTree, true); }
void BM_SortViewTreeFreshHeap(benchmark::State& state) { TreeAgainstBare(state, 1, BareSortView, true); }

// The tree a view switch reads of a realistic plan: its shape only, from
// the tables the plan holds open (the view "Per discipline", "Per
// prioriteit" and the amounts).
void BM_SwitchTree(benchmark::State& state)
{
    BenchPlan plan(bench::CachedRealisticPlan(int(state.range(0))), state.range(1));
    plan.OpenTables();
    for (auto _ : state) {
        clsElementen tree;
        tree.SetPlanData(&plan);
        tree.SetSorteerBeeld(plan.ViewMode() > 0 ? plan.ViewMode() : 0);
        tree.Refresh(true, false);
        benchmark::DoNotOptimize(tree.Count());
    }
}

void BM_TotalsOverThirtyYears(benchmark::State& state)
{
    BenchPlan plan(bench::CachedPlan(100000), -2);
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

BENCHMARK(BM_PlainTree)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortViewTree)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainTreeFreshHeap)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortViewTreeFreshHeap)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SwitchTree)->ArgsProduct({{100000}, {1, 2, -2}})->Unit(benchmark::kMillisecond)->Iterations(20);
// At a million, only where asked for: the shape's rows no longer fit the caches.
BENCHMARK(BM_SwitchTree)
    ->Apply([](benchmark::internal::Benchmark* b) {
        if (bench::WithMillion()) b->ArgsProduct({{1000000}, {1, -2}});
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_TotalsOverThirtyYears)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.keepFreedMemory = true});
}
