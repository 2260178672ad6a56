#pragma once
// One entry of a file dialog's filter list. The program writes its filters as
// the common dialog control took them: descriptions and patterns alternating,
// all separated by "|", several patterns of one entry separated by ";":
//     "Tarvo4 meerjarenbegroting(*.mjp)|*.mjp|Afbeeldingen|*.jpg;*.bmp"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;

    // Splits a filter text into its entries. A closing "|" changes nothing; a
    // description without a pattern after it is no entry.
    static std::vector<FileFilter> Parse(std::string_view filter);

    bool operator==(const FileFilter&) const = default;
};

}  // namespace ui
