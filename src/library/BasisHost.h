#pragma once
// What the library document asks of the program around it: the program-wide
// busy lock, the main settings store, a new library window, the recent-files
// list, the report export and the element properties window. The frame
// implements it (the main window's IsBusy/SetBusy, the global settings store,
// and so on); tests fake it.

#include <functional>
#include <memory>
#include <string>

class Grid;
class clsBasis;
class clsINI;
class clsKey;
class LibraryWindow;

class BasisHost {
public:
    virtual ~BasisHost() = default;

    // The nesting busy lock: held while a long operation runs.
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;

    // The main settings store (over the program database); nullptr once it
    // has been released at shut-down. Closing the library writes the
    // window's placement and the overview grid's layout into it (the save
    // and the window's unload), so at shut-down the frame closes the library
    // (clsBasis::CloseFile) before it saves and releases this store.
    virtual clsINI* MainSettings() = 0;

    // A new library window, neither loaded nor shown; nullptr while the
    // program has none.
    virtual std::unique_ptr<LibraryWindow> CreateBasisWindow() = 0;

    // Puts the path first in the list of recent files.
    virtual void RefreshRecentFiles(const std::string& path) = 0;

    // Exports the active plan's report to the file: kind 0 PDF, 1 spreadsheet.
    virtual void ExportReport(int kind, const std::string& file) = 0;

    // Shows the element properties window modally for the library element
    // `key` under `parentKey`.
    virtual void ShowProperties(clsBasis& basis, const clsKey& parentKey, const clsKey& key) = 0;

    // Copies the selected rows of a library grid (its current row when none
    // is selected) with their subtrees into the program's copy buffer, the
    // library window locked meanwhile by `lock`. The copy buffer lives above
    // the library, so a program without one copies nothing.
    virtual void CopyRows(clsBasis&, Grid&, const std::function<void(bool)>& /*lock*/) {}
};
