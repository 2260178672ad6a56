#pragma once
// The library window as the library document sees it. The document has it
// made by its host, hands it itself, shows it, sets its caption, stores its
// placement and its overview grid's layout in the main settings store, and
// unloads it when the library closes. The window (frmBibliotheek) implements
// this; tests fake it.

#include "model/clsKey.h"

#include <optional>
#include <string>

class Grid;
class QWidget;
class clsBasis;

class LibraryWindow {
public:
    virtual ~LibraryWindow() = default;

    // The document the window shows; nullptr when the document goes.
    virtual void SetBasisData(clsBasis* basis) = 0;
    // Shows the window modeless, owned by the main window.
    virtual void Show() = 0;
    // Shown on the user's command, the window takes the keyboard, so that
    // its keys (Escape, F1, the arrows) answer at once without a click.
    virtual void TakeKeyboard() {}
    // Runs the window's unload, which stores its placement and its grids'
    // layouts in the main settings store. Its close request may call
    // clsBasis::CloseFile meanwhile, which then finds the library closed.
    // The document releases this object as soon as Unload returns, which may
    // be inside the window's own close request, so an implementation that
    // ends its widget on release does so with deleteLater.
    virtual void Unload() = 0;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    // The form whose placement is stored under "Position" / its name.
    virtual QWidget& Form() = 0;

    // The overview grid vsBiblio: its ID ("frmBibliotheek.vsBiblio"), its
    // column definitions as the full column-definition string, and clearing
    // the definitions' changed flag.
    virtual std::string BasisGridID() const = 0;
    virtual std::string BasisGridColumns() const = 0;
    virtual void ClearBasisGridColumnChanged() = 0;
    // Whether the window was laid out from the settings in this run (its
    // place and its grids' layouts read): one never shown holds no layout of
    // the user's, and storing its defaults would reset what others left.
    virtual bool LaidOut() const { return true; }

    // The key of the overview grid's current row, and the key of that row's
    // outline parent row when the row lies below the top level.
    virtual clsKey Key() const = 0;
    virtual std::optional<clsKey> ParentNodeKey() const = 0;

    // The overview grid vsBiblio and the substantiation grid vsOnderbouwing,
    // which the document reads the library into; nullptr when there is none.
    virtual Grid* BasisGrid() { return nullptr; }
    virtual Grid* OnderbouwingGrid() { return nullptr; }
};
