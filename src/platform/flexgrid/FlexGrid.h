#pragma once
// The cell grid that the program's grid control hosts: rows and columns of
// cells with text and settings, row data, outline levels with collapsible
// nodes, fixed rows and columns, a current cell with a selected range or a
// list-box selection of rows, in-cell editing with text boxes, drop-down
// lists and cell buttons, and the events of FlexGridEvents.
//
// Rows and cells can be filled and read without a screen: every member works
// on a grid that was never shown. Rows count from 0, the fixed rows first;
// while Redraw is off the view is brought up to date once, when it is
// switched on again, so filling or collapsing many rows costs one refresh.
//
// A grid can also take its rows from a recordset (SetDataSource): one column
// per field, keyed and captioned by the field's name, data row n on the
// record at absolute position n. In the bound data modes a taken edit is
// written to that record; in data mode 0 the rows are a copy.

#include "platform/flexgrid/FlexGridData.h"
#include "platform/flexgrid/FlexGridEvents.h"
#include "platform/flexgrid/FlexTypes.h"

#include <QTableView>

#include <functional>

#include <optional>
#include <string>
#include <string_view>

namespace ado {
class Recordset;
}

class QLineEdit;
class QComboBox;
class QDrag;

namespace flex {

class FlexGridModel;

// An outline node found by its key (GetNode).
struct FlexNode {
    long Row;
};

class FlexGrid : public QTableView {
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridEvents On;  // the events; see FlexGridEvents.h

    // ---- size ----
    long Rows() const { return data_.Rows(); }
    void SetRows(long count);
    long Cols() const { return data_.Cols(); }
    void SetCols(long count);
    long FixedRows() const { return data_.FixedRows(); }
    void SetFixedRows(long count);
    long FixedCols() const { return data_.FixedCols(); }
    void SetFixedCols(long count) { data_.SetFixedCols(count); }

    // ---- cells ----
    std::string TextMatrix(long row, long col) const { return data_.TextMatrix(row, col); }
    void SetTextMatrix(long row, long col, std::string_view text) { data_.SetTextMatrix(row, col, text); }
    // One setting of a cell; the range form writes every cell of the range.
    ado::Variant Cell(int setting, long row, long col) const { return data_.Cell(setting, row, col); }
    void SetCell(int setting, long row, long col, const ado::Variant& value) { data_.SetCell(setting, row, col, value); }
    void SetCell(int setting, long row1, long col1, long row2, long col2, const ado::Variant& value)
    {
        data_.SetCell(setting, row1, col1, row2, col2, value);
    }
    void SetCellPicture(long row, long col, const QImage& picture) { data_.SetCellPicture(row, col, picture); }
    void Clear() { data_.Clear(); }

    // ---- rows ----
    // A row from TAB-separated text, inserted before `index` or appended
    // (index -1); returns the new row.
    long AddItem(std::string_view text, long index = -1);
    void RemoveItem(long row);
    ado::Variant RowData(long row) const { return data_.RowData(row); }
    void SetRowData(long row, const ado::Variant& data) { data_.SetRowData(row, data); }
    int RowOutlineLevel(long row) const { return data_.RowOutlineLevel(row); }
    void SetRowOutlineLevel(long row, int level) { data_.SetRowOutlineLevel(row, level); }
    bool IsSubtotal(long row) const { return data_.IsSubtotal(row); }
    void SetIsSubtotal(long row, bool node) { data_.SetIsSubtotal(row, node); }
    bool RowHidden(long row) const { return data_.RowHidden(row); }
    void SetRowHidden(long row, bool hidden) { data_.SetRowHidden(row, hidden); }
    long RowHeight(long row) const;  // twips
    void SetRowHeight(long row, long twips);

    // ---- outline ----
    long OutlineCol() const { return outlineCol_; }
    void SetOutlineCol(long col);
    int OutlineBar() const { return outlineBar_; }
    void SetOutlineBar(int bar);
    int IsCollapsed(long row) const { return data_.IsCollapsed(row); }
    // Raises BeforeCollapse (which may cancel) and AfterCollapse around a
    // change of a node's state; setting the state a node has does nothing.
    void SetIsCollapsed(long row, int state);
    std::optional<FlexNode> GetNode(std::string_view key) const;
    long GetNodeRow(long row, int relation) const { return data_.GetNodeRow(row, relation); }
    long FindRow(std::string_view text, long start = 0, long col = -1, bool caseSensitive = false,
                 bool fullMatch = true) const
    {
        return data_.FindRow(text, start, col, caseSensitive, fullMatch);
    }

