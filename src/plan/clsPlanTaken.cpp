// clsPlan: the years grid beside the element grid: one column per year of
// the plan's range, each action's years from its cycle, coloured by the kind
// of year, and in the cost views every ancestor with the sums of its
// descendants. Nothing here writes to the plan's database.
#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"
#include "QebFunc/Utils.h"
#include "frame/Global.h"
#include "frame/PassOver.h"
#include "frame/ProgramNames.h"
#include "grid/Grid.h"
#include "grid/GridSteps.h"
#include "model/Structs.h"
#include "model/clsCyclus.h"
#include "plan/ActionRowKeys.h"
#include "plan/ActionRowsInOrder.h"
#include "plan/CycleRows.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"
#include "plan/YearTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr long kOrange = 33023;
constexpr long kGreen = 65280;
constexpr long kYellow = 65535;

std::string_view KeyView(const ado::Variant& data) { return data.IsText() ? data.AsText() : std::string_view(); }
std::string KeyText(const ado::Variant& data) { return std::string(KeyView(data)); }

// The amounts of an action row are kept by the part of its key that names
// the action: every row of an action (a sort view shows one per sort code,
// each with a key of its own) holds the same amounts, whatever the view, so
// a sort view finds those of the plain view.
std::string_view ActionOf(std::string_view rowKey)
{
    const std::size_t bar = rowKey.find('|');
    return bar == std::string_view::npos ? rowKey : rowKey.substr(0, bar + 1);
}

// The level a row's look is chosen by: only an object's level counts, so
// the others' levels are not worked out (every row of a build is asked).
long LookLevel(const clsPlan& plan, long kind, long row)
{
    if (!clsRowAppearances::LevelCounts(kind)) return 0;
    long levelRow = row;
    return plan.GetLevel(levelRow);
}

long YearColour(const clsCyclus::YearValues& year)
{
    if (year.Verschoven()) return kOrange;
    return year.jaarType == clsJaar::jtOccurrence ? kGreen : kYellow;
}

// A sum of exact amounts, rounded once: empty when it rounds to nothing
// (below a half either way, as halves round away from zero). The text holds
// until the next one.
std::string_view SumText(const YearTexts& texts, double sum)
{
    return std::fabs(sum) < 0.5 ? std::string_view() : texts.AmountText(sum);
}

// Each year of the cycle that falls in the years grid's `cols` columns from
// `firstYear` on, with its column and exact amount.
template <typename Visit>
void EachYearAmount(const clsCyclus& cyclus, long firstYear, long cols, Visit&& visit)
{
    cyclus.EachDueYear([&](const clsCyclus::YearValues& year) {
        if (year.overslaan) return;
        const long col = year.jaar - firstYear;
        if (col < 0 || col >= cols) return;
        visit(year, col, year.aantal * year.kosten);
    });
}

// Fetches ahead the rows, in both grids, of the actions of the cycles a few
// places further on, step by step (FlexGridData::Prefetch): the cycles come
// by element, the rows in the view's order, far apart in a large grid.
class RowsAhead {
public:
    RowsAhead(const ActionRowsInOrder::Entries& actionRows, const flex::FlexGridData& plan,
              const flex::FlexGridData& years)
        : cursors_{ActionRowsInOrder(actionRows), ActionRowsInOrder(actionRows), ActionRowsInOrder(actionRows)},
          grids_{&plan, &years}
    {
    }
    void Fetch(const std::vector<CycleRows::Row>& cycles, std::size_t at)
    {
        for (int step = 0; step < kSteps; ++step) {
            const std::size_t ahead = at + std::size_t(kSteps - step) * kPlaces;
            if (ahead >= cycles.size()) continue;
            const auto [from, to] = cursors_[std::size_t(step)].Of(cycles[ahead].element);
            for (auto row = from; row != to; ++row)
                for (const flex::FlexGridData* grid : grids_) grid->Prefetch(row->second, step);
        }
    }

private:
    static constexpr int kSteps = 3;
    static constexpr std::size_t kPlaces = 4;  // cycles between two steps of a row
    std::array<ActionRowsInOrder, kSteps> cursors_;  // per step: where its cycles' rows were found
    std::array<const flex::FlexGridData*, 2> grids_;
};

}  // namespace

