#include "model/PlanShapeRows.h"

#include "model/OpenTableValues.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TextCompare.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using open_tables::Present;
using open_tables::Unlike;
using open_tables::Whole;

// A whole number, Null read as 0 (as the tree reads a column of the query).
long WholeOrZero(const ado::Variant& value) { return Whole(value).value_or(0); }

// Every element's code by ID.
open_tables::ById<ado::Variant> CodesById(ado::Recordset& rows)
{
    ado::Field& id = rows.Fields("ID_Element");
    ado::Field& code = rows.Fields("sCode");
    open_tables::ById<ado::Variant> codes;
    codes.entries.reserve(std::size_t(std::max(0L, rows.RecordCount())));
    open_tables::EachWrittenRow(rows, [&] {
        const ado::Variant& text = code.Value();
        if (!text.IsText() && !text.IsNull()) throw Unlike{};
        codes.entries.emplace_back(Present(id.Value()), text);
    });
    codes.Sort();
    return codes;
}

// The first eight letters of a code, capitals as small letters, the first in
// the highest byte and none as 0: two codes whose heads differ compare as
// their heads do under the collation, which compares plain (ASCII) letters
// one by one that way and puts a text before its longer continuations. None
// for a head with other letters (or a 0 byte), which only the full compare
// orders.
std::optional<std::uint64_t> HeadOf(std::string_view code)
{
    std::uint64_t head = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        unsigned char letter = k < code.size() ? static_cast<unsigned char>(code[k]) : 0;
        if (k < code.size() && (letter == 0 || letter >= 0x80)) return std::nullopt;
        if (letter >= 'A' && letter <= 'Z') letter += 32;
        head = head << 8 | letter;
    }
    return head;
}

// The rows by level, then by code (`sign` -1: codes descending) in the code
// column's collation (the program's own compare without regard to case, no
// code before any code), rows alike in both in the order they came. Small
// sort keys are ordered rather than the rows themselves: moving a row moves
// its code's value, and a large plan's rows do not fit the cache.
std::vector<PlanShapeRow> SortedByLevelAndCode(std::vector<PlanShapeRow> rows, int sign)
{
    struct SortKey {
        long niveau;
        std::uint64_t head;  // the code's first letters folded, see HeadOf
        std::string_view code;
        bool none;  // no code: before every code
        bool plainHead;
        std::uint32_t at;
    };
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const std::string_view code = rows[at].CodeText();
        const std::optional<std::uint64_t> head = HeadOf(code);
        keys.push_back({rows[at].niveau, head.value_or(0), code, rows[at].code.IsNull(), head.has_value(),
                        std::uint32_t(at)});
    }
    const auto compare = [sign](const SortKey& a, const SortKey& b) {
        if (a.niveau != b.niveau) return a.niveau < b.niveau ? -1 : 1;
        if (a.none || b.none) return sign * (int(b.none) - int(a.none));
        if (a.plainHead && b.plainHead && a.head != b.head) return sign * (a.head < b.head ? -1 : 1);
        return sign * ado::CompareNoCase(a.code, b.code);
    };
    const auto before = [&](const SortKey& a, const SortKey& b) {
        const int order = compare(a, b);
        return order != 0 ? order < 0 : a.at < b.at;
    };
    if (std::is_sorted(keys.begin(), keys.end(), before)) return rows;
    std::sort(keys.begin(), keys.end(), before);
    std::vector<PlanShapeRow> sorted;
    sorted.reserve(rows.size());
    for (const SortKey& key : keys) sorted.push_back(std::move(rows[key.at]));
    return sorted;
}

// The elements that have cycles, each once per cycle, sorted.
std::vector<long> CycledElements(ado::Recordset& cycles)
{
    std::vector<long> cycled;
    cycled.reserve(std::size_t(std::max(0L, cycles.RecordCount())));
    open_tables::EachRow(cycles, std::array{"ID_Element"}, [&](const auto& row) {
        if (const auto id = Whole(*row[0])) cycled.push_back(*id);
    });
    std::sort(cycled.begin(), cycled.end());
    return cycled;
}

// How many rows a join of the cycles to an element gives: one without any.
std::size_t RowsJoined(const std::vector<long>& cycled, long id)
{
    const auto [first, last] = std::equal_range(cycled.begin(), cycled.end(), id);
    return std::max<std::size_t>(1, std::size_t(last - first));
}

enum class CodeOrder { ascending, descending };

// The tree's rows (see the header), with the cycles of `cycles` joined in
// where given.
std::optional<std::vector<PlanShapeRow>> ReadRows(ado::Recordset& elements, ado::Recordset& links,
                                                  ado::Recordset* cycles, CodeOrder order)
{
    if (!open_tables::Plain(elements) || !open_tables::Plain(links) || (cycles && !open_tables::Plain(*cycles)))
        return std::nullopt;
    try {
        const ado::RecordsetPtr elementRows = elements.Clone();
        const ado::RecordsetPtr linkRows = links.Clone();
        const open_tables::ById<ado::Variant> codes = CodesById(*elementRows);
        const std::vector<long> cycled = cycles ? CycledElements(*cycles) : std::vector<long>();
        ado::Field& niveau = linkRows->Fields("nNiveau");
        ado::Field& parentType = linkRows->Fields("nParentType");
        ado::Field& parent = linkRows->Fields("ID_Parent");
        ado::Field& childType = linkRows->Fields("nChildType");
        ado::Field& child = linkRows->Fields("ID_Child");
        std::vector<PlanShapeRow> rows;
        rows.reserve(std::size_t(std::max(0L, linkRows->RecordCount())));
        open_tables::EachWrittenRow(*linkRows, [&] {
            const std::optional<long> kind = Whole(childType.Value());
            if (!kind || *kind < 1 || *kind > 4) return;
            const std::optional<long> id = Whole(child.Value());
            if (!id) return;
            const ado::Variant* code = codes.Find(*id);
            // An element these rows lack may still be in the plan (its own top).
            if (!code) throw Unlike{};
            PlanShapeRow row;
            row.niveau = Present(niveau.Value());
            row.parentType = WholeOrZero(parentType.Value());
            row.parent = WholeOrZero(parent.Value());
            row.childType = *kind;
            row.child = *id;
            row.code = *code;
            const std::size_t joined = cycles ? RowsJoined(cycled, *id) : 1;
            for (std::size_t i = 0; i < joined; ++i) rows.push_back(row);
        });
        return SortedByLevelAndCode(std::move(rows), order == CodeOrder::ascending ? 1 : -1);
    } catch (const Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<PlanShapeRow>> ReadPlanShapeRows(ado::Recordset& elements, ado::Recordset& links)
{
    return ReadRows(elements, links, nullptr, CodeOrder::ascending);
}

std::optional<std::vector<PlanShapeRow>> ReadSortLevelRows(ado::Recordset& elements, ado::Recordset& links,
                                                           ado::Recordset& cycles)
{
    return ReadRows(elements, links, &cycles, CodeOrder::descending);
}
