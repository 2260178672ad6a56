#pragma once
// Text compares without regard to case, as the program's data has always
// behaved: in collations, filters, finds, sorts and field names. Letters with
// accents sort beside their base letter.

#include <string>
#include <string_view>

namespace ado {

int CompareNoCase(std::string_view a, std::string_view b);  // <0, 0, >0
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string FoldCase(std::string_view text);  // a key for case-blind maps

}  // namespace ado
