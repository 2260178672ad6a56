#pragma once
// The command state: which commands of the main window's toolbar and of the
// active plan window's menus the user may give now, which are pressed or
// checked, the row count in the second status panel, the view selector and
// the year range. It also builds the add-level submenus of the plan windows
// from the plan's levels and keeps the four most recent plan files in the
// File menus of the main window and of every plan window.
//
// It keeps nothing between calls: every call reads the open plans, the main
// window and the settings through the program-wide objects (Global). While
// the library window is the active window there is no active plan for it:
// the toolbar shows the state without a plan and the plan windows' menus
// keep theirs. While the busy lock is held the toolbar stays disabled
// whatever is set here; the release brings the state back.

#include <string>

class clsMenu {
public:
    // Everything below, for the active plan (or for none); a failing step is
    // skipped and the next one runs.
    void RefreshControls();
    // Cut, copy and paste: the toolbar follows the current row, the selection
    // and the copy buffer; the menus also refuse in a sort view.
    void RefreshCopy();
    // Undo and redo, with the group's text in the tool tip and the caption.
    void RefreshUndo();
    // Rebuilds the plan window's two add-level submenus: one item per level
    // from the top down to the level just below the current row. A failure
    // reaches the caller.
    void RefreshAdd();
    // With an empty path re-reads the stored list; else puts the path first
    // unless it is listed already, and stores the list. Then shows it in the
    // main window's File menu and in every plan window's.
    void RefreshRecentFiles(const std::string& sPath);

    static constexpr int kRecentFiles = 4;
};
