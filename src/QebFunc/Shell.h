#pragma once
// Shell: the folder browser, and opening documents and web addresses with the
// desktop's default handler.
//
// Nothing here starts a program. Document locations come from plans and the
// library, that is from files anyone may hand the user; a location that names
// a program (or a launcher, a script) is refused as if it were not there.

#include "platform/ado/Variant.h"

#include <string>

class QWidget;

namespace Shell {

// How a started program's window shows; kept for callers, the desktop decides.
enum eShowCmdEnum {
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_SHOWDEFAULT = 10,
};

// Results of ExecuteCommand: above 32 when the document was handed on.
enum eExecuteResult {
    SE_ERR_FNF = 2,            // file not found
    SE_ERR_ACCESSDENIED = 5,   // a program: not opened
    SE_ERR_NOASSOC = 31,       // no handler for it, or an operation other than "open"
    SE_OPENED = 42,
};

// The chosen folder, empty when the user cancels. bDomain has no meaning here.
std::string BrowseFolder(QWidget* hWndParent, bool bDomain, const std::string& sTitle);

// Opens sFile — a document, a folder, or an http:// or https:// address — with
// its default handler. sOperation must be "open" (or empty); sParameters and
// eShowCmd are left to the handler; a relative sFile is taken in sDirectory.
int ExecuteCommand(QWidget* hWnd, const std::string& sOperation, const std::string& sFile,
                   const std::string& sParameters, const std::string& sDirectory, int eShowCmd);

// Opens a stored location: a web address, or a document that exists and is no
// program. Any other location is reported with the not-found message (when
// bMsg) and answers Empty; otherwise the result of ExecuteCommand.
ado::Variant ExecuteCommandEx(const std::string& sCommand, bool bMsg = true);

// Whether the file is a program, a script or a launcher: by its name or by its
// first bytes.
bool IsProgram(const std::string& sFile);

}  // namespace Shell
