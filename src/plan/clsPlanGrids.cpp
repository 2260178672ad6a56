// clsPlan: setting up the window's two grids, reading the whole plan into
// the element grid, and the collapsed rows kept per view mode.
#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "grid/Grid.h"
#include "model/KeyText.h"
#include "model/Structs.h"
#include "model/clsElementen.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"

#include <cmath>
#include <optional>

namespace {

constexpr long kButtonFace = long(flex::colourButtonFace);
constexpr long kWhite = 0xFFFFFF;

const char* const kDefectColumns[] = {"nBelang", "nOmvang", "nIntensiteit", "nConditie", "nZwaarte", "bVerholpen"};
const char* const kAmountColumns[] = {"dPrijs", "dKosten", "nStartjaar", "nEindjaar", "nCyclus", "nJaarType"};

// The definition a view gives one of its columns; position and width stay.
std::string ViewColumn(const std::string& caption, const std::string& field, int alignment, int type,
                       bool checkbox = false, const char* format = "")
{
    return "[CAP=" + caption + "][FLD=" + field + "][POS=][WDT=][ALG=" + std::to_string(alignment) + "][FMT=" +
           format + "][TYP=" + std::to_string(type) + "][HID=N][EDT=Y][BUT=N][HYP=N][CHK=" + (checkbox ? "Y" : "N") +
           "][TAG=]";
}

std::string DefinitionOf(const std::string& field)
{
    static const char* const money = "###,###,##0.00";
    if (field == "dPrijs") return ViewColumn("Prijs / Eh", field, 6, 6, false, money);
    if (field == "dKosten") return ViewColumn("Kosten", field, 6, 6, false, money);
    if (field == "nStartjaar") return ViewColumn("Startjaar", field, 6, 3);
    if (field == "nEindjaar") return ViewColumn("Eindjaar", field, 6, 3);
    if (field == "nCyclus") return ViewColumn("Cyclus", field, 6, 3);
    if (field == "nJaarType") return ViewColumn("Jaar", field, 6, 3);
    if (field == "nBelang") return ViewColumn("Belang", field, 0, 3);
    if (field == "nOmvang") return ViewColumn("Omvang", field, 0, 3);
    if (field == "nIntensiteit") return ViewColumn("Intensiteit", field, 0, 3);
    if (field == "nConditie") return ViewColumn("Conditie", field, 0, 3);
    if (field == "nZwaarte") return ViewColumn("Zwaarte", field, 6, 3);
    return ViewColumn("Verholpen", field, 3, 11, true);
}

// Adds the column at the end when missing, then gives it its definition.
void EnsureColumn(clsColumns& columns, const std::string& field)
{
    if (!columns.Item(field)) columns.add("", field);
    columns.Item(field)->SetPropertyBag(clsColumn::cmFull, DefinitionOf(field));
}

void RemoveSortCodeColumns(clsColumns& columns)
{
    for (long index = columns.Count(); index >= 1; --index) {
        const auto column = columns.Item(index);
        if (column && column->DataField.rfind("sc_", 0) == 0) columns.Remove(index);
    }
}

// Holds the program's busy lock for as long as it lives.
class BusyScope {
public:
    explicit BusyScope(PlanHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyScope()
    {
        try {
            host_.SetBusy(false);
        } catch (...) {
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    PlanHost& host_;
};

// Holds a grid's nesting redraw lock for as long as it lives.
class RedrawHold {
public:
    explicit RedrawHold(Grid& grid) : grid_(grid) { grid_.SetUpdating(true); }
    ~RedrawHold()
    {
        try {
            grid_.SetUpdating(false);
        } catch (...) {
        }
    }
    RedrawHold(const RedrawHold&) = delete;
    RedrawHold& operator=(const RedrawHold&) = delete;

private:
    Grid& grid_;
};

// The progress of the rows, moved only when the whole percentage changes.
class RowProgress {
public:
    explicit RowProgress(long count) : count_(count) {}
    void Row(long row)
    {
        const long value = long(std::nearbyint(double(row) / double(count_) * 70.0));
        if (value == last_) return;
        last_ = value;
        Global::Progress(value);
    }

private:
    long count_;
    long last_ = -1;
};

}  // namespace

Grid* clsPlan::PlanGridOrNull() const { return window_ ? window_->PlanGrid() : nullptr; }

Grid* clsPlan::TakenGridOrNull() const { return window_ ? window_->TakenGrid() : nullptr; }

void clsPlan::InitGrids() { InitGrids(false); }

void clsPlan::InitGrids(bool keepRows)
{
    Grid* plan = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!plan || !taken) return;
    Guard guard("clsPlan.InitPlan");
    flex::FlexGrid& inner = plan->vsGrid();
    guard.Run([&] { plan->Init(); });
    guard.Run([&] {
        plan->SetDataMode(0);
        plan->SetEditeable(true);
    });
    guard.Run([&] {
        inner.SetSelectionMode(0);
        if (!keepRows)
            inner.SetRows(1);
        else if (inner.Row() >= 1 || inner.RowSel() >= 1)
            inner.Select(0, inner.Col());
        inner.SetFixedCols(1);
        inner.SetOutlineCol(0);
        inner.SetOutlineBar(4);
        inner.SetExplorerBar(2);
        inner.SetMergeCells(0);
        inner.SetBackColorBkg(flex::Colour(kWhite));
        inner.SetBackColorAlternate(inner.BackColor());
        inner.SetBackColorFixed(inner.BackColor());
        inner.SetAllowBigSelection(false);
        // The rows a command takes are the grid's selected rows alone: a
        // cell range that Shift with the arrow keys or a Shift click would
        // stretch (before the first click puts the grid in its list mode,
        // and again after a change of view) is painted as picked while no
        // command takes it. Shift and the arrow keys move the current cell.
        inner.SetAllowSelection(false);
        inner.SetCell(flex::cellBackColor, 0, 0, 0, inner.Cols() - 1, kButtonFace);
    });
    guard.Run([&] {
        plan->SetScrollTips(true);
        inner.SetScrollTrack(true);
    });
    guard.Run([&] { plan->Columns().ColumnChanged = false; });

    flex::FlexGrid& years = taken->vsGrid();
    guard.Run([&] { taken->Init(); });
    guard.Run([&] {
        taken->SetDataMode(0);
        taken->SetEditeable(true);
    });
    guard.Run([&] {
        years.SetRows(1);
        years.SetCols(0);
        years.SetFixedCols(0);
        years.SetOutlineCol(0);
        years.SetOutlineBar(0);
        years.SetMergeCells(0);
        years.SetBackColorBkg(flex::Colour(kWhite));
        years.SetBackColorAlternate(years.BackColor());
        years.SetSelectionMode(0);
        years.SetAllowUserResizing(1);
        years.SetExplorerBar(0);
    });
    guard.Run([&] { taken->Columns().Clear(); });
    guard.Run([&] {
        taken->SetScrollTips(false);
        years.SetScrollTrack(true);
    });
}

void clsPlan::LoadGrids()
{
    Grid* grid = PlanGridOrNull();
    if (!grid || !ini_) return;
    clsColumns& columns = grid->Columns();
    if (viewMode_ == -3) {
        RemoveSortCodeColumns(columns);
        for (const char* field : kAmountColumns) columns.Remove(std::string(field));
        for (const char* field : kDefectColumns) EnsureColumn(columns, field);
    } else {
        for (const char* field : kDefectColumns) columns.Remove(std::string(field));
        columns.Remove(std::string("bBerekend"));
        for (const char* field : kAmountColumns) EnsureColumn(columns, field);
    }
    const std::string layout = ini_->ReadColumns(kSettingsUser, window_->PlanGridID(), "." + ViewModeKey(viewMode_)).ToText();
    grid->SetColumnDefinitions(layout);
    if (viewMode_ == -3) {
        grid->ComboList("nBelang", {"Ernstig", "Serieus", "Gering"}, {1, 2, 3});
        grid->ComboList("nOmvang", {"< 2%", "2% tot 10%", "10% tot 30%", "30% tot 70%", "> 70%"}, {1, 2, 3, 4, 5});
        grid->ComboList("nIntensiteit", {"Laag", "Hoog"}, {1, 2});
        grid->ComboList("nConditie", {"Uitstekend", "Goed", "Redelijk", "Matig", "Slecht", "Zeer slecht"},
                        {1, 2, 3, 4, 5, 6});
    } else {
        if (dataBase_ && dataBase_->Connection())
            grid->DataComboList(*dataBase_->Connection(), "sEenheid", "SELECT sEenheid FROM Eenheid ORDER BY sEenheid",
                                "sEenheid", "", 1);
        grid->ComboList("sKoppelType", {"Normaal", "Productie", "Vast"});
        grid->ComboList("nJaarType", {"jaar", "per jaar"}, {0, 1});
        SetSorteerCodes(false);
    }
    const bool structure = ini_->Variable(kSettingsUser, "Beeld", "Structuur", true).ToBool();
    grid->SetColHidden(0, !structure);
}

void clsPlan::Treestate(long viewMode, const std::string& mode)
{
    Grid* grid = PlanGridOrNull();
    KeySet& state = treeStates_[viewMode];
    if (!grid) return;
    flex::FlexGridData& data = grid->vsGrid().Data();
    // The rows' keys are texts: read in place rather than copied out.
    std::string copied;
    const auto keyOf = [&](long row) -> std::string_view {
        const ado::Variant& key = data.RowData(row);
        if (key.IsText()) return key.AsText();
        copied = grid->RowData(row);
        return copied;
    };
    // Only the rows with rows under them are kept and set: a row without
    // any shows nothing either way, and a view read for the first time has
    // every row folded, so the state of a large plan's view would hold
    // nearly all of its keys, for every view once shown.
    const auto folded = [&](long row) { return data.IsCollapsed(row) == 2 && data.HasChildren(row); };
    if (mode == "Save") {
        state.clear();
        long collapsed = 0;
        for (long row = grid->Rows() - 1; row >= 1; --row) collapsed += folded(row);
        state.reserve(std::size_t(collapsed));
        for (long row = grid->Rows() - 1; row >= 1; --row)
            if (folded(row)) state.emplace(keyOf(row));
        state.shrink_to_fit();
        return;
    }
    const bool redraw = grid->vsGrid().Redraw();
    grid->vsGrid().SetRedraw(false);
    for (long row = grid->Rows() - 1; row >= 1; --row)
        if (data.HasChildren(row)) data.SetCollapsedQuietly(row, state.contains(keyOf(row)) ? 2 : 0);
    FollowHiddenRows();
    grid->vsGrid().SetRedraw(redraw);
}

// The years grid shows the rows that the element grid shows, so that every
// figure stands beside its own row: after the element grid's rows were
// folded or unfolded without its collapse event.
void clsPlan::FollowHiddenRows()
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken) return;
    const flex::FlexGridData& plan = grid->vsGrid().Data();
    const long rows = std::min(plan.Rows(), taken->Rows());
    for (long row = 1; row < rows; ++row) taken->SetRowHidden(row, plan.RowHidden(row));
}

