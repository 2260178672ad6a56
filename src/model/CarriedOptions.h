#pragma once
// Which options of sort codes each element carries, as a sort view asks it,
// taken from the tables the plan holds open for editing instead of being read
// from the database again at every switch to a sort view.
//
// The rows are those of the sort view's link query: every link of an element
// to an option that exists, whose sort code exists, with that code's text
// (Null for none); the element's ID as the link holds it (Null read as 0).
// Where the tables hold anything that the query could take otherwise (an ID
// that is not a whole number or lies beyond 32 bits, a code that is not a
// text), there is no answer and the caller asks the database. The order is
// the tables' own, which the query does not promise, and a link stands once
// even where IDs the tables should hold once stand twice: a caller takes the
// options an element carries as a set.

#include "platform/ado/Variant.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ado {
class Recordset;
}

// A plan has links by the hundred thousand and a handful of sort codes: each
// link names its code by its place in the list of codes, and its element and
// option by their IDs as the tree's keys hold them (32-bit), in 12 bytes.
struct CarriedOption {
    std::int32_t element = 0;
    std::int32_t option = 0;
    std::uint32_t code = 0;  // in CarriedOptions::codes
};

struct CarriedOptions {
    std::vector<ado::Variant> codes;  // the sort codes' texts, or Null
    std::vector<CarriedOption> links;
};

struct CarriedOptionTables {
    ado::Recordset& links;
    ado::Recordset& codes;
    ado::Recordset& options;
};

std::optional<CarriedOptions> ReadCarriedOptions(const CarriedOptionTables& tables);
