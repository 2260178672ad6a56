#pragma once
// An open or save dialog as the program asks for it: the properties it set on
// its common dialog control (title, filter, filter index, start folder, file
// name, flags) and what comes back.

#include <string>
#include <vector>

namespace ui {

// The dialog flags the program passes, with the platform's numbers. The dialog
// acts on cdlOFNOverwritePrompt, cdlOFNFileMustExist and cdlOFNAllowMultiselect;
// the others describe what every dialog here does anyway (long names, no
// read-only box, the path must exist) and are accepted as they are.
enum FileDialogFlags : int {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNAllowMultiselect = 0x200,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNCreatePrompt = 0x2000,
    cdlOFNExplorer = 0x80000,
    cdlOFNLongNames = 0x200000,
};

struct FileRequest {
    bool save = false;      // the save dialog, else the open dialog
    std::string title;
    std::string filter;     // "description|pattern|description|pattern", see FileFilter
    int filterIndex = 1;    // the filter selected at the start, counting from 1
    std::string initDir;    // the folder shown first; empty: the dialog's own choice
    std::string fileName;   // the name proposed in the name box, may be empty
    int flags = 0;          // FileDialogFlags

    bool Has(FileDialogFlags flag) const { return (flags & flag) != 0; }
};

struct FileChoice {
    std::vector<std::string> paths;  // full paths; more than one only with cdlOFNAllowMultiselect
    int filterIndex = 1;             // the filter selected when the user chose, counting from 1

    const std::string& Path() const { return paths.front(); }
    bool operator==(const FileChoice&) const = default;
};

}  // namespace ui
