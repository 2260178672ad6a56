#include "plan/SortLinkRows.h"

#include "model/OpenTableValues.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace {

using open_tables::ById;
using open_tables::EachRow;
using open_tables::Present;
using open_tables::Unlike;
using open_tables::Whole;

struct Option {
    long sortCode = 0;
    ado::Variant id;
};

}  // namespace

std::optional<std::vector<SortLinkRow>> ReadSortLinkRows(const SortLinkTables& tables)
{
    for (ado::Recordset* table : {&tables.links, &tables.codes, &tables.options, &tables.elements})
        if (!open_tables::Plain(*table)) return std::nullopt;
    try {
        ById<ado::Variant> codes;
        EachRow(tables.codes, std::array{"ID_Sorteer", "sSorteerCode"}, [&](const auto& row) {
            const ado::Variant& text = *row[1];
            if (!text.IsText() && !text.IsNull()) throw Unlike{};
            if (const auto id = Whole(*row[0])) codes.entries.emplace_back(*id, text);
        });
        ById<Option> options;
        EachRow(tables.options, std::array{"ID_Optie", "ID_Sorteer"}, [&](const auto& row) {
            const auto optie = Whole(*row[0]);
            const auto sortCode = Whole(*row[1]);
            if (optie && sortCode) options.entries.emplace_back(*optie, Option{*sortCode, *row[0]});
        });
        ById<long> kinds;
        EachRow(tables.elements, std::array{"ID_Element", "nType"}, [&](const auto& row) {
            kinds.entries.emplace_back(Present(*row[0]), Whole(*row[1]).value_or(0));
        });
        codes.Sort();
        options.Sort();
        kinds.Sort();
        std::vector<SortLinkRow> rows;
        rows.reserve(std::size_t(std::max(0L, tables.links.RecordCount())));
        EachRow(tables.links, std::array{"ID_Element", "ID_Sorteer", "ID_Optie"}, [&](const auto& row) {
            const auto element = Whole(*row[0]);
            const auto sortCode = Whole(*row[1]);
            const auto optie = Whole(*row[2]);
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
        // The links mostly stand in their elements' order already.
        const auto byElement = [](const SortLinkRow& a, const SortLinkRow& b) { return a.element < b.element; };
        if (!std::is_sorted(rows.begin(), rows.end(), byElement)) std::stable_sort(rows.begin(), rows.end(), byElement);
        return rows;
    } catch (const Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
