#pragma once
// The rows and columns of one cell grid, without any window: texts, cell
// settings, row data, outline levels and nodes, hidden rows and columns. The
// widget FlexGrid shows it; everything here works offscreen.
//
// Rows are kept as a list of pointers with a gap where rows came or went
// last (FlexGapList), so inserting or removing a row moves pointers only, and
// a run of rows put in or taken out one after another near one place moves
// the rows below it once, not once per row. A row holds only the cells that
// were written; a cell holds its text, its column and, only when more was
// set, a style, in twelve bytes (FlexCellText, FlexCellStyles): two grids of
// 100,000 rows with some twenty cells each stay within tens of megabytes. The
// cell keeps its column and its style in sixteen bits each; a style beyond
// that (a grid with more than 65,534 looks alive at once) waits in a table
// of its own, under the row and column. Keys made for their rows are kept
// many to a block (ado::TextBlocks), not one piece of heap each. The rows, their
// runs of cells and their longer texts live in the grid's row pool
// (FlexRowPool): a grid that drops all its rows, to fill new ones or to set
// them aside, hands over or drops that pool whole instead of giving back
// each piece of each row.
//
// The outline: a row's subtree is the rows below it with a greater outline
// level; its parent is the nearest row above it with a lower level. A node
// (IsSubtotal) that is collapsed hides its subtree; the rows stay in the grid
// and read RowHidden True. Which rows an outline hides is kept up to date for
// one collapse or expand over the node's subtree, and worked out again in
// one pass after rows were inserted, removed or given another level.
//
// The key index (GetNode) is kept up to date in place: it maps the hash of
// each key to its rows themselves, not to their numbers (FlexKeyIndex; the
// key is read from the row's data), so inserting or removing a row
// touches only that row's entry. A row's number is remembered in the row and
// checked on lookup; after an insert or removal the numbers from that place
// down are set again, once, by the first lookup that needs one of them.
//
// Styles are shared: a setting written over a whole row becomes the row's
// style, which every cell without a style of its own shows, and equal
// styles made by the same change are one entry. So a grid of 100,000
// coloured rows holds a handful of styles, not one per cell.

#include "platform/ado/TextBlocks.h"
#include "platform/ado/Variant.h"
#include "platform/flexgrid/FlexCellStyles.h"
#include "platform/flexgrid/FlexCellText.h"
#include "platform/flexgrid/FlexGapList.h"
#include "platform/flexgrid/FlexKeyIndex.h"
#include "platform/flexgrid/FlexRowsPacked.h"
#include "platform/flexgrid/FlexTypes.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace flex {

struct FlexColumn {
    std::string key;
    long width = -1;  // twips; -1 the default width
    bool hidden = false;
    std::string format;
    int alignment = alignGeneral;
    int dataType = 0;
    std::string comboList;
    ado::Variant data;
};

class FlexGridData {
public:
    FlexGridData();
    ~FlexGridData();
    FlexGridData(const FlexGridData&) = delete;
    FlexGridData& operator=(const FlexGridData&) = delete;

    // Size. Growing adds empty rows or columns at the end; shrinking drops
    // them from the end. A grid has at most kMostCols columns (a cell keeps
    // its column in sixteen bits).
    static constexpr long kMostCols = 0xFFFF;
    long Rows() const { return long(rows_.size()); }
    void SetRows(long count);
    long Cols() const { return long(columns_.size()); }
    void SetCols(long count);
    long FixedRows() const { return fixedRows_; }
    void SetFixedRows(long count) { fixedRows_ = count; }
    long FixedCols() const { return fixedCols_; }
    void SetFixedCols(long count) { fixedCols_ = count; }
    bool IsRow(long row) const { return row >= 0 && row < Rows(); }
    bool IsCol(long col) const { return col >= 0 && col < Cols(); }

    // Rows from text: the cells split at `colSeparator` from column 0.
    // `index` -1 appends. Returns the new row.
    long AddItem(std::string_view text, long index = -1, char colSeparator = '\t');
    void RemoveItem(long row);
    void Clear();  // every cell's text and style, the fixed rows' too
    void ClearRowStyles(long row);  // the styles of the row's cells; texts stay

