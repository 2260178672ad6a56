#pragma once
// Reading the tables a plan holds open as a query would read the database:
// a value that the query could take otherwise than the table gives it ends
// the read (Unlike), and the reader asks the database instead.

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace open_tables {

struct Unlike {};

// A whole number; Null (no match in a join) as nothing.
inline std::optional<long> Whole(const ado::Variant& value)
{
    if (value.Type() == ado::VarType::Long) return long(value.AsLong());
    if (value.IsNull()) return std::nullopt;
    throw Unlike{};
}

// A whole number that must be there.
inline long Present(const ado::Variant& value)
{
    const std::optional<long> whole = Whole(value);
    if (!whole) throw Unlike{};
    return *whole;
}

// A number as the rows read from the tables keep it (the plan's IDs and
// levels are 32-bit); one beyond that gives no answer.
inline std::int32_t Narrow(long value)
{
    if (value < INT32_MIN || value > INT32_MAX) throw Unlike{};
    return std::int32_t(value);
}

// Whether the rows a table holds are its rows in its own order: filtered or
// sorted rows are not.
inline bool Plain(ado::Recordset& table) { return table.Filter().empty() && table.Sort().empty(); }

// Per ID (sorted by it) the row's values that a join looks up.
template <typename Entry>
struct ById {
    std::vector<std::pair<long, Entry>> entries;
    void Sort()
    {
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const Entry* Find(long id) const
    {
        const auto at = std::lower_bound(entries.begin(), entries.end(), id,
                                         [](const auto& entry, long wanted) { return entry.first < wanted; });
        return at != entries.end() && at->first == id ? &at->second : nullptr;
    }
};

// The entries of a sorted ById looked up by the ID's place in a table, where
// the IDs lie close together (as a plan's do): one look per row read
// instead of a search. Else by the search.
template <typename Entry>
class ByIdPlaces {
public:
    explicit ByIdPlaces(const ById<Entry>& byId) : byId_(byId)
    {
        const auto& entries = byId.entries;
        if (entries.empty() || entries.size() >= UINT32_MAX) return;
        const auto range = std::uint64_t(std::int64_t(entries.back().first) - entries.front().first) + 1;
        if (range > 4 * entries.size() + 1024) return;
        first_ = entries.front().first;
        places_.assign(std::size_t(range), 0);
        // The first of equal IDs, as the search finds it.
        for (std::size_t k = entries.size(); k-- > 0;)
            places_[std::size_t(entries[k].first - first_)] = std::uint32_t(k + 1);
    }
    const Entry* Find(long id) const
    {
        if (places_.empty()) return byId_.Find(id);
        const std::uint64_t k = std::uint64_t(id) - std::uint64_t(first_);
        if (id < first_ || k >= places_.size() || places_[k] == 0) return nullptr;
        return &byId_.entries[places_[k] - 1].second;
    }

private:
    const ById<Entry>& byId_;
    long first_ = 0;
    std::vector<std::uint32_t> places_;  // by ID - first_: the entry's place + 1, 0 for none
};

// A row being edited and not yet written: the database does not hold what
// the table holds, and a clone that left the row would write the edit.
inline void RequireWritten(ado::Recordset& rows)
{
    if (rows.EditMode() != ado::adEditNone) throw Unlike{};
}

// Every row of a clone to `take`, the clone standing on it. A row being
// edited ends the read before the clone leaves it.
template <typename Take>
void EachWrittenRow(ado::Recordset& rows, Take take)
{
    RequireWritten(rows);
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        RequireWritten(rows);
        take();
    }
}

// Every row of a table to `take`, with the row's values of the named
// columns: read straight from the rows the table holds, as a clone of it
// walks them (every row not deleted, in the order they were taken in),
// without a clone or a current row: a reader of a hundred thousand rows
// steps only from row to row. A column the rows lack ends the read, and so
// does a row being edited. A `take` that also takes the row is given it, to
// keep: it stays while the rows are held (RowStore) and not deleted.
template <std::size_t N, typename Take>
void EachStoredRow(ado::Recordset& table, const std::array<const char*, N>& names, Take take)
{
    const std::shared_ptr<const ado::RowStore> store = table.HoldRows();
    if (!store) throw Unlike{};
    std::array<int, N> columns{};
    for (std::size_t i = 0; i < N; ++i)
        if ((columns[i] = store->IndexOf(names[i])) < 0) throw Unlike{};
    std::array<const ado::Variant*, N> values{};
    std::array<ado::Variant, N> made;  // the values a row does not hold whole
    for (const ado::Row& row : store->Rows()) {
        if (row.deleted) continue;
        if (row.Editing()) throw Unlike{};
        for (std::size_t i = 0; i < N; ++i) values[i] = &store->Read(row, columns[i], made[i]);
        if constexpr (std::is_invocable_v<Take&, const std::array<const ado::Variant*, N>&, const ado::Row&>)
            take(values, row);
        else
            take(values);
    }
}

}  // namespace open_tables
