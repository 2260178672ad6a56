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

    // A name chosen in a save dialog with the extension of its chosen entry
    // (`index` from 1), as the entry's first pattern writes it, in place of
    // its own; unchanged when its own is one the entry names (in any case),
    // when the entry takes any extension ("*.*"), or when there is no such
    // entry.
    static std::string WithChosenExtension(const std::string& path, std::string_view filter, int index);

    bool operator==(const FileFilter&) const = default;
};

}  // namespace ui