    // Cell texts. TextView reads without a copy; the view holds until the
    // cell is written again.
    std::string TextMatrix(long row, long col) const { return std::string(TextView(row, col)); }
    std::string_view TextView(long row, long col) const;
    void SetTextMatrix(long row, long col, std::string_view text);
    // Several cells of one row, as SetTextMatrix writes them one by one
    // (every text read before any cell changes), but the row's cells are
    // moved at most once: a pass that adds a few cells to each row of a
    // filled grid (whose rows have no room to spare) would otherwise move
    // each row's cells for each one.
    struct ColText {
        long col;
        std::string_view text;
    };
    void SetRowTexts(long row, std::span<const ColText> texts);
    // Room in the row for a cell in each of `cols` it lacks, taken before
    // the row is filled: a pass that writes those cells after the fill (to
    // each row of a filled grid) then moves no row and leaves no old run
    // behind. The row's fill takes that room with its own cells, and keeps
    // it when it gives back what it did not use.
    void ReserveCells(long row, std::span<const long> cols);

    // One setting of a cell (FlexTypes.h); a setting never written reads as
    // its default (the grid's colours, no data, Empty).
    ado::Variant Cell(int setting, long row, long col) const;
    void SetCell(int setting, long row, long col, const ado::Variant& value);
    void SetCell(int setting, long row1, long col1, long row2, long col2, const ado::Variant& value);
    // The cell's own style, else its row's; nullptr: text only.
    const CellStyle* Style(long row, long col) const;
    void SetCellPicture(long row, long col, const QImage& picture);
    // A cell's look (its own style, else its row's; nullptr: none) as a
    // value: a fill that gives many cells one of a few looks makes each look
    // once and hands it on, as the same settings would give it.
    using Look = FlexCellStyles::Held;
    Look CellLook(long row, long col);
    void SetCellLook(long row, long col, const Look& look);
    // Several cells of one row each given a look made from the look it had
    // (its own style, else its row's) and, with `withTexts`, a text: as
    // CellLook, SetCellLook and SetTextMatrix give them one cell after
    // another, but in one pass over the row, which takes its new cells in
    // one move (as SetRowTexts). A fill that marks a few cells of each of
    // many rows finds each cell once, not once per call.
    // `restyle` is asked for each cell's look, by the cell's place in
    // `cells` and the id of the look it had, before the cell changes; the
    // look it hands back must stay alive while the call lasts.
    struct LookedText {
        long col;
        std::string_view text;
    };
    class Restyle {
    public:
        virtual const Look& LookFor(std::size_t cell, FlexCellStyles::Id had) = 0;

    protected:
        ~Restyle() = default;
    };
    void SetRowLooksAndTexts(long row, std::span<const LookedText> cells, Restyle& restyle, bool withTexts);
    // As SetRowTexts, and each cell `withLook` also given the look `restyle`
    // makes from the look it had (asked by the cell's place in `texts`), as
    // SetCellLook gives it before the text: a fill that sets a setting of a
    // few of its row's cells besides their texts finds each cell once, and
    // the row takes all its new cells in one move.
    struct ColTextAndLook {
        long col;
        std::string_view text;
        bool withLook;
    };
    void SetRowTexts(long row, std::span<const ColTextAndLook> texts, Restyle& restyle);
    // The look of an id a Restyle was handed, as a value; and that look
    // with one setting changed, as SetCell changes a cell's.
    Look LookOf(FlexCellStyles::Id id) { return Look(styles_, id); }
    Look ChangedLook(const Look& from, int setting, const ado::Variant& value);
    // The looks of a whole row as a value: the row's own look and those of
    // its cells that have one, in column order. A fill whose rows of a kind
    // start alike and end alike learns the end from its first such row and
    // gives it to the others in one call.
    struct RowLooks {
        Look row;
        std::vector<std::pair<long, Look>> cells;
    };
    RowLooks LooksOfRow(long row);
    // Whether the row holds exactly `looks` (the same styles, not only equal ones).
    bool RowLooksAre(long row, const RowLooks& looks) const;
    // A row that holds exactly `before` takes `after`: its own look, each
    // listed cell its look (a cell the row lacks is made, without text), and
    // every other cell drops a look of its own; only the cells whose look
    // changes are touched. A row that holds other looks is left as it is:
    // false.
    bool ChangeRowLooks(long row, const RowLooks& before, const RowLooks& after);

    // Asks the processor to fetch a row ahead of its use, for a pass that
    // goes through the rows of a large grid in an order of its own (a view's
    // rows of one element lie far apart): each step fetches what the step
    // before brought within reach (0: the row's place in the list, 1: the
    // row, 2: its cells and its data's text), so that it waits for nothing.
    // It changes nothing and reads nothing that is not there.
    void Prefetch(long row, int step) const;

