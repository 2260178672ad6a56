#include "model/PlanShapeRows.h"

#include "model/OpenTableValues.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TextCompare.h"
#include "platform/ado/Variant.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

namespace {

using open_tables::Present;
using open_tables::Unlike;
using open_tables::Whole;

// A whole number, Null read as 0 (as the tree reads a column of the query).
long WholeOrZero(const ado::Variant& value) { return Whole(value).value_or(0); }

struct ElementCode {
    long id = 0;
    ado::Variant code;
};

// Every element's code by ID, sorted by ID.
std::vector<ElementCode> CodesById(ado::Recordset& rows)
{
    ado::Field& id = rows.Fields("ID_Element");
    ado::Field& code = rows.Fields("sCode");
    std::vector<ElementCode> codes;
    codes.reserve(std::size_t(std::max(0L, rows.RecordCount())));
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        const ado::Variant& text = code.Value();
        if (!text.IsText() && !text.IsNull()) throw Unlike{};
        codes.push_back({Present(id.Value()), text});
    }
    std::sort(codes.begin(), codes.end(), [](const ElementCode& a, const ElementCode& b) { return a.id < b.id; });
    return codes;
}

const ElementCode* Find(const std::vector<ElementCode>& codes, long id)
{
    const auto at = std::lower_bound(codes.begin(), codes.end(), id,
                                     [](const ElementCode& entry, long wanted) { return entry.id < wanted; });
    return at != codes.end() && at->id == id ? &*at : nullptr;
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

}  // namespace

std::optional<std::vector<PlanShapeRow>> ReadPlanShapeRows(ado::Recordset& elements, ado::Recordset& links)
{
    // Filtered or sorted rows are not the tables' rows in their order.
    if (!elements.Filter().empty() || !elements.Sort().empty() || !links.Filter().empty() || !links.Sort().empty())
        return std::nullopt;
    try {
        const ado::RecordsetPtr elementRows = elements.Clone();
        const ado::RecordsetPtr linkRows = links.Clone();
        const std::vector<ElementCode> codes = CodesById(*elementRows);
        ado::Field& niveau = linkRows->Fields("nNiveau");
        ado::Field& parentType = linkRows->Fields("nParentType");
        ado::Field& parent = linkRows->Fields("ID_Parent");
        ado::Field& childType = linkRows->Fields("nChildType");
        ado::Field& child = linkRows->Fields("ID_Child");
        std::vector<PlanShapeRow> rows;
        rows.reserve(std::size_t(std::max(0L, linkRows->RecordCount())));
        for (linkRows->MoveFirst(); !linkRows->IsEOF(); linkRows->MoveNext()) {
            const std::optional<long> kind = Whole(childType.Value());
            if (!kind || *kind < 1 || *kind > 4) continue;
            const std::optional<long> id = Whole(child.Value());
            if (!id) continue;
            const ElementCode* element = Find(codes, *id);
            // An element these rows lack may still be in the plan (its own top).
            if (!element) throw Unlike{};
            PlanShapeRow row;
            row.niveau = Present(niveau.Value());
            row.parentType = WholeOrZero(parentType.Value());
            row.parent = WholeOrZero(parent.Value());
            row.childType = *kind;
            row.child = *id;
            row.code = element->code;
            rows.push_back(row);
        }
        std::stable_sort(rows.begin(), rows.end(), [](const PlanShapeRow& a, const PlanShapeRow& b) {
            if (a.niveau != b.niveau) return a.niveau < b.niveau;
            return CompareCodes(a, b) < 0;
        });
        return rows;
    } catch (const Unlike&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