void clsPlan::LoadTreeComplete()
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken) return;
    sortViewStale_ = false;
    BusyScope busy(host_);
    // The rows are filled without repainting, also while the window is not
    // shown yet (and so not locked by the busy lock).
    RedrawHold planStill(*grid);
    RedrawHold yearsStill(*taken);
    DropSelectionBeforeRead();
    Global::Status("Inlezen begroting...");
    heldSums_.Forget();
    const bool firstRead = treeStates_.find(viewMode_) == treeStates_.end();
    std::vector<long> firstLevel;
    PassOver([&] { InitGrids(); });
    PassOver([&] { LoadGrids(); });
    PassOver([&] {
        std::vector<clsElementen::ListedRow> rows;
        {
            // The tree goes before the rows are filled: the grids take the
            // memory it held.
            clsElementen tree;
            tree.SetPlanData(this);
            tree.SetSorteerBeeld(viewMode_ > 0 ? viewMode_ : 0);
            tree.Refresh(true, false);
            sorteercodes_ = tree.Sorteercodes() ? *tree.Sorteercodes() : std::vector<clsKey>();
            rows = tree.ListedRows();
        }
        const long count = long(rows.size());
        grid->SetRows(1);
        grid->SetRows(count + 1);
        taken->SetRows(1);
        taken->SetRows(count + 1);
        RowProgress progress(count);
        const RowColumns columns(*grid);
        flex::FlexGridData& data = grid->vsGrid().Data();
        data.ReserveRowKeys(count);
        ado::Recordset* const elements = DataSet(tkElement).get();
        ado::Recordset* const options = DataSet(tkSorteerOptie).get();
        ado::Recordset* const links = mrsKoppel.get();
        // The key's text made on the stack, a row ahead of its fill (its
        // slot in the key index asked for meanwhile), copied once into the
        // grid's keys.
        std::optional<KeyText> nextKey;
        if (count > 0) nextKey.emplace(rows.front().key);
        for (long row = 1; row <= count; ++row) {
            const clsElementen::ListedRow& element = rows[std::size_t(row - 1)];
            const KeyText keyText = *nextKey;
            if (row < count) {
                nextKey.emplace(rows[std::size_t(row)].key);
                data.PrefetchRowKey(nextKey->View());
            }
            PassOver([&] {
                data.SetRowKey(row, keyText.View());
                if (firstRead && element.niveau == 1) firstLevel.push_back(row);
                data.SetRowOutlineLevel(row, element.niveau);
                data.SetIsSubtotal(row, true);
                PositionForFill(element.key);
                if (row < count) PrefetchForFill(rows[std::size_t(row)].key);
                const bool option = element.key.Kind == Structs::dkSortOption;
                FillRow(columns, row, element.key, option ? options : elements, option ? nullptr : links, nullptr,
                        true, false);
            });
            progress.Row(row);
        }
    });
    PassOver([&] { ReadSorteerCodes(0); });
    Global::Progress(80);
    PassOver([&] { ReadConditie(); });
    Global::Progress(90);
    if (firstRead) {
        PassOver([&] { CollapseFirstLevel(firstLevel); });
        PassOver([&] { Treestate(viewMode_, "Save"); });
    }
    FinishTreeRead(*grid);
    rowsAsRead_ = true;
}