// The sums of a whole build: every action's exact amounts, as the build kept
// them, added up per row above it and year, and each row's written once, so
// that the totals carry no rounding of the rows below them. The rows are
// walked in order with the rows above the current one open, each with a run
// of year columns; a row's sums are written once its last row below has
// passed. So only a few runs are held at a time, however large the view:
// runs for every row above an action at once took megabytes beside the
// build's other lists, at its largest moment.
class clsPlan::AncestorSums {
public:
    explicit AncestorSums(long years) : years_(std::size_t(std::max(0L, years))) {}

    void Write(const flex::FlexGridData& plan, flex::FlexGridData& data, const YearAmounts& amounts,
               const YearTexts& texts)
    {
        if (years_ == 0) return;
        held_.assign(years_ * kPlace, '\0');
        const std::string code = Structs::DataKindToKey(Structs::dkAction);
        const long rows = std::min(plan.Rows(), data.Rows());
        // An action's amounts are searched for by its key: the search of an
        // action some rows ahead is asked for first, so that its memory is
        // at hand when it comes.
        constexpr long kAhead = 8;
        for (long row = plan.FixedRows(); row < rows; ++row) {
            if (row + kAhead < rows) {
                const std::string_view ahead = KeyView(plan.RowData(row + kAhead));
                if (ActionRowKeys::IdOf(ahead, code)) amounts.Prefetch(ActionOf(ahead));
            }
            const int level = plan.RowOutlineLevel(row);
            while (!open_.empty() && open_.back().level >= level) Close(data, texts);
            const std::string_view key = KeyView(plan.RowData(row));
            if (!open_.empty() && ActionRowKeys::IdOf(key, code))
                if (const std::optional<YearAmounts::Row> found = amounts.Find(ActionOf(key))) AddToOpen(*found);
            Open(row, level);
        }
        while (!open_.empty()) Close(data, texts);
    }

private:
    static constexpr std::size_t kPlace = 24;  // an amount's digits with their groups and its sign

    struct OpenRow {
        long row;
        int level;
    };
    void Open(long row, int level)
    {
        open_.push_back({row, level});
        const std::size_t end = open_.size() * years_;
        if (sums_.size() < end) {
            sums_.resize(end);
            written_.resize(end);
        }
        std::fill(sums_.begin() + std::ptrdiff_t(end - years_), sums_.begin() + std::ptrdiff_t(end), 0.0);
        std::fill(written_.begin() + std::ptrdiff_t(end - years_), written_.begin() + std::ptrdiff_t(end), 0);
    }
    // The action's amounts added to every row above it.
    void AddToOpen(const YearAmounts::Row& action)
    {
        for (std::size_t run = 0; run < open_.size(); ++run) {
            double* const sums = sums_.data() + run * years_;
            std::uint8_t* const written = written_.data() + run * years_;
            action.Each([&](std::size_t col, double amount) {
                if (col >= years_) return;
                sums[col] += amount;
                written[col] = 1;
            });
        }
    }
    // The last row opened, its last row below passed: its sums in one
    // write. Its texts are kept apart until then (an amount's text holds
    // only until the next is made), each in a place of its column's, a
    // longer one on its own.
    void Close(flex::FlexGridData& data, const YearTexts& texts)
    {
        const std::size_t first = (open_.size() - 1) * years_;
        cells_.clear();
        longer_.clear();
        longer_.reserve(years_);  // their texts stay where they are
        for (std::size_t col = 0; col < years_; ++col) {
            if (!written_[first + col]) continue;
            const std::string_view text = SumText(texts, sums_[first + col]);
            if (text.size() > kPlace) {
                cells_.push_back({long(col), longer_.emplace_back(text)});
                continue;
            }
            char* const place = held_.data() + col * kPlace;
            std::copy(text.begin(), text.end(), place);
            cells_.push_back({long(col), std::string_view(place, text.size())});
        }
        if (!cells_.empty()) data.SetRowTexts(open_.back().row, cells_);
        open_.pop_back();
    }

