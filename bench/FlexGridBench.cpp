// Speed of the cell grid with a plan's worth of rows: 100,000 rows of 10
// columns in a tree of four levels, filled with the view's redraw off as the
// plan fills it; then every node collapsed and expanded again, the view
// brought up to date once; and rows removed from the middle.
#include "BenchMain.h"
#include "platform/flexgrid/FlexGrid.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr long rowCount = 100000;
constexpr long colCount = 10;

int Level(long row) { return int(row % 4); }  // 0,1,2,3,0,1,... a tree four deep

void Fill(flex::FlexGrid& grid, int (*level)(long row) = Level)
{
    grid.SetRedraw(false);
    grid.SetRows(1);
    grid.SetCols(colCount);
    for (long i = 0; i < rowCount; ++i) {
        long row = grid.AddItem("");
        for (long col = 0; col < colCount; ++col)
            grid.SetTextMatrix(row, col, "cell " + std::to_string(row) + "." + std::to_string(col));
        grid.SetRowData(row, "E" + std::to_string(row) + "|0");
        grid.SetRowOutlineLevel(row, level(row));
        grid.SetIsSubtotal(row, true);
    }
    grid.SetRedraw(true);
}

void SetAll(flex::FlexGrid& grid, int state)
{
    grid.SetRedraw(false);
    for (long row = grid.Rows() - 1; row >= 1; --row) grid.SetIsCollapsed(row, state);
    grid.SetRedraw(true);
}

void BM_Fill(benchmark::State& state)
{
    flex::FlexGrid grid;
    for (auto _ : state) Fill(grid);
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_CollapseAllExpandAll(benchmark::State& state)
{
    flex::FlexGrid grid;
    Fill(grid);
    for (auto _ : state) {
        SetAll(grid, flex::outlineCollapsed);
        SetAll(grid, flex::outlineExpanded);
    }
}
BENCHMARK(BM_CollapseAllExpandAll)->Unit(benchmark::kMillisecond);

// Ten top nodes of 10,000 rows each (levels 1 to 3 below them): the sixth
// collapsed and expanded again.
int TopNodeLevel(long row) { return (row - 1) % 10000 == 0 ? 0 : 1 + int(row % 3); }

void BM_CollapseOneTopNode(benchmark::State& state)
{
    flex::FlexGrid grid;
    Fill(grid, TopNodeLevel);
    constexpr long topNode = 50001;
    if (grid.RowOutlineLevel(topNode) != 0) state.SkipWithError("row 50001 is no top node");
    for (auto _ : state) {
        grid.SetIsCollapsed(topNode, flex::outlineCollapsed);
        grid.SetIsCollapsed(topNode, flex::outlineExpanded);
    }
}
BENCHMARK(BM_CollapseOneTopNode)->Unit(benchmark::kMicrosecond);

void BM_RemoveItem1000(benchmark::State& state)
{
    flex::FlexGrid grid;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(grid);
        state.ResumeTiming();
        grid.SetRedraw(false);
        for (int i = 0; i < 1000; ++i) grid.RemoveItem(rowCount / 2);
        grid.SetRedraw(true);
    }
}
BENCHMARK(BM_RemoveItem1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetNodeAfterFill(benchmark::State& state)
{
    flex::FlexGrid grid;
    Fill(grid);
    long i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(grid.GetNode("E" + std::to_string(1 + (i++ * 7919) % rowCount) + "|0"));
}
BENCHMARK(BM_GetNodeAfterFill);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, {.application = true});
}
