#pragma once
// The rows of each element in the element grid, found in one pass over the
// rows' key texts: writing the sort-code cells of a view of a hundred
// thousand elements looks up the rows of every element, and a row key
// ("OBJ12|0") read as its kind and ID is found by number, without a key
// text made per element or a table of every row's text.
//
// A row is an element's when its key, up to and including its first "|",
// reads exactly as the element's kind code, ID and "|" are written
// (Structs::DataKindToKey, the ID in plain decimals). In a sort view
// (`plain` false) that is every such row from row 1, where an element
// stands under each option it carries; in a plain view the element is the
// one row whose whole key is its key with data 0 (as FlexGridData::GetNode
// finds it: the first below the fixed rows and row 0). Rows without a text
// key are no element's. The index holds until the grid's rows or keys
// change.

#include <cstdint>
#include <utility>
#include <vector>

namespace flex {
class FlexGridData;
}

class GridElementRows {
public:
    GridElementRows(const flex::FlexGridData& data, bool plain);

    // The rows of the element `id` of kind `kind` (an element's nType), top
    // down, into `rows` (emptied first).
    void Find(long kind, long id, std::vector<long>& rows) const;

    // The element a row's key names in a sort view (every row from row 1):
    // its kind as CodeKind gives it and its ID. False for a row that is no
    // element's.
    struct Element {
        int kind = 0;
        long id = 0;
        bool dataZero = false;  // the key is the element's key with data 0 (a plain view's row of it)
    };
    static bool ElementOfRow(const flex::FlexGridData& data, long row, Element& element);
    // The kind of a row key that an element of the kind `kind` (its nType)
    // reaches: every kind whose code is the empty text (no kind of the
    // table) is one kind here.
    static int CodeKind(long kind);

private:
    static constexpr int kNoCode = -1000;
    struct Slot {
        long id = 0;
        int kind = 0;
        std::int32_t row = -1;  // the first row; -1: the slot is free
    };
    const Slot& SlotOf(int kind, long id) const;
    Slot& SlotOf(int kind, long id) { return const_cast<Slot&>(std::as_const(*this).SlotOf(kind, id)); }

    std::vector<Slot> slots_;
    std::vector<std::int32_t> nextRow_;  // per row the next row of the same element, -1 at the end
};