    std::size_t years_;
    std::vector<OpenRow> open_;       // the rows above the current one, the nearest last
    std::vector<double> sums_;         // per open row, a run of years
    std::vector<std::uint8_t> written_;  // per open row and year: an action below added to it
    std::vector<char> held_;
    std::vector<std::string> longer_;
    std::vector<flex::FlexGridData::ColText> cells_;
};

// The cells an action's cycle writes: the element grid's cycle columns,
// looked up once for a whole build, and the year cells' looks and texts.
class clsPlan::YearCells final : private flex::FlexGridData::Restyle {
public:
    explicit YearCells(const Grid& grid) : columns(grid)
    {
        const std::array<long, 4> cols = {columns.cycle, columns.yearType, columns.startYear, columns.endYear};
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (cols[i] >= 0) cycleCells_[cycleCellCount_++] = {cols[i], i};
        // In column order, as a row keeps its cells: the row takes them
        // without sorting them.
        std::stable_sort(cycleCells_.begin(), cycleCells_.begin() + std::ptrdiff_t(cycleCellCount_),
                         [](const CycleCell& a, const CycleCell& b) { return a.col < b.col; });
    }
    const RowColumns columns;
    const YearTexts texts;

    // An action's cycle cells in the element grid (cycle, year type, start
    // and end year), in one write. A full read took room for them in the
    // action's row when it filled it, so the row takes them where it lies.
    // The texts are the whole numbers as a cell shows a Long, written here
    // rather than each made from a value.
    using CycleValues = std::array<long, 4>;
    void WriteCycle(Grid& grid, long row, const CycleValues& values)
    {
        constexpr std::size_t kDigits = 24;  // a long's digits and sign
        std::array<std::array<char, kDigits>, 4> texts;
        std::array<flex::FlexGridData::ColText, 4> written;
        for (std::size_t i = 0; i < cycleCellCount_; ++i) {
            char* const text = texts[i].data();
            const std::to_chars_result end = std::to_chars(text, text + kDigits, values[cycleCells_[i].value]);
            written[i] = {cycleCells_[i].col, std::string_view(text, std::size_t(end.ptr - text))};
        }
        GridSteps::Quietly(
            [&] { grid.vsGrid().Data().SetRowTexts(row, std::span(written.data(), cycleCellCount_)); });
    }
    // The changes and amounts of the row written last, room kept for the
    // next row.
    std::vector<YearChange> changes;
    YearAmounts::Draft amounts;

    // The appearance of an action's row on a level: the same for every
    // action of the level, so made and read once per build.
    template <typename Make>
    const std::vector<Grid::AppearanceItem>& ActionLook(long level, Make make)
    {
        auto look = actionLooks_.find(level);
        if (look == actionLooks_.end()) look = actionLooks_.emplace(level, Grid::ReadAppearance(make())).first;
        return look->second;
    }

