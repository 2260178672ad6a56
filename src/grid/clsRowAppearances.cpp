/*
 * Loads the looks of a database into a list of keyed records and applies them to grids. ReadRows
 * fills the list; RowAppearance later rebuilds the same key from a row's kind, ID and level to
 * find its text. RefreshGrid colours the plan grid's rows and then measures them, since a look's
 * font decides the height a row needs. FitToLooks postpones that measuring to the event loop and
 * carries the heights over to the years grid.
 */
#include "grid/clsRowAppearances.h"

#include "QebFunc/ADO.h"
#include "frame/Err.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "grid/AppearancePlan.h"
#include "grid/AppearanceText.h"
#include "grid/Grid.h"
#include "grid/GridSteps.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr long kObject = 1;
constexpr long kSortOption = 32;

// Every level, then one row per sort option with its sort code's level and
// appearance.
const char* const kAppearanceQuery =
    "SELECT ID_Niveau AS ID, nNiveau, nType, mOpmaak FROM Niveau UNION ALL "
    "SELECT SorteerOptie.ID_Optie AS ID, SorteerCode.nNiveau, 32 AS nType, SorteerCode.mOpmaak "
    "FROM SorteerCode INNER JOIN SorteerOptie ON (SorteerCode.ID_Sorteer = SorteerOptie.ID_Sorteer)";

long LongOf(ado::Field& field, long valueForNull)
{
    return ADO::CheckNull(field, valueForNull).ToLong();
}

}  // namespace

std::string clsRowAppearances::Key(long kind, long number)
{
    return "OPM" + std::to_string(kind) + "|" + std::to_string(number);
}

// ReadRows numbers its records by this same rule, so a change here must be made there too, or
// lookups miss. An object at level 3 gives -3 and the key "OPM1|-3", whatever its ID; sort option
// 7 gives "OPM32|7"; kind 2 gives "OPM2|0".
long clsRowAppearances::KeyNumber(long kind, long id, long lLevel)
{
    return kind == kObject ? -lLevel : kind == kSortOption ? id : 0;
}

bool clsRowAppearances::LevelCounts(long kind) { return kind == kObject; }

void clsRowAppearances::SetDataBase(clsDataBase* database)
{
    database_ = database;
    if (database_) Refresh();
}

void clsRowAppearances::Refresh()
{
    Guard guard("clsRowAppearances.Refresh");
    // Clearing must come first: ReadRows skips keys already listed, so old records would win over
    // changed ones.
    guard.Run([&] { Clear(); });
    guard.Run([&] { ReadRows(); });
}

void clsRowAppearances::ReadRows()
{
    if (!database_) throw Err::Numbered(Err::kObjectNotSet, "clsRowAppearances.Refresh");
    ado::RecordsetPtr rs = database_->Recordset(kAppearanceQuery, ado::adOpenStatic, ado::adLockReadOnly);
    if (!rs) throw Err::Numbered(Err::kObjectNotSet, "clsRowAppearances.Refresh");
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A null level becomes -1 and the row is skipped below. That test has to precede the
        // negation, after which valid object levels are negative themselves.
        long number = LongOf(rs->Fields("nNiveau"), -1);
        // A null kind counts as an object level.
        const long kind = LongOf(rs->Fields("nType"), 1);
        if (number < 0) continue;
        if (kind == kObject)
            number = -number;
        else if (kind == kSortOption)
            number = LongOf(rs->Fields("ID"), 0);
        else
            number = 0;
        const std::string key = Key(kind, number);
        if (IndexOf(key) >= 0) continue;
        auto appearance = std::make_shared<clsRowAppearance>();
        appearance->SetPropertyBag(ADO::CheckNull(rs->Fields("mOpmaak"), std::string()).ToText());
        // The record keeps the key's number as its level: -2 for an object at level 2, the
        // option's ID for a sort option.
        appearance->SetLevel(number);
        appearance->SetKind(kind);
        items_.emplace_back(key, std::move(appearance));
    }
    database_->CloseRecordset(rs);
}

std::string clsRowAppearances::RowAppearance(long kind, long id, long lLevel) const
{
    std::string text;
    Guard guard("clsRowAppearances.RowAppearance");
    guard.Run([&] {
        if (auto appearance = Item(Key(kind, KeyNumber(kind, id, lLevel)))) text = appearance->Appearance();
    });
    return text;
}

// Nothing here is reported: whatever fails, the window is unlocked and the
// status and progress are put back.
void clsRowAppearances::RefreshGrid(AppearancePlan& plan)
{
    bool locked = false;
    GridSteps::Quietly([&] {
        Global::Status("Toepassen kleurinstellingen...", 1);
        plan.SetLocked(true);
        // Set after the lock has succeeded, so that a failure before it does not lead to an unlock
        // without a lock.
        locked = true;
        Grid& grid = plan.PlanGrid();
        const long n = grid.Rows();
        for (long i = 1; i < n; ++i) {
            plan.RowColors(grid.RowData(i), i);
            // Row 5 of 10 gives 45; the rows stay below 90, which leaves the rest of the bar for
            // the steps after the loop.
            Global::Progress(AppearanceText::RoundHalfEven(double(i) / double(n) * 90));
        }
        plan.ReadTaken();
        FitRowHeights(grid);
    });
    if (locked) plan.SetLocked(false);
    Global::Progress(0);
    Global::Status("Gereed...", 1);
}

