#pragma once
// The window "Sorteercodes" for the plan's sort views: above, a grid of the
// views (SorteerBeeld) in which views are added, named and deleted; below,
// the view of the grid's current row as a list of the plan's levels with the
// view's sort codes between them (SorteerInstelling), with a tool strip to
// add a code from a popup of the codes not yet in the view, remove one and
// move one up or down. Both tables are batches written only on OK, views
// first. A view is deleted together with its settings.
//
// The window opens the undo group "Wijziging sorteerinstellingen" when it
// loads and, closed without saving after changes, undoes that group when it
// holds the newest records. OK sets the dialog value to True when a list
// change touched the view the plan is shown in, so that the plan window
// re-reads its tree. Opened from the plan window's Beeld menu, "Sortering".

#include "windows/setup/GridEditor.h"

class QMenu;
class QToolBar;
class QAction;
class QWidget;
class SortOrderList;

class frmSorteerBeeld : public GridEditor {
public:
    explicit frmSorteerBeeld(QWidget* parent = nullptr);

    ::Grid& vsSorteerbeeld() const { return *vsSorteerbeeld_; }
    SortOrderList& lvSortering() const { return *lvSortering_; }
    QAction& Button(const char* key) const;
    QMenu& hpopSorteercode() const { return *hpopSorteercode_; }
    QWidget& picSizeVert() const { return *picSizeVert_; }

    // Drags the splitter by `dy` twips (the left button held).
    void DragSplitter(long dy);

protected:
    void GetData() override;
    bool SetData() override;
    void LayoutGrids(long width, long height) override;
    void BeforeUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildList();
    void ToolClick(const std::string& key);
    void ValidateEdit(long row, const std::string& colKey, std::string& text, bool& cancel);
    void DeleteView();
    long CurrentViewID() const;
    void ShowBeeld(long viewID);
    void RefreshTools();
    void ButtonClick(const std::string& key);
    void OpenPopup();
    void PopupClick(int index);
    void DeleteCode();
    void SavePositions();
    void FilterSettings(long viewID);
    bool FindSetting(long sortID);
    void Layout(bool splitterDrag);

    ::Grid* vsSorteerbeeld_ = nullptr;
    SortOrderList* lvSortering_ = nullptr;
    QToolBar* tlbSortering_ = nullptr;
    QWidget* picSizeVert_ = nullptr;
    QMenu* hpopSorteercode_ = nullptr;
    ado::RecordsetPtr rsBeeld_;
    ado::RecordsetPtr rsInstelling_;
    bool shownView_ = false;
    int dragStartY_ = 0;
};
