#pragma once
// Dialog: the open dialog for code without a window of its own. It goes
// through the program's one modal seam (platform/ui), like every other file
// dialog.

#include <string>

class QWidget;

namespace Dialog {

// The flags of the file dialog, with the platform's numbers.
enum eOFNEnum : int {
    OFN_READONLY = 1,
    OFN_OVERWRITEPROMPT = 2,
    OFN_HIDEREADONLY = 4,
    OFN_NOCHANGEDIR = 8,
    OFN_SHOWHELP = 16,
    OFN_ENABLEHOOK = 32,
    OFN_ENABLETEMPLATE = 64,
    OFN_ENABLETEMPLATEHANDLE = 128,
    OFN_NOVALIDATE = 256,
    OFN_ALLOWMULTISELECT = 512,
    OFN_EXTENSIONDIFFERENT = 1024,
    OFN_PATHMUSTEXIST = 2048,
    OFN_FILEMUSTEXIST = 4096,
    OFN_CREATEPROMPT = 8192,
    OFN_SHAREAWARE = 16384,
    OFN_NOREADONLYRETURN = 32768,
    OFN_NOTESTFILECREATE = 65536,
    OFN_NONETWORKBUTTON = 131072,
    OFN_NOLONGNAMES = 262144,
    OFN_EXPLORER = 524288,
    OFN_NODEREFERENCELINKS = 1048576,
};

// Shows the open dialog (always the open dialog, whatever the flags) in the
// folder of sFilename with its name proposed. sFilter is written as the dialog
// controls take it, "description|pattern|...", a closing "|" or not. True when
// the user chose: sFilename then holds the chosen path; with
// OFN_ALLOWMULTISELECT and several files, the folder followed by each name,
// every part after the first preceded by one NUL character. False on a cancel
// or any failure, with sFilename emptied. hWnd is the caller's window; the
// dialog is modal over the program in any case.
bool GetFileName(QWidget* hWnd, std::string& sFilename, const std::string& sFilter, int Flags,
                 const std::string& sDialogTitle = {});

}  // namespace Dialog
