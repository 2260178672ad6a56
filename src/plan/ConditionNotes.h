#pragma once
// The rows whose condition scores a change makes stale in the defects view,
// noted while a command or an undo writes and shown anew once its group has
// ended (clsPlan::ShowConditions): the defects written, the parents of links
// taken out, and the elements whose links came, each with its subtree. A row
// is noted once however often it is written.

#include "model/clsKey.h"

#include <set>
#include <string>
#include <vector>

class ConditionNotes {
public:
    void DefectWritten(const clsKey& defect) { Note(defects_, 'D', defect); }
    void LinkTakenOut(const clsKey& parent) { Note(parents_, 'P', parent); }
    void LinkAdded(const clsKey& child) { Note(added_, 'A', child); }

    const std::vector<clsKey>& Defects() const { return defects_; }
    const std::vector<clsKey>& ParentsOfLinksTakenOut() const { return parents_; }
    const std::vector<clsKey>& LinksAdded() const { return added_; }
    bool Empty() const { return noted_.empty(); }
    void Clear();

private:
    void Note(std::vector<clsKey>& list, char kind, const clsKey& key);

    std::vector<clsKey> defects_;
    std::vector<clsKey> parents_;
    std::vector<clsKey> added_;
    std::set<std::string> noted_;
};
