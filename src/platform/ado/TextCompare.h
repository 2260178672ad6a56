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

// The wildcards of a LIKE pattern: any character of `many` stands for any run
// of characters, any of `one` for exactly one; the character after `escape`
// (0: none) stands for itself.
struct LikeWildcards {
    std::u32string_view many;
    std::u32string_view one;
    char32_t escape = 0;
};

// Whether the text matches the pattern, every letter without regard to case.
bool LikeNoCase(std::string_view text, std::string_view pattern, const LikeWildcards& wildcards);

}  // namespace ado