    // A year cell of the row being written, marked with its original year,
    // coloured by its kind and showing `text`: the row's cells are written
    // together by WriteMarks.
    void Mark(long col, long original, long colour, std::string_view text)
    {
        if (marked_ == marks_.size()) marks_.emplace_back();
        RowMark& mark = marks_[marked_++];
        mark.col = col;
        mark.original = original;
        mark.colour = colour;
        mark.text.assign(text);
    }
    // The cells marked since the last call written to `row` in one pass,
    // with their texts when `withTexts`.
    void WriteMarks(flex::FlexGridData& data, long row, bool withTexts)
    {
        written_.clear();
        for (std::size_t i = 0; i < marked_; ++i) written_.push_back({marks_[i].col, marks_[i].text});
        marked_ = 0;
        grid_ = &data;
        data.SetRowLooksAndTexts(row, written_, *this, withTexts);
    }

private:
    // The element grid's cycle columns it has, each with the place of its
    // value in CycleValues.
    struct CycleCell {
        long col = 0;
        std::size_t value = 0;
    };
    std::array<CycleCell, 4> cycleCells_{};
    std::size_t cycleCellCount_ = 0;

    using Look = flex::FlexGridData::Look;
    // The cells of a build share a few dozen looks: each is made once from
    // the look a cell had, then handed on; most cells find theirs among
    // those handed on last, without a search of them all.
    const Look& LookFor(std::size_t cell, flex::FlexCellStyles::Id had) override
    {
        const RowMark& mark = marks_[cell];
        const MarkKey key{had, mark.original, mark.colour};
        if (recent_.empty()) recent_.resize(kRecent);
        Recent& slot = recent_[(MarkHash()(key) * 0x9E3779B97F4A7C15ULL) >> (64 - kRecentBits)];
        if (slot.look && slot.key == key) return *slot.look;
        auto made = looks_.find(key);
        if (made == looks_.end()) {
            // The look it was made from is kept, so that no other can take
            // its id while the key names it.
            Look from = grid_->LookOf(had);
            Look marked = grid_->ChangedLook(grid_->ChangedLook(from, flex::cellData, mark.original),
                                             flex::cellBackColor, mark.colour);
            made = looks_.emplace(key, std::make_pair(std::move(from), std::move(marked))).first;
        }
        slot = {key, &made->second.second};
        return made->second.second;
    }

    struct RowMark {
        long col = 0;
        long original = 0;
        long colour = 0;
        std::string text;
    };
    std::vector<RowMark> marks_;  // the row's, kept with their texts' room for the next row
    std::size_t marked_ = 0;
    std::vector<flex::FlexGridData::LookedText> written_;
    flex::FlexGridData* grid_ = nullptr;  // the grid being written
    struct MarkKey {
        flex::FlexCellStyles::Id from;
        long original;
        long colour;
        bool operator==(const MarkKey&) const = default;
    };
    struct MarkHash {
        std::size_t operator()(const MarkKey& key) const
        {
            return std::size_t(key.from) * 0xC2B2AE3D27D4EB4FULL ^ (std::size_t(key.original) * 0x9E3779B97F4A7C15ULL) ^
                   (std::size_t(key.colour) << 1);
        }
    };
    std::unordered_map<MarkKey, std::pair<Look, Look>, MarkHash> looks_;
    struct Recent {
        MarkKey key{};
        const Look* look = nullptr;  // in looks_, whose entries stay where they are
    };
    static constexpr int kRecentBits = 9;
    static constexpr std::size_t kRecent = std::size_t(1) << kRecentBits;
    std::vector<Recent> recent_;
    std::map<long, std::vector<Grid::AppearanceItem>> actionLooks_;
};

void clsPlan::ReadTaken()
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (viewMode_ == -3 || !grid || !taken) return;
    host_.SetBusy(true);
    Global::Status("Opbouwen takengrid...");
    flex::FlexGrid& years = taken->vsGrid();
    // Both grids take their cells without repainting; the years' sums also
    // write into the element grid's cycle columns.
    grid->SetUpdating(true);
    taken->SetUpdating(true);
    PassOver([&] {
        if (taken->Rows() != grid->Rows()) taken->SetRows(grid->Rows());
    });
    YearAmounts earlier = TakeEarlierYearAmounts();
    yearAmounts_.Clear();
    PassOver([&] {
        years.Clear();
        for (long row = 0; row < years.Rows(); ++row) years.Data().ClearRowStyles(row);
    });
    AddYearColumns();
    PassOver([&] { SyncTakenRows(); });
    PassOver([&] { WriteAllTaskYears(std::move(earlier)); });
    PassOver([&] { taken->SetUpdating(false); });
    PassOver([&] { grid->SetUpdating(false); });
    // A level's larger font must neither clip its rows nor cut its amounts.
    PassOver([&] { appearance_.FitToLooks(*grid, *taken); });
    Global::Status("Gereed...");
    host_.SetBusy(false);
}

