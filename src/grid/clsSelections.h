#pragma once
// The selected rows of one grid, apart from its current cell: entries keyed
// by the row's key text (its row data), in the order they were added. An
// index is a row number when it is numeric (numeric text too), otherwise a
// key text.
//
// The list announces its changes to its grid, which paints a selected row
// and raises its own events: Selected (row) from add and Repaint, Unselected
// (row) from Remove and Clear, Changed after add, Remove and Clear. At its
// end the list clears itself, with those announcements. While a Batch is
// held, Changed is raised once at its end instead of after every change, so
// that selecting a thousand rows does not repaint and recount a thousand
// times. An entry's key stays as it was listed: the list finds keys through
// an index of them.

#include "grid/clsSelection.h"
#include "platform/ado/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class clsSelections {
public:
    using SelectionPtr = std::shared_ptr<clsSelection>;

    clsSelections() = default;
    ~clsSelections();
    clsSelections(const clsSelections&) = delete;
    clsSelections& operator=(const clsSelections&) = delete;

    ::Grid* Grid() const { return grid_; }
    void SetGrid(::Grid* grid) { grid_ = grid; }

    // Adds a data row (above 0) whose key is not listed yet; nullptr when
    // nothing was added.
    SelectionPtr add(const ado::Variant& index);
    // By 1-based position or key text; nullptr when there is none.
    SelectionPtr Item(long index) const;
    SelectionPtr Item(int index) const { return Item(long(index)); }
    SelectionPtr Item(const std::string& key) const;
    long Count() const { return long(entries_.size()); }
    // Removes the entry of a row or key; a key that is not listed is an
    // error for the caller (Err 5): test with Exists first.
    void Remove(const ado::Variant& index);
    void Clear();
    bool Exists(const ado::Variant& index) const;
    // Announces every listed row again, so that the grid paints it.
    void Repaint();
    std::vector<SelectionPtr> NewEnum() const { return entries_; }

    // The row that carries a key text now; 0 when none does.
    long KeyRow(const std::string& key) const;

    std::function<void(long)> Selected;
    std::function<void(long)> Unselected;
    std::function<void()> Changed;

    // Holds the Changed announcements of the list while it lives, and makes
    // one when something changed.
    class Batch {
    public:
        explicit Batch(clsSelections& list);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        clsSelections& list_;
    };

private:
    void AnnounceChange();
    // The key as the list compares it: without regard to case.
    static std::string Folded(std::string_view key);
    static bool IsRowNumber(const ado::Variant& index);
    // The row and key an index stands for.
    void Resolve(const ado::Variant& index, long& row, std::string& key) const;
    long Find(const std::string& key) const;  // 0-based; -1 none

    ::Grid* grid_ = nullptr;
    std::vector<SelectionPtr> entries_;
    std::unordered_set<std::string> keys_;  // the entries' keys, folded
    int batches_ = 0;
    bool changedInBatch_ = false;
};
