#pragma once
// The rows above changed actions whose year sums wait until a command is
// through. Each sum adds up its row's whole subtree, so writing them for
// every changed action would add up the same building, or in a plan of one
// complex the whole plan, once per action: a paste, a group edit or an undo
// of either changes hundreds of them.
//
// The rows above are kept by their keys, found when the action changed: by
// the end of the command an action may be gone (an undone paste takes its
// rows out), while the rows above it still need their sums. The keys above a
// row are found by walking up the grid's outline, which for a row far below
// its top walks back over every row between them; so the keys above a row
// are remembered for as long as no row among them goes or comes.

#include "platform/flexgrid/FlexGridData.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class HeldAncestorSums {
public:
    // Holds nest: the sums are written when the outermost hold ends.
    void Hold() { ++holds_; }
    // True when this ended the last hold.
    bool Release();
    bool Holding() const { return holds_ > 0; }

    // Notes the rows above `row` for the year columns `cols`. `keysUnique`
    // when each row key stands on one row only (not so in a sort view, where
    // an element shows under each of its options).
    void Note(const flex::FlexGridData& plan, long row, const std::vector<long>& cols, bool keysUnique);
    // The rows of an element went or came: what was remembered above it no
    // longer holds.
    void RowsMoved(const std::string& key);
    void Forget();

    // The noted rows by key, each with its columns sorted and once; the
    // notes are emptied.
    std::vector<std::pair<std::string, std::vector<long>>> Take();

private:
    const std::vector<std::string>& KeysAbove(const flex::FlexGridData& plan, long parent, bool keysUnique);

    int holds_ = 0;
    std::unordered_map<std::string, std::vector<long>> noted_;
    // From a row's key: its key and those of the rows above it, upward.
    std::unordered_map<std::string, std::vector<std::string>> above_;
    std::unordered_set<std::string> remembered_;
    std::vector<std::string> walked_;
};
