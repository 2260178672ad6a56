/*
 * Collects, by row key, the columns noted for the rows above a changed row. Note walks up the grid
 * through KeysAbove, which remembers paths while keys are unique, and Take hands the columns over
 * and empties the notes. RowsMoved and the last Release drop the remembered paths but leave the
 * notes for Take.
 */
#include "plan/HeldAncestorSums.h"

#include <algorithm>

namespace {

std::string KeyOf(const flex::FlexGridData& plan, long row)
{
    const ado::Variant& data = plan.RowData(row);
    return data.IsText() ? std::string(data.AsText()) : std::string();
}

}  // namespace

bool HeldAncestorSums::Release()
{
    if (holds_ == 0) return false;
    if (--holds_ > 0) return false;
    Forget();
    return true;
}

void HeldAncestorSums::Note(const flex::FlexGridData& plan, long row, const std::vector<long>& cols, bool keysUnique)
{
    const long parent = plan.GetNodeRow(row, flex::nodeParent);
    if (parent < 1) return;
    for (const std::string& key : KeysAbove(plan, parent, keysUnique)) {
        std::vector<long>& noted = noted_[key];
        noted.insert(noted.end(), cols.begin(), cols.end());
    }
}

// The keys of `parent` and the rows above it. Where keys are unique, the walk
// stops at the first row whose keys above are known, and what it found is
// remembered for each row it passed.
const std::vector<std::string>& HeldAncestorSums::KeysAbove(const flex::FlexGridData& plan, long parent,
                                                            bool keysUnique)
{
    walked_.clear();
    const std::vector<std::string>* known = nullptr;
    for (long up = parent; up >= 1; up = plan.GetNodeRow(up, flex::nodeParent)) {
        std::string key = KeyOf(plan, up);
        // A key that stands in several places has no single path, so without unique keys every
        // walk goes to the top.
        if (keysUnique) {
            const auto found = above_.find(key);
            if (found != above_.end()) {
                known = &found->second;
                break;
            }
        }
        walked_.push_back(std::move(key));
    }
    // A remembered path starts with its own key, which the walk did not push, so the joined list
    // has no gap or repeat.
    if (known) walked_.insert(walked_.end(), known->begin(), known->end());
    if (!keysUnique || walked_.empty()) return walked_;
    // With A known and C under B under A, C keeps C, B, A and B keeps B, A; the loop ends at A,
    // whose path is already there.
    for (std::size_t from = 0; from < walked_.size() && !above_.count(walked_[from]); ++from) {
        above_.emplace(walked_[from], std::vector<std::string>(walked_.begin() + long(from), walked_.end()));
        remembered_.insert(walked_[from]);
    }
    return walked_;
}

void HeldAncestorSums::RowsMoved(const std::string& key)
{
    // Every key on a remembered path is itself remembered, so a key not found here lies on none of
    // them.
    if (remembered_.count(key)) Forget();
}

void HeldAncestorSums::Forget()
{
    above_.clear();
    remembered_.clear();
}

std::vector<std::pair<std::string, std::vector<long>>> HeldAncestorSums::Take()
{
    std::vector<std::pair<std::string, std::vector<long>>> taken;
    taken.reserve(noted_.size());
    for (auto& [key, cols] : noted_) {
        // unique drops only equal neighbours, hence the sort: 5, 3, 5 becomes 3, 5.
        std::sort(cols.begin(), cols.end());
        cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        taken.emplace_back(key, std::move(cols));
    }
    noted_.clear();
    return taken;
}