// Every action's years and cycle cells, and in the cost views the sums of
// the rows above them, from the cycles that reach into the plan's years.
void clsPlan::WriteAllTaskYears(YearAmounts earlier)
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!dataBase_ || !grid || !taken) return;
    // The rows of every action, found in one pass (a sort view shows an
    // action on several rows): (action ID, row) in order, one flat list
    // rather than a list of its own per action.
    const flex::FlexGridData& plan = grid->vsGrid().Data();
    // Counted first and taken at once: the list is megabytes in a sort
    // view, and grown by doubling it would hold up to twice that, and the
    // old list beside the new at its last step, at the build's largest moment.
    std::vector<std::pair<long, long>> actionRows;
    const std::string code = Structs::DataKindToKey(Structs::dkAction);
    std::size_t actions = 0;
    for (long row = 1; row < plan.Rows(); ++row)
        if (ActionRowKeys::IdOf(KeyView(plan.RowData(row)), code)) ++actions;
    actionRows.reserve(actions);
    for (long row = 1; row < plan.Rows(); ++row) {
        const std::optional<long> id = ActionRowKeys::IdOf(KeyView(plan.RowData(row)), code);
        if (id) actionRows.emplace_back(*id, row);
    }
    std::sort(actionRows.begin(), actionRows.end());
    // An action's amounts do not depend on the view: a sort view finds the
    // plain view's again and shares them.
    YearAmounts::Rebuild amounts(std::move(earlier), actionRows.size());
    flex::FlexGrid& years = taken->vsGrid();
    YearCells cells(*grid);
    // One cycle of the action `id` whose element costs `cost`; `read` reads
    // it into a clsCyclus.
    ActionRowsInOrder rowsOf(actionRows);
    const auto write = [&](long id, const ado::Variant& cost, const auto& read) {
        const auto rows = rowsOf.Of(id);
        if (taken->Cols() < 1) return;
        const double kosten = cost.IsNull() ? 0.0 : cost.ToDouble();
        // An action this view does not show still has its amounts, which
        // the earlier ones may hold as they are.
        if (rows.first == rows.second) {
            if (!amounts.Checks()) return;
            PassOver([&] {
                clsCyclus cyclus;
                read(cyclus, kosten);
                cells.amounts.Clear();
                EachYearAmount(cyclus, startJaar_, years.Cols(),
                               [&](const auto&, long col, double amount) { cells.amounts.Set(col, amount); });
                amounts.Unshown(code + std::to_string(id) + "|", cells.amounts);
            });
            return;
        }
        PassOver([&] {
            clsCyclus cyclus;
            read(cyclus, kosten);
            for (auto at = rows.first; at != rows.second; ++at)
                PassOver([&] {
                    WriteTaskYears(cyclus, at->second, cells);
                    amounts.Put(ActionOf(KeyView(plan.RowData(at->second))), cells.amounts);
                });
        });
    };
    // The cycles are taken from the tables the plan holds open, when they
    // answer as the query would: they were read when the plan was opened.
    std::optional<CycleRows> open;
    if (mrsCyclus && mrsElement) open = CycleRows::Read(*mrsCyclus, *mrsElement, startJaar_, eindJaar_);
    if (open) {
        RowsAhead ahead(actionRows, plan, years.Data());
        const std::vector<CycleRows::Row>& cycles = open->Rows();
        // Where the amounts of an action some cycles ahead go is asked for
        // first, as the rows it writes are.
        constexpr std::size_t kPutAhead = 8;
        std::string keyAhead = code;
        for (std::size_t at = 0; at < cycles.size(); ++at) {
            ahead.Fetch(cycles, at);
            if (at + kPutAhead < cycles.size()) {
                keyAhead.resize(code.size());
                keyAhead.append(std::to_string(cycles[at + kPutAhead].element)).push_back('|');
                amounts.Prefetch(keyAhead);
            }
            const CycleRows::Row& row = cycles[at];
            write(row.element, row.cost, [&](clsCyclus& cyclus, double kosten) {
                cyclus.ReadCyclus(open->ValuesOf(row), kosten, int(startJaar_), int(eindJaar_));
            });
        }
    } else {
        auto cycles = dataBase_->Recordset(
            "SELECT Cyclus.*, Element.dKosten FROM Cyclus INNER JOIN Element ON (Cyclus.ID_Element = "
            "Element.ID_Element) WHERE (nStartJaar <= ?) AND ((nEindjaar >= ?) OR (nEindJaar = 0)) ORDER BY "
            "Cyclus.ID_Element",
            ado::adOpenDynamic, ado::adLockReadOnly, {ado::Variant(eindJaar_), ado::Variant(startJaar_)});
        if (!cycles) return;
        ado::Field& element = cycles->Fields("ID_Element");
        ado::Field& elementCost = cycles->Fields("dKosten");
        for (; !cycles->IsEOF(); cycles->MoveNext())
            write(long(element.Value().ToLong()), ADO::CheckNull(elementCost, 0.0),
                  [&](clsCyclus& cyclus, double kosten) {
                      cyclus.ReadCyclus(*cycles, kosten, int(startJaar_), int(eindJaar_));
                  });
    }
    // What the build looked up by goes before the sums are written.
    std::vector<std::pair<long, long>>().swap(actionRows);
    open.reset();
    yearAmounts_ = std::move(amounts).Finish();
    if (viewMode_ != -1)
        PassOver([&] { AncestorSums(years.Cols()).Write(plan, years.Data(), yearAmounts_, cells.texts); });
}

