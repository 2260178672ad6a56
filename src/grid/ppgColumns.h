#pragma once
// The dialog "Columns" that edits the column definitions of a grid: the list
// of columns with their order, and each column's caption, data field, width,
// format, data type, alignment and flags. It works on the grid's own
// definitions (not a copy), so the grid's definitions change with every
// edit; Apply (and OK) hands them back to the grid, which then applies them
// to its cells and reports its "Columns" setting changed. Annuleren puts the
// definitions back as they were when the grid was taken (or last applied).
//
//     ppgColumns page;
//     page.SelectionChanged({&grid});
//     ui::ShowModal(page);
//
// More than one grid, or none, gives the dialog nothing to edit.

#include "grid/clsColumns.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class Grid;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolBar;
class QToolButton;

namespace QebCntrl {
class TextCntrl;
}

class ppgColumns : public QDialog {
public:
    explicit ppgColumns(QWidget* parent = nullptr);
    ~ppgColumns() override;

    // Takes the definitions of the one grid selected, showing its first column.
    void SelectionChanged(const std::vector<Grid*>& selected);
    // Gives the definitions back to the selected grid.
    void ApplyChanges();
    // Set by every edit; cleared only when the changes are applied.
    bool Changed() const { return changed_; }

    clsColumns* Definitions() const { return definitions_.get(); }
    clsColumns::ColumnPtr CurrentColumn() const { return current_; }

private:
    struct Saved {
        clsColumns::ColumnPtr column;
        clsColumn values;
    };

    void BuildPage();
    void BuildEditors(QWidget& page);
    void BuildChecks(QWidget& page);
    QebCntrl::TextCntrl* AddTextBox(QWidget& page, int index, const char* caption, int y, int width);
    void Initialize();
    void RefreshList();
    void ListClick();
    void ShowColumn();
    void EnableMoves();
    void ToolClick(const std::string& key);
    void AddColumn();
    void DeleteColumn();
    void MoveColumn(int from, int to);
    void CheckClick(QCheckBox& box, bool clsColumn::*field);
    void ListValueClick(QComboBox& list, long clsColumn::*field);
    void ValidateBox(int index, const std::string& text, bool& cancel);
    void RenameColumn(const std::string& key, bool& cancel);
    void MarkChanged() { changed_ = true; }
    void Remember();
    void PutBack();

    std::shared_ptr<clsColumns> definitions_;
    clsColumns::ColumnPtr current_;
    std::vector<QPointer<Grid>> selected_;
    std::vector<Saved> saved_;
    bool savedChanged_ = false;
    bool changed_ = false;

    QToolBar* tlbColumns_ = nullptr;
    QListWidget* lstColumns_ = nullptr;
    QebCntrl::TextCntrl* txtColumns_[6] = {};  // boxes 1, 2, 4 and 5
    QComboBox* lstDataType_ = nullptr;
    QComboBox* lstAlignment_ = nullptr;
    QCheckBox* chkEditeable_ = nullptr;
    QCheckBox* chkHidden_ = nullptr;
    QCheckBox* chkButton_ = nullptr;
    QCheckBox* chkHyperlink_ = nullptr;
    QCheckBox* chkCheckbox_ = nullptr;
};
