#pragma once
// The library document: the program's one open element library ("*.mjb"),
// whose standard elements and prices feed the plans. The frame makes it at
// start-up, opens the library file and keeps it open until shut-down. The
// library is used in place: there is no working copy, and what the program
// writes (the schema upgrade, settings rows, tree levels filled in while
// browsing) goes straight into the library file.
//
// The document owns the library's connection, its settings store (the
// library's own INI table) and the library window. Its members carry the
// names of the plan document's members where the roles match, so the frame,
// the copy buffer and the windows address both the same way. Nothing marks
// the library edited while the program runs: for the user the library is a
// read-only source.
//
// Settings of the library itself (user "Tarvo4"): Database/Versie (the schema
// version, see LibraryUpgrade), Database/MaximumID (always 0, written on
// save) and Beeld/Structuur (read by the tree). The window's placement and
// the overview grid's layout live in the MAIN settings store.

#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "library/LibraryWindow.h"

#include <memory>
#include <string>

class BasisHost;
class Grid;
namespace ado {
class Recordset;
}

class clsBasis {
public:
    explicit clsBasis(BasisHost& host);
    ~clsBasis();
    clsBasis(const clsBasis&) = delete;
    clsBasis& operator=(const clsBasis&) = delete;

    // Opens the library file at sFile (both OriginalDatabase and
    // WorkingDatabase become sFile); the result of InitBibliotheek. A library
    // that is open is closed first; False when it refuses (it stays open).
    bool OpenFile(const std::string& sFile, bool bShowForm);
    // Opens the library at WorkingDatabase: connects, checks that the file is
    // a library that can be changed, upgrades it, makes the settings store and
    // the window (shown only with bShowForm). False, with the reason shown,
    // when any of it fails; the library is then not loaded and holds nothing.
    bool InitBibliotheek(bool bShowForm);
    // Saves the library under a name the user chooses: a consistent copy of
    // the library file is written there and the library itself stays open
    // where it is. True when the copy was made (or, for the library's own
    // name, the library saved); the name then goes first in the recent files
    // unless Basis is set. A name ending in ".pdf" or ".xlsx" exports the
    // active plan's report instead.
    bool SaveFileAs();
    // Stores the library's state: the window's placement and overview layout
    // in the main settings store (when there is one), Database/MaximumID = 0
    // and every pending setting in the library. True when the library is no
    // longer edited; false while the busy lock is held, when no library is
    // open, or when its settings could not be written (it stays edited).
    bool SaveFile();
    // Saves when the library or its settings are edited, then closes: the
    // window is unloaded and the settings store and connection released.
    // False when refused (busy lock) or when the save failed; the library
    // then stays open. A second call finds the library closed and answers
    // True without saving.
    bool CloseFile();
    // A copy of a library file; see LibraryCopy::CopyDatabase.
    int CopyDatabase(const std::string& sSource, std::string& sDestination);
    // Caption "Bibliotheek " + the library's file name without folder and
    // extension, and " *" while edited.
    void SetPlanCaption();
    // The element properties window for the overview grid's current row.
    void Properties();

    // True keeps a save under a new name out of the recent files.
    bool Basis() const { return basis_; }
    void SetBasis(bool value) { basis_ = value; }
    bool Edited() const { return edited_; }
    // Stores the value and marks the caption: " *" added for True (once),
    // taken off for False.
    void SetEdited(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    bool Loaded() const { return loaded_; }
    void SetLoaded(bool value) { loaded_ = value; }
    clsDataBase* DataBase() const { return dataBase_.get(); }
    clsINI* INI() const { return ini_.get(); }
    const std::string& OriginalDatabase() const { return originalDatabase_; }
    void SetOriginalDatabase(const std::string& path) { originalDatabase_ = path; }
    const std::string& WorkingDatabase() const { return workingDatabase_; }
    void SetWorkingDatabase(const std::string& path) { workingDatabase_ = path; }
    LibraryWindow* BasisWindow() const { return window_.get(); }
    // A number held for callers; the document never reads it.
    long InputType() const { return inputType_; }
    void SetInputType(long value) { inputType_ = value; }

    // ---- the library tree (clsBasisTree.cpp) -----------------------------
    // Prepares one of the window's two grids: selectable unbound outline
    // rows, the stored layout, the unit and link-type lists.
    void InitGrid(Grid& vsGrid);
    // Reads the children of cParent (nullptr: the top level) of kind eType
    // into the overview grid; a parent whose next row is no placeholder was
    // read before and reads nothing.
    void ReadLevel(long eType, const clsKey* cParent);
    // row < 1: refills the substantiation grid with the links under cParent;
    // otherwise reads the links of cParent's row below it (load), or only
    // puts a placeholder below it when it has links (!load). The last row
    // written, or row when none was.
    long ReadOnderbouw(const clsKey* cParent, long row, bool load);
    // A row's normal colours: black on button face.
    void RowColors(Grid& vsGrid, long eKind, long lRow);
    // The drop-down list text of a sWWW cell's link data.
    static std::string GetWWWCombo(const std::string& sWWW);
    // The quantity of the element that cKey's element is linked under.
    double GetParentAantal(const clsKey& cKey);

private:
    Grid* OverviewGrid() const;
    Grid* SubstantiationGrid() const;
    void FillLibraryRow(Grid& grid, const clsKey& key, long row, ado::Recordset& record, bool colours,
                        bool substantiation);
    void FillLinks(Grid& grid, long row, const std::string& code);
    bool CloseOpenLibrary();
    bool Connect();
    bool UpgradeLibrary();
    void CreateWindow(bool bShowForm);
    void WriteWindowLayout();
    void UnloadWindow();
    void Release();
    void Tell(const std::string& text) const;

    BasisHost& host_;
    bool basis_ = false;
    bool edited_ = false;
    bool loaded_ = false;
    bool visible_ = false;
    std::string originalDatabase_;
    std::string workingDatabase_;
    long inputType_ = 1;
    std::unique_ptr<clsDataBase> dataBase_;
    std::unique_ptr<clsINI> ini_;
    std::unique_ptr<LibraryWindow> window_;
};
