#pragma once
// The stored entries of a cycle that the years of the range it was read for
// cannot show: moves, skips, extra years and quantities of occurrences that
// fall due or land outside that range. A cycle read for a narrow range keeps
// them, so that writing it back loses nothing of the years it did not show.
// Entries inside the range that mean nothing (a skip of a year in which
// nothing falls due, a move of a year that is not due) are not kept.

#include "model/CyclusMemo.h"
#include "model/CyclusWalk.h"

#include <string>
#include <vector>

namespace CyclusOutsideRange {

struct Move {
    int from;
    std::string text;  // the entry as stored, without ";"
};

struct Quantity {
    int year;
    std::string text;  // the entry as stored, without ";"
};

struct Entries {
    std::vector<int> skipped;
    std::vector<Move> moved;
    std::vector<int> extra;
    std::vector<Quantity> quantities;
};

// Move entries are kept as stored and in their stored order: those that take
// an occurrence outside the range, and those the walk never reached that
// start from a year outside the range. Written behind the moves of the year
// objects, they move every occurrence as before as long as moves go forward
// in time (a move backwards over another occurrence can overwrite it).
// A cycle of an absurd range or length showed nothing: all its entries are kept.
Entries Find(const CyclusWalk::Span& span, const CyclusMemo::Entries& stored);

}  // namespace CyclusOutsideRange
