// Opening a large recordset of Element rows and walking it, against a bare
// sqlite3_step loop that reads the same columns of the same query, in the
// same iteration, at 10,000, 100,000 and (opt-in) a million rows.

#include "BenchMain.h"
#include "BareStep.h"
#include "BenchSizes.h"
#include "PlanGenerator.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kQuery = "SELECT * FROM Element ORDER BY ID_Element";

void OpenAndWalk(ado::Connection& cn)
{
    ado::Recordset rs;
    rs.Open(kQuery, cn, ado::adOpenStatic, ado::adLockOptimistic);
    const int fields = rs.FieldCount();
    double sum = 0;
    std::size_t bytes = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        for (int i = 0; i < fields; ++i) {
            const ado::Variant& v = rs.Fields(i).Value();
            switch (v.Type()) {
            case ado::VarType::Double: sum += v.AsDouble(); break;
            case ado::VarType::Long: sum += double(v.AsLong()); break;
            case ado::VarType::Text: bytes += v.AsText().size(); break;
            default: break;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
}

void BM_RecordsetOpenAndWalk(benchmark::State& state)
{
    const std::string& path = bench::CachedPlan(int(state.range(0)));
    ado::Connection cn;
    cn.Open(path);
    bench::BareDatabase db(path);
    bench::Ratio ratio(state);
    for (auto _ : state) {
        ratio.Bare([&] { bench::BareStep(db.Handle(), kQuery); });
        ratio.Step([&] { OpenAndWalk(cn); });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RecordsetOpenAndWalk)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The heap as the program sets it up at start.
int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.keepFreedMemory = true});
}
