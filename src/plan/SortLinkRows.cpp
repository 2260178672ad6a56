#include "plan/SortLinkRows.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// A value the query would take otherwise than the tables give it.
struct Unlike {};

// A whole number; Null (no match in a join) as nothing.
std::optional<long> Whole(const ado::Variant& value)
{
    if (value.Type() == ado::VarType::Long) return long(value.AsLong());
    if (value.IsNull()) return std::nullopt;
    throw Unlike{};
}

// Per ID (sorted by it) the row's values that a link looks up.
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

// Every row of a table, the Recordset's own rows left where they are.
template <typename Take>
void EachRow(ado::Recordset& table, Take take)
{
    const ado::RecordsetPtr rows = table.Clone();
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) take(*rows);
}

struct Option {
    long sortCode = 0;
    ado::Variant id;
};

}  // namespace

std::optional<std::vector<SortLinkRow>> ReadSortLinkRows(const SortLinkTables& tables)
{
    for (ado::Recordset* table : {&tables.links, &tables.codes, &tables.options, &tables.elements})
        if (!table->Filter().empty() || !table->Sort().empty()) return std::nullopt;
    try {
        ById<ado::Variant> codes;
        EachRow(tables.codes, [&](ado::Recordset& row) {
            const ado::Variant& text = row.Fields("sSorteerCode").Value();
            if (!text.IsText() && !text.IsNull()) throw Unlike{};
            if (const auto id = Whole(row.Fields("ID_Sorteer").Value())) codes.entries.emplace_back(*id, text);
        });
        ById<Option> options;
        EachRow(tables.options, [&](ado::Recordset& row) {
            const ado::Variant& id = row.Fields("ID_Optie").Value();
            const auto optie = Whole(id);
            const auto sortCode = Whole(row.Fields("ID_Sorteer").Value());
            if (optie && sortCode) options.entries.emplace_back(*optie, Option{*sortCode, id});
        });
        ById<long> kinds;
        EachRow(tables.elements, [&](ado::Recordset& row) {
            kinds.entries.emplace_back(*Whole(row.Fields("ID_Element").Value()),
                                       Whole(row.Fields("nType").Value()).value_or(0));
        });
        codes.Sort();
        options.Sort();
        kinds.Sort();
        std::vector<SortLinkRow> rows;
        EachRow(tables.links, [&](ado::Recordset& row) {
            const auto element = Whole(row.Fields("ID_Element").Value());
            const auto sortCode = Whole(row.Fields("ID_Sorteer").Value());
            const auto optie = Whole(row.Fields("ID_Optie").Value());
            if (!element || !sortCode || !optie) return;
            const auto* code = codes.Find(*sortCode);
            const Option* option = options.Find(*optie);
            if (!code || !option || option->sortCode != *sortCode) return;
            const long* kind = kinds.Find(*element);
            // An element these rows lack may still be in the plan (its own
            // top, or one without a kind).
            if (!kind) throw Unlike{};
            rows.push_back({*element, *kind, *code, option->id});
        });
        std::stable_sort(rows.begin(), rows.end(),
                         [](const SortLinkRow& a, const SortLinkRow& b) { return a.element < b.element; });
        return rows;
    } catch (const Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
