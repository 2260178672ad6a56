#pragma once
// Reads the number a text starts with, the way the program has always read
// row keys and memo entries: blanks in front are skipped, then an optional
// sign, digits and one decimal point are taken up to the first other
// character. A text that starts with no digit holds no number.

#include <optional>
#include <string_view>

namespace model {

std::optional<double> LeadingNumber(std::string_view text);

}  // namespace model