// One column per year of the plan's range, in place of the columns the
// years grid had.
void clsPlan::AddYearColumns()
{
    Grid* taken = TakenGridOrNull();
    if (!taken) return;
    flex::FlexGrid& years = taken->vsGrid();
    long width = 1000;
    PassOver([&] {
        if (ini_) width = std::max(100L, long(ini_->Variable(kSettingsUser, "Taken", "Breedte", 1000).ToLong()));
    });
    PassOver([&] { taken->Columns().Clear(); });
    PassOver([&] {
        for (long year = startJaar_; year <= eindJaar_; ++year) {
            const std::string text = std::to_string(year);
            const auto column = taken->Columns().add(text, "COL" + text);
            column->Width = width;
            column->ColAlignment = 6;
            column->ColDataType = 5;
            column->Editeable = true;
        }
        taken->RefreshColumns();
        for (long year = startJaar_; year <= eindJaar_; ++year) years.SetColData(year - startJaar_, year);
    });
}

void clsPlan::SyncTakenRows()
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken) return;
    const long rows = std::min(grid->Rows(), taken->Rows());
    const flex::FlexGridData& plan = grid->vsGrid().Data();
    // The appearance by kind and level, read once; only a sort option's own
    // element has an appearance of its own, so the others share one per kind
    // and level.
    std::map<std::tuple<long, long, long>, std::vector<Grid::AppearanceItem>> looks;
    for (long row = 1; row < rows; ++row) {
        // Only a sort option's ID counts: the others' keys are not read whole.
        clsKey key;
        const ado::Variant& data = plan.RowData(row);
        if (!data.IsText())
            key.FromString(data.ToText());
        else if ((key.Kind = clsKey::KindOf(data.AsText())) == Structs::dkSortOption)
            key.FromString(data.AsText());
        const long level = LookLevel(*this, key.Kind, row);
        const long own = key.Kind == Structs::dkSortOption ? long(key.ID) : 0;
        const auto lookKey = std::make_tuple(long(key.Kind), own, level);
        auto look = looks.find(lookKey);
        if (look == looks.end())
            look = looks.emplace(lookKey, Grid::ReadAppearance(appearance_.RowAppearance(key.Kind, key.ID, level))).first;
        if (!look->second.empty()) taken->SetRowAppearance(row, -1, look->second);
        taken->SetRowHidden(row, plan.RowHidden(row));
    }
}

