#pragma once
// The program's grid control: one cell grid (flex::FlexGrid) with column
// definitions (clsColumns), a tool bar at its left edge that the host fills,
// row selections kept by row key (clsSelections), bound or unbound rows with
// typed cell values, and the events of GridEvents, which name columns by key.
//
// A host window makes the grid as a child, gives it an object name (its ID
// is the window's name, "." and that name), applies its design settings
// (ReadProperties, or the setters), sets its events and calls Init when it
// loads and Terminate when it closes: Terminate raises the closing
// RowColChange and offers a changed layout through ColumnsSave. A grid that
// is destroyed without Terminate releases what it holds without raising
// events, since its host may be gone by then.
//
// Everything but focus and painting works without a screen: rows, values,
// columns, selections and the relays of the cell grid's events.

#include "frame/FramePlan.h"
#include "grid/GridButtons.h"
#include "grid/GridEvents.h"
#include "grid/clsColumns.h"
#include "grid/clsImages.h"
#include "grid/clsSelections.h"
#include "platform/ado/RecordsetEvents.h"
#include "platform/ado/Variant.h"
#include "platform/flexgrid/FlexGrid.h"

#include <QWidget>

#include <memory>
#include <span>
#include <string>
#include <vector>

class ImageList;
class QToolBar;

namespace ado {
class Connection;
}

namespace QebCntrl {
class PropertyBag;
}

class Grid : public QWidget, public FrameGrid, private ado::RecordsetEvents {
public:
    enum eToolbarVisibility { tvNever = 0, tvAlways = 1, tvFocused = 2 };
    enum eRowColChange { rcRow = 0, rcCol = 1, rcRefresh = 2, rcRecordset = 3, rcEnd = 4 };

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    GridEvents On;  // see GridEvents.h

    // ---- hosting ---------------------------------------------------------
    void Init();
    void Terminate();
    const std::string& ID() const { return id_; }
    // The inner cell grid, for the settings the grid does not wrap.
    flex::FlexGrid& vsGrid() { return *vsGrid_; }
    const flex::FlexGrid& vsGrid() const { return *vsGrid_; }
    // When true, Terminate keeps its reference to the bound recordset.
    bool bNoCloseInTerminate = false;

    // A new grid is editable, unbound, without row selection, with its tool
    // bar shown while focused. The design settings: "Editeable", "CanSelect", "Columns" (full form),
    // "DataMode", "ToolbarVisibility", "ToolbarAppearance", "ToolbarStyle",
    // "ScrollTips"; names are matched as written or in lower case.
    void ReadProperties(const QebCntrl::PropertyBag& bag);
    void WriteProperties(QebCntrl::PropertyBag& bag) const;
    // The container's notice that a design setting changed (its name).
    std::function<void(const std::string&)> PropertyChanged;

    // ---- the cell grid's own settings ------------------------------------
    long Row() const override { return vsGrid_->Row(); }
    void SetRow(long row);
    long Col() const { return vsGrid_->Col(); }
    void SetCol(long col);
    long Rows() const override { return vsGrid_->Rows(); }
    void SetRows(long rows);  // ignored while bound
    long Cols() const { return vsGrid_->Cols(); }
    void SetCols(long cols);  // ignored while bound
    long FixedRows() const override { return vsGrid_->FixedRows(); }
    void SetFixedRows(long rows);
    long FixedCols() const { return vsGrid_->FixedCols(); }
    void SetFixedCols(long cols);
    // The row data as text (the row key text in the plan and library grids);
    // empty for a row out of range. RowDataValue gives the value itself.
    std::string RowData(long row) const override;
    ado::Variant RowDataValue(long row) const;
    void SetRowData(long row, const ado::Variant& data);
    long RowOutlineLevel(long row) const override;  // -1 out of range
    void SetRowOutlineLevel(long row, long level);
    bool IsSubtotal(long row) const;
    void SetIsSubtotal(long row, bool node);
    bool RowHidden(long row) const;
    void SetRowHidden(long row, bool hidden);
    // True also for a column narrower than 10 twips.
    bool ColHidden(long col) const;
    void SetColHidden(long col, bool hidden);
    long ColIndex(const std::string& key) const { return vsGrid_->ColIndex(key); }
    std::string ColKey(long col) const;
    int IsCollapsed(long row) const override;
    void SetIsCollapsed(long row, int state) override;
    long FindRow(std::string_view data) const override;
    // Sets a node's collapsed state, and with bChildren that of every row of
    // its subtree.
    void OutlineState(long row, int state, bool bChildren);

