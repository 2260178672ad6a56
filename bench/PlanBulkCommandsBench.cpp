// The commands that change many rows at once, in the plan window of a
// realistic plan (10,000 and 100,000 elements; a million with
// TARVO4_BENCH_1M=1), its window shown offscreen, in two shapes: complexes of
// a thousand elements, and every element under one complex (as a planner's
// example plan has it), where every change reaches the same top row.
//
//   UndoOfPaste / RedoOfPaste   Ctrl+Z and Ctrl+Y of a paste of 1,000 rows
//   GroupEdit / UndoOfGroupEdit "Wijzigen selectie" of the price by + 10 % on
//                               1,000 selected actions, and its undo
//   PriceUpdate / UndoOfPriceUpdate  "Vervangen" of the price update with
//                               1,000 library prices that differ, and its undo
//   CopyOf100Rows               Ctrl+C of 100 selected rows
//   SaveProgressFirstPaint      Ctrl+S: from the key to the first paint of
//                               the progress bar (complexes only)
//
// Beside each stands its bare step in the same iteration: the changed or
// copied elements' rows, links and cycles read straight from the plan file
// (BareStep). The figure "x_bare" is the step's time over the bare step's.
// The plan of one size and shape stays open for all its commands.
#include "BareStep.h"
#include "BenchMain.h"
#include "BenchSizes.h"
#include "RealisticPlan.h"
#include "ShownPlan.h"

#include "editing/clsUndoList.h"
#include "frame/Global.h"
#include "frame/clsDataBase.h"
#include "frame/frmMain.h"
#include "plan/PlanClipboard.h"
#include "plan/frmActualiseren.h"
#include "platform/ado/Connection.h"
#include "windows/plan/frmEdit.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kChanged = 1000;
constexpr long kCopied = 100;

enum Shape { kComplexes = 0, kOneComplex = 1 };

// The plan of one size and shape, open until another is asked for (closed
// before the application goes).
std::unique_ptr<bench::ShownPlan> shown;

bench::ShownPlan* Plan(benchmark::State& state)
{
    static std::pair<long, long> args{0, -1};
    const std::pair<long, long> asked{state.range(0), state.range(1)};
    if (!shown || args != asked) {
        shown.reset();
        const int elements = int(asked.first);
        shown = std::make_unique<bench::ShownPlan>(asked.second == kOneComplex ? bench::CachedOneComplexPlan(elements)
                                                                              : bench::CachedRealisticPlan(elements));
        args = asked;
    }
    if (!shown->window) {
        state.SkipWithError("the plan did not open");
        return nullptr;
    }
    return shown.get();
}

// The elements' own rows, links and cycles, read from the plan file.
void BareRead(sqlite3* db, const std::vector<std::int64_t>& ids)
{
    for (const std::int64_t id : ids) {
        bench::BareStep(db, "SELECT * FROM Element WHERE ID_Element = ?", {id});
        bench::BareStep(db, "SELECT * FROM Koppel WHERE ID_Child = ?", {id});
        bench::BareStep(db, "SELECT * FROM Cyclus WHERE ID_Element = ?", {id});
    }
}

void Quietly(const std::function<void()>& work)
{
    ui::Script quiet;
    work();
    QApplication::processEvents();
}

// A command of many rows, its undo and its redo, timed one at a time, each
// beside the bare read of the rows the command changed.
class BulkCommand {
public:
    virtual ~BulkCommand() = default;
    // Made ready outside the timing; an error text when it cannot run.
    virtual std::string Prepare() { return {}; }
    // False when the command did less than it was asked to.
    virtual bool Run() = 0;
    virtual const char* Shortfall() const { return "the command changed too few rows"; }
    const std::vector<std::int64_t>& Ids() const { return ids_; }

protected:
    std::vector<std::int64_t> ids_;
};

enum class Timed { kCommand, kUndo, kRedo };