void clsPlan::FillTaskRow(const clsKey& key, double dKosten, ado::Recordset& rsCyclus)
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken || taken->Cols() < 1) return;
    const std::vector<long> rows = RowsOf(key);
    if (rows.empty()) return;
    clsCyclus cyclus;
    cyclus.ReadCyclus(rsCyclus, dKosten, int(startJaar_), int(eindJaar_));
    // Taken before the first row is written: the rows share their amounts.
    const std::vector<long> before = AmountColumns(KeyText(grid->vsGrid().Data().RowData(rows.front())));
    for (long row : rows) PassOver([&] { FillTaskYears(cyclus, row, before); });
}

void clsPlan::FillTaskYears(clsCyclus& cyclus, long row, const std::vector<long>& before)
{
    Grid* grid = PlanGridOrNull();
    if (row < 1 || !grid || !TakenGridOrNull()) return;
    YearCells cells(*grid);
    const std::string rowKey = KeyText(grid->vsGrid().Data().RowData(row));
    std::vector<long> cols = before;
    for (const YearChange& change : WriteTaskYears(cyclus, row, cells)) cols.push_back(change.col);
    yearAmounts_.Put(ActionOf(rowKey), cells.amounts);
    WriteAncestorSums(row, cols);
}

// The year columns in which a row holds an amount.
std::vector<long> clsPlan::AmountColumns(const std::string& rowKey) const
{
    const std::optional<YearAmounts::Row> found = yearAmounts_.Find(ActionOf(rowKey));
    return found ? found->Columns() : std::vector<long>();
}

// The sums of the rows above a row in the given year columns, made as a full
// build makes them: the exact amounts of the actions below each, added in
// the order of their rows, and rounded once.
void clsPlan::WriteAncestorSums(long row, const std::vector<long>& cols)
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken || viewMode_ == -1 || cols.empty()) return;
    const flex::FlexGridData& plan = grid->vsGrid().Data();
    if (heldSums_.Holding()) {
        // A sort view shows an element under each of its options.
        heldSums_.Note(plan, row, cols, viewMode_ < 0);
        return;
    }
    for (long up = plan.GetNodeRow(row, flex::nodeParent); up >= 1; up = plan.GetNodeRow(up, flex::nodeParent))
        WriteSumsOf(up, cols);
}

void clsPlan::HoldAncestorSums() { heldSums_.Hold(); }

// Every row above the held actions once, in the union of the columns its
// actions changed: the sums come out as each action's own write would have
// left them, since each adds up all actions below the row as they stand.
void clsPlan::WriteHeldAncestorSums()
{
    if (!heldSums_.Release()) return;
    const auto held = heldSums_.Take();
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken || viewMode_ == -1) return;
    const flex::FlexGridData& plan = grid->vsGrid().Data();
    for (const auto& [key, cols] : held) {
        const long row = plan.GetNode(key);
        if (row >= 1) PassOver([&] { WriteSumsOf(row, cols); });
    }
}

void clsPlan::ElementRowsMoved(const clsKey& key) { heldSums_.RowsMoved(key.ToString()); }