    // ---- focus and selection as the frame reads them ---------------------
    bool Focussed() const override { return focussed_; }
    void SetFocussed(bool focussed) override;
    long SelectionCount() const override { return selections_->Count(); }

    // ---- column definitions ----------------------------------------------
    // Applies the definitions to the cell grid's columns.
    void RefreshColumns();
    clsColumns& Columns() { return *columns_; }
    std::shared_ptr<clsColumns> ColumnsPtr() const { return columns_; }
    void SetColumns(std::shared_ptr<clsColumns> columns);
    // The definitions in short form; setting reads a layout into them.
    std::string ColumnDefinitions() const { return columns_->PropertyBag(clsColumn::cmShort); }
    void SetColumnDefinitions(const std::string& layout);

    // ---- rows, bound data, values ----------------------------------------
    // Inserts a row with the values from column 0 before `row`, or appends
    // it (row 0 or less, or past the end), and scrolls it into view; returns
    // its row. While the grid is kept from updating (SetUpdating), only the
    // last row added is scrolled into view, before the current row or the
    // folding changes or updating resumes: bringing the view in step with a
    // large grid at every row of a paste costs seconds.
    long AddRow(const std::vector<ado::Variant>& data = {}, long row = 0);
    void RemoveRow(long row);
    void CheckItem(const std::string& sColKey, long row, bool checked);
    bool Find(const std::string& criterion, bool fromStart = false);
    void RefreshData(const std::string& find = {});
    long DataMode() const { return dataMode_; }
    void SetDataMode(long mode);
    ado::Recordset* Recordset() const { return mrsData_; }
    void SetRecordset(ado::Recordset* recordset);
    // One cell setting (0 text, 5 check box, 20 cell data, ...) of the
    // column's cell in a row; a row outside the data rows means the current
    // row. A key that is no column reads the bound recordset's field.
    ado::Variant Value(const std::string& sColKey, long row = -1, int setting = 0,
                       const ado::Variant& vDefault = ado::Variant::Missing()) const;
    void SetValue(const std::string& sColKey, long row, int setting, const ado::Variant& value);
    void SetValue(const std::string& sColKey, long row, const ado::Variant& value) { SetValue(sColKey, row, 0, value); }
    // Writes a value as the text of a cell found by index, as SetValue does
    // in an unbound grid: for fills of many rows that look their columns up
    // once.
    void SetCellText(long row, long col, const ado::Variant& value);
    // Several cells of one row as SetCellText writes each, the row's cells
    // moved once (a pass that adds a few cells to each filled row).
    struct CellValue {
        long col;
        ado::Variant value;
    };
    void SetCellTexts(long row, std::span<const CellValue> cells);
    // As above, the values read where they lie: a row's fill gathers its
    // cells' values and writes them in one call.
    struct CellValueView {
        long col;
        const ado::Variant* value;
        bool restyled = false;  // given a look as well, where the call has a Restyle (below)
    };
    void SetCellTexts(long row, std::span<const CellValueView> cells);
    // As above, and the cells marked `restyled` given the look `restyle`
    // makes from the look each had, in the same pass over the row
    // (flex::FlexGridData::SetRowTexts); a cell whose value cannot be made
    // into text takes its look and keeps its text.
    void SetCellTexts(long row, std::span<const CellValueView> cells, flex::FlexGridData::Restyle& restyle);
    void EndEdit(bool cancel = false);

    // ---- appearance strings ----------------------------------------------
    // The look of one cell as an appearance string (see clsRowAppearance.h
    // for the format): a negative row or column means the current one.
    std::string RowAppearance(long lRow = -1, long lCol = -1) const;
    // Applies an appearance string to one cell, or with a negative column to
    // the whole row (and FMT to column 0); a negative row means the current
    // one. Alignment is never taken over from a string.
    void SetRowAppearance(long lRow, long lCol, const std::string& sAppearance);
    // An appearance string read once into the settings it makes, for a fill
    // that gives many rows one of a few looks: applied, they do exactly what
    // the string does.
    struct AppearanceItem {
        int setting;  // a cell setting, or kColumnFormat (FMT)
        ado::Variant value;
    };
    static constexpr int kColumnFormat = -2;
    static std::vector<AppearanceItem> ReadAppearance(const std::string& sAppearance);
    void SetRowAppearance(long lRow, long lCol, std::span<const AppearanceItem> items);

