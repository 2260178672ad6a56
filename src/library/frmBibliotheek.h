#pragma once
// The library window: the one window in which the user browses the element
// library. Two grids, one above the other with a splitter bar between them:
// the overview vsBiblio, the tree of the elements of one entry kind, and the
// substantiation vsOnderbouwing, the elements linked under the overview's
// current row. Above them the entry-level list, the search box and the
// "Structuur" button. Rows are dragged from either grid into a plan; the
// window itself never changes library data.
//
// The library document makes the window (through its host), hands itself
// over with SetBasisData and releases the window when the library closes.
// The window loads on first use (shown, or a grid asked for). Its widgets
// live in a form that outlives this object until the event loop deletes it,
// since the document may release the window inside the form's own close.

#include "platform/SlotLifetime.h"
#include "frame/FormEventRelay.h"
#include "library/LibraryWindow.h"

#include <QPointer>
#include <memory>
#include <string>

class Grid;
class QComboBox;
class QEvent;
class QLineEdit;
class QMimeData;
class QObject;
class QToolBar;
class QWidget;

class frmBibliotheek : public LibraryWindow {
public:
    frmBibliotheek();
    ~frmBibliotheek() override;
    frmBibliotheek(const frmBibliotheek&) = delete;
    frmBibliotheek& operator=(const frmBibliotheek&) = delete;

    // ---- LibraryWindow ----------------------------------------------------
    void SetBasisData(clsBasis* basis) override { basis_ = basis; }
    void Show() override;
    void TakeKeyboard() override;
    void Unload() override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    QWidget& Form() override;
    std::string BasisGridID() const override;
    std::string BasisGridColumns() const override;
    void ClearBasisGridColumnChanged() override;
    bool LaidOut() const override { return loaded_; }
    clsKey Key() const override;
    std::optional<clsKey> ParentNodeKey() const override;
    Grid* BasisGrid() override;
    Grid* OnderbouwingGrid() override;

    // ---- the window's own members ----------------------------------------
    clsBasis* BasisData() const { return basis_; }
    // The key of an overview row; a row outside the data rows means the
    // current row, which is then written back into `row`.
    clsKey KeyOf(long& row) const;
    // Makes the key's overview row current and scrolls it into view; a key
    // without a row changes nothing.
    void SetKey(const clsKey& key);
    // A nesting lock of both grids' redraw while the copy buffer works.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    // The entry kind: the item data of the chosen entry level (1 to 4).
    long EntryKind() const;
    // Chooses the entry level with that kind, as a click on the list does.
    void SetEntryKind(long kind);
    // The search of the search box (Enter in it): the next element after the
    // current row's code whose description, or a description of one of its
    // children of the next kind, holds the search text.
    void FindElement(long row, long kind);
    // Expands the whole rest of the overview tree from its current row.
    void ExpandAll();
    // The library drag text of a drag out of the grid; empty without
    // selection.
    std::string DragText(Grid& grid) const;

    QLineEdit& SearchBox();
    QComboBox& EntryList();
    QToolBar& ToolBar();
    QWidget& Splitter();

private:
    using FormEvents = FormEventRelay<frmBibliotheek>;
    friend FormEvents;

    void BuildForm();
    void BuildGrids();
    void EnsureLoaded();
    void Load();
    void ConnectGridEvents(Grid& grid, bool overview);
    void ConnectSelectionEvents(Grid& grid, bool overview);
    void ReadEntryLevel();
    void ResizeForm(bool splitting);
    void SplitterMove(int button, int y);
    bool FormEvent(QObject* watched, QEvent* event);
    bool CloseRequest(bool byUser);
    void OpenNode(Grid& grid, bool overview, long row);
    void CopyRows(Grid& grid);
    void PrepareLinks(Grid& grid, long newRow, const std::string& newColKey);
    void OpenLink(Grid& grid, long row);
    void SelectionAsked(Grid& grid, bool overview, long row, bool& cancel);
    void StartDrag(Grid& grid, bool overview, QMimeData*& data);
    void OpenHitBranch(long kind, const std::string& code, const clsKey& hit);

    clsBasis* basis_ = nullptr;
    // The context of the connections whose slots reach this window.
    platform::SlotLifetime lifetime_;
    QPointer<QWidget> form_;  // may go with the main window before this object
    QToolBar* tbBibliotheek_ = nullptr;
    QComboBox* lstInstap_ = nullptr;
    QLineEdit* txtZoeken_ = nullptr;
    QWidget* fraTop_ = nullptr;
    QWidget* picBiblio_ = nullptr;
    QWidget* picOnderbouwing_ = nullptr;
    QWidget* picSizeVert_ = nullptr;
    Grid* vsBiblio_ = nullptr;
    Grid* vsOnderbouwing_ = nullptr;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool loading_ = false;  // a node's children are being read
    short lockCount_ = 0;
    bool locked_ = false;
};
