#pragma once
// Lengths and positions in UTF-8 texts counted the way the program's stored
// texts have always counted them: in 16-bit units, so a character beyond
// U+FFFF counts twice. Row keys and memo entries are measured this way.

#include <cstddef>
#include <string_view>

namespace model {

// The number of 16-bit units of the text.
std::size_t CountUnits(std::string_view text);

// The byte offset behind the first `count` units; npos when the text is
// shorter. A count that ends inside a character ends behind it.
std::size_t OffsetAfterUnits(std::string_view text, std::size_t count);

}  // namespace model
