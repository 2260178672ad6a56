// Expanding the maintenance cycles of a large plan over a 50-year range,
// once from values and once from the rows of table Cyclus as the element tree
// reads them for every action of a plan, at 10,000, 100,000 and (opt-in) a
// million cycles. Reading from the rows is measured against a plain loop over
// the same rows that writes one entry per year.

#include "BenchMain.h"
#include "BenchSizes.h"

#include "model/clsCyclus.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRangeStart = 2025;
constexpr int kRangeEnd = 2074;  // 50 years

struct CycleRow {
    int n, type, first, last;
    std::string skipped, moved, extra, quantities;
};

// A mix as plans hold them: mostly every few years from an open or stored
// first year, some yearly quantities, one in ten with moved, skipped or extra
// years and quantities of their own.
const std::vector<CycleRow>& Cycles(int count)
{
    static std::map<int, std::vector<CycleRow>> made;
    std::vector<CycleRow>& cycles = made[count];
    if (cycles.empty()) cycles = [count] {
        std::mt19937 random(42);
        const auto pick = [&](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        std::vector<CycleRow> rows;
        rows.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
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
    const std::vector<CycleRow>& cycles = Cycles(int(state.range(0)));
    for (auto _ : state) {
        for (const CycleRow& row : cycles) {
            clsCyclus cyclus;
            cyclus.InitCyclus(kRangeStart, kRangeEnd, row.first, row.last, row.n, row.type,
                              row.skipped, row.moved, row.extra, row.quantities);
            benchmark::DoNotOptimize(cyclus.Count());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const std::string& CyclusPlan(int count)
{
    static std::map<int, std::string> made;
    std::string& path = made[count];
    if (path.empty()) path = [count] {
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("tarvo4-bench-cyclus-" + std::to_string(count) + ".mjp"))
                                  .string();
        std::filesystem::remove(p);
        std::filesystem::copy_file(std::string(TARVO4_PROGRAM_DIR) + "/Template.mjd", p);
        ado::Connection cn;
        cn.Open(p);
        cn.BeginTrans();
        int id = 0;
        for (const CycleRow& row : Cycles(count)) {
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

// The plain work: the cycle's columns read from each row and one entry
// written for every year of the range.
struct YearEntry {
    int year;
    double quantity;
    double cost;
};

void PlainLoop(ado::Recordset& rs, std::vector<YearEntry>& years)
{
    ado::Field& n = rs.Fields("nCyclus");
    ado::Field& type = rs.Fields("nType");
    ado::Field& first = rs.Fields("nStartjaar");
    ado::Field& last = rs.Fields("nEindjaar");
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const int step = int(n.Value().ToLong());
        const int from = first.Value().IsNumeric() ? int(first.Value().ToLong()) : 0;
        const int to = last.Value().IsNumeric() ? int(last.Value().ToLong()) : 0;
        const bool yearly = type.Value().ToLong() == 1;
        const int start = from == 0 ? kRangeStart : from;
        const int end = to < start ? kRangeEnd : to;
        for (int year = kRangeStart; year <= kRangeEnd; ++year) {
            const bool due = year >= start && year <= end && (yearly || (year - start) % step == 0);
            years[std::size_t(year - kRangeStart)] = {year, due ? (yearly ? step : 1.0) : 0.0, due ? 125.0 : 0.0};
        }
        benchmark::DoNotOptimize(years.data());
    }
}

void BM_ReadCyclus(benchmark::State& state)
{
    ado::Connection cn;
    cn.Open(CyclusPlan(int(state.range(0))));
    ado::Recordset rs;
    rs.Open("SELECT * FROM Cyclus ORDER BY ID_Cyclus", cn, ado::adOpenStatic, ado::adLockOptimistic);
    std::vector<YearEntry> years(kRangeEnd - kRangeStart + 1);
    bench::Ratio ratio(state);
    for (auto _ : state) {
        ratio.Bare([&] { PlainLoop(rs, years); });
        ratio.Step([&] {
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                clsCyclus cyclus;
                cyclus.ReadCyclus(rs, 125.0, kRangeStart, kRangeEnd);
                benchmark::DoNotOptimize(cyclus.Count());
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Reading the cycles and then asking each for its cost in every year of the
// range without making year objects, as the element tree totals them.
void BM_ReadCyclusAndAskEveryYear(benchmark::State& state)
{
    ado::Connection cn;
    cn.Open(CyclusPlan(int(state.range(0))));
    ado::Recordset rs;
    rs.Open("SELECT * FROM Cyclus ORDER BY ID_Cyclus", cn, ado::adOpenStatic, ado::adLockOptimistic);
    std::vector<YearEntry> years(kRangeEnd - kRangeStart + 1);
    bench::Ratio ratio(state);
    for (auto _ : state) {
        ratio.Bare([&] { PlainLoop(rs, years); });
        ratio.Step([&] {
            double sum = 0;
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                clsCyclus cyclus;
                cyclus.ReadCyclus(rs, 125.0, kRangeStart, kRangeEnd);
                for (int year = kRangeStart; year <= kRangeEnd; ++year)
                    if (const auto amounts = cyclus.AmountsIn(year)) sum += amounts->kosten;
            }
            benchmark::DoNotOptimize(sum);
        });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_InitCyclus)->Apply(bench::PlanSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCyclus)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCyclusAndAskEveryYear)->Apply(bench::PlanSizes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.keepFreedMemory = true});
}
