#pragma once
// The sort-code links of a sort view's rows, row after row down the element
// grid: each row whose key is an element's (GridElementRows::ElementOfRow)
// with the links of that element and kind, in the links' own order.
// Writing a view's sort-code cells so goes down the grid once, where going
// link after link jumps about the rows of a large grid (an element stands
// under each of its options, far apart) and needs a table of every row's
// element. A cell that two links write ends as the later one leaves it, as
// it does link after link.

#include "plan/SortLinkRows.h"

#include <functional>

namespace flex {
class FlexGridData;
}

// `links` stand by element, as ReadSortLinkRows gives them.
void EachSortViewRowLink(const flex::FlexGridData& data, const SortLinkRows& links,
                         const std::function<void(long row, const SortLinkRows::Link& link)>& visit);

// The same for a plain view, where each link reaches only the first row
// below the fixed rows whose key is its element's key with data 0
// (GridElementRows with `plain`): down the grid once instead of a table of
// every element's row looked up link after link, a million elements far
// apart in memory.
void EachPlainViewRowLink(const flex::FlexGridData& data, const SortLinkRows& links,
                          const std::function<void(long row, const SortLinkRows::Link& link)>& visit);