    // ---- drop-down lists and cell buttons --------------------------------
    // The list text of the items ("Normaal|Productie|"), each with the id of
    // the same index when there is one ("#1;Laag|"); kind 1 makes the list
    // editable ("|" in front). A column key puts the text on that column and
    // into its definition, where every RefreshColumns finds it again.
    std::string ComboList(const std::string& sColKey, const std::vector<std::string>& sList,
                          const std::vector<long>& nItems = {}, long eComboKind = 0);
    // The same from the rows of a query, built by the cell grid; the empty
    // text when the query fails.
    std::string DataComboList(ado::Connection& cnConnection, const std::string& sColKey, const std::string& sSql,
                              const std::string& sFieldList, const std::string& sKeyField,
                              long eComboKind = 0, long lBackColor = 16777215);
    // Replaces the definitions by one column per entry "field|caption|N"
    // (caption and the hiding flag "N" optional; fields "ID_..." hidden),
    // sharing the control's width among the visible ones.
    void SetFieldList(const std::vector<std::string>& entries);
    // A cell button in every cell, unless a grid-wide list is set.
    bool Button() const { return button_; }
    void SetButton(bool button);

    // ---- tool bar, modes, redraw -----------------------------------------
    long ToolbarVisibility() const { return toolbarVisibility_; }
    void SetToolbarVisibility(long visibility);
    long ToolbarStyle() const { return toolbarStyle_; }
    void SetToolbarStyle(long style);
    long ToolbarAppearance() const { return toolbarAppearance_; }
    void SetToolbarAppearance(long appearance);
    bool ToolbarEnabled() const;
    void SetToolbarEnabled(bool enabled);
    bool ToolbarShown() const;  // whether the tool bar shows now
    GridButtons& Tools() { return *buttons_; }
    const ImageList* ToolImages() const { return buttons_->Images(); }
    void SetToolImages(const ImageList* images) { buttons_->SetImages(images); }
    clsImages& IImages() { return images_; }
    void InitTools();
    void RefreshTools();

    bool Editeable() const;
    void SetEditeable(bool editeable);
    bool Editing() const { return editing_; }
    bool CanSelect() const { return canSelect_; }
    void SetCanSelect(bool canSelect);
    // A plain press anywhere on a row, moved past the drag threshold, drags
    // that row (selecting it first) or the selection it belongs to; without
    // it a drag starts only from the row header of a selected row.
    bool DragFromCells() const { return dragFromCells_; }
    void SetDragFromCells(bool on) { dragFromCells_ = on; }
    bool Selecting() const;
    void SetSelecting(bool selecting);
    clsSelections& Selections() { return *selections_; }
    const clsSelections& Selections() const { return *selections_; }
    // A nesting redraw lock: reads true while any lock is held.
    bool Updating() const { return redrawOff_; }
    void SetUpdating(bool updating);
    bool ScrollTips() const { return vsGrid_->ScrollTips(); }
    void SetScrollTips(bool on);

    // Adds (bit 2 of flags: toggles) the rows from one row to another in
    // Selections, asking BeforeSelect for each.
    void SelectRows(int flags, long fromRow, long toRow);

