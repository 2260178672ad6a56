#pragma once
// The rows and columns of one cell grid, without any window: texts, cell
// settings, row data, outline levels and nodes, hidden rows and columns. The
// widget FlexGrid shows it; everything here works offscreen.
//
// Rows are kept as a list of pointers with a gap where rows came or went
// last (FlexGapList), so inserting or removing a row moves pointers only, and
// a run of rows put in or taken out one after another near one place moves
// the rows below it once, not once per row. A row holds only the cells that
// were written, packed into one run of bytes (FlexCellRun): a cell of a
// short text without a look of its own takes a byte besides its text, so
// that two grids of 100,000 rows with some twenty cells each stay within a
// few tens of megabytes. Keys made for their rows are kept
// many to a block (ado::TextBlocks), not one piece of heap each. The rows
// and their runs of cells live in the grid's row pool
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
#include "platform/flexgrid/FlexCellRun.h"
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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace flex {

class FlexRowPool;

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
    // them from the end. A grid has at most kMostCols columns (a row counts
    // its cells in sixteen bits).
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
    // Room for cells a row is to take after its fill, some `bytes` in all
    // (a cell of a short text without a look takes a byte besides its
    // text): a pass that writes a few cells into each row of a filled grid
    // then finds each row's room where it lies, instead of moving every
    // row's cells and leaving their old places to lie unused.
    static constexpr std::size_t kMostRoom = 0xFFFF;
    void ReserveRoom(long row, std::size_t bytes);
    // The bytes the rows and their cells were cut from the grid's pool,
    // the pieces given back for reuse too: for the tests and measurements.
    std::size_t RowBytesCut() const;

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
    using RunCell = FlexCellRun::Cell;
    // Only written cells are kept, in column order, packed one after another
    // into one run of bytes in the pool (FlexCellRun): a wide row that shows
    // a few years holds those few cells, and a cell of a short text without
    // a look of its own takes a byte besides its text. A run is written
    // whole, in place of the old one, when its row's cells change.
    struct Cells_ {
        std::byte* run = nullptr;
        std::uint32_t bytes = 0;  // the run's piece in the pool, its room too
        std::uint16_t count = 0;  // at most kMostCols
        std::uint16_t room = 0;   // see ReserveRoom
        bool empty() const { return count == 0; }
        std::size_t size() const { return count; }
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
    // A row's cells read out of their run, to be changed and written back:
    // most rows have a few dozen at most, which stay on the stack.
    class RowCells_;

    Row_& At(long row);
    const Row_& At(long row) const;
    std::optional<RunCell> FindCell(long row, long col) const;
    // The row's cells written as one new run, in place of its run; the texts
    // may be read from the old run, which goes after.
    void Rewrite(Row_& row, std::span<const RunCell> cells);
    // Where a row's run of `bytes` goes: its piece, grown or not, or a new
    // one holding the first `kept` bytes of the old, which goes (`gone`)
    // once the run is written.
    struct Place_ {
        std::byte* run;
        std::size_t held;
        std::byte* gone;
    };
    Place_ PlaceRun(Row_& row, std::size_t bytes, std::size_t kept);
    void TookRun(Row_& row, const Place_& place, std::size_t bytes, std::size_t count, std::uint32_t lastCol);
    // The end of the run written or read through last, while it stands.
    struct RunTail_ {
        const Row_* row = nullptr;
        const std::byte* run = nullptr;
        std::uint32_t count = 0;
        std::uint32_t end = 0;
        std::uint32_t lastCol = 0;
    };
    bool AtTail(const Row_& row, long col) const;
    void AppendCell(Row_& row, const RunCell& cell);
    std::optional<RunCell> FindInRow(const Row_& row, long col) const;
    // One cell changed: its text when `text` is given, its own look when
    // `style` is (a use the caller took; the use of the look it had goes).
    // A cell the row lacks is made.
    void WriteCell(long row, long col, const std::string_view* text, const StyleId* style);
    // A cell given to a row by SetRowTexts or SetRowLooksAndTexts, made
    // ready before the row changes.
    struct Taken_ {
        std::uint32_t col = 0;
        bool withText = false;
        bool withLook = false;
        std::string_view text;
        StyleId style = FlexCellStyles::none;  // a use held, with withLook
    };
    template <typename Written>
    void WriteRowTexts(long row, std::span<const Written> texts, Restyle* restyle);
    void DropTaken(std::span<const Taken_> taken);
    // Cells in column order, all past the row's last (AtTail), put at the
    // run's end.
    bool AppendsAtTail(const Row_& row, std::span<const Taken_> taken) const;
    void AppendCells(Row_& row, std::span<const Taken_> taken);
    // Cells in column order merged into the row's run: the cells before the
    // first of them keep their bytes, and so do those after the first cell
    // past the last of them; only the cells between are written anew.
    void MergeIntoRow(Row_& row, std::span<const Taken_> taken);
    template <typename Given, typename Merge>
    void MergeIntoRow(Row_& row, std::span<const Given> cells, const Merge& merge);
    template <typename Written>
    void WriteTextsInOrder(long row, std::span<const Written> texts);
    // A row's cells looked up in column order, each search going on where
    // the one before stopped.
    class RowSeeker_;
    // The cells `take(whole, taken)` makes ready given to the row in one
    // new run, or none when making them fails; `changedCol` for the change
    // notice (-1: the whole row).
    template <typename Take>
    void TakeIntoRow(long row, long changedCol, const Take& take);
    // The style a cell shows: its own, or else its row's (also for no cell).
    static StyleId ShownStyle(const Row_& row, const std::optional<RunCell>& cell)
    {
        const StyleId own = cell ? cell->style : FlexCellStyles::none;
        return own != FlexCellStyles::none ? own : row.style;
    }
    // A use of the look's style, for a cell of this grid to name; `caller`
    // names the call refused a look of another grid.
    StyleId ShareLook(const Look& look, const char* caller);
    // The uses of the row's and its cells' styles go; the cells keep theirs
    // named, for a row that goes too.
    bool ReleaseUses(const Row_& row);  // whether a cell had a look of its own
    void ReleaseStyles(Row_& row);
    void DropCells(Row_& row);  // the run goes back to the pool, the uses are the caller's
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
    std::vector<std::byte> runScratch_;  // a row's new run, before it takes its place
    mutable RunTail_ tail_;
    std::vector<Taken_> takenSpare_;  // see TakeIntoRow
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

};

}  // namespace flex
