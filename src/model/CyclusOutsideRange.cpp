#include "model/CyclusOutsideRange.h"

#include <set>

namespace CyclusOutsideRange {

namespace {

// What the walk over the stored entries shows inside the range and what it
// steps over.
struct WalkResult {
    std::vector<bool> moveReached;     // per stored move entry
    std::vector<bool> moveLeftRange;   // per stored move entry: moved an occurrence out of sight
    std::set<long long> markedOrigins;  // due years of occurrences and extras marked in the range
    std::set<long long> unmarkedDue;    // due years of occurrences that land outside the range
};

WalkResult WalkStored(const CyclusWalk::Span& span, const CyclusMemo::Entries& stored)
{
    WalkResult result;
    result.moveReached.assign(stored.moved.size(), false);
    result.moveLeftRange.assign(stored.moved.size(), false);
    std::vector<std::size_t> chain;  // the move entries of the occurrence being placed
    std::set<long long> occupied;    // years holding an occurrence
    CyclusWalk::Walk(
        span, stored,
        [&](std::size_t index) {
            result.moveReached[index] = true;
            chain.push_back(index);
        },
        [&](long long due, long long lands, bool) {
            if (span.InRange(lands)) {
                result.markedOrigins.insert(due);
                occupied.insert(lands);
            } else {
                result.unmarkedDue.insert(due);
                for (std::size_t index : chain) result.moveLeftRange[index] = true;
            }
            chain.clear();
        },
        [&](long long year, bool) {
            if (!occupied.contains(year)) result.markedOrigins.insert(year);
        });
    return result;
}

Entries Everything(const CyclusMemo::Entries& stored)
{
    Entries kept;
    for (const CyclusMemo::YearEntry& entry : stored.skipped) kept.skipped.push_back(entry.year);
    for (const CyclusMemo::MoveEntry& entry : stored.moved)
        kept.moved.push_back({entry.from, std::string(entry.text)});
    for (const CyclusMemo::YearEntry& entry : stored.extra) kept.extra.push_back(entry.year);
    for (const CyclusMemo::QuantityEntry& entry : stored.quantities)
        kept.quantities.push_back({entry.year, std::string(entry.text)});
    return kept;
}

}  // namespace

Entries Find(const CyclusWalk::Span& span, const CyclusMemo::Entries& stored)
{
    Entries kept;
    if (span.absurd) return Everything(stored);  // nothing was shown, so nothing was judged
    const WalkResult walk = WalkStored(span, stored);

    for (const CyclusMemo::YearEntry& entry : stored.skipped) {
        const bool shown = walk.markedOrigins.contains(entry.year);
        const bool outside = walk.unmarkedDue.contains(entry.year) || !span.InRange(entry.year);
        if (!shown && outside) kept.skipped.push_back(entry.year);
    }

    const auto moveKept = [&](std::size_t i) {
        return walk.moveLeftRange[i] || (!walk.moveReached[i] && !span.InRange(stored.moved[i].from));
    };
    for (std::size_t i = 0; i < stored.moved.size(); ++i)
        if (moveKept(i)) kept.moved.push_back({stored.moved[i].from, std::string(stored.moved[i].text)});

    for (const CyclusMemo::YearEntry& entry : stored.extra)
        if (!span.InRange(entry.year)) kept.extra.push_back(entry.year);

    // A quantity belongs to the year an occurrence lands in: kept when that
    // year is outside the range, or when a kept move brings an occurrence
    // that falls due outside the range into it (the years inside the range
    // showed no occurrence there to carry it).
    std::set<long long> keptLandings;
    for (std::size_t i = 0; i < stored.moved.size(); ++i)
        if (moveKept(i)) keptLandings.insert(stored.moved[i].to);
    for (const CyclusMemo::QuantityEntry& entry : stored.quantities)
        if (!span.InRange(entry.year) || keptLandings.contains(entry.year))
            kept.quantities.push_back({entry.year, std::string(entry.text)});

    return kept;
}

}  // namespace CyclusOutsideRange
