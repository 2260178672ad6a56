#pragma once
// Numbers in cells: cell texts are typed and shown in the user's regional
// number format; a column format such as "###,###,##0.00" fixes the decimals
// and asks for digit grouping.

#include <optional>
#include <string>
#include <string_view>

namespace flex {

class FlexNumberText {
public:
    // The number a cell text reads as, in the regional format (a point is
    // taken too when it is not the group separator); none for other texts.
    static std::optional<double> Parse(std::string_view text);
    // The text shown for `text` under `format`; texts that are no number,
    // and every text under an empty format, show as they are.
    static std::string Format(std::string_view text, std::string_view format);
};

}  // namespace flex
