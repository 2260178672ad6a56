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

// The order of the code column: its collation (the program's own compare
// without regard to case), no code before any code.
int CompareCodes(const PlanShapeRow& a, const PlanShapeRow& b)
{
    const bool noA = a.code.IsNull();
    const bool noB = b.code.IsNull();
    if (noA || noB) return int(noB) - int(noA);
    return ado::CompareNoCase(a.code.AsText(), b.code.AsText());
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

// A row's place in the order, small enough to sort many of them quickly:
// its level and the start of its code folded as the compare folds it (the
// small letters of A to Z, packed so that the numbers order as the texts).
// Most pairs of rows are told apart by these alone, without reaching the
// codes' texts, which lie all over the heap: a plan of a million rows
// sorted by its texts waits for the memory on nearly every compare. A code
// that the start holds whole needs its length only: the compare orders
// such codes by their folded letters and then by length.
struct OrderKey {
    static constexpr std::size_t kFolded = 16;
    long niveau = 0;
    std::uint64_t start0 = 0;  // the first kFolded characters, 0 behind the code's end
    std::uint64_t start1 = 0;
    std::uint32_t row = 0;
    std::uint8_t length = 0;  // of a code held whole
    bool none = false;    // no code
    bool folded = false;  // the start holds only characters below 128 (the compare's quick letters)
    bool whole = false;   // folded, and the code is no longer than the start

    OrderKey(const PlanShapeRow& shape, std::uint32_t index) : niveau(shape.niveau), row(index), none(shape.code.IsNull())
    {
        if (none) return;
        const std::string_view code = shape.code.AsText();
        const std::size_t length = std::min(code.size(), kFolded);
        std::uint64_t start[2] = {0, 0};
        for (std::size_t k = 0; k < length; ++k) {
            unsigned char c = static_cast<unsigned char>(code[k]);
            if (c >= 0x80) return;
            if (c >= 'A' && c <= 'Z') c += 32;
            start[k / 8] |= std::uint64_t(c) << (8 * (7 - k % 8));
        }
        start0 = start[0];
        start1 = start[1];
        folded = true;
        whole = code.size() <= kFolded;
        this->length = std::uint8_t(length);
    }
};

// The compare of the codes (CompareCodes) of two rows by their keys. Where
// both starts hold only quick letters and differ, the first difference
// decides as it does in the compare (a code that ends there is the shorter
// of two that agree up to it); where they agree and hold both codes whole,
// the shorter goes first; else the texts decide.
int CompareKeys(const OrderKey& a, const OrderKey& b, const std::vector<PlanShapeRow>& rows)
{
    if (a.none || b.none) return int(b.none) - int(a.none);
    if (a.folded && b.folded) {
        if (a.start0 != b.start0) return a.start0 < b.start0 ? -1 : 1;
        if (a.start1 != b.start1) return a.start1 < b.start1 ? -1 : 1;
        if (a.whole && b.whole) return int(a.length) - int(b.length);
    }
    return CompareCodes(rows[a.row], rows[b.row]);
}

// The rows by level, then by code (`sign` 1 ascending, -1 descending), rows
// with equal keys in the order they stand in (their places break the ties,
// so that a sort that does not keep the order of equals may be used).
void SortByLevelAndCode(std::vector<PlanShapeRow>& rows, int sign)
{
    std::vector<OrderKey> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(rows[i], std::uint32_t(i));
    std::sort(keys.begin(), keys.end(), [&](const OrderKey& a, const OrderKey& b) {
        if (a.niveau != b.niveau) return a.niveau < b.niveau;
        const int order = sign * CompareKeys(a, b, rows);
        return order != 0 ? order < 0 : a.row < b.row;
    });
    // The rows moved to their places in place, one cycle of the order at a
    // time, rather than into a second table of them.
    std::vector<std::uint32_t> from(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) from[i] = keys[i].row;
    std::vector<OrderKey>().swap(keys);
    for (std::size_t first = 0; first < from.size(); ++first) {
        if (from[first] == first) continue;
        PlanShapeRow held = std::move(rows[first]);
        std::size_t at = first;
        while (from[at] != first) {
            const std::size_t next = from[at];
            rows[at] = std::move(rows[next]);
            from[at] = std::uint32_t(at);
            at = next;
        }
        rows[at] = std::move(held);
        from[at] = std::uint32_t(at);
    }
}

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
        SortByLevelAndCode(rows, order == CodeOrder::ascending ? 1 : -1);
        return rows;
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