// Each iteration runs the command and undoes it, with a redo and a second
// undo between when the redo is timed; the plan is as it was after each.
void TimeBulk(benchmark::State& state, bench::ShownPlan& open, BulkCommand& command, Timed timed)
{
    bench::BareDatabase db(open.plan->WorkingDatabase());
    bench::Ratio ratio(state);
    clsUndoList& undo = open.plan->Undo();
    const auto timedIf = [&](bool timing, const std::function<void()>& work) {
        if (timing) ratio.Step(work);
        else work();
    };
    for (auto _ : state) {
        if (const std::string error = command.Prepare(); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        bool done = false;
        timedIf(timed == Timed::kCommand, [&] { done = command.Run(); });
        if (!done) {
            state.SkipWithError(command.Shortfall());
            break;
        }
        timedIf(timed == Timed::kUndo, [&] { Quietly([&] { undo.Undo(); }); });
        if (timed == Timed::kRedo) {
            ratio.Step([&] { Quietly([&] { undo.Redo(); }); });
            Quietly([&] { undo.Undo(); });
        }
        ratio.Bare([&] { BareRead(db.Handle(), command.Ids()); });
    }
}

// 1,000 actions copied and pasted under the first one's parent.
class Pasting : public BulkCommand {
public:
    explicit Pasting(bench::ShownPlan& plan) : open_(plan)
    {
        ids_ = bench::SelectLeaves(plan, kChanged);
        PlanClipboard::Copy(*open_.plan);
    }
    std::string Prepare() override
    {
        open_.Rows().SetRow(bench::TargetRow(open_, ids_.front()));
        before_ = open_.Rows().Rows();
        return {};
    }
    bool Run() override
    {
        Quietly([&] { PlanClipboard::Paste(*open_.plan); });
        return open_.Rows().Rows() - before_ >= kChanged;
    }
    const char* Shortfall() const override { return "the paste added too few rows"; }

private:
    bench::ShownPlan& open_;
    long before_ = 0;
};

// The group edit's window set to raise the price of the selected rows by 10 %.
class GroupEdit : public BulkCommand {
public:
    explicit GroupEdit(bench::ShownPlan& plan) : open_(plan)
    {
        Prepare();
        edit_.SetActiveGrid(&open_.Rows());
        Grid& rows = edit_.EditGrid();
        long priceRow = 1;
        while (priceRow < rows.Rows() &&
               rows.Value("sColKey", priceRow, 20, ado::Variant(std::string())).ToText() != "dPrijs")
            ++priceRow;
        rows.SetValue("sValue", priceRow, ado::Variant("10"));
        rows.SetValue("sActie", priceRow, ado::Variant("+ %"));
    }
    ~GroupEdit() override
    {
        edit_.Unload();
        open_.Rows().Selections().Clear();
    }
    // The undo selects the rows it touched: the actions are selected anew.
    std::string Prepare() override
    {
        ids_ = bench::SelectLeaves(open_, kChanged);
        return {};
    }
    bool Run() override
    {
        Quietly([&] { edit_.DoChange(); });
        return true;
    }

private:
    bench::ShownPlan& open_;
    frmEdit edit_;
};

// A library whose actions are the plan's first 1,000 actions at another
// price, and the price update listing them, its closing word answered.
class PriceUpdate : public BulkCommand {
public:
    explicit PriceUpdate(bench::ShownPlan& plan) : open_(plan)
    {
        const std::string file = dir_.filePath("Basis.mjb").toStdString();
        QFile::copy(QString::fromStdString(open_.host.templatePath), QString::fromStdString(file));
        QFile::setPermissions(QString::fromStdString(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        library_.SetConnectionString(file);
        auto actions = open_.plan->DataBase().Recordset(
            "SELECT ID_Element, sCode, dPrijs FROM Element WHERE nType = 2 ORDER BY ID_Element LIMIT ?",
            ado::adOpenForwardOnly, ado::adLockReadOnly, {kChanged});
        library_.Execute("BEGIN");
        for (long id = 1; actions && !actions->IsEOF(); actions->MoveNext(), ++id) {
            ids_.push_back(actions->Fields("ID_Element").Value().ToLong());
            library_.Execute("INSERT INTO Element (ID_Element, nType, sCode, dPrijs) VALUES (?, 2, ?, ?)",
                             {id, actions->Fields("sCode").Value(), actions->Fields("dPrijs").Value().ToDouble() + 1.5});
        }
        library_.Execute("COMMIT");
    }
    // The window as the user opens it, the actions ticked.
    std::string Prepare() override
    {
        dialog_ = std::make_unique<frmActualiseren>(*open_.plan, library_);
        dialog_->KindBox(2).click();
        QTreeWidgetItem* listed = dialog_->CategoryNode(2);
        return listed && listed->childCount() >= kChanged ? std::string() : "the price update listed too few prices";
    }
    bool Run() override
    {
        ui::Script answer;
        answer.Reply(ui::vbOK);
        dialog_->DoReplace();
        QApplication::processEvents();
        return true;
    }

private:
    bench::ShownPlan& open_;
    QTemporaryDir dir_;
    clsDataBase library_;
    std::unique_ptr<frmActualiseren> dialog_;
};

template <typename Command, Timed timed>
void BM_Bulk(benchmark::State& state)
{
    bench::ShownPlan* open = Plan(state);
    if (!open) return;
    Command command(*open);
    TimeBulk(state, *open, command, timed);
}

void BM_CopyOf100Rows(benchmark::State& state)
{
    bench::ShownPlan* open = Plan(state);
    if (!open) return;
    const std::vector<std::int64_t> ids = bench::SelectLeaves(*open, kCopied);
    bench::BareDatabase db(open->plan->WorkingDatabase());
    bench::Ratio ratio(state);
    for (auto _ : state) {
        ratio.Step([&] { Quietly([&] { PlanClipboard::Copy(*open->plan); }); });
        ratio.Bare([&] { BareRead(db.Handle(), ids); });
    }
    open->Rows().Selections().Clear();
}

// Ctrl+S of a copy of the plan with its window, the main window shown: the
// time from the start of the save to the first paint of its progress bar,
// in the wall-clock time the user waits (the save waits on the disk too),
// beside the whole save ("save_ms").
void BM_SaveProgressFirstPaint(benchmark::State& state)
{
    shown.reset();
    QTemporaryDir dir;
    const std::string path = dir.filePath("Opslaan.mjp").toStdString();
    QFile::copy(QString::fromStdString(bench::CachedRealisticPlan(int(state.range(0)))), QString::fromStdString(path));
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    frmMain main;
    Global::SetMainWindow(&main);
    main.show();
    QApplication::processEvents();
    struct FirstPaint : QObject {
        std::optional<std::chrono::steady_clock::time_point> at;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !at) at = std::chrono::steady_clock::now();
            return false;
        }
    } paint;
    main.pgbProgress()->installEventFilter(&paint);
    double saveSeconds = 0;
    {
        bench::ShownPlan open(path);
        if (!open.window) {
            state.SkipWithError("the plan did not open");
        } else {
            for (auto _ : state) {
                paint.at.reset();
                open.plan->SetEdited(true);
                const auto start = std::chrono::steady_clock::now();
                bool saved = false;
                Quietly([&] { saved = open.plan->SaveFile(); });
                const auto end = std::chrono::steady_clock::now();
                if (!saved) {
                    state.SkipWithError("the save failed");
                    break;
                }
                saveSeconds += std::chrono::duration<double>(end - start).count();
                state.SetIterationTime(paint.at ? std::chrono::duration<double>(*paint.at - start).count()
                                                : std::chrono::duration<double>(end - start).count());
                if (!paint.at) state.counters["never_painted"] = 1;
            }
        }
    }
    main.pgbProgress()->removeEventFilter(&paint);
    Global::SetMainWindow(nullptr);
    state.counters["save_ms"] = saveSeconds * 1e3 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// Each size and shape runs all its commands before the next is opened.
void RegisterAll()
{
    std::vector<long> sizes{10000, 100000};
    if (bench::WithMillion()) sizes.push_back(1000000);
    const std::vector<std::pair<const char*, void (*)(benchmark::State&)>> commands{
        {"BM_UndoOfPaste", BM_Bulk<Pasting, Timed::kUndo>},
        {"BM_RedoOfPaste", BM_Bulk<Pasting, Timed::kRedo>},
        {"BM_GroupEdit", BM_Bulk<GroupEdit, Timed::kCommand>},
        {"BM_UndoOfGroupEdit", BM_Bulk<GroupEdit, Timed::kUndo>},
        {"BM_PriceUpdate", BM_Bulk<PriceUpdate, Timed::kCommand>},
        {"BM_UndoOfPriceUpdate", BM_Bulk<PriceUpdate, Timed::kUndo>},
        {"BM_CopyOf100Rows", BM_CopyOf100Rows}};
    for (const long size : sizes)
        for (const long shape : {kComplexes, kOneComplex})
            for (const auto& [name, run] : commands)
                benchmark::RegisterBenchmark(name, run)
                    ->Args({size, shape})
                    ->ArgNames({"elements", "one_complex"})
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(2);
    for (const long size : sizes)
        benchmark::RegisterBenchmark("BM_SaveProgressFirstPaint", BM_SaveProgressFirstPaint)
            ->Arg(size)
            ->ArgName("elements")
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    return RunBenchmarks(argc, argv, {.application = true, .dutch = true}, [] { shown.reset(); });
}