    // Rows.
    const ado::Variant& RowData(long row) const;
    void SetRowData(long row, const ado::Variant& data);
    // Row data that is a text, as SetRowData with that text sets it; the
    // text is kept in the grid's blocks of keys, many to a block, rather
    // than shared with the caller (a fill that makes each row's key).
    void SetRowKey(long row, std::string_view key);
    // Asks for the key index's slot of a key a row is about to be given, as
    // Prefetch does for a row, and with the rows reserved for the index.
    void PrefetchRowKey(std::string_view key) const;
    void ReserveRowKeys(long rows);
    int RowOutlineLevel(long row) const;
    void SetRowOutlineLevel(long row, int level);
    bool IsSubtotal(long row) const;
    void SetIsSubtotal(long row, bool node);
    bool RowHidden(long row) const;  // hidden by hand or by a collapsed node
    void SetRowHidden(long row, bool hidden);
    long RowHeight(long row) const;  // twips; -1 the default height
    void SetRowHeight(long row, long height);
    // Whether a row below the fixed rows has a height of its own: the view
    // then sets the heights of its rows; mostly none has one.
    bool DataRowsHaveHeights() const;

    // Outline.
    int IsCollapsed(long row) const;
    void SetIsCollapsed(long row, int state);
    // Sets a node's state without working out the hidden rows at once: the
    // next read of the outline does that in one pass for a whole run of such
    // changes (restoring the collapsed rows of a large tree).
    void SetCollapsedQuietly(long row, int state);
    long SubtreeEnd(long row) const;  // the first row after the row's subtree
    bool HasChildren(long row) const;
    long GetNodeRow(long row, int relation) const;  // -1 when there is none
    // The row whose row data reads exactly `key`, -1 when none does.
    long GetNode(std::string_view key) const;

    // The first row from `start` whose text in `col` (the row data when col
    // is -1) equals `text`, or begins with it when fullMatch is false; -1
    // when there is none.
    long FindRow(std::string_view text, long start, long col, bool caseSensitive,
                 bool fullMatch) const;

    // Columns.
    const FlexColumn& Column(long col) const { return columns_.at(std::size_t(col)); }
    FlexColumn& Column(long col) { return columns_.at(std::size_t(col)); }
    long ColIndex(std::string_view key) const;  // without regard to case; -1 when none
    void MoveColumn(long from, long to);

    // Selected rows of the list-box selection mode. Counting, reading and
    // clearing them go through the picked rows only, not every row.
    bool IsSelected(long row) const;
    void SetIsSelected(long row, bool selected);
    long SelectedRows() const;
    long SelectedRow(long index) const;  // -1 when there are fewer
    void ClearSelectedRows();

    // The rows that show: data rows not hidden, in order. Cached.
    const std::vector<long>& ShownRows() const;

    // The data rows taken out whole, with their cells, looks, keys and
    // outline, to be put back later into the same grid in place of the data
    // rows it holds then: a grid that shows another set of rows for a while
    // need not build its own again. The fixed rows and the columns stay.
    class RowsAside;
    RowsAside SetRowsAside();
    void PutRowsBack(RowsAside&& rows);

    // Raised after a change that moves or hides rows (the shown rows change)
    // and after a change of one cell (row, col; -1 for a whole row).
    std::function<void()> rowsChanged;
    std::function<void(long, long)> cellChanged;

    Colour backColor = colourWindow;
    Colour foreColor = colourWindowText;

private:
    using StyleId = FlexCellStyles::Id;
    // Only written cells are kept, in column order: a wide row that shows a
    // few years holds those few cells.
    // Twelve bytes: a style id from kWideStyle up stands in wideStyles_.
    using ShortStyle = std::uint16_t;
    static constexpr ShortStyle kWideStyle = 0xFFFF;
    struct Cell_ {
        FlexCellText text;
        std::uint16_t col = 0;
        ShortStyle style = FlexCellStyles::none;
    };
    static_assert(sizeof(Cell_) == 12);
    // A row's cells: a run in the pool, with room for `room` cells.
    struct Cells_ {
        Cell_* at = nullptr;
        std::uint32_t count = 0;
        std::uint32_t room = 0;
        Cell_* begin() const { return at; }
        Cell_* end() const { return at + count; }
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
    };
    // 40 bytes in the pool (two grids of a large plan hold 100,000 rows
    // each): row numbers and heights in 32 bits, outline levels in 16.
    struct Row_ {
        Cells_ cells;
        ado::Variant data;
        mutable std::int32_t position = -1;  // the row's number when last set
        std::int32_t height = -1;
        StyleId style = FlexCellStyles::none;  // the whole row's
        std::int16_t level = 0;
        bool indexed : 1 = false;  // in the key index, under the key of its row data
        bool subtotal : 1 = false;
        bool collapsed : 1 = false;
        bool hidden : 1 = false;
        bool outlineHidden : 1 = false;
        bool selected : 1 = false;
        bool fresh : 1 = false;  // inserted since the outline was last worked out
    };
    static_assert(sizeof(Row_) <= 40);