    // The field of the record that a data row shows, read by the row's place
    // whatever record the recordset stands on (after an add it may stand on
    // another); Null outside the data rows.
    ado::Variant RecordValue(const std::string& field, long row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Written>
    void WriteCellTexts(long row, std::span<const CellValueView> cells, flex::FlexGridData::Restyle* restyle);
    // Creation and layout.
    void CreateDefaults();
    void DesignDefaults();
    void LayoutControl();
    void ApplyToolbarLook();
    void Changed(const char* property);
    void ShowAddedRows();
    // Keys seen before the cell grid; true when the key was taken here.
    bool PreviewKey(QKeyEvent& event);
    void ClickTool(const char* key);

    // Column definitions on the cell grid.
    void BoundColumns();
    void UnboundColumns();
    void SetColumn(long col, const clsColumn* definition, const std::string& key);
    clsColumns::ColumnPtr GetColumn(long col) const;
    void LoadColumns();
    void SaveColumns();
    void SetHyperlink(long row, long col, bool show);
    void HeaderBold(bool bold);

    // Values.
    ado::Variant CheckValue(const std::string& sColKey, const ado::Variant& value,
                            const ado::Variant& vDefault) const;
    ado::Variant ConvertValue(const std::string& sColKey, const ado::Variant& value) const;
    // Whether a text typed into a bound cell cannot be stored in its field's
    // type; the user is told so. A yes/no entry is put in the field's words.
    bool TypedValueRefused(const std::string& sColKey, std::string& value) const;
    ado::Variant FieldOfRow(const std::string& sColKey, long row) const;
    void ReportPosition(long eChange);
    void FollowRecord();
    void FollowRow();

    // Selections and the bound recordset.
    void ConnectSelections();
    void PaintSelected(long row);
    void UnpickRowsOutsideSelection();
    void WillChangeRecord(ado::EventReasonEnum reason, long records, ado::EventStatusEnum& status,
                          ado::Recordset& recordset) override;

    // Relays of the cell grid's events.
    void ConnectRelays();
    void ConnectPlainRelays();
    void ConnectCellRelays();
    void ConnectEditRelays();
    void ConnectColumnRelays();
    void ConnectFocusRelays();
    void ConnectMouseRelays();
    void ConnectDragRelays();
    void OnMouseDown(int& button, int& shift, float& x, float& y);
    void OnMouseMove(int& button, int& shift, float& x, float& y);
    void OnMouseUp(int& button, int& shift, float& x, float& y);
    void PressOnRowHeader(int shift, long row);
    void PressOnCell(long row, long col);
    void ReleaseOnCell();
    void ShiftOverRowHeader(int shift, float x, float y, long row);
    void StartDrag();
    void DragPressedRow(int shift, float x, float y);
    bool PastDragThreshold(float x, float y) const;
    void OnAfterDataRefresh();
    void OnRowColChange();
    void OnBeforeRowColChange(long oldRow, long oldCol, long newRow, long newCol, bool& cancel);
    void OnAfterRowColChange(long oldRow, long oldCol);
    void OnAfterMoveColumn();
    void OnAfterUserResize(long row, long col);
    void OnBeforeSort(long col);
    void OnDblClick();
    void OnGotFocus();
    void OnLostFocus();
    void OnStartEdit(long row, long col, bool& cancel);
    void OnValidateEdit(long row, long col, bool& cancel);
    void OnKeyDown(int& keyCode, int& shift);

    flex::FlexGrid* vsGrid_ = nullptr;
    QToolBar* tlbTools_ = nullptr;
    std::unique_ptr<GridButtons> buttons_;
    std::shared_ptr<clsColumns> columns_;
    std::unique_ptr<clsSelections> selections_;
    clsImages images_;
    ado::Recordset* mrsData_ = nullptr;

    std::string id_;
    long dataMode_ = 0;
    bool focussed_ = false;
    bool canSelect_ = false;
    long toolbarVisibility_ = tvNever;
    long toolbarAppearance_ = 0;
    long toolbarStyle_ = 0;
    bool editing_ = false;
    bool button_ = false;
    short redrawCount_ = 0;
    bool redrawOff_ = false;
    // Rows added while not updating and not yet scrolled to: the last one and
    // the lowest one (a paste scrolls down its subtrees, and then back up to
    // rows inserted above them); 0 for none.
    long lastAdded_ = 0;
    long lowestAdded_ = 0;

    long currentRow_ = 0;
    std::string currentColKey_;
    long hoverRow_ = 0, hoverCol_ = 0;
    long mouseDownX_ = 0, mouseDownY_ = 0;
    long anchorRow_ = 0;       // the start of the next Shift range
    bool dragging_ = false;    // the grid's own drag runs
    bool linkShown_ = false;
    bool keyMoved_ = false;            // the last key press moves the current cell
    bool pressedOnSelection_ = false;  // set by a press that may drag the selection
    bool pressKeepsCurrent_ = false;   // the press was on a row selected before it
    bool dragFromCells_ = false;
    long pressedRow_ = 0;  // the row of a plain press that may start a drag from a cell
    bool columnsReleased_ = false;
    bool selectionsReleased_ = false;
};
