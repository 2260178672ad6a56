#pragma once
// The schema version a plan or library file records as text in its version
// row: the number the text begins with, taken to the nearest whole number
// (halves to the even neighbour); nothing for a text that begins with no
// number.

#include <optional>
#include <string_view>

namespace model {

std::optional<int> SchemaVersion(std::string_view text);

// Whether the text is one the program can have written as a version: a
// number of nought or more and nothing else (blanks around it aside). A file
// whose row holds anything more ("5abc") or less ("-1") is damaged: read by
// its leading number it would be upgraded and rewritten as if it were sound.
bool SchemaVersionDamaged(std::string_view text);

}  // namespace model