    Row_& At(long row);
    const Row_& At(long row) const;
    Cell_& CellAt(long row, long col);
    std::size_t RoomForNewCell(Row_& row);
    void StartFillRun(long row, Row_& whole);
    void TakeRoomForNewCells(long row, Row_& whole, std::size_t adding);
    const Cell_* FindCell(long row, long col) const;
    // A cell given to a row by SetRowTexts or SetRowLooksAndTexts, taken
    // before the row changes: its text and look are ready, and the row's
    // cells may move when it takes its new ones.
    struct Taken_ {
        std::uint16_t col = 0;
        bool withText = false;
        bool withLook = false;
        FlexCellText text;
        StyleId style = FlexCellStyles::none;  // a use held, with withLook
        std::ptrdiff_t at = -1;  // the place of the row's cell, -1 for a new one
    };
    template <typename Written>
    void WriteRowTexts(long row, std::span<const Written> texts, Restyle* restyle);
    void DropTaken(std::span<Taken_> taken);
    void PutTaken(Row_& whole, std::span<Taken_> taken, std::size_t adding);
    // The cells `take(whole, taken, count, adding)` makes ready given to the
    // row in one move, or none when making them fails; `changedCol` for the
    // change notice (-1: the whole row).
    template <typename Take>
    void TakeIntoRow(long row, long changedCol, const Take& take);
    static const Cell_* FindIn(const Cells_& cells, long col);
    static const Cell_* FindFrom(const Cells_& cells, const Cell_*& from, long col);
    // A cell's style: in the cell, or for a wide id in the table of those.
    StyleId StyleOf(const Row_& row, const Cell_& cell) const
    {
        return cell.style != kWideStyle ? cell.style : WideStyleOf(row, cell);
    }
    // The style a cell shows: its own, or else its row's (also for no cell).
    StyleId ShownStyle(const Row_& row, const Cell_* cell) const
    {
        const StyleId own = cell ? StyleOf(row, *cell) : FlexCellStyles::none;
        return own != FlexCellStyles::none ? own : row.style;
    }
    // A use of the look's style, for a cell of this grid to name; `caller`
    // names the call refused a look of another grid.
    StyleId ShareLook(const Look& look, const char* caller);
    // The cell names `style` (a use the caller took or moved); the table
    // holds an entry for the cell only while its id is wide.
    void PutStyle(const Row_& row, Cell_& cell, StyleId style)
    {
        if (style < kWideStyle && cell.style != kWideStyle) cell.style = ShortStyle(style);
        else PutWideStyle(row, cell, style);
    }
    StyleId WideStyleOf(const Row_& row, const Cell_& cell) const;
    void PutWideStyle(const Row_& row, Cell_& cell, StyleId style);
    void ReplaceStyle(const Row_& row, Cell_& cell, StyleId with);
    void ReleaseStyles(Row_& row);
    void ReleaseCells(Row_& row, std::size_t from);
    Cell_& InsertCell(Row_& row, std::size_t at, std::size_t room);
    void SetRoom(Row_& row, std::size_t room);
    Row_* NewRow();
    void FreeRow(Row_* row);
    Row_* MoveRow(Row_& row, FlexRowPool& into);
    void DropRowsFrom(long first);
    void DropAllRowsFrom(long first);
    void ChangeCell(long row, long col, int setting, const ado::Variant& value, const QImage* picture = nullptr);
    void RequireCell(long row, long col) const;
    void StructureChanged();
    // The outline of one row changed; see outlineChangedFrom_.
    void OutlineChangedAt(long row);
    void RowInsertedAt(long row);
    void EnsureOutlineStretch(long from, long to, int lowestBefore) const;
    void EnsureOutline() const;
    void HideSubtree(long row, bool hidden);
    void PutRowData(Row_& row, ado::Variant&& data);
    void IndexRow(Row_& row);
    void UnindexRow(Row_& row);
    void RowsMovedFrom(long row);
    void RowsShifted(long row, long by);
    const std::vector<long>& PickedRows() const;
    long PositionOf(const Row_& row) const;
    void Shown();
    void PackRow(Row_& row, FlexRowsPacked& into, std::vector<FlexRowsPacked::Cell>& cells);
    Row_* UnpackRow(FlexRowsPacked& from, std::vector<FlexRowsPacked::Cell>& cells);

public:
    // Rows set aside keep the uses of their styles, so that they look as
    // before when put back; rows dropped while aside leave those uses
    // counted (a handful of styles stay until the grid goes). They wait
    // packed (FlexRowsPacked): their pool, their entries of the key index
    // and their keys in the grid's blocks go, and are made anew when they
    // are put back.
    class RowsAside {
    public:
        RowsAside();
        ~RowsAside();
        RowsAside(RowsAside&&) noexcept;
        RowsAside& operator=(RowsAside&&) noexcept;
        long Count() const;
        std::size_t BytesHeld() const;  // for the tests and the measurements

