#pragma once
// The row appearances of one database (a plan or the library): one record
// per object level, per other element kind and per sort option, read from
// the levels (Niveau) and the sort codes with their options, and the answer
// to which appearance string belongs to a grid row.
//
// Keys are "OPM" + kind + "|" + number: the number is minus the level for an
// object level (kind 1), the option's ID for a sort option (kind 32) and 0
// for every other kind, so the first level row of a kind gives the look of
// all rows of that kind. Of several rows with one key the first read wins.

#include "grid/clsRowAppearance.h"

#include <memory>
#include <string>
#include <vector>

class AppearancePlan;
class Grid;
class clsDataBase;
namespace flex {
class FlexGrid;
}

class clsRowAppearances {
public:
    using AppearancePtr = std::shared_ptr<clsRowAppearance>;

    // Borrowed from the owner; assigning a database reads the table at once,
    // assigning none keeps the records.
    clsDataBase* DataBase() const { return database_; }
    void SetDataBase(clsDataBase* database);

    // Reads the table again from the database.
    void Refresh();
    // The appearance string of a row of this data kind (1 object, 2 action,
    // ... 32 sort option) and ID, at this level (objects only): the text as
    // stored, or the empty text when the table has none.
    std::string RowAppearance(long kind, long id, long lLevel) const;
    // Re-applies the appearances to the plan grid, rebuilds the years grid
    // and fits the rows' heights, with status text and progress.
    void RefreshGrid(AppearancePlan& plan);
    // Gives every data row of vsTo the height of the same row of vsFrom.
    static void CopyRowHeight(Grid& vsFrom, Grid& vsTo);
    // After a rebuild of the plan window's grids (a view switch, other
    // years): where a row look's font is larger than the grid's own, the rows
    // take the height their fonts need and the number columns that would cut
    // their amounts widen, in both grids, once the grids show their rows
    // (when the event loop comes round).
    // The rows' heights and the columns' widths suit the grid's font, so
    // while no look is larger nothing is measured.
    void FitToLooks(Grid& planGrid, Grid& yearsGrid) const;

    // By position (from 1) or key; nullptr when there is none.
    AppearancePtr Item(long index) const;
    AppearancePtr Item(const std::string& key) const;
    long Count() const { return long(items_.size()); }
    void Remove(long index);
    void Remove(const std::string& key);
    void Clear();
    const std::vector<std::pair<std::string, AppearancePtr>>& NewEnum() const { return items_; }

    static std::string Key(long kind, long number);
    // The number of a row's key: the level's for an object (kind 1), the
    // option's ID for a sort option (kind 32), 0 for every other kind, whose
    // rows all look alike. Only an object's level counts.
    static long KeyNumber(long kind, long id, long lLevel);
    static bool LevelCounts(long kind);

private:
    long IndexOf(const std::string& key) const;  // 0-based; -1 none
    void ReadRows();
    bool HasFontLargerThan(double points) const;
    static void FitGrids(Grid& planGrid, Grid& yearsGrid);
    static void FitRowHeights(Grid& grid);
    static void WidenNumberColumns(flex::FlexGrid& cells, long firstCol);
    static bool IsNumberType(int dataType);

    clsDataBase* database_ = nullptr;
    std::vector<std::pair<std::string, AppearancePtr>> items_;
};
