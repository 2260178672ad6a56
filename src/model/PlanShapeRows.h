#pragma once
// The rows of a plan's plain tree (elements and their links, without cycles)
// taken from the tables of elements and links the plan holds open for
// editing, instead of asking the database for them again: opening a large
// plan reads each table once.
//
// The rows are those, and in the order, of the element tree's query: every
// link to a child of kind 1 to 4 whose element exists, by link level and
// then by the element's code, codes compared as their column compares them
// (by the program's compare without regard to case, no code before any
// code), rows with equal keys in the order of the links. Where the tables hold anything that the
// query could take otherwise (a link to an element they do not hold, a value
// that is not a whole number or a text where one is expected), there is no
// answer and the caller asks the database.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ado {
class Recordset;
}

// A row's numbers are those of the tables (a table holding one beyond these
// gives no answer). Its code is the text the element table holds, valid as
// long as that table is not changed; null where the element has no code
// (Null), never for a text. A sort view's build holds a row for each cycle
// of the plan: 32 bytes each.
struct PlanShapeRow {
    const char* codeText = nullptr;
    std::int32_t niveau = 0;  // the link's level
    std::int32_t parentType = 0;
    std::int32_t parent = 0;
    std::int32_t childType = 0;
    std::int32_t child = 0;
    std::uint32_t codeSize = 0;
    bool HasCode() const { return codeText != nullptr; }
    std::string_view CodeText() const { return {codeText, codeSize}; }
};

// `elements` holds every element of the plan with a kind other than -1 (its
// own top element), `links` every link; neither is moved.
std::optional<std::vector<PlanShapeRow>> ReadPlanShapeRows(ado::Recordset& elements, ado::Recordset& links);

// The rows of the levels of a sort view, as its level query gives them: the
// same rows, but each once per cycle of its element (the query joins the
// cycles in; an element without one stands once), and by link level and then
// by code from the highest down (no code after every code), rows with equal
// keys in the order of the links. `cycles` holds every cycle of the plan.
std::optional<std::vector<PlanShapeRow>> ReadSortLevelRows(ado::Recordset& elements, ado::Recordset& links,
                                                           ado::Recordset& cycles);