    private:
        friend class FlexGridData;
        std::unique_ptr<FlexRowsPacked> rows_;
    };

private:
    FlexGapList<Row_*> rows_;
    std::unique_ptr<FlexRowPool> pool_;
    std::vector<FlexColumn> columns_;
    long fixedRows_ = 1;
    long fixedCols_ = 0;

    mutable bool outlineDirty_ = false;
    // Rows whose outline changed (an inserted row, a new level, a node that
    // became or stopped being folded) while the others' stands: only the
    // rows around them that can look otherwise are worked out again
    // (EnsureOutlineStretch). Empty while outlineDirty_.
    mutable long outlineChangedFrom_ = 0;
    mutable long outlineChangedTo_ = -1;
    // The lowest level the changed rows had before (rows inserted since
    // had none): the rows below that were their subtrees may show now.
    mutable int outlineChangedLowest_ = kNoLevel;
    static constexpr int kNoLevel = std::numeric_limits<int>::max();
    bool negativeLevels_ = false;  // a row above level 0 would end a stretch early
    mutable bool shownDirty_ = true;
    mutable std::vector<long> shown_;
    FlexCellStyles styles_;
    // The styles of cells whose id does not fit their sixteen bits, by row
    // and column; mostly empty.
    struct WideKey_ {
        const Row_* row;
        std::uint16_t col;
        bool operator==(const WideKey_&) const = default;
    };
    struct WideHash_ {
        std::size_t operator()(const WideKey_& key) const
        {
            return std::hash<const void*>{}(key.row) ^ (std::size_t(key.col) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<WideKey_, StyleId, WideHash_> wideStyles_;
    ado::TextBlocks keyTexts_;  // the rows' keys
    FlexKeyIndex nodeIndex_;
    mutable long positionsSetBelow_ = 0;
    // Rows that came or went one by one since every row's number held (see
    // PositionOf); kFarSteps after rows moved wholesale.
    static constexpr long kFarSteps = 1L << 40;
    mutable long stepsSinceNumbered_ = 0;
    // The rows picked in the list-box selection, in order, while
    // pickedKnown_: kept as rows are picked and unpicked; a change that moves
    // rows leaves them to be found by one pass when next asked for. A list
    // box of a million rows of which a few are picked is cleared and read
    // without a pass over all of them.
    mutable std::vector<long> picked_;
    mutable bool pickedKnown_ = true;
    long rowsWithHeight_ = 0;  // rows, fixed ones too, with a height of their own

    // The row that took new cells last, while cells are written row after
    // row (a grid being filled): a row's cells are given the room the row
    // before took, and that row gives back room it took and did not use
    // (beyond the room reserved for cells still to come). So a filled grid
    // holds about as many cells as it has, not up to twice as many, and most
    // rows take their room once. A row that took no new room gives none
    // back: it keeps what was reserved in it for later cells. `row` is only
    // compared, never used, unless `at` still holds it.
    struct FillRun {
        const Row_* row = nullptr;
        long at = -1;
        std::size_t width = 0;        // cells the run's row took
        std::size_t widthBefore = 0;  // cells the row before it took
        std::size_t reserved = 0;     // room the run's row keeps for cells still to come
        bool grew = false;            // the run's row took new room
    };
    FillRun fillRun_;
};

}  // namespace flex
