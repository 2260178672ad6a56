#pragma once
// The data kinds of the rows a plan lists, and their three-letter codes. The
// code starts every row key text (see clsKey), so it is compared and written
// exactly, in upper case.

#include <string>
#include <string_view>

namespace Structs {

// The data kinds. Kinds 1 to 5 are the element kinds stored in the plan and
// library tables; 31, 32 and 35 name the rows of sort codes, sort options
// and levels in a sort view. 0 is no kind.
enum eDataKind : int {
    dkRoot = -1,        // the root element of a plan, row ID 1; it has no code
    dkNone = 0,         // what an unknown code translates to
    dkObject = 1,       // "OBJ"
    dkAction = 2,       // "ACT", the only kind with a maintenance cycle
    dkBudgetLine = 3,   // "BGR"
    dkResource = 4,     // "MDL"
    dkDefect = 5,       // "GBR"
    dkSortCode = 31,    // "SRC"
    dkSortOption = 32,  // "SRO"
    dkLevel = 35,       // "NIV"
};

// The data kind of a code; 0 for any text not in the table (exact, case
// matters: "obj" is no code).
int DataKeyToKind(std::string_view code);

// The code of a data kind; the empty text for any other number.
std::string DataKindToKey(int kind);

}  // namespace Structs
