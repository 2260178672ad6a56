#include "model/CarriedOptions.h"

#include "model/OpenTableValues.h"

#include <array>
#include <exception>

std::optional<std::vector<CarriedOption>> ReadCarriedOptions(const CarriedOptionTables& tables)
{
    using open_tables::Whole;
    for (ado::Recordset* table : {&tables.links, &tables.codes, &tables.options})
        if (!open_tables::Plain(*table)) return std::nullopt;
    try {
        open_tables::ById<ado::Variant> codes;
        open_tables::EachRow(tables.codes, std::array{"ID_Sorteer", "sSorteerCode"}, [&](const auto& row) {
            const ado::Variant& text = *row[1];
            if (!text.IsText() && !text.IsNull()) throw open_tables::Unlike{};
            if (const auto id = Whole(*row[0])) codes.entries.emplace_back(*id, text);
        });
        // Each option with its sort code; one whose code is missing takes no
        // part in the join.
        open_tables::ById<long> options;
        open_tables::EachRow(tables.options, std::array{"ID_Optie", "ID_Sorteer"}, [&](const auto& row) {
            const auto optie = Whole(*row[0]);
            const auto sortCode = Whole(*row[1]);
            if (optie && sortCode) options.entries.emplace_back(*optie, *sortCode);
        });
        codes.Sort();
        options.Sort();
        std::vector<CarriedOption> rows;
        rows.reserve(std::size_t(std::max(0L, tables.links.RecordCount())));
        open_tables::EachRow(tables.links, std::array{"ID_Element", "ID_Optie"}, [&](const auto& row) {
            const auto optie = Whole(*row[1]);
            if (!optie) return;
            const long* sortCode = options.Find(*optie);
            const ado::Variant* code = sortCode ? codes.Find(*sortCode) : nullptr;
            if (!code) return;
            rows.push_back({Whole(*row[0]).value_or(0), *optie, *code});
        });
        return rows;
    } catch (const open_tables::Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