    // ---- columns ----
    std::string ColKey(long col) const { return data_.Column(col).key; }
    void SetColKey(long col, const std::string& key) { data_.Column(col).key = key; }
    long ColIndex(std::string_view key) const { return data_.ColIndex(key); }
    long ColWidth(long col) const;  // twips
    void SetColWidth(long col, long twips);
    bool ColHidden(long col) const { return data_.Column(col).hidden; }
    void SetColHidden(long col, bool hidden);
    std::string ColFormat(long col) const { return data_.Column(col).format; }
    void SetColFormat(long col, const std::string& format);
    int ColAlignment(long col) const { return data_.Column(col).alignment; }
    void SetColAlignment(long col, int alignment);
    int ColDataType(long col) const { return data_.Column(col).dataType; }
    void SetColDataType(long col, int type) { data_.Column(col).dataType = type; }
    std::string ColComboList(long col) const { return data_.Column(col).comboList; }
    void SetColComboList(long col, const std::string& list);
    ado::Variant ColData(long col) const { return data_.Column(col).data; }
    void SetColData(long col, const ado::Variant& data) { data_.Column(col).data = data; }
    void SetColPosition(long col, long position);  // moves the column
    // Fits the widths (or, with autoSizeRows, the heights) to the contents.
    void AutoSize(long col1, long col2 = -1);
    int AutoSizeMode() const { return autoSizeRows_ ? 1 : 0; }
    void SetAutoSizeMode(int mode) { autoSizeRows_ = mode == 1; }

    // ---- current cell, selection, scrolling ----
    long Row() const { return row_; }
    void SetRow(long row) { MoveTo(row, col_, false); }
    long Col() const { return col_; }
    void SetCol(long col) { MoveTo(row_, col, false); }
    long RowSel() const { return rowSel_; }
    void SetRowSel(long row);
    long ColSel() const { return colSel_; }
    void SetColSel(long col);
    void Select(long row, long col, long rowSel = -1, long colSel = -1);
    int SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int mode);
    long SelectedRows() const { return data_.SelectedRows(); }
    long SelectedRow(long index) const { return data_.SelectedRow(index); }
    bool IsSelected(long row) const { return data_.IsSelected(row); }
    void SetIsSelected(long row, bool selected) { data_.SetIsSelected(row, selected); }
    long TopRow() const;
    void SetTopRow(long row);
    // Scrolls to where `leader` stands: its first row, or at the end of its
    // range the end of this grid's, where the last row stands whole at the
    // bottom and the first is cut. Two grids that show the same rows at the
    // same heights in viewports of one height show every row at one height.
    void ScrollAlongWith(const FlexGrid& leader);
    long LeftCol() const;
    long BottomRow() const;
    void ShowCell(long row, long col);
    long MouseRow() const { return mouseRow_; }
    long MouseCol() const { return mouseCol_; }
    bool AllowSelection() const { return allowSelection_; }
    void SetAllowSelection(bool allow) { allowSelection_ = allow; }
    bool AllowBigSelection() const { return allowBigSelection_; }
    void SetAllowBigSelection(bool allow) { allowBigSelection_ = allow; }

    // ---- editing ----
    int Editable() const { return editable_; }
    void SetEditable(int mode) { editable_ = mode; }
    void EditCell();                            // opens the editor on the current cell
    void FinishEditing(bool cancel = false);    // takes (or drops) an open edit
    bool IsEditing() const { return editor_ != nullptr; }
    // Called by a DblClick handler that answered the double click itself
    // (opened a window): the click then starts no edit of the cell.
    void TakeDoubleClick() { doubleClickTaken_ = true; }
    std::string EditText() const;
    void SetEditText(const std::string& text);
    // The list of the next edit for every column; empty: the columns' own.
    std::string ComboList() const { return comboList_; }
    void SetComboList(const std::string& list) { comboList_ = list; }
    long ComboIndex() const;  // the picked item of the open list; -1 none
    void SetComboIndex(long index);
    long ComboCount() const;
    std::string ComboItem(long index) const;
    std::string ComboData(long index) const;

