#pragma once
// The program's one open and save dialog. Every file the program asks the
// user for (plans, the template, the library, photos, documents, exports)
// is chosen here, through the modal seam of platform/ui.

#include <string>
#include <vector>

namespace Utils {

// Shows the save (bSave) or open dialog with the title and the filter
// ("description|pattern|description|pattern", the first entry selected).
// A non-empty sPath opens the dialog in its folder with its name proposed.
//
// True when the user chose: sPath then holds the chosen file. False when the
// user cancelled or the dialog failed; sPath is then left as it was.
//
// Save dialog: a name typed without the selected filter's extension, or with
// another one, gets that extension ("*.*" leaves it alone); only then is the
// user asked whether an existing file of that final name may be replaced. No
// there shows the dialog again.
// Open dialog: only existing files can be chosen; with bMultiSelect several.
// Several chosen files come back as the folder followed by each name, every
// part after the first preceded by one NUL character; SplitFileNames takes
// such a text apart again.
bool SelectFile(bool bSave, std::string& sPath, const std::string& sTitle, const std::string& sFilter,
                bool bMultiSelect = false);

// Whether a file may be written at `path`: true when none is there, else
// the user's answer to the program's question whether it may be replaced
// (No is the default).
bool MayReplaceFile(const std::string& path);

// The full paths of the files a multi-select SelectFile handed back; a text
// without NUL characters is one path (or none when empty).
std::vector<std::string> SplitFileNames(const std::string& sPath);

}  // namespace Utils