// Every row as high as the tallest font of the columns right of the tree
// column needs for one line; the header row keeps its height.
void clsRowAppearances::FitRowHeights(Grid& grid)
{
    flex::FlexGrid& cells = grid.vsGrid();
    // Taken before the automatic sizing, which may change row 0 as well, and put back after it.
    const long headerHeight = cells.RowHeight(0);
    const long outlineCol = cells.OutlineCol();
    cells.SetWordWrap(false);
    cells.SetAutoSizeMode(1);
    // With the tree column last there is nothing to its right to measure.
    if (outlineCol + 1 <= cells.Cols() - 1) cells.AutoSize(outlineCol + 1, cells.Cols() - 1);
    cells.SetRowHeight(0, headerHeight);
    WidenNumberColumns(cells, outlineCol + 1);
}

// A level's larger font must not cut its amounts ("12,8…"): a number column
// narrower than the widest amount it shows is widened; none is narrowed, so
// the user's layout stays where it suffices.
void clsRowAppearances::WidenNumberColumns(flex::FlexGrid& cells, long firstCol)
{
    // A negative first column starts at 0.
    for (long col = std::max(0L, firstCol); col < cells.Cols(); ++col) {
        if (cells.ColHidden(col) || !IsNumberType(cells.ColDataType(col))) continue;
        // The cast reaches the public sizeHintForColumn of the base class, which views such as
        // QTableView declare protected; the call is virtual and still runs the override. Its
        // result is in pixels and is converted to twips to compare with ColWidth.
        const long needed = cells.ToTwipsX(static_cast<const QAbstractItemView&>(cells).sizeHintForColumn(int(col)));
        if (needed > cells.ColWidth(col)) cells.SetColWidth(col, needed);
    }
}

void clsRowAppearances::FitToLooks(Grid& planGrid, Grid& yearsGrid) const
{
    GridSteps::Quietly([&] {
        if (!HasFontLargerThan(planGrid.vsGrid().font().pointSizeF())) return;
        // The grids show changed rows to the view that measures them when the
        // event loop comes round (a view switch holds them to its end).
        QTimer::singleShot(0, &planGrid, [plan = QPointer<Grid>(&planGrid), years = QPointer<Grid>(&yearsGrid)] {
            // The plan grid is the timer's context, which cancels the call when that grid is gone;
            // the years grid has no such cover, hence the pointers that turn null. The outer
            // Quietly has ended by the time this runs, so the call needs its own.
            if (plan && years) GridSteps::Quietly([&] { FitGrids(*plan, *years); });
        });
    });
}

bool clsRowAppearances::HasFontLargerThan(double points) const
{
    // An empty list gives false, so FitToLooks schedules nothing.
    return std::any_of(items_.begin(), items_.end(), [points](const auto& item) { return item.second->FontSize > points; });
}

void clsRowAppearances::FitGrids(Grid& planGrid, Grid& yearsGrid)
{
    // The order matters: the plan grid's heights must be final before they are copied.
    // FitRowHeights has already widened the plan grid's number columns, so just the years grid is
    // left, from its first column.
    FitRowHeights(planGrid);
    CopyRowHeight(planGrid, yearsGrid);
    WidenNumberColumns(yearsGrid.vsGrid(), 0);
}

bool clsRowAppearances::IsNumberType(int dataType)
{
    switch (dataType) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 20: return true;
    default: return false;
    }
}

void clsRowAppearances::CopyRowHeight(Grid& vsFrom, Grid& vsTo)
{
    Guard guard("clsRowAppearances.CopyRowHeight");
    if (vsFrom.Rows() < 2) return;
    for (long i = 1; i < vsFrom.Rows(); ++i) {
        // The first failing row ends the copying. With five rows in vsFrom and three in vsTo, rows
        // 1 and 2 are set, row 3 raises the error and row 4 is not tried.
        if (!guard.Run([&] {
                if (i >= vsTo.Rows()) throw Err::Numbered(Err::kSubscriptOutOfRange, "clsRowAppearances.CopyRowHeight");
                vsTo.vsGrid().SetRowHeight(i, vsFrom.vsGrid().RowHeight(i));
            }))
            return;
    }
}

clsRowAppearances::AppearancePtr clsRowAppearances::Item(long index) const
{
    if (index < 1 || index > Count()) return nullptr;
    return items_[std::size_t(index - 1)].second;
}

clsRowAppearances::AppearancePtr clsRowAppearances::Item(const std::string& key) const
{
    const long index = IndexOf(key);
    return index < 0 ? nullptr : items_[std::size_t(index)].second;
}

long clsRowAppearances::IndexOf(const std::string& key) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].first == key) return long(i);
    return -1;
}

void clsRowAppearances::Remove(long index)
{
    Guard guard("clsRowAppearances.Remove");
    guard.Run([&] {
        if (index < 1 || index > Count()) throw Err::Numbered(Err::kSubscriptOutOfRange, "clsRowAppearances.Remove");
        items_.erase(items_.begin() + (index - 1));
    });
}

void clsRowAppearances::Remove(const std::string& key)
{
    const long index = IndexOf(key);
    // Position 0 stands for an unknown key and makes the other Remove raise its range error; a
    // found index is moved from 0-based to 1-based.
    Remove(index < 0 ? 0 : index + 1);
}

void clsRowAppearances::Clear()
{
    items_.clear();
}
