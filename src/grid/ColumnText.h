#pragma once
// The small text rules of the column-definition string that the column and
// the column list share: bracketed groups, numbers and flags.

#include <optional>
#include <string>
#include <string_view>

namespace ColumnText {

// The next group between `open` and `close` in `rest`, spaces trimmed at both
// ends; `rest` moves past the group's closing character. None when `rest`
// holds no further complete group, or when a `close` comes before the next
// `open` (`stopped` then tells so).
std::optional<std::string> NextGroup(std::string_view& rest, char open, char close, bool& stopped);

// The leading decimal number of a text (a point as decimal separator),
// rounded to a whole number with halves to the even one; none when the text
// does not begin with a number.
std::optional<long> LeadingWhole(std::string_view text);
// Whether the whole text, spaces aside, is one number.
bool IsNumber(std::string_view text);

std::string Flag(bool value);  // "Y" or "N"
bool ReadFlag(std::string_view value);  // True only for a leading "Y"

// One column of a window's design in the full column-definition form, shown
// and neither hidden nor a button, link or check box.
std::string DesignColumn(const char* caption, const char* field, int position, int width, int alignment,
                         const char* format, int type, bool editable);

// Equal without regard to case.
bool SameKey(std::string_view a, std::string_view b);

}  // namespace ColumnText
