// Opening a large recordset of Element rows and walking it, against a bare
// sqlite3_step loop that reads the same columns of the same query.

#include "PlanGenerator.h"

#include "platform/MemoryTuning.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

constexpr int kRows = 100000;
const char* const kQuery = "SELECT * FROM Element ORDER BY ID_Element";

const std::string& PlanPath()
{
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "tarvo4-bench.mjp").string();
        bench::GeneratePlan(p, kRows);
        return p;
    }();
    return path;
}

void BM_RecordsetOpenAndWalk(benchmark::State& state)
{
    ado::Connection cn;
    cn.Open(PlanPath());
    for (auto _ : state) {
        ado::Recordset rs;
        rs.Open(kQuery, cn, ado::adOpenStatic, ado::adLockOptimistic);
        const int fields = rs.FieldCount();
        double sum = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            for (int i = 0; i < fields; ++i) {
                const ado::Variant& v = rs.Fields(i).Value();
                if (v.Type() == ado::VarType::Double) sum += v.AsDouble();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareStepLoop(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(PlanPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        double sum = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_FLOAT: sum += sqlite3_column_double(stmt, i); break;
                case SQLITE_INTEGER: sum += double(sqlite3_column_int64(stmt, i)); break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
                    bytes += sqlite3_column_bytes(stmt, i);
                    break;
                default: break;
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    sqlite3_close(db);
}

BENCHMARK(BM_RecordsetOpenAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStepLoop)->Unit(benchmark::kMillisecond);

}  // namespace

// The heap as the program sets it up at start.
int main(int argc, char** argv)
{
    platform::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
