#pragma once
// The key of one row that the program lists, selects, drags, copies or finds
// again after an undo: a data kind, an ID and a data number. Its text form,
// code + ID + "|" + Data (ACT17|0, SRC4|2, 1|0 for the root), is what grids
// keep as row data and what selections, drag texts and the copy buffer carry.
//
// Keys are plain values: make one per use, fill it with InitKey or
// FromString, and drop it.

#include <string>
#include <string_view>

class clsKey {
public:
    int ID = 0;    // ID_Element for elements, the sort code's or option's ID, 0 for levels
    int Data = 0;  // 0 for elements; the level data for the level rows of a sort view
    int Kind = 0;  // the data kind (Structs::eDataKind)

    std::string ToString() const;

    // Fills this key from a row key text. Answers this key when the text names
    // a row (a kind of 0 or more and an ID above 0), else nullptr. Kind and ID
    // are set to -1 and 0 first; a text without "|" behind its code, such as a
    // drag text from another program, names no row and leaves Data alone.
    clsKey* FromString(std::string_view text);
    // The kind FromString gives a key text, without reading its numbers.
    static int KindOf(std::string_view text);

    clsKey& InitKey(int kind, int id, int data);
};
