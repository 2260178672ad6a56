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

#include <cstdint>
#include <optional>
#include <vector>

namespace ado {
class Recordset;
}

// A large plan has links by the hundred thousand and a handful of codes and
// options: each link names its code and option by their place in the lists
// below, so that no value is copied per link and each code's column and
// each option's text can be worked out once. A link takes 16 bytes: tables
// with a kind beyond 32 bits, or more codes or options than 16 bits tell
// apart, give no answer.
struct SortLinkRows {
    struct Link {
        long element = 0;
        std::int32_t kind = 0;    // the element's nType, Null read as 0
        std::uint16_t code = 0;   // in `codes`
        std::uint16_t option = 0; // in `options`
    };
    std::vector<ado::Variant> codes;    // the sort codes' texts, or Null
    std::vector<ado::Variant> options;  // the options' IDs
    std::vector<Link> links;
};

// `elements` holds every element of the plan with a kind other than -1 (its
// own top element); the other tables hold every row. None of them is moved.
struct SortLinkTables {
    ado::Recordset& links;
    ado::Recordset& codes;
    ado::Recordset& options;
    ado::Recordset& elements;
};

std::optional<SortLinkRows> ReadSortLinkRows(const SortLinkTables& tables);