// An entry typed into a cell of the plan's grids and not yet taken is taken
// as Return takes it, before the question whether to save: the planner sees
// it in the cell. False when the cell refused it (it said why): the plan
// stays open with the entry to mend.
bool clsPlan::TakeOpenEntries()
{
    for (Grid* grid : {PlanGridOrNull(), TakenGridOrNull()}) {
        if (!grid || !grid->vsGrid().IsEditing()) continue;
        grid->EndEdit(false);
        if (grid->vsGrid().IsEditing()) return false;
    }
    return true;
}

// The selection is kept by the rows' keys, and a sort view's keys number its
// rows in the order the read meets them: read anew, after an option changed
// or in another view, the same keys name other rows or none. A selection
// left standing would be counted in the status bar and taken by the group
// edit and Del while none of it is painted, so a read starts without one.
void clsPlan::DropSelectionBeforeRead()
{
    if (window_ && window_->SelectionCount() > 0) PassOver([&] { window_->ClearSelection(); });
}

// The end of every read of the tree: the header row in the button colour,
// the status and progress cleared. Reading the plan changes nothing in it,
// so a plan only read closes without the save question.
void clsPlan::FinishTreeRead(Grid& grid)
{
    PassOver([&] {
        flex::FlexGrid& inner = grid.vsGrid();
        inner.SetCell(flex::cellForeColor, 0, 0, 0, inner.Cols() - 1, 0L);
        inner.SetCell(flex::cellBackColor, 0, 0, 0, inner.Cols() - 1, kButtonFace);
    });
    Global::Status("Gereed...");
    Global::Progress(0);
}

