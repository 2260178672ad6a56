/*
 * Joins the three open tables in memory, working from the codes through the options to the links.
 * The first two passes each leave an ID lookup for the next one: code ID to place in the code
 * list, then option ID to that same place. A lookup is filled completely and sorted before the
 * first search in it. An exception in any pass discards the partly built result, and the caller
 * gets no answer.
 */
#include "model/CarriedOptions.h"

#include "model/OpenTableValues.h"

#include <array>
#include <climits>
#include <cstdint>
#include <exception>

std::optional<CarriedOptions> ReadCarriedOptions(const CarriedOptionTables& tables)
{
    using open_tables::Whole;
    for (ado::Recordset* table : {&tables.links, &tables.codes, &tables.options})
        if (!open_tables::Plain(*table)) return std::nullopt;
    try {
        CarriedOptions rows;
        open_tables::ById<std::uint32_t> codes;  // the code's place in rows.codes
        open_tables::EachStoredRow(tables.codes, std::array{"ID_Sorteer", "sSorteerCode"}, [&](const auto& row) {
            const ado::Variant& text = *row[1];
            if (!text.IsText() && !text.IsNull()) throw open_tables::Unlike{};
            if (const auto id = Whole(*row[0])) {
                // The place is taken before the text is appended, so the first code gets 0. A row
                // without an ID adds to neither list, which keeps the two in step.
                codes.entries.emplace_back(*id, std::uint32_t(rows.codes.size()));
                rows.codes.push_back(text);
            }
        });
        codes.Sort();
        // Each option with its sort code's place; one whose code is missing
        // (kNoCode) takes no part in the join.
        constexpr std::uint32_t kNoCode = UINT32_MAX;
        open_tables::ById<std::uint32_t> options;
        open_tables::EachStoredRow(tables.options, std::array{"ID_Optie", "ID_Sorteer"}, [&](const auto& row) {
            const auto optie = Whole(*row[0]);
            const auto sortCode = Whole(*row[1]);
            if (!optie || !sortCode) return;
            const std::uint32_t* code = codes.Find(*sortCode);
            options.entries.emplace_back(*optie, code ? *code : kNoCode);
        });
        options.Sort();
        const open_tables::ByIdPlaces<std::uint32_t> optionPlaces(options);
        // ADO reports a record count of -1 when it cannot tell; unclamped, that would become a
        // huge size to reserve.
        rows.links.reserve(std::size_t(std::max(0L, tables.links.RecordCount())));
        open_tables::EachStoredRow(tables.links, std::array{"ID_Element", "ID_Optie"}, [&](const auto& row) {
            const auto optie = Whole(*row[1]);
            if (!optie) return;
            const std::uint32_t* code = optionPlaces.Find(*optie);
            if (!code || *code == kNoCode) return;
            rows.links.push_back({open_tables::Narrow(Whole(*row[0]).value_or(0)), open_tables::Narrow(*optie), *code});
        });
        return rows;
    } catch (const open_tables::Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
