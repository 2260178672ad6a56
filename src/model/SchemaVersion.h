#pragma once
// The schema version a plan or library file records as text in its version
// row: the number the text begins with, taken to the nearest whole number
// (halves to the even neighbour). A text that begins with no number was not
// written by the program: the row, and so the file, is damaged.

#include <optional>
#include <string_view>

namespace model {

std::optional<int> SchemaVersion(std::string_view text);

}  // namespace model