// The amounts and the quantities view show the plain tree in the same
// columns; their element grids differ only in the layout of the columns and
// in the rows collapsed, which the caller restores.
bool clsPlan::SharesRows(long viewMode, long otherMode)
{
    const auto plainAmounts = [](long mode) { return mode == -2 || mode == -1; };
    return plainAmounts(viewMode) && plainAmounts(otherMode);
}

std::vector<std::string> clsPlan::ColumnKeys() const
{
    std::vector<std::string> keys;
    if (const Grid* grid = PlanGridOrNull())
        for (long col = 0; col < grid->Cols(); ++col) keys.push_back(grid->vsGrid().ColKey(col));
    return keys;
}

// What LoadTreeComplete does, without reading the tree and filling its rows
// again: the rows, their cells and colours stay; the years grid is emptied
// and the rows are expanded, as new rows would be.
bool clsPlan::ReloadKeepingRows(long previousMode)
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken || !rowsAsRead_ || !SharesRows(previousMode, viewMode_)) return false;
    // A painted selection is not part of the rows as read.
    if (grid->SelectionCount() > 0) return false;
    const std::vector<std::string> keys = ColumnKeys();
    BusyScope busy(host_);
    RedrawHold planStill(*grid);
    RedrawHold yearsStill(*taken);
    Global::Status("Inlezen begroting...");
    PassOver([&] { InitGrids(true); });
    PassOver([&] { LoadGrids(); });
    // Another order of the columns would leave the cells under other ones.
    if (ColumnKeys() != keys) return false;
    PassOver([&] {
        taken->SetRows(1);
        taken->SetRows(grid->Rows());
        ExpandKeptRows();
    });
    FinishTreeRead(*grid);
    return true;
}

