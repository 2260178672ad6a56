#pragma once
// The cycles the years grid shows, taken from the tables of cycles and
// elements the plan holds open for editing instead of being read from the
// database again at every build of the years grid (the opening and each
// view switch of a large plan).
//
// The rows are those, and in the order, of the years grid's query: every
// cycle of an element that exists whose years reach into the range shown
// (its first year not after the range's end, its last year not before the
// range's start or open, 0), by element ID, each with its element's cost.
// Where the tables hold anything that the query could take otherwise (a
// cycle of an element they do not hold, two cycles of one element, a year or
// ID that is not a whole number, a cost that is not a number, a row being
// edited or not yet written), there is no answer and the caller asks the
// database.

#include "model/OpenTableValues.h"
#include "model/clsCyclus.h"
#include "platform/ado/Variant.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ado {
class Recordset;
class RowStore;
struct Row;
}  // namespace ado

class CycleRows {
public:
    // The element's cost is a copy: the table of all elements' costs the
    // read looks them up in goes when the read ends, before the years grid
    // that these rows fill takes its cells.
    struct Row {
        long element = 0;
        const ado::Row* cycle = nullptr;  // the cycle row
        ado::Variant cost;                // the element's dKosten
    };

    // `cycles` holds every cycle of the plan, `elements` every element with
    // a kind other than -1 (its own top element); neither is moved. The rows
    // read stay valid while neither table changes.
    static std::optional<CycleRows> Read(ado::Recordset& cycles, ado::Recordset& elements, long firstYear,
                                         long lastYear);

    const std::vector<Row>& Rows() const { return rows_; }
    // The row's values as clsCyclus::ReadCyclus takes them, till the next
    // call on the same thread.
    clsCyclus::RowValues ValuesOf(const Row& row) const;

private:
    // The cycles' rows are held, and with them the rows `rows_` point to.
    std::shared_ptr<const ado::RowStore> cycleRows_;
    std::array<int, clsCyclus::kColumns.size()> columns_{};
    std::vector<Row> rows_;
};
