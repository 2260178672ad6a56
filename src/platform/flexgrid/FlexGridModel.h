#pragma once
// The Qt model through which FlexGrid's view shows the grid's data: one view
// row per shown data row (rows hidden by hand or by a collapsed node are left
// out), one view column per grid column, the fixed rows as the header. The
// model keeps its own copy of the shown rows and takes the data's new rows
// only in Refresh, so a view never sees rows half changed.

#include "platform/flexgrid/FlexGridData.h"

#include <QAbstractTableModel>

#include <utility>
#include <vector>

namespace flex {

class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGridData& data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes the data's shown rows and columns again (a model reset).
    void Refresh();
    // Repaints one cell, a whole row (col -1) or everything (row -1).
    void CellChanged(long row, long col);

    long GridRow(int viewRow) const;  // -1 outside the view
    int ViewRow(long gridRow) const;  // -1 for a row that does not show
    // The first and last view rows of the shown grid rows from `first` to
    // `last`; first > last when none shows.
    std::pair<int, int> ViewRows(long first, long last) const;

    // What the current cell and the selection look like.
    long currentRow = -1, currentCol = -1, rowSel = -1, colSel = -1;
    int selectionMode = selectionFree;
    Colour backColorSel = colourHighlight, foreColorSel = colourHighlightText;
    Colour backColorAlternate = 0;
    bool alternate = false;
    bool IsInSelection(long row, long col) const;

    static QColor ToQColor(Colour colour);
    static bool IsTrueText(std::string_view text);
    // A yes/no cell without a check box of its own shows its text as one;
    // a cell of a free grid without a value shows none (a row that has no
    // such value, as an object's in the defects' resolved column). Cells
    // read from a recordset are fields, each with its value, Null a no.
    bool ShowsTextAsCheck(long row, long col) const;
    bool cellsFromRecords = false;

private:
    // A cell of the view: its grid row (-1 outside the grid) and style.
    struct Cell {
        long row = -1, col = -1;
        int viewRow = -1;
        const CellStyle* style = nullptr;
    };
    Cell CellAt(const QModelIndex& index) const;
    QVariant RoleData(const Cell& cell, int role) const;

    FlexGridData& data_;
    std::vector<long> rows_;
    int cols_ = 0;
};

}  // namespace flex
