#pragma once
// The sort codes the elements carry, taken from the tables the plan holds
// open for editing instead of being read from the database again: opening a
// large plan reads each table once.
//
// The rows are those, and in the order, of the sort-code columns' query:
// every link of an element to an option whose sort code, option (of that
// same code) and element exist, by element ID, the links of one element in
// their own order. Where the tables hold anything that the query could take
// otherwise (a link to an element they do not hold, an ID that is not a
// whole number, a code that is not a text), there is no answer and the
// caller asks the database.

#include "platform/ado/Variant.h"

#include <optional>
#include <vector>

namespace ado {
class Recordset;
}

struct SortLinkRow {
    long element = 0;
    long kind = 0;  // the element's nType, Null read as 0
    ado::Variant code;    // the sort code's text, or Null
    ado::Variant option;  // the option's ID
};

// `elements` holds every element of the plan with a kind other than -1 (its
// own top element); the other tables hold every row. None of them is moved.
struct SortLinkTables {
    ado::Recordset& links;
    ado::Recordset& codes;
    ado::Recordset& options;
    ado::Recordset& elements;
};

std::optional<std::vector<SortLinkRow>> ReadSortLinkRows(const SortLinkTables& tables);
