#pragma once
// The column definitions of one grid: an ordered list of shared clsColumn
// objects, each under its data field as key (any case), and the list's text
// form, the column-definition string: one "{" column text "}" per column in
// list order (see clsColumn.h).
//
// ColumnChanged records that the layout changed since the grid loaded or
// saved it: every insertion sets it, and so do sorting, removing and reading
// a string whenever the list then holds a column; the grid sets it when the
// user moves or resizes a column and clears it after loading or saving.

#include "grid/clsColumn.h"

#include <memory>
#include <string>
#include <vector>

class clsColumns {
public:
    using ColumnPtr = std::shared_ptr<clsColumn>;

    bool ColumnChanged = false;

    // A new visible column of width 1000. A position of 0 or less becomes the
    // number of columns + 1, and the caller sees that. When a column with the
    // same data field is there, the new column is returned but not listed.
    ColumnPtr add(const std::string& sCaption, const std::string& sDataField, long& nPosition);
    ColumnPtr add(const std::string& sCaption, const std::string& sDataField, long&& nPosition = 0)
    {
        return add(sCaption, sDataField, nPosition);
    }
    // Puts a column in behind every column whose position is not greater
    // than its own; a column whose data field is listed already is left out.
    void Insert(const ColumnPtr& oColumn);

    // By 1-based index or by key (any case); nullptr when there is none.
    ColumnPtr Item(long index) const;
    ColumnPtr Item(int index) const { return Item(long(index)); }
    ColumnPtr Item(const std::string& key) const;
    ColumnPtr Item(const char* key) const { return Item(std::string(key)); }
    // The index of the first column whose data field equals sKey (any case).
    long ColIndex(const std::string& sKey) const;
    // The index of the first column, in list order, at that position; 0 none.
    long ColByPosition(long lPosition) const;
    long Count() const { return long(entries_.size()); }

    // Removes by index or key (a missing one is ignored), then sorts.
    void Remove(long index);
    void Remove(const std::string& key);
    void Clear();  // leaves ColumnChanged as it is
    // A stable sort by position; positions are then 1 to n.
    void SortByPosition();

    // The columns in list order, for a for-each loop.
    std::vector<ColumnPtr> NewEnum() const;

    // The whole list as a column-definition string: full form for eMode 0,
    // short form otherwise.
    std::string PropertyBag(int eMode) const;
    // Reads a column-definition string: a listed column reads its group in
    // the mode asked for; a column not listed yet is added and reads its
    // group in full form. Sorted afterwards, unless the reading was stopped
    // by a "}" before the next "{".
    void SetPropertyBag(int eMode, const std::string& sValue);

private:
    struct Entry {
        std::string key;
        ColumnPtr column;
    };

    long KeyIndex(const std::string& key) const;  // 0-based; -1 none
    void RemoveAt(long index0);

    std::vector<Entry> entries_;
};