// The sums of one row in the given year columns.
void clsPlan::WriteSumsOf(long up, const std::vector<long>& cols)
{
    flex::FlexGridData& data = TakenGridOrNull()->vsGrid().Data();
    const flex::FlexGridData& plan = PlanGridOrNull()->vsGrid().Data();
    const YearTexts texts;
    const long rows = std::min(plan.Rows(), data.Rows());
    // Each action's years once: per column the same additions, in the
    // same order, as column by column (an action without a year in a
    // column adds nothing there).
    std::vector<double> sums(std::size_t(std::max(0L, data.Cols())), 0.0);
    const int level = plan.RowOutlineLevel(up);
    for (long below = up + 1; below < rows && plan.RowOutlineLevel(below) > level; ++below)
        if (const std::optional<YearAmounts::Row> amounts = yearAmounts_.Find(ActionOf(KeyView(plan.RowData(below)))))
            amounts->AddTo(sums);
    for (const long col : cols) {
        if (col < 0 || col >= data.Cols()) continue;
        data.SetTextMatrix(up, col, SumText(texts, sums[std::size_t(col)]));
    }
}

// The action's row of the years grid and its cycle cells; the differences
// with what the row showed, per year column, for the rows above it.
const std::vector<clsPlan::YearChange>& clsPlan::WriteTaskYears(clsCyclus& cyclus, long row, YearCells& cells)
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    std::vector<YearChange>& changes = cells.changes;
    changes.clear();
    cells.WriteCycle(*grid, row,
                     {long(cyclus.Cyclus()), long(cyclus.CyclusType()), long(cyclus.StartJaar()), long(cyclus.EindJaar())});
    const long level = LookLevel(*this, Structs::dkAction, row);
    const std::vector<Grid::AppearanceItem>& look =
        cells.ActionLook(level, [&] { return appearance_.RowAppearance(Structs::dkAction, 0, level); });
    if (!look.empty()) taken->SetRowAppearance(row, -1, look);
    flex::FlexGridData& data = taken->vsGrid().Data();
    const bool amounts = viewMode_ == -2 || viewMode_ > 0;
    const YearTexts& texts = cells.texts;
    YearAmounts::Draft& exact = cells.amounts;
    exact.Clear();
    EachYearAmount(cyclus, startJaar_, data.Cols(), [&](const clsCyclus::YearValues& year, long col, double amount) {
        const double difference = amount - exact.At(col);
        exact.Set(col, amount);
        changes.push_back({col, difference});
        if (amounts)
            cells.Mark(col, long(year.oorspronkelijk), YearColour(year), texts.AmountText(amount));
        else
            cells.Mark(col, long(year.oorspronkelijk), YearColour(year),
                       viewMode_ == -1 ? texts.Quantity(year.aantal) : std::string());
    });
    cells.WriteMarks(data, row, amounts || viewMode_ == -1);
    return changes;
}

void clsPlan::RefreshTaskRow(const clsKey& key)
{
    Grid* grid = PlanGridOrNull();
    Grid* taken = TakenGridOrNull();
    if (!grid || !taken) return;
    // Every row of the action: a sort view shows it under each of its options.
    std::vector<long> rows = RowsOf(key);
    std::erase_if(rows, [&](long row) { return row < 1 || row >= taken->Rows(); });
    if (rows.empty()) return;
    flex::FlexGridData& data = taken->vsGrid().Data();
    const std::string rowKey = KeyText(grid->vsGrid().Data().RowData(rows.front()));
    const std::vector<long> cols = AmountColumns(rowKey);
    yearAmounts_.Erase(ActionOf(rowKey));
    // Cleared in place: the current cell stays where the user has it.
    for (const long row : rows) {
        PassOver([&] {
            for (long col = 0; col < data.Cols(); ++col) data.SetTextMatrix(row, col, std::string());
            data.ClearRowStyles(row);
        });
        PassOver([&] { WriteAncestorSums(row, cols); });
    }
}