// Rows kept from an earlier read are expanded, as new rows are; a view shown
// for the first time then starts, as its first read does, with its rows at
// depth 1 collapsed, and keeps that as its state.
void clsPlan::ExpandKeptRows()
{
    Grid* grid = PlanGridOrNull();
    if (!grid) return;
    const bool firstRead = treeStates_.find(viewMode_) == treeStates_.end();
    flex::FlexGridData& data = grid->vsGrid().Data();
    std::vector<long> firstLevel;
    for (long row = 1; row < data.Rows(); ++row) {
        data.SetCollapsedQuietly(row, 0);
        if (firstRead && data.RowOutlineLevel(row) == 1) firstLevel.push_back(row);
    }
    if (!firstRead) return;
    PassOver([&] { CollapseFirstLevel(firstLevel); });
    PassOver([&] { Treestate(viewMode_, "Save"); });
}

struct clsPlan::PlainRowsAside {
    flex::FlexGridData::RowsAside plan;
    flex::FlexGridData::RowsAside years;
    long yearsMode = 0;  // the plain view the years were built for
    long startJaar = 0;
    long eindJaar = 0;
    long yearCols = 0;
    std::vector<std::string> columnKeys;
    std::vector<clsKey> sorteercodes;
    YearAmounts yearAmounts;
    long long changes = -1;  // the database's count of changed rows when last checked
    // The grids the rows came from: rows go back only into their own grid,
    // whose styles they use.
    const flex::FlexGridData* planData = nullptr;
    const flex::FlexGridData* yearsData = nullptr;
};

long long clsPlan::DatabaseChanges() const
{
    if (!dataBase_ || !dataBase_->Connection()) return -1;
    try {
        return dataBase_->Connection()->TotalChanges();
    } catch (...) {
        return -1;
    }
}

// The rows set aside stand as read only while nothing at all was written to
// the plan since the last switch ended (an edit, an undo, a changed setting):
// the database's count of changed rows tells.
void clsPlan::DropPlainRowsIfWritten()
{
    if (plainRows_ && plainRows_->changes != DatabaseChanges()) plainRows_.reset();
}

void clsPlan::NoteChangesForPlainRows()
{
    if (plainRows_) plainRows_->changes = DatabaseChanges();
}

// Leaving the plain tree for a view with rows of its own: its rows, as a
// full read left them, wait aside instead of being dropped. Rows an edit
// reached, or with a painted selection, are not kept.
void clsPlan::SetPlainRowsAside(long previousMode)
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken || !rowsAsRead_ || !SharesRows(previousMode, previousMode) || SharesRows(viewMode_, viewMode_))
        return;
    if (grid->SelectionCount() > 0 || taken->Rows() != grid->Rows() || DatabaseChanges() < 0) return;
    auto aside = std::make_shared<PlainRowsAside>();
    aside->yearsMode = previousMode;
    aside->startJaar = startJaar_;
    aside->eindJaar = eindJaar_;
    aside->yearCols = taken->Cols();
    aside->columnKeys = ColumnKeys();
    aside->sorteercodes = sorteercodes_;
    aside->yearAmounts = std::move(yearAmounts_);
    yearAmounts_.Clear();
    aside->planData = &grid->vsGrid().Data();
    aside->yearsData = &taken->vsGrid().Data();
    aside->plan = grid->vsGrid().Data().SetRowsAside();
    aside->years = taken->vsGrid().Data().SetRowsAside();
    plainRows_ = std::move(aside);
}

