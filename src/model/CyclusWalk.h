#pragma once
// The expansion of a maintenance cycle into its years, shared by the cycle
// itself (which marks its year objects) and by the check of which stored
// entries lie outside the range a cycle was read for.
//
// The walk goes through the cycle's years from its first year, keeping the
// year in which the next occurrence falls due. Each occurrence is moved along
// the move entries (in list order, each entry looked at once, a later one
// seeing the moved year) and reported with the year it lands in; the cycle
// goes on from there. A year in which nothing falls due may be an extra year.

#include "model/CyclusMemo.h"

#include <algorithm>
#include <cstddef>

namespace CyclusWalk {

// Beyond this many years a stored cycle is taken for damaged data.
inline constexpr long long kMaxYears = 10000;
// The latest last year a planner can give a cycle in the element window.
inline constexpr long long kLatestYear = 100000;

struct Span {
    long long rangeStart = 0;  // the years shown, both ends included
    long long rangeEnd = -1;
    long long first = 0;       // the cycle's own years, both ends included
    long long last = -1;
    long long step = 1;        // years from one occurrence to the next
    double quantity = 1.0;     // per occurrence
    bool absurd = false;       // a range ending before it starts, or a cycle of absurd length

    bool Empty() const { return last < first; }
    long long Years() const { return Empty() ? 0 : last - first + 1; }
    bool InRange(long long year) const { return year >= rangeStart && year <= rangeEnd; }
};

// The years of a cycle as stored (0 as first year: the range start; a last
// year before the first: the range end) for a range. Type 1 falls due every
// year with n as quantity; any other type every n years with quantity 1. A
// range that ends before it starts, and a cycle of absurd length, have no
// years.
inline Span Resolve(int rangeStart, int rangeEnd, int firstYear, int lastYear, int n, int type)
{
    Span span;
    span.rangeStart = rangeStart;
    span.rangeEnd = rangeEnd;
    span.step = type == 1 ? 1 : n;
    span.quantity = type == 1 ? n : 1;
    span.absurd = rangeStart > rangeEnd;
    if (span.absurd) return span;
    span.first = firstYear == 0 ? rangeStart : firstYear;
    // 0 is no year but an open end, also after a first year before year 0.
    span.last = lastYear == 0 || lastYear < span.first ? rangeEnd : lastYear;
    // A far last year (16000) still gives the occurrences of the range: the
    // years after the range are never shown, so the cycle stops at its end.
    if (span.last - span.first + 1 > kMaxYears && span.last > span.rangeEnd && span.last <= kLatestYear)
        span.last = std::max(span.rangeEnd, span.first - 1);
    if (span.last - span.first + 1 > kMaxYears) {
        span.absurd = true;
        span.last = span.first - 1;
    }
    return span;
}

// Walks the cycle. Callbacks:
//   moved(index)            the move entry at index moves the occurrence now placed
//   occurrence(due, lands, skip)
//   extra(year, skip)       an extra year inside the range in which nothing falls due
template <typename Moved, typename Occurrence, typename Extra>
void Walk(const Span& span, const CyclusMemo::Entries& entries, Moved&& moved,
          Occurrence&& occurrence, Extra&& extra)
{
    long long due = span.first;
    const long long end = std::min(span.last, span.rangeEnd);
    for (long long year = span.first; year <= end; ++year) {
        const bool skip = CyclusMemo::ContainsYear(entries.skipped, static_cast<int>(year));
        if (year == due) {
            for (std::size_t i = 0; i < entries.moved.size(); ++i) {
                if (entries.moved[i].from == due) {
                    due = entries.moved[i].to;
                    moved(i);
                }
            }
            occurrence(year, due, skip);
            due += span.step;
        } else if (span.InRange(year) &&
                   CyclusMemo::ContainsYear(entries.extra, static_cast<int>(year))) {
            extra(year, skip);
        }
    }
}

}  // namespace CyclusWalk