    // ---- look ----
    Colour BackColor() const { return data_.backColor; }
    void SetBackColor(Colour colour);
    Colour ForeColor() const { return data_.foreColor; }
    void SetForeColor(Colour colour);
    Colour BackColorSel() const;
    void SetBackColorSel(Colour colour);
    Colour ForeColorSel() const;
    void SetForeColorSel(Colour colour);
    Colour BackColorAlternate() const { return backColorAlternate_; }
    void SetBackColorAlternate(Colour colour);
    Colour BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(Colour colour) { backColorFixed_ = colour; }
    Colour BackColorBkg() const { return backColorBkg_; }
    void SetBackColorBkg(Colour colour) { backColorBkg_ = colour; }
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool redraw);
    int AllowUserResizing() const { return allowUserResizing_; }
    void SetAllowUserResizing(int mode);
    int ExplorerBar() const { return explorerBar_; }
    void SetExplorerBar(int mode);
    bool ScrollTips() const { return scrollTips_; }
    void SetScrollTips(bool on) { scrollTips_ = on; }
    std::string ScrollTipText() const { return scrollTipText_; }
    void SetScrollTipText(const std::string& text) { scrollTipText_ = text; }
    bool ScrollTrack() const { return scrollTrack_; }
    void SetScrollTrack(bool on) { scrollTrack_ = on; }
    int MergeCells() const { return mergeCells_; }
    void SetMergeCells(int mode) { mergeCells_ = mode; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    int FocusRect() const { return focusRect_; }
    void SetFocusRect(int style) { focusRect_ = style; }

    // ---- data source ----
    int DataMode() const { return dataMode_; }
    void SetDataMode(int mode) { dataMode_ = mode; }
    ado::Recordset* DataSource() const { return source_; }
    void SetDataSource(ado::Recordset* recordset);  // nullptr unbinds
    void DataRefresh();
    // A list text from the rows of a recordset: `fieldList` names the shown
    // fields, separated by commas ("*" marks the one the cell shows), and
    // `keyField` the field whose value each item carries as its id.
    static std::string BuildComboList(ado::Recordset& recordset, const std::string& fieldList,
                                      const std::string& keyField = {}, Colour backColor = 0);

    // ---- dragging and dropping ----
    // OLEDragMode 0: a drag starts only through OLEDrag. OLEDropMode 1: drops
    // on the grid are offered to the host through the OLE events; 0: none.
    int OLEDragMode() const { return oleDragMode_; }
    void SetOLEDragMode(int mode) { oleDragMode_ = mode; }
    int OLEDropMode() const { return oleDropMode_; }
    void SetOLEDropMode(int mode);
    // Asks the host for the data (OLEStartDrag), runs the drag to its end and
    // reports the effect (OLECompleteDrag); returns when the drag is over.
    void OLEDrag();
    // What runs a started drag and gives the action it ended with: the
    // screen's own drag by default; tests put a stand-in here.
    using DragRunner = std::function<Qt::DropAction(QDrag&)>;
    static void SetDragRunner(DragRunner runner);

    // Twips and pixels of this grid's screen.
    long ToTwipsX(int pixels) const;
    long ToTwipsY(int pixels) const;
    int ToPixelsX(long twips) const;
    int ToPixelsY(long twips) const;

    FlexGridData& Data() { return data_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool MoveTo(long row, long col, bool extend);
    void Navigate(int keyCode, int shift);
    long NextShownRow(long row, int step) const;
    long NextShownCol(long col, int step) const;
    void SetSelection(long rowSel, long colSel);
    void ListBoxClick(long row, int shift);
    void HitTest(const QPoint& pos, long& row, long& col) const;
    bool OnOutlineButton(const QPoint& pos, long row, long col) const;
    bool RaiseMouse(const std::function<void(int&, int&, float&, float&)>& handler, QMouseEvent* event,
                    int buttons);
    bool StartEdit(int typedChar);
    bool IsCheckCell(long row, long col) const;
    int OwnCheckState(long row, long col) const;
    bool ClickFellOnCheckCell() const;
    void ToggleCheck();
    void OpenEditor(const std::string& list, int typedChar);
    void CloseEditor();
    void DropEditOverChangedRows();
    bool LeftForAnotherControl() const;
    bool EditorKey(QKeyEvent* event);
    bool ListKey(QKeyEvent* event);
    void WriteToSource(long row, long col, const std::string& text);
    // The characters the field under a bound column holds; 0 for no limit.
    int SourceTextLimit(long col) const;
    void ReadSource();
    void SyncView();
    void ScheduleSync();
    void SyncCurrent();
    void UpdateRows(long first, long last);
    void HoldScreen();
    void ColumnResized(int col, int oldSize, int newSize);
    void ColumnMoved(int logical, int oldVisual, int newVisual);
    void ApplyColumn(long col);
    bool RaiseDragOver(QDropEvent* event, int state);

    FlexGridData data_;
    FlexGridModel* model_ = nullptr;
    class FlexGridDelegate* delegate_ = nullptr;

    long row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    long mouseRow_ = -1, mouseCol_ = -1;
    long anchorRow_ = -1;
    int selectionMode_ = selectionFree;
    int editable_ = editNone;
    long outlineCol_ = 0;
    int outlineBar_ = outlineBarNone;
    bool allowSelection_ = true, allowBigSelection_ = true;
    bool redraw_ = true, viewStale_ = false, syncPosted_ = false, movingCurrent_ = false;
    bool changedUnseen_ = false;  // cells written while Redraw was off
    bool screenHeld_ = false;     // updates off until Redraw is on again
    Colour backColorAlternate_ = colourWindow, backColorFixed_ = colourButtonFace, backColorBkg_ = SystemColour(12);
    int allowUserResizing_ = 0, explorerBar_ = 0, mergeCells_ = 0, focusRect_ = 1;
    bool scrollTips_ = false, scrollTrack_ = false, wordWrap_ = false, autoSizeRows_ = false;
    std::string scrollTipText_;

    // The open editor.
    QWidget* editor_ = nullptr;
    QLineEdit* lineEditor_ = nullptr;
    QComboBox* comboEditor_ = nullptr;
    std::string comboList_;
    std::string editList_;
    long editRow_ = -1, editCol_ = -1;
    bool closingEditor_ = false;
    bool validating_ = false;        // ValidateEdit of an entry is running
    bool doubleClickTaken_ = false;  // the host answered the double click
    std::optional<std::string> checkEntry_;  // the new value of a yes/no cell while it is validated

    int dataMode_ = dataFree;
    ado::Recordset* source_ = nullptr;
    long lastTopRow_ = 0, lastLeftCol_ = 0;
    int oleDragMode_ = 0, oleDropMode_ = 0;
};

}  // namespace flex
