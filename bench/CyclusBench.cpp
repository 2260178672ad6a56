// Expanding the maintenance cycles of a large plan: 100,000 cycles over a
// 50-year range, once from values and once from the rows of table Cyclus, as
// the element tree reads them for every action of a plan.

#include "model/clsCyclus.h"
#include "platform/MemoryTuning.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCycles = 100000;
constexpr int kRangeStart = 2025;
constexpr int kRangeEnd = 2074;  // 50 years

struct CycleRow {
    int n, type, first, last;
    std::string skipped, moved, extra, quantities;
};

// A mix as plans hold them: mostly every few years from an open or stored
// first year, some yearly quantities, one in ten with moved, skipped or extra
// years and quantities of their own.
const std::vector<CycleRow>& Cycles()
{
    static const std::vector<CycleRow> cycles = [] {
        std::mt19937 random(42);
        const auto pick = [&](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        std::vector<CycleRow> rows;
        rows.reserve(kCycles);
        for (int i = 0; i < kCycles; ++i) {
            CycleRow row{pick(2, 15), pick(0, 4) == 0 ? 1 : 0, pick(0, 1) ? 0 : pick(2020, 2040),
                         pick(0, 3) ? 0 : pick(2050, 2080), {}, {}, {}, {}};
            if (i % 10 == 0) {
                const int year = pick(2025, 2060);
                row.skipped = std::to_string(year + 2) + ";";
                row.moved = std::to_string(year) + "-" + std::to_string(year + 1) + ";";
                row.extra = std::to_string(pick(2025, 2074)) + ";";
                row.quantities = std::to_string(pick(2025, 2074)) + ":2.5;";
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }();
    return cycles;
}

void BM_InitCyclus(benchmark::State& state)
{
    const std::vector<CycleRow>& cycles = Cycles();
    for (auto _ : state) {
        for (const CycleRow& row : cycles) {
            clsCyclus cyclus;
            cyclus.InitCyclus(kRangeStart, kRangeEnd, row.first, row.last, row.n, row.type,
                              row.skipped, row.moved, row.extra, row.quantities);
            benchmark::DoNotOptimize(cyclus.Count());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCycles);
}

const std::string& CyclusPlan()
{
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "tarvo4-bench-cyclus.mjp").string();
        std::filesystem::remove(p);
        std::filesystem::copy_file(std::string(TARVO4_PROGRAM_DIR) + "/Template.mjd", p);
        ado::Connection cn;
        cn.Open(p);
        cn.BeginTrans();
        int id = 0;
        for (const CycleRow& row : Cycles()) {
            ++id;
            cn.Execute("INSERT INTO Cyclus VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, id, row.n, row.type, row.first, row.last, row.skipped, row.moved,
                        row.extra, row.quantities});
        }
        cn.CommitTrans();
        return p;
    }();
    return path;
}

void BM_ReadCyclus(benchmark::State& state)
{
    ado::Connection cn;
    cn.Open(CyclusPlan());
    ado::Recordset rs;
    rs.Open("SELECT * FROM Cyclus ORDER BY ID_Cyclus", cn, ado::adOpenStatic, ado::adLockOptimistic);
    for (auto _ : state) {
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            clsCyclus cyclus;
            cyclus.ReadCyclus(rs, 125.0, kRangeStart, kRangeEnd);
            benchmark::DoNotOptimize(cyclus.Count());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCycles);
}

BENCHMARK(BM_InitCyclus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCyclus)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