YearAmounts clsPlan::TakeEarlierYearAmounts()
{
    if (plainRows_) return plainRows_->yearAmounts;
    return std::move(yearAmounts_);
}

// What LoadTreeComplete and ReadTaken do for a plain view, with the rows set
// aside when it was left: the columns are set up anew and the rows, their
// cells and colours come back as read; the years too when they were built
// for this view and range. Nothing when the rows do not fit the columns.
clsPlan::PutBack clsPlan::PutPlainRowsBack()
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken || !plainRows_ || !SharesRows(viewMode_, viewMode_)) return PutBack::none;
    const std::shared_ptr<PlainRowsAside> aside = std::move(plainRows_);
    if (aside->planData != &grid->vsGrid().Data() || aside->yearsData != &taken->vsGrid().Data())
        return PutBack::none;
    BusyScope busy(host_);
    RedrawHold planStill(*grid);
    RedrawHold yearsStill(*taken);
    Global::Status("Inlezen begroting...");
    PassOver([&] { InitGrids(); });
    PassOver([&] { LoadGrids(); });
    if (ColumnKeys() != aside->columnKeys) return PutBack::none;
    grid->vsGrid().Data().PutRowsBack(std::move(aside->plan));
    sorteercodes_ = aside->sorteercodes;
    PassOver([&] { ExpandKeptRows(); });
    PutBack done = PutBack::rows;
    const bool sameYears = aside->yearsMode == viewMode_ && aside->startJaar == startJaar_ &&
                           aside->eindJaar == eindJaar_;
    if (sameYears) PassOver([&] { AddYearColumns(); });
    if (sameYears && taken->Cols() == aside->yearCols) {
        taken->vsGrid().Data().PutRowsBack(std::move(aside->years));
        yearAmounts_ = std::move(aside->yearAmounts);
        done = PutBack::rowsAndYears;
    } else {
        taken->SetRows(grid->Rows());
    }
    FinishTreeRead(*grid);
    rowsAsRead_ = true;
    return done;
}

// Each row at depth 1 is collapsed with its whole subtree. A tree holds
// each key once, so the rows are those of the keys.
void clsPlan::CollapseFirstLevel(const std::vector<long>& rows)
{
    Grid* grid = PlanGridOrNull();
    if (!grid) return;
    flex::FlexGridData& data = grid->vsGrid().Data();
    const long count = grid->Rows();
    for (const long row : rows) {
        if (row < 1 || row >= count) continue;
        const int level = data.RowOutlineLevel(row);
        data.SetCollapsedQuietly(row, 2);
        for (long below = row + 1; below < count && data.RowOutlineLevel(below) > level; ++below)
            data.SetCollapsedQuietly(below, 2);
    }
}

// ---- the row appearances' view of the plan ----------------------------------

Grid& clsPlan::PlanGrid()
{
    Grid* grid = PlanGridOrNull();
    if (!grid) throw std::runtime_error("De begroting heeft geen venster.");
    return *grid;
}

void clsPlan::SetLocked(bool locked)
{
    if (window_) window_->SetLocked(locked);
}

// The level below the current row's own when the plan has one (an object
// level, or the first level of another kind), else the row's own level; a
// plan without rows gets an object under the root.
void clsPlan::InsertChild()
{
    Grid* grid = PlanGridOrNull();
    if (!grid || !dataBase_) return;
    long row = grid->Row();
    if (row < 1 || grid->Rows() < 2) {
        InsertEx();
        return;
    }
    const long level = GetLevel(row);
    auto levels = dataBase_->Recordset("SELECT nNiveau, nType FROM Niveau WHERE (nType IN (1, 2, 3, 4)) ORDER BY nNiveau",
                                       ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (!levels) return;
    long kind = 0;
    for (; !levels->IsEOF(); levels->MoveNext()) {
        const long number = long(ADO::CheckNull(levels->Fields("nNiveau"), 0L).ToLong());
        if (number == level || number == level + 1) kind = long(ADO::CheckNull(levels->Fields("nType"), 0L).ToLong());
    }
    if (kind > 0) Insert(kind, row);
}
