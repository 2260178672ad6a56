#pragma once
// The dialog "Sortering": the active plan's levels (objects, actions, budget
// lines and resources) in level order, with sort codes taken one at a time
// from a drop-down list and placed directly above their own level, moved up
// and down within the limits of the list and removed again. It writes
// nothing to the plan. After OK the dialog result is 1 and the dialog value
// holds the order as the text forms of its row keys, joined by ","; the
// keys themselves are also read from Sortering().
//
// No menu opens it yet; a caller shows it through ui::ShowModal while a plan
// is active.

#include "model/clsKey.h"

#include <QDialog>

#include <vector>

class QAction;
class QComboBox;
class QToolBar;
class SortOrderList;

class frmSortering : public QDialog {
public:
    explicit frmSortering(QWidget* parent = nullptr);
    ~frmSortering() override;

    // The order as it stands: one key per row, sort codes as kind 31 with
    // their ID, levels as kind 35 with the level in Data.
    std::vector<clsKey> GetSortering() const;
    // The order handed back by the last OK.
    const std::vector<clsKey>& Sortering() const { return result_; }

    QComboBox& lstSorteercode() const { return *lstSorteercode_; }
    SortOrderList& lvSortering() const { return *lvSortering_; }
    QAction& Button(const char* key) const;

    void done(int result) override;

private:
    void BuildControls();
    void GetData();
    void RefreshTools();
    void ButtonClick(const std::string& key);
    void AddChosenCode();
    void OkClicked();
    void Unload();

    QComboBox* lstSorteercode_ = nullptr;
    QToolBar* tlbSortering_ = nullptr;
    SortOrderList* lvSortering_ = nullptr;
    std::vector<clsKey> result_;
    bool unloaded_ = false;
};
