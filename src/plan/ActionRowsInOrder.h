#pragma once
// The rows of each action, from a list of (action ID, row) in order, looked
// up action after action: the cycles come by element, so each look-up goes
// on from where the last one ended, where a search through the whole list
// (of a large plan, far larger than the processor's caches) would miss
// them at every step. A look-up out of order searches.

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

class ActionRowsInOrder {
public:
    using Entries = std::vector<std::pair<long, long>>;
    explicit ActionRowsInOrder(const Entries& entries) : entries_(entries), next_(entries.begin()) {}

    std::pair<Entries::const_iterator, Entries::const_iterator> Of(long id)
    {
        if (next_ != entries_.begin() && std::prev(next_)->first >= id)
            next_ = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const auto& entry, long wanted) { return entry.first < wanted; });
        while (next_ != entries_.end() && next_->first < id) ++next_;
        const auto from = next_;
        while (next_ != entries_.end() && next_->first == id) ++next_;
        return {from, next_};
    }

private:
    const Entries& entries_;
    Entries::const_iterator next_;
};
