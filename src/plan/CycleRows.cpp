#include "plan/CycleRows.h"

#include "model/OpenTableValues.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

using open_tables::EachStoredRow;
using open_tables::Present;
using open_tables::Unlike;
using open_tables::Whole;

// Rows that the database may not hold as the table holds them: edited and
// not yet written, or kept back for a batch.
bool MayDifferFromTheDatabase(ado::Recordset& table)
{
    return !table.Filter().empty() || !table.Sort().empty() || !table.IsConnected() ||
           table.LockType() == ado::adLockBatchOptimistic;
}

// Every element's cost by ID.
open_tables::ById<ado::Variant> CostsById(ado::Recordset& rows)
{
    open_tables::ById<ado::Variant> costs;
    costs.entries.reserve(std::size_t(std::max(0L, rows.RecordCount())));
    EachStoredRow(rows, std::array{"ID_Element", "dKosten"}, [&](const auto& row) {
        const ado::Variant& value = *row[1];
        // A number, as the query gives it: a text in a number column it
        // might convert otherwise.
        if (!value.IsNull() && value.Type() != ado::VarType::Long && value.Type() != ado::VarType::Double)
            throw Unlike{};
        costs.entries.emplace_back(Present(*row[0]), value);
    });
    // A table read by its key is in order already: checked, not sorted again.
    const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(costs.entries.begin(), costs.entries.end(), byId)) costs.Sort();
    return costs;
}

}  // namespace

// Both tables are read straight from the rows they hold (EachStoredRow),
// neither walked by a clone: the rows are those a clone would walk.
std::optional<CycleRows> CycleRows::Read(ado::Recordset& cycles, ado::Recordset& elements, long firstYear,
                                         long lastYear)
{
    if (MayDifferFromTheDatabase(cycles) || MayDifferFromTheDatabase(elements)) return std::nullopt;
    try {
        CycleRows read;
        const open_tables::ById<ado::Variant> costsById = CostsById(elements);
        const open_tables::ByIdPlaces<ado::Variant> costs(costsById);
        read.cycleRows_ = cycles.HoldRows();
        for (std::size_t i = 0; i < clsCyclus::kColumns.size(); ++i)
            read.columns_[i] = cycles.Fields(clsCyclus::kColumns[i]).Index();
        read.rows_.reserve(std::size_t(std::max(0L, cycles.RecordCount())));
        EachStoredRow(cycles, std::array{"ID_Element", "nStartjaar", "nEindjaar"},
                      [&](const auto& values, const ado::Row& row) {
                          const std::optional<long> id = Whole(*values[0]);
                          const std::optional<long> from = Whole(*values[1]);
                          const std::optional<long> to = Whole(*values[2]);
                          // Null matches no element and passes no comparison.
                          if (!id || !from || !to) return;
                          if (*from > lastYear || (*to < firstYear && *to != 0)) return;
                          const ado::Variant* cost = costs.Find(*id);
                          // An element these rows lack may still be in the plan (its own top).
                          if (!cost) throw Unlike{};
                          read.rows_.push_back({*id, &row, *cost});
                      });
        const auto byElement = [](const Row& a, const Row& b) { return a.element < b.element; };
        if (!std::is_sorted(read.rows_.begin(), read.rows_.end(), byElement))
            std::stable_sort(read.rows_.begin(), read.rows_.end(), byElement);
        // The query leaves the order of one element's cycles open.
        const auto twice = std::adjacent_find(read.rows_.begin(), read.rows_.end(),
                                              [](const Row& a, const Row& b) { return a.element == b.element; });
        if (twice != read.rows_.end()) return std::nullopt;
        return read;
    } catch (const Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

clsCyclus::RowValues CycleRows::ValuesOf(const Row& row) const
{
    // The values the row does not hold whole, made on this thread's last call.
    thread_local std::array<ado::Variant, clsCyclus::kColumns.size()> made;
    clsCyclus::RowValues values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = &cycleRows_->Read(*row.cycle, columns_[i], made[i]);
    return values;
}
