#include "platform/flexgrid/FlexGridData.h"

#include "platform/ListRoom.h"
#include "platform/Prefetch.h"
#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexNumberText.h"
#include "platform/flexgrid/FlexRowPool.h"
#include "platform/flexgrid/FlexRowsPacked.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace flex {

namespace {

bool IsAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// A plain ASCII letter in lower case, as the full case folding takes it;
// no call into the C library's locale per character (a lookup of a column
// by key compares the key against each column's).
unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c | 0x20) : c; }

bool SameText(std::string_view a, std::string_view b, bool caseSensitive)
{
    if (caseSensitive) return a == b;
    // Keys and codes are mostly plain ASCII: compared without conversion, in
    // one pass that stops at the first letter that differs (most comparisons
    // of a key against each column's). Only from a character beyond ASCII on
    // does the comparison need the full case folding.
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i < common; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) break;
        if (AsciiLower(x) != AsciiLower(y)) return false;
    }
    if (i == common) {
        const std::string_view rest = a.size() > b.size() ? a.substr(i) : b.substr(i);
        if (IsAscii(rest)) return rest.empty();
    }
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

std::string KeyText(const ado::Variant& data)
{
    if (data.IsEmpty() || data.IsNull() || data.IsMissing()) return {};
    try {
        return data.ToText();
    } catch (...) {
        return {};
    }
}

// The key of row data as a view: a text is read in place (keys are mostly
// texts); anything else is turned into text in `spare`.
std::string_view KeyView(const ado::Variant& data, std::string& spare)
{
    if (data.IsText()) return data.AsText();
    spare = KeyText(data);
    return spare;
}

std::size_t KeyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Below this many rows kept, a grid that drops more rows than it keeps
// moves the kept ones into a new pool and drops the old one whole.
constexpr long kRowsMovedAtMost = 64;

}  // namespace

FlexGridData::FlexGridData() : pool_(std::make_unique<FlexRowPool>()) { SetRows(1); }

// The pool takes the rows' cells and texts along; the row data is given back row by row.
FlexGridData::~FlexGridData()
{
    for (Row_* row : rows_) row->~Row_();
}

// ---- the rows' memory -------------------------------------------------

static_assert(std::is_trivially_copyable_v<FlexCellText>, "cells move as bytes within their run");

FlexGridData::Row_* FlexGridData::NewRow() { return new (pool_->Allocate(sizeof(Row_))) Row_(); }

// The row's cells and texts go back to the pool; its styles and its entry in
// the key index are the caller's.
void FlexGridData::FreeRow(Row_* row)
{
    ReleaseCells(*row, 0);
    SetRoom(*row, 0);
    row->~Row_();
    pool_->Free(row, sizeof(Row_));
}

// A copy of the row in another pool, which takes over its data and the
// uses of its styles; the row itself is given back to the grid's pool.
FlexGridData::Row_* FlexGridData::MoveRow(Row_& row, FlexRowPool& into)
{
    Row_* moved = new (into.Allocate(sizeof(Row_))) Row_();
    moved->data = std::move(row.data);
    moved->position = row.position;
    moved->height = row.height;
    moved->level = row.level;
    moved->style = row.style;
    moved->indexed = false;
    moved->subtotal = row.subtotal;
    moved->collapsed = row.collapsed;
    moved->hidden = row.hidden;
    moved->outlineHidden = row.outlineHidden;
    moved->selected = row.selected;
    if (!row.cells.empty()) {
        moved->cells.at = static_cast<Cell_*>(into.Allocate(row.cells.size() * sizeof(Cell_)));
        moved->cells.count = moved->cells.room = row.cells.count;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            Cell_& cell = moved->cells.at[i];
            new (&cell) Cell_();
            cell.col = row.cells.at[i].col;
            PutStyle(*moved, cell, StyleOf(row, row.cells.at[i]));
            cell.text.Assign(row.cells.at[i].text.View(), into);
            PutStyle(row, row.cells.at[i], FlexCellStyles::none);
        }
    }
    row.style = FlexCellStyles::none;
    FreeRow(&row);
    return moved;
}

// A run with room for `room` cells (none for 0) in place of the row's own.
void FlexGridData::SetRoom(Row_& row, std::size_t room)
{
    Cells_& cells = row.cells;
    if (room == cells.room) return;
    if (room > 0 && pool_->ResizeInPlace(cells.at, cells.room * sizeof(Cell_), room * sizeof(Cell_))) {
        cells.room = std::uint32_t(room);
        return;
    }
    Cell_* at = room > 0 ? static_cast<Cell_*>(pool_->Allocate(room * sizeof(Cell_))) : nullptr;
    if (cells.count > 0) std::memcpy(static_cast<void*>(at), cells.at, cells.count * sizeof(Cell_));
    pool_->Free(cells.at, cells.room * sizeof(Cell_));
    cells.at = at;
    cells.room = std::uint32_t(room);
}

// A new empty cell at `at` of the row's cells, with `room` for the run when
// it is full.
FlexGridData::Cell_& FlexGridData::InsertCell(Row_& row, std::size_t at, std::size_t room)
{
    Cells_& cells = row.cells;
    if (cells.count == cells.room) SetRoom(row, std::max(room, cells.size() + 1));
    std::memmove(static_cast<void*>(cells.at + at + 1), cells.at + at, (cells.count - at) * sizeof(Cell_));
    ++cells.count;
    return *new (cells.at + at) Cell_();
}

// The cells from `from` on go, with their texts and styles.
void FlexGridData::ReleaseCells(Row_& row, std::size_t from)
{
    for (std::size_t i = from; i < row.cells.size(); ++i) {
        styles_.Release(StyleOf(row, row.cells.at[i]));
        PutStyle(row, row.cells.at[i], FlexCellStyles::none);
        row.cells.at[i].text.Release(*pool_);
    }
    row.cells.count = std::uint32_t(std::min<std::size_t>(from, row.cells.size()));
}

// ---- size -------------------------------------------------------------

void FlexGridData::SetRows(long count)
{
    count = std::max(0L, count);
    if (count == Rows()) return;
    if (count < Rows()) {
        DropRowsFrom(count);
    } else {
        rows_.reserve(std::size_t(count));
        while (Rows() < count) rows_.push_back(NewRow());
    }
    StructureChanged();
}

// The rows from `first` on go. A grid that keeps only a few rows of many
// (its fixed rows, to be filled anew) moves those into a new pool and drops
// the old pool whole.
void FlexGridData::DropRowsFrom(long first)
{
    first = std::clamp(first, 0L, Rows());
    for (long row = first; row < Rows(); ++row) {
        Row_& r = *rows_[std::size_t(row)];
        ReleaseStyles(r);
        if (r.height >= 0) --rowsWithHeight_;
    }
    if (first <= kRowsMovedAtMost && Rows() - first > first) {
        DropAllRowsFrom(first);
    } else {
        for (long row = first; row < Rows(); ++row) {
            UnindexRow(*rows_[std::size_t(row)]);
            FreeRow(rows_[std::size_t(row)]);
        }
        rows_.resize(std::size_t(first));
    }
    RowsMovedFrom(first);
}

// The rows before `first` move into a new pool, the others go with the old
// one: their styles were given back by the caller, their data goes here.
void FlexGridData::DropAllRowsFrom(long first)
{
    auto pool = std::make_unique<FlexRowPool>();
    nodeIndex_.Clear();
    for (long row = 0; row < first; ++row) rows_[std::size_t(row)] = MoveRow(*rows_[std::size_t(row)], *pool);
    for (long row = first; row < Rows(); ++row) rows_[std::size_t(row)]->~Row_();
    rows_.resize(std::size_t(first));
    pool_ = std::move(pool);
    for (Row_* row : rows_) IndexRow(*row);
    fillRun_ = {};
}

// ---- rows set aside ---------------------------------------------------

namespace {

// A row's switches as packed aside (six bits at most).
enum RowFlag : std::uint8_t {
    kIndexed = 1,
    kSubtotal = 2,
    kCollapsed = 4,
    kHidden = 8,
    kOutlineHidden = 16,
    kSelected = 32,
};

}  // namespace

FlexGridData::RowsAside::RowsAside() = default;
FlexGridData::RowsAside::~RowsAside() = default;
FlexGridData::RowsAside::RowsAside(RowsAside&&) noexcept = default;
FlexGridData::RowsAside& FlexGridData::RowsAside::operator=(RowsAside&&) noexcept = default;
long FlexGridData::RowsAside::Count() const { return rows_ ? long(rows_->Count()) : 0; }
std::size_t FlexGridData::RowsAside::BytesHeld() const { return rows_ ? rows_->BytesHeld() : 0; }

// The row's data moves into the packed rows (a key as its text: the grid's
// block of keys can give it back), with the uses of its styles; its cells
// and texts are copied (they go with the pool).
void FlexGridData::PackRow(Row_& row, FlexRowsPacked& into, std::vector<FlexRowsPacked::Cell>& cells)
{
    const auto flag = [](bool on, RowFlag flag) { return on ? std::uint8_t(flag) : std::uint8_t(0); };
    cells.resize(row.cells.size());
    FlexRowsPacked::Cell* to = cells.data();  // read once: a call may reach the vector
    for (const Cell_& cell : row.cells) *to++ = {cell.col, StyleOf(row, cell), cell.text.View()};
    FlexRowsPacked::Row packed;
    packed.data = std::move(row.data);
    packed.height = row.height;
    packed.level = row.level;
    packed.style = row.style;
    packed.flags = std::uint8_t(flag(row.indexed, kIndexed) | flag(row.subtotal, kSubtotal) |
                                flag(row.collapsed, kCollapsed) | flag(row.hidden, kHidden) |
                                flag(row.outlineHidden, kOutlineHidden) | flag(row.selected, kSelected));
    into.Add(std::move(packed), cells);
    if (wideStyles_.empty()) return;
    for (Cell_& cell : row.cells)  // the uses went along
        if (cell.style == kWideStyle) PutStyle(row, cell, FlexCellStyles::none);
}

// The next packed row in the grid's pool, its cells in a run of their own
// size, its key in the grid's block of keys; in the key index when it was.
FlexGridData::Row_* FlexGridData::UnpackRow(FlexRowsPacked& from, std::vector<FlexRowsPacked::Cell>& cells)
{
    FlexRowsPacked::Row packed;
    if (!from.Next(packed, cells)) return nullptr;
    Row_* row = NewRow();
    row->data = packed.keyed ? keyTexts_.Text(packed.key) : std::move(packed.data);
    row->height = packed.height;
    row->level = std::int16_t(packed.level);
    row->style = packed.style;
    row->subtotal = (packed.flags & kSubtotal) != 0;
    row->collapsed = (packed.flags & kCollapsed) != 0;
    row->hidden = (packed.flags & kHidden) != 0;
    row->outlineHidden = (packed.flags & kOutlineHidden) != 0;
    row->selected = (packed.flags & kSelected) != 0;
    if (!cells.empty()) {
        row->cells.at = static_cast<Cell_*>(pool_->Allocate(cells.size() * sizeof(Cell_)));
        row->cells.count = row->cells.room = std::uint32_t(cells.size());
    }
    // The runs and the pool read once: a call (a wide style, a long text) may reach them.
    Cell_* to = row->cells.at;
    FlexRowPool& pool = *pool_;
    for (const FlexRowsPacked::Cell& from : cells) {
        Cell_& cell = *new (to++) Cell_();
        cell.col = std::uint16_t(from.col);
        PutStyle(*row, cell, from.style);
        cell.text.Assign(from.text, pool);
    }
    if (packed.flags & kIndexed) IndexRow(*row);
    return row;
}

// The data rows are packed aside, their pool and key index go; the fixed
// rows move into a new pool and index of the grid.
FlexGridData::RowsAside FlexGridData::SetRowsAside()
{
    RowsAside aside;
    aside.rows_ = std::make_unique<FlexRowsPacked>();
    const long first = std::min(fixedRows_, Rows());
    std::vector<FlexRowsPacked::Cell> cells;
    for (long row = first; row < Rows(); ++row) {
        Row_& packed = *rows_[std::size_t(row)];
        if (packed.height >= 0) --rowsWithHeight_;
        PackRow(packed, *aside.rows_, cells);
    }
    nodeIndex_ = {};
    DropAllRowsFrom(first);
    RowsMovedFrom(first);
    StructureChanged();
    return aside;
}

// The data rows the grid holds now go; the rows put back follow the fixed
// rows, as they were.
void FlexGridData::PutRowsBack(RowsAside&& aside)
{
    const long first = std::min(fixedRows_, Rows());
    const std::unique_ptr<FlexRowsPacked> packed = std::move(aside.rows_);
    if (!packed) {
        SetRows(first);
        return;
    }
    DropRowsFrom(first);
    fillRun_ = {};
    rows_.reserve(rows_.size() + packed->Count());
    nodeIndex_.Reserve(rows_.size() + packed->Count());
    std::vector<FlexRowsPacked::Cell> cells;
    while (Row_* row = UnpackRow(*packed, cells)) {
        row->position = std::int32_t(Rows());
        if (row->height >= 0) ++rowsWithHeight_;
        rows_.push_back(row);
    }
    RowsMovedFrom(first);
    StructureChanged();
}

void FlexGridData::SetCols(long count)
{
    count = std::clamp(count, 0L, kMostCols);
    if (count == Cols()) return;
    columns_.resize(std::size_t(count));
    for (Row_* row : rows_) {
        const auto& cells = row->cells;
        const auto beyond = std::lower_bound(cells.begin(), cells.end(), count,
                                             [](const Cell_& cell, long col) { return cell.col < col; });
        ReleaseCells(*row, std::size_t(beyond - cells.begin()));
    }
    if (fixedCols_ > count) fixedCols_ = count;
    StructureChanged();
}

long FlexGridData::AddItem(std::string_view text, long index, char colSeparator)
{
    // The list was taken at its size when the rows were read; a paste adds
    // rows one by one, and a doubled list of a large plan would hold as much
    // again for rows never added.
    platform::MakeRoom(rows_, 1);
    Row_* row = NewRow();
    long col = 0;
    std::size_t start = 0;
    while (col < Cols()) {
        auto end = text.find(colSeparator, start);
        std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty()) {
            const std::size_t room = std::min(std::size_t(Cols()), std::max<std::size_t>(4, 2 * row->cells.size()));
            Cell_& cell = InsertCell(*row, row->cells.size(), room);
            cell.col = std::uint16_t(col);
            cell.text.Assign(part, *pool_);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++col;
    }
    if (index < 0 || index >= Rows()) {
        row->position = std::int32_t(Rows());
        if (positionsSetBelow_ == Rows()) ++positionsSetBelow_;
        rows_.push_back(row);
        index = Rows() - 1;
        // An appended row moves no other row and, on level 0 without row
        // data, closes every subtree above it: only the shown rows change.
        shownDirty_ = true;
        if (rowsChanged) rowsChanged();
        return index;
    }
    row->position = std::int32_t(index);  // a new row is mostly looked up next
    rows_.insert(std::size_t(index), row);
    RowsShifted(index, 1);
    RowInsertedAt(index);
    return index;
}

void FlexGridData::RemoveItem(long row)
{
    UnindexRow(At(row));
    ReleaseStyles(At(row));
    if (At(row).height >= 0) --rowsWithHeight_;
    FreeRow(rows_[std::size_t(row)]);
    rows_.erase(std::size_t(row));
    RowsShifted(row, -1);
    StructureChanged();
}

void FlexGridData::Clear()
{
    for (Row_* row : rows_) {
        ReleaseStyles(*row);
        ReleaseCells(*row, 0);
    }
    if (rowsChanged) rowsChanged();
}

void FlexGridData::ClearRowStyles(long row)
{
    ReleaseStyles(At(row));
    if (cellChanged) cellChanged(row, -1);
}

void FlexGridData::StructureChanged()
{
    outlineDirty_ = true;
    outlineChangedTo_ = -1;
    outlineChangedLowest_ = kNoLevel;
    shownDirty_ = true;
    if (rowsChanged) rowsChanged();
}

FlexGridData::Row_& FlexGridData::At(long row)
{
    if (!IsRow(row)) throw std::out_of_range("row out of range");
    return *rows_[std::size_t(row)];
}

const FlexGridData::Row_& FlexGridData::At(long row) const
{
    if (!IsRow(row)) throw std::out_of_range("row out of range");
    return *rows_[std::size_t(row)];
}

void FlexGridData::Prefetch(long row, int step) const
{
    if (!IsRow(row)) return;
    if (step <= 0) {
        platform::Prefetch(&rows_[std::size_t(row)]);
        return;
    }
    const Row_* whole = rows_[std::size_t(row)];
    if (step == 1) {
        platform::Prefetch(whole);
        platform::Prefetch(reinterpret_cast<const char*>(whole) + sizeof(Row_) - 1);
        return;
    }
    if (whole->cells.at) {
        platform::Prefetch(whole->cells.at);
        platform::Prefetch(whole->cells.at + std::max<std::uint32_t>(whole->cells.count, 1) - 1);
    }
    if (whole->data.IsText()) platform::Prefetch(whole->data.AsText().data());
}

void FlexGridData::RequireCell(long row, long col) const
{
    if (!IsRow(row) || !IsCol(col)) throw std::out_of_range("cell out of range");
}

FlexGridData::Cell_& FlexGridData::CellAt(long row, long col)
{
    RequireCell(row, col);
    auto& cells = At(row).cells;
    // Most writes go to a row's last cell or just past it (a row written
    // from left to right, a cell's look set and then its text): no search.
    Cell_* place = cells.end();
    if (!cells.empty() && cells.at[cells.count - 1].col >= col) {
        if (cells.at[cells.count - 1].col == col) return cells.at[cells.count - 1];
        place = std::lower_bound(cells.begin(), cells.end(), col,
                                 [](const Cell_& cell, long c) { return cell.col < c; });
    }
    if (place == cells.end() || place->col != col) {
        Row_& whole = At(row);
        if (fillRun_.row != &whole) StartFillRun(row, whole);
        ++fillRun_.width;
        const std::size_t at = std::size_t(place - cells.begin());
        const bool full = cells.size() == cells.room;
        if (full) fillRun_.grew = true;
        Cell_& cell = InsertCell(whole, at, full ? RoomForNewCell(whole) : 0);
        cell.col = std::uint16_t(col);
        return cell;
    }
    return *place;
}

// The row that took cells before is done for now: when it took new room,
// what it took beyond a quarter more than its cells and the room reserved
// in it goes back (a row of a fill mostly took what the row before it
// took); a row whose own cells took some of the room reserved in it takes
// that room again now, in one move, rather than one per later write. A row
// that took no new room keeps its room: what is left there was reserved for
// cells still to come. Its cells move, so only a row that is still where it
// was when it took them is touched.
void FlexGridData::StartFillRun(long row, Row_& whole)
{
    const long before = fillRun_.at;
    if (fillRun_.grew && IsRow(before) && rows_[std::size_t(before)] == fillRun_.row) {
        Row_& done = *rows_[std::size_t(before)];
        const std::size_t kept = std::min(done.cells.size() + fillRun_.reserved, std::size_t(Cols()));
        if (done.cells.room < kept ||
            done.cells.room - kept >= std::max<std::size_t>(2, done.cells.size() / 4))
            SetRoom(done, kept);
    }
    fillRun_ = {&whole, row, 0, fillRun_.width};
}

// Room for `adding` new cells, taken as CellAt takes it for the first of
// them and then for each that finds the row full: the run's row takes
// room for as many as the row before it took, or for all of them at once.
void FlexGridData::TakeRoomForNewCells(long row, Row_& whole, std::size_t adding)
{
    if (fillRun_.row != &whole) StartFillRun(row, whole);
    const bool first = fillRun_.width == 0;
    fillRun_.width += adding;
    Cells_& cells = whole.cells;
    if (cells.size() + adding <= cells.room) return;
    fillRun_.grew = true;
    std::size_t room = cells.size() + adding;
    if (first && fillRun_.widthBefore > 0) room = std::max(room, cells.size() + fillRun_.widthBefore);
    SetRoom(whole, std::max(cells.size() + adding, std::min(std::size_t(Cols()), room + fillRun_.reserved)));
}

void FlexGridData::ReserveCells(long row, std::span<const long> cols)
{
    Row_& whole = At(row);
    std::size_t missing = 0;
    std::uint64_t seen = 0;  // the columns below 64 counted so far
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const long col = cols[i];
        if (!IsCol(col)) continue;
        if (col < 64) {
            if ((seen >> col & 1u) != 0) continue;
            seen |= std::uint64_t(1) << col;
        } else if (std::find(cols.begin(), cols.begin() + i, col) != cols.begin() + i) {
            continue;
        }
        // A row not yet filled (as a full fill finds each) holds none of them.
        if (whole.cells.empty() || !FindIn(whole.cells, col)) ++missing;
    }
    if (fillRun_.row != &whole) StartFillRun(row, whole);
    fillRun_.reserved = missing;
    // An empty row takes the room with its first cell, together with the
    // room for the cells its fill writes.
    if (!whole.cells.empty() && whole.cells.room < whole.cells.size() + missing)
        SetRoom(whole, whole.cells.size() + missing);
}

// The room a full row takes for one more cell: at most one cell per column.
// A row that starts taking cells right after another took its own, as a
// fill writes them, takes room for as many more as that one took (which
// gives back what it took beyond its cells): a fill that adds a few cells to
// each row of a filled grid moves each row's cells once. A row that
// outgrows that doubles. The room reserved in the row for later cells comes
// on top.
std::size_t FlexGridData::RoomForNewCell(Row_& row)
{
    const Cells_& cells = row.cells;
    std::size_t room = std::max<std::size_t>(4, 2 * cells.size());
    if (fillRun_.width == 1 && fillRun_.widthBefore > 0) room = cells.size() + fillRun_.widthBefore;
    return std::min(std::size_t(Cols()), std::max(room, cells.size() + 1) + fillRun_.reserved);
}

const FlexGridData::Cell_* FlexGridData::FindCell(long row, long col) const
{
    RequireCell(row, col);
    return FindIn(At(row).cells, col);
}

const FlexGridData::Cell_* FlexGridData::FindIn(const Cells_& cells, long col)
{
    const auto place = std::lower_bound(cells.begin(), cells.end(), col,
                                        [](const Cell_& cell, long c) { return cell.col < c; });
    return place != cells.end() && place->col == col ? &*place : nullptr;
}

// As FindIn, from `from` on, which lies at or before the column's place;
// `from` is left at that place.
const FlexGridData::Cell_* FlexGridData::FindFrom(const Cells_& cells, const Cell_*& from, long col)
{
    if (from != cells.end() && from->col < col)
        from = std::lower_bound(from + 1, static_cast<const Cell_*>(cells.end()), col,
                                [](const Cell_& cell, long c) { return cell.col < c; });
    return from != cells.end() && from->col == col ? from : nullptr;
}

// A row's and its cells' styles are given back; the cells keep their texts.
void FlexGridData::ReleaseStyles(Row_& row)
{
    styles_.Release(row.style);
    row.style = FlexCellStyles::none;
    for (Cell_& cell : row.cells) {
        styles_.Release(StyleOf(row, cell));
        PutStyle(row, cell, FlexCellStyles::none);
    }
}

FlexGridData::StyleId FlexGridData::WideStyleOf(const Row_& row, const Cell_& cell) const
{
    return wideStyles_.at(WideKey_{&row, cell.col});
}

void FlexGridData::PutWideStyle(const Row_& row, Cell_& cell, StyleId style)
{
    if (style < kWideStyle) {
        if (cell.style == kWideStyle) wideStyles_.erase(WideKey_{&row, cell.col});
        cell.style = ShortStyle(style);
        return;
    }
    wideStyles_[WideKey_{&row, cell.col}] = style;
    cell.style = kWideStyle;
}

// The cell's style replaced by `with`, as FlexCellStyles::Replace does.
void FlexGridData::ReplaceStyle(const Row_& row, Cell_& cell, StyleId with)
{
    StyleId held = StyleOf(row, cell);
    styles_.Replace(held, with);
    PutStyle(row, cell, held);
}

// A cell without a style of its own starts from its row's.
void FlexGridData::ChangeCell(long row, long col, int setting, const ado::Variant& value, const QImage* picture)
{
    Cell_& cell = CellAt(row, col);
    const Row_& whole = At(row);
    ReplaceStyle(whole, cell, styles_.Changed(ShownStyle(whole, &cell), setting, value, picture));
}

// ---- cells ------------------------------------------------------------

std::string_view FlexGridData::TextView(long row, long col) const
{
    const Cell_* cell = FindCell(row, col);
    return cell ? cell->text.View() : std::string_view();
}

// An empty text needs no cell: a cell never written reads empty as well.
void FlexGridData::SetTextMatrix(long row, long col, std::string_view text)
{
    // A short text may be read from a cell of this row, which moves when the
    // row takes a new cell: it is copied first (a longer one stays put in
    // the pool, and Assign reads it before it lets the old one go).
    char shortText[8];
    if (!text.empty() && text.size() < sizeof shortText) {
        std::memcpy(shortText, text.data(), text.size());
        text = std::string_view(shortText, text.size());
    }
    if (!text.empty() || FindCell(row, col))
        CellAt(row, col).text.Assign(text, *pool_);
    if (cellChanged) cellChanged(row, col);
}

namespace {

// Whether a column comes twice among the cells to write to a row (its last
// write counts).
template <typename Written>
bool Repeated(std::span<const Written> cells)
{
    std::uint64_t seen = 0;  // the columns below 64 met so far
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const long col = cells[i].col;
        if (col < 64) {
            if ((seen >> col & 1u) != 0) return true;
            seen |= std::uint64_t(1) << col;
            continue;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (col == cells[j].col) return true;
    }
    return false;
}

// The most cells a pass over a row takes at once: as many as a row of the
// element grid or of the years grid has. A row given more takes them one by
// one.
constexpr std::size_t kMostTaken = 64;

// Places for the cells a pass over a row takes, left unset until each is
// taken: a pass mostly takes a few of them.
template <typename Cell>
union Places {
    Places() {}
    Cell at[kMostTaken];
};

}  // namespace

namespace {

bool WithLook(const FlexGridData::ColText&) { return false; }
bool WithLook(const FlexGridData::ColTextAndLook& cell) { return cell.withLook; }

}  // namespace

// Every text is read, and every look asked for, before any cell changes: a
// text may be read from a cell of this row. A cell that holds its text
// already keeps it. The row takes its new cells as a fill run takes them
// cell by cell (see CellAt), so that it ends with the room it would have had.
template <typename Written>
void FlexGridData::WriteRowTexts(long row, std::span<const Written> texts, Restyle* restyle)
{
    if (!texts.empty()) RequireCell(row, texts.front().col);
    for (const Written& cell : texts)
        if (!IsCol(cell.col)) RequireCell(row, cell.col);
    if (texts.size() > kMostTaken || Repeated(texts)) {  // one by one, from copies
        std::vector<std::string> copies;
        for (const Written& cell : texts) copies.emplace_back(cell.text);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (restyle && WithLook(texts[i]))
                SetCellLook(row, texts[i].col, restyle->LookFor(i, ShownStyle(At(row), FindCell(row, texts[i].col))));
            SetTextMatrix(row, texts[i].col, copies[i]);
        }
        return;
    }
    TakeIntoRow(row, texts.size() == 1 ? texts.front().col : -1,
                [&](const Row_& whole, Taken_* taken, std::size_t& count, std::size_t& adding) {
                    // Texts in column order (as a fill writes them) are looked for each from where
                    // the one before was: a run of new cells finds its place once.
                    const Cell_* from = whole.cells.begin();
                    long before = -1;
                    for (std::size_t i = 0; i < texts.size(); ++i) {
                        const Written& cell = texts[i];
                        if (cell.col <= before) from = whole.cells.begin();
                        before = cell.col;
                        const Cell_* found = FindFrom(whole.cells, from, cell.col);  // each column was checked above
                        // An empty text needs no cell.
                        const bool withText = found ? found->text.View() != cell.text : !cell.text.empty();
                        const bool withLook = restyle && WithLook(cell);
                        if (!withText && !withLook) continue;
                        StyleId style = FlexCellStyles::none;
                        if (withLook)
                            style = ShareLook(restyle->LookFor(i, ShownStyle(whole, found)), "SetRowTexts");
                        Taken_& next = *new (&taken[count++]) Taken_();
                        next.col = std::uint16_t(cell.col);
                        next.withLook = withLook;
                        next.style = style;
                        next.at = found ? found - whole.cells.at : -1;
                        next.withText = withText;
                        if (withText) next.text.Assign(cell.text, *pool_);
                        if (!found) ++adding;
                    }
                });
}

void FlexGridData::SetRowTexts(long row, std::span<const ColText> texts) { WriteRowTexts(row, texts, nullptr); }

void FlexGridData::SetRowTexts(long row, std::span<const ColTextAndLook> texts, Restyle& restyle)
{
    WriteRowTexts(row, texts, &restyle);
}

template <typename Take>
void FlexGridData::TakeIntoRow(long row, long changedCol, const Take& take)
{
    Places<Taken_> taken;
    std::size_t count = 0, adding = 0;
    Row_& whole = At(row);
    try {
        take(whole, taken.at, count, adding);
        if (adding > 0) TakeRoomForNewCells(row, whole, adding);
    } catch (...) {
        DropTaken(std::span(taken.at, count));
        throw;
    }
    PutTaken(whole, std::span(taken.at, count), adding);
    // Several cells of the row are one change of the row.
    if (cellChanged) cellChanged(row, changedCol);
}

// Every look is asked for and every text read before any cell changes.
void FlexGridData::SetRowLooksAndTexts(long row, std::span<const LookedText> cells, Restyle& restyle, bool withTexts)
{
    for (const LookedText& cell : cells) RequireCell(row, cell.col);
    if (cells.size() > kMostTaken || Repeated(cells)) {  // one by one, from copies
        std::vector<std::string> copies;
        for (const LookedText& cell : cells) copies.emplace_back(cell.text);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SetCellLook(row, cells[i].col, restyle.LookFor(i, ShownStyle(At(row), FindCell(row, cells[i].col))));
            if (withTexts) SetTextMatrix(row, cells[i].col, copies[i]);
        }
        return;
    }
    TakeIntoRow(row, cells.size() == 1 ? cells.front().col : -1,
                [&](const Row_& whole, Taken_* taken, std::size_t& count, std::size_t& adding) {
                    for (std::size_t i = 0; i < cells.size(); ++i) {
                        const Cell_* found = FindIn(whole.cells, cells[i].col);  // each column was checked above
                        const StyleId style =
                            ShareLook(restyle.LookFor(i, ShownStyle(whole, found)), "SetRowLooksAndTexts");
                        Taken_& next = *new (&taken[count++]) Taken_();
                        next.col = std::uint16_t(cells[i].col);
                        next.withLook = true;
                        next.style = style;
                        next.at = found ? found - whole.cells.at : -1;
                        next.withText = withTexts;
                        if (withTexts) next.text.Assign(cells[i].text, *pool_);
                        if (!found) ++adding;
                    }
                });
}

void FlexGridData::DropTaken(std::span<Taken_> taken)
{
    for (Taken_& cell : taken) {
        cell.text.Release(*pool_);
        if (cell.withLook) styles_.Release(cell.style);
    }
}

// The row's cells take their texts and looks in place; the new ones are
// merged in from the back, each old cell moved once to its new place. The
// row has room for them.
void FlexGridData::PutTaken(Row_& whole, std::span<Taken_> taken, std::size_t adding)
{
    std::array<Taken_*, kMostTaken> added;
    for (std::size_t i = 0, next = 0; i < taken.size(); ++i) {
        if (taken[i].at < 0) {
            added[next++] = &taken[i];
            continue;
        }
        Cell_& cell = whole.cells.at[taken[i].at];
        if (taken[i].withText) {
            cell.text.Release(*pool_);
            cell.text = taken[i].text;
        }
        if (taken[i].withLook) {
            styles_.Release(StyleOf(whole, cell));
            PutStyle(whole, cell, taken[i].style);
        }
    }
    // Mostly given in column order already (a row's years, its cycle cells).
    const auto byCol = [](const Taken_* a, const Taken_* b) { return a->col < b->col; };
    if (!std::is_sorted(added.begin(), added.begin() + adding, byCol))
        std::sort(added.begin(), added.begin() + adding, byCol);
    Cells_& cells = whole.cells;
    std::size_t old = cells.size(), to = cells.size() + adding;
    for (std::size_t next = adding; next > 0;) {
        --to;
        if (old > 0 && cells.at[old - 1].col > added[next - 1]->col) {
            std::memcpy(static_cast<void*>(cells.at + to), cells.at + old - 1, sizeof(Cell_));
            --old;
            continue;
        }
        --next;
        Cell_& cell = *new (cells.at + to) Cell_();
        cell.col = added[next]->col;
        if (added[next]->withText) cell.text = added[next]->text;
        if (added[next]->withLook) PutStyle(whole, cell, added[next]->style);
    }
    cells.count = std::uint32_t(cells.size() + adding);
}

const CellStyle* FlexGridData::Style(long row, long col) const
{
    RequireCell(row, col);
    return styles_.Get(ShownStyle(At(row), FindCell(row, col)));
}

ado::Variant FlexGridData::Cell(int setting, long row, long col) const
{
    const std::string_view text = TextView(row, col);
    const CellStyle* style = Style(row, col);
    static const CellStyle none;
    const CellStyle& s = style ? *style : none;
    switch (setting) {
    case cellText: return ado::Variant(text);
    case cellAlignment: return s.alignment >= 0 ? s.alignment : Column(col).alignment;
    case cellPictureAlignment: return s.pictureAlignment;
    case cellChecked: return s.checked;
    case cellBackColor: return long(s.backColor.value_or(backColor));
    case cellForeColor: return long(s.foreColor.value_or(foreColor));
    case cellFloodPercent: return s.floodPercent;
    case cellFloodColor: return long(s.floodColor);
    case cellFontName: return s.fontName;
    case cellFontSize: return s.fontSize;
    case cellBold: return s.bold.value_or(false);
    case cellItalic: return s.italic.value_or(false);
    case cellUnderline: return s.underline.value_or(false);
    case cellStrikethru: return s.strikethru.value_or(false);
    case cellFontWidth: return s.fontWidth;
    case cellValue: return FlexNumberText::Parse(text).value_or(0.0);
    case cellTextDisplay: {
        const FlexColumn& column = Column(col);
        if (!column.comboList.empty()) return FlexComboList(column.comboList).Display(text);
        return FlexNumberText::Format(text, column.format);
    }
    case cellData: return s.data;
    default: return ado::Variant();
    }
}

void FlexGridData::SetCell(int setting, long row, long col, const ado::Variant& value)
{
    if (setting == cellText) {
        SetTextMatrix(row, col, value.IsNull() ? std::string() : value.ToText());
        return;
    }
    ChangeCell(row, col, setting, value);
    if (cellChanged) cellChanged(row, col);
}

void FlexGridData::SetCell(int setting, long row1, long col1, long row2, long col2,
                           const ado::Variant& value)
{
    if (row2 < row1) std::swap(row1, row2);
    if (col2 < col1) std::swap(col1, col2);
    RequireCell(row1, col1);
    RequireCell(row2, col2);
    auto notify = std::move(cellChanged);
    const bool wholeRows = setting != cellText && col1 == 0 && col2 == Cols() - 1;
    try {
        for (long r = row1; r <= row2; ++r) {
            if (!wholeRows) {
                for (long c = col1; c <= col2; ++c) SetCell(setting, r, c, value);
                continue;
            }
            Row_& whole = At(r);
            styles_.Replace(whole.style, styles_.Changed(whole.style, setting, value));
            for (Cell_& cell : whole.cells)
                if (cell.style != FlexCellStyles::none) {
                    const StyleId own = StyleOf(whole, cell);
                    ReplaceStyle(whole, cell, styles_.Changed(own, setting, value));
                }
        }
    } catch (...) {
        cellChanged = std::move(notify);
        throw;
    }
    cellChanged = std::move(notify);
    if (cellChanged) cellChanged(row1 == row2 ? row1 : -1, -1);
}

void FlexGridData::SetCellPicture(long row, long col, const QImage& picture)
{
    ChangeCell(row, col, cellPicture, ado::Variant(), &picture);
    if (cellChanged) cellChanged(row, col);
}

FlexGridData::Look FlexGridData::CellLook(long row, long col)
{
    return Look(styles_, ShownStyle(At(row), FindCell(row, col)));
}

// A look of another grid names another grid's style.
FlexGridData::StyleId FlexGridData::ShareLook(const Look& look, const char* caller)
{
    if (look.owner() != &styles_)
        throw std::invalid_argument(std::string("FlexGridData::") + caller + ": a look of another grid");
    return styles_.Share(look.id());
}

FlexGridData::Look FlexGridData::ChangedLook(const Look& from, int setting, const ado::Variant& value)
{
    if (from.owner() != nullptr && from.owner() != &styles_)
        throw std::invalid_argument("FlexGridData::ChangedLook: a look of another grid");
    Look changed(styles_, styles_.Changed(from.id(), setting, value));
    styles_.Release(changed.id());  // the use Changed handed out: the look holds its own
    return changed;
}

void FlexGridData::SetCellLook(long row, long col, const Look& look)
{
    // A look of another grid names another grid's style.
    if (look.owner() != &styles_) throw std::invalid_argument("FlexGridData::SetCellLook: a look of another grid");
    Cell_& cell = CellAt(row, col);
    const Row_& whole = At(row);
    const StyleId own = StyleOf(whole, cell);
    if (own != look.id()) {
        styles_.Release(own);
        PutStyle(whole, cell, styles_.Share(look.id()));
    }
    if (cellChanged) cellChanged(row, col);
}

FlexGridData::RowLooks FlexGridData::LooksOfRow(long row)
{
    const Row_& whole = At(row);
    RowLooks looks{Look(styles_, whole.style), {}};
    for (const Cell_& cell : whole.cells)
        if (const StyleId own = StyleOf(whole, cell); own != FlexCellStyles::none)
            looks.cells.emplace_back(cell.col, Look(styles_, own));
    return looks;
}

bool FlexGridData::RowLooksAre(long row, const RowLooks& looks) const
{
    const Row_& whole = At(row);
    if (looks.row.owner() != &styles_ || whole.style != looks.row.id()) return false;
    std::size_t next = 0;
    for (const Cell_& cell : whole.cells) {
        const StyleId own = StyleOf(whole, cell);
        if (own == FlexCellStyles::none) continue;
        if (next == looks.cells.size()) return false;
        const auto& [col, look] = looks.cells[next++];
        if (col != cell.col || look.id() != own || look.owner() != &styles_) return false;
    }
    return next == looks.cells.size();
}

// The row holds `before`: the two lists and the row's cells, all in column
// order, are walked side by side, and only a cell whose look differs in the
// lists is touched. A cell listed only in `after` may be there without a
// look of its own, or is made as a cell written by itself is made, in the
// room a fill's row takes.
bool FlexGridData::ChangeRowLooks(long row, const RowLooks& before, const RowLooks& after)
{
    if (after.row.owner() != &styles_ && after.row.owner())
        throw std::invalid_argument("FlexGridData::ChangeRowLooks: a look of another grid");
    for (const auto& [col, look] : after.cells)
        if (look.owner() != &styles_) throw std::invalid_argument("FlexGridData::ChangeRowLooks: a look of another grid");
    if (!after.cells.empty()) {  // the columns ascend
        RequireCell(row, after.cells.front().first);
        RequireCell(row, after.cells.back().first);
    }
    if (!RowLooksAre(row, before)) return false;
    Row_& whole = At(row);
    if (whole.style != after.row.id()) styles_.Replace(whole.style, styles_.Share(after.row.id()));
    auto was = before.cells.begin(), will = after.cells.begin();
    Cell_* cell = whole.cells.begin();
    bool missing = false;
    while (was != before.cells.end() || will != after.cells.end()) {
        const long col = will == after.cells.end() || (was != before.cells.end() && was->first < will->first)
                             ? was->first
                             : will->first;
        const bool held = was != before.cells.end() && was->first == col;
        const bool given = will != after.cells.end() && will->first == col;
        const StyleId from = held ? (was++)->second.id() : FlexCellStyles::none;
        const StyleId to = given ? (will++)->second.id() : FlexCellStyles::none;
        if (from == to) continue;
        while (cell != whole.cells.end() && cell->col < col) ++cell;
        if (cell != whole.cells.end() && cell->col == col)
            ReplaceStyle(whole, *cell, styles_.Share(to));
        else
            missing = true;  // a cell without a look of its own, which the row lacks
    }
    if (missing)  // made once the walk is done: the row's cells move
        for (const auto& [col, look] : after.cells)
            if (!FindIn(whole.cells, col)) PutStyle(whole, CellAt(row, col), styles_.Share(look.id()));
    if (cellChanged) cellChanged(row, -1);
    return true;
}

// ---- rows -------------------------------------------------------------

const ado::Variant& FlexGridData::RowData(long row) const { return At(row).data; }

void FlexGridData::SetRowData(long row, const ado::Variant& data) { PutRowData(At(row), ado::Variant(data)); }

// The key is copied into the grid's blocks of keys: a fill that makes each
// row's key for that row alone makes no piece of heap per row, and the grid
// holds its keys many to a block.
void FlexGridData::SetRowKey(long row, std::string_view key)
{
    Row_& r = At(row);
    PutRowData(r, keyTexts_.Text(key));
}

void FlexGridData::PutRowData(Row_& r, ado::Variant&& data)
{
    if (r.indexed) {
        std::string spare, spareOld;
        if (KeyView(r.data, spareOld) == KeyView(data, spare)) {
            r.data = std::move(data);
            return;
        }
    }
    UnindexRow(r);
    r.data = std::move(data);
    IndexRow(r);
}

void FlexGridData::PrefetchRowKey(std::string_view key) const { nodeIndex_.Prefetch(KeyHash(key)); }

void FlexGridData::ReserveRowKeys(long rows) { nodeIndex_.Reserve(std::size_t(std::max(rows, 0L))); }

// A row without a key is not in the index: no lookup can find it.
void FlexGridData::IndexRow(Row_& row)
{
    std::string spare;
    const std::string_view key = KeyView(row.data, spare);
    if (key.empty()) return;
    nodeIndex_.Insert(&row, KeyHash(key));
    row.indexed = true;
}

// The row's entry is found by the key of the row data it was indexed with:
// row data changes only through SetRowData, which takes the entry out first.
void FlexGridData::UnindexRow(Row_& row)
{
    if (!row.indexed) return;
    std::string spare;
    nodeIndex_.Erase(&row, KeyHash(KeyView(row.data, spare)));
    row.indexed = false;
}

// The rows from `row` down have another number now.
void FlexGridData::RowsMovedFrom(long row)
{
    positionsSetBelow_ = std::min(positionsSetBelow_, row);
    stepsSinceNumbered_ = kFarSteps;
    pickedKnown_ = false;
}

// One row came in at `row` (by 1) or went from there (by -1): the rows below
// it move by one place. The picked rows are moved along rather than found
// again by a pass over every row, which an undo of a paste into a large plan
// would make at every row it takes out.
void FlexGridData::RowsShifted(long row, long by)
{
    positionsSetBelow_ = std::min(positionsSetBelow_, by > 0 ? row + 1 : row);
    stepsSinceNumbered_ = std::min(stepsSinceNumbered_ + std::abs(by), kFarSteps);
    if (!pickedKnown_) return;
    auto at = std::lower_bound(picked_.begin(), picked_.end(), row);
    if (by < 0 && at != picked_.end() && *at == row) at = picked_.erase(at);
    for (; at != picked_.end(); ++at) *at += by;
}

// A row's remembered number holds when the row still stands there. Else,
// when only a few single rows came or went since every number held, the row
// stands at most that many places from its number (a number is only ever set
// right), and is looked for there: an undo of a paste into a plan of a
// million rows looks up each row it takes out below those it took out
// before, and would otherwise number the rest of the plan again each time.
// Failing that, the numbers that moved are set again in one pass, and later
// lookups of rows that did not move since are free.
long FlexGridData::PositionOf(const Row_& row) const
{
    const long remembered = row.position;
    if (IsRow(remembered) && rows_[std::size_t(remembered)] == &row) return remembered;
    if (remembered >= 0 && stepsSinceNumbered_ < (Rows() - positionsSetBelow_) / 4) {
        for (long distance = 1; distance <= stepsSinceNumbered_; ++distance)
            for (const long at : {remembered - distance, remembered + distance})
                if (IsRow(at) && rows_[std::size_t(at)] == &row) {
                    row.position = std::int32_t(at);
                    return at;
                }
    }
    for (long i = positionsSetBelow_; i < Rows(); ++i) rows_[std::size_t(i)]->position = std::int32_t(i);
    positionsSetBelow_ = Rows();
    stepsSinceNumbered_ = 0;
    return row.position;
}

int FlexGridData::RowOutlineLevel(long row) const { return At(row).level; }

void FlexGridData::SetRowOutlineLevel(long row, int level)
{
    Row_& r = At(row);
    // Outline levels are small numbers, kept in sixteen bits.
    level = std::clamp<int>(level, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    if (r.level == level) return;
    if (!r.fresh) outlineChangedLowest_ = std::min<int>(outlineChangedLowest_, r.level);
    r.level = std::int16_t(level);
    if (level < 0) negativeLevels_ = true;
    OutlineChangedAt(row);
}

bool FlexGridData::IsSubtotal(long row) const { return At(row).subtotal; }

void FlexGridData::SetIsSubtotal(long row, bool node)
{
    Row_& r = At(row);
    if (r.subtotal == node) return;
    r.subtotal = node;
    if (r.collapsed) OutlineChangedAt(row);
}

bool FlexGridData::RowHidden(long row) const
{
    EnsureOutline();
    const Row_& r = At(row);
    return r.hidden || r.outlineHidden;
}

void FlexGridData::SetRowHidden(long row, bool hidden)
{
    Row_& r = At(row);
    if (r.hidden == hidden) return;
    r.hidden = hidden;
    Shown();
}

long FlexGridData::RowHeight(long row) const { return At(row).height; }

void FlexGridData::SetRowHeight(long row, long height)
{
    Row_& r = At(row);
    // Twips: a height beyond the 32 bits a row keeps is no height a screen shows.
    height = std::clamp<long>(height, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    rowsWithHeight_ += long(height >= 0) - long(r.height >= 0);
    r.height = std::int32_t(height);
    if (cellChanged) cellChanged(row, -1);
}

bool FlexGridData::DataRowsHaveHeights() const
{
    long fixedWithHeight = 0;
    for (long row = 0; row < std::min(fixedRows_, Rows()); ++row)
        if (rows_[std::size_t(row)]->height >= 0) ++fixedWithHeight;
    return rowsWithHeight_ > fixedWithHeight;
}

void FlexGridData::Shown()
{
    shownDirty_ = true;
    if (rowsChanged) rowsChanged();
}

// ---- outline ----------------------------------------------------------

int FlexGridData::IsCollapsed(long row) const
{
    const Row_& r = At(row);
    return r.subtotal && r.collapsed ? outlineCollapsed : outlineExpanded;
}

void FlexGridData::SetIsCollapsed(long row, int state)
{
    Row_& r = At(row);
    bool collapse = state != outlineExpanded;
    if (r.collapsed == collapse) return;
    r.collapsed = collapse;
    if (!r.subtotal) return;
    if (!outlineDirty_) EnsureOutline();
    if (!outlineDirty_ && !r.outlineHidden) HideSubtree(row, collapse);
    Shown();
}

void FlexGridData::SetCollapsedQuietly(long row, int state)
{
    Row_& r = At(row);
    const bool collapse = state != outlineExpanded;
    if (r.collapsed == collapse) return;
    r.collapsed = collapse;
    if (!r.subtotal) return;
    if (!outlineDirty_) OutlineChangedAt(row);
}

// Collapsing hides the whole subtree; expanding shows it again except the
// subtrees of nodes inside it that stay collapsed.
void FlexGridData::HideSubtree(long row, bool hide)
{
    long end = SubtreeEnd(row);
    for (long i = row + 1; i < end; ++i) {
        Row_& r = *rows_[std::size_t(i)];
        r.outlineHidden = hide;
        if (!hide && r.subtotal && r.collapsed) {
            long skip = SubtreeEnd(i);
            for (long j = i + 1; j < skip; ++j) rows_[std::size_t(j)]->outlineHidden = true;
            i = skip - 1;
        }
    }
}

void FlexGridData::EnsureOutline() const
{
    if (!outlineDirty_) {
        if (outlineChangedTo_ >= outlineChangedFrom_)
            EnsureOutlineStretch(outlineChangedFrom_, outlineChangedTo_, outlineChangedLowest_);
        outlineChangedTo_ = -1;
        outlineChangedLowest_ = kNoLevel;
        return;
    }
    EnsureOutlineStretch(0, Rows() - 1, kNoLevel);
    outlineDirty_ = false;
    outlineChangedTo_ = -1;
    outlineChangedLowest_ = kNoLevel;
}

// A row the outline shows has every node above it unfolded: the rows after
// it look as what follows it makes them look, whatever came before it. So
// the work starts at the last row before `from` that is shown (a row of
// level 0 always is). It ends after `to` at the first row whose level is
// not above the lowest level from that start up to `to`, nor above the
// lowest level the changed rows had before (`lowestBefore`): none of the
// rows in between is or was a node above it, nor above any row after it.
// A paste into a plan of a million rows under one complex works out the
// rows from the one it adds below, not the plan's.
void FlexGridData::EnsureOutlineStretch(long from, long to, int lowestBefore) const
{
    if (Rows() == 0) return;
    long row = std::clamp(from, 0L, Rows() - 1);
    if (rows_[std::size_t(row)]->level > 0 && row > 0) {
        --row;
        while (row > 0 && rows_[std::size_t(row)]->outlineHidden) --row;
    }
    bool hiding = false;
    int hideAbove = 0;
    int lowest = std::min<int>(lowestBefore, rows_[std::size_t(row)]->level);
    for (; row < Rows(); ++row) {
        Row_& r = *rows_[std::size_t(row)];
        if (row > to && r.level <= lowest) break;
        if (row <= to) lowest = std::min<int>(lowest, r.level);
        r.fresh = false;
        if (hiding && r.level > hideAbove) {
            r.outlineHidden = true;
            continue;
        }
        hiding = false;
        r.outlineHidden = false;
        if (r.subtotal && r.collapsed) {
            hiding = true;
            hideAbove = r.level;
        }
    }
}

void FlexGridData::OutlineChangedAt(long row)
{
    shownDirty_ = true;
    if (!outlineDirty_) {
        if (negativeLevels_) {
            outlineDirty_ = true;
            outlineChangedTo_ = -1;
        } else if (outlineChangedTo_ < outlineChangedFrom_) {
            outlineChangedFrom_ = outlineChangedTo_ = row;
        } else {
            outlineChangedFrom_ = std::min(outlineChangedFrom_, row);
            outlineChangedTo_ = std::max(outlineChangedTo_, row);
        }
    }
    if (rowsChanged) rowsChanged();
}

// The rows below an inserted row move down one, the changed ones with them.
void FlexGridData::RowInsertedAt(long row)
{
    At(row).fresh = true;
    if (!outlineDirty_ && outlineChangedTo_ >= outlineChangedFrom_) {
        if (outlineChangedFrom_ >= row) ++outlineChangedFrom_;
        if (outlineChangedTo_ >= row) ++outlineChangedTo_;
    }
    OutlineChangedAt(row);
}

long FlexGridData::SubtreeEnd(long row) const
{
    int level = At(row).level;
    long i = row + 1;
    while (i < Rows() && rows_[std::size_t(i)]->level > level) ++i;
    return i;
}

bool FlexGridData::HasChildren(long row) const
{
    return row + 1 < Rows() && rows_[std::size_t(row + 1)]->level > At(row).level;
}

long FlexGridData::GetNodeRow(long row, int relation) const
{
    if (!IsRow(row) || row < fixedRows_) return -1;
    auto parentOf = [this](long r) {
        int level = rows_[std::size_t(r)]->level;
        // Nothing stands above the top level: no walk to the first row.
        if (level <= 0) return -1L;
        for (long i = r - 1; i >= fixedRows_; --i)
            if (rows_[std::size_t(i)]->level < level) return i;
        return -1L;
    };
    auto firstChild = [this](long r) { return HasChildren(r) ? r + 1 : -1L; };
    auto nextSibling = [this, &parentOf](long r) {
        long next = SubtreeEnd(r);
        if (next >= Rows()) return -1L;
        long parent = parentOf(r);
        if (parent >= 0 && rows_[std::size_t(next)]->level <= rows_[std::size_t(parent)]->level) return -1L;
        return next;
    };
    switch (relation) {
    case nodeParent: return parentOf(row);
    case nodeFirstChild: return firstChild(row);
    case nodeLastChild: {
        long child = firstChild(row);
        for (long next = child; next >= 0; next = nextSibling(next)) child = next;
        return child;
    }
    case nodeFirstSibling: {
        long parent = parentOf(row);
        return parent >= 0 ? parent + 1 : fixedRows_;
    }
    case nodeLastSibling: {
        long last = row;
        for (long next = nextSibling(row); next >= 0; next = nextSibling(next)) last = next;
        return last;
    }
    case nodeNextSibling: return nextSibling(row);
    case nodePreviousSibling: {
        long parent = parentOf(row);
        long first = parent >= 0 ? parent + 1 : fixedRows_;
        long previous = -1;
        for (long r = first; r >= 0 && r < row; r = nextSibling(r)) previous = r;
        return previous;
    }
    default: return -1;
    }
}

long FlexGridData::GetNode(std::string_view key) const
{
    if (key.empty()) return -1;
    // Rows that share a key: the first one below the fixed rows.
    long first = -1;
    std::string spare;
    nodeIndex_.ForEach(KeyHash(key), [&](const void* entry) {
        const Row_& candidate = *static_cast<const Row_*>(entry);
        if (KeyView(candidate.data, spare) != key) return;
        const long row = PositionOf(candidate);
        if (row >= fixedRows_ && (first < 0 || row < first)) first = row;
    });
    return first;
}

long FlexGridData::FindRow(std::string_view text, long start, long col, bool caseSensitive,
                           bool fullMatch) const
{
    std::string spare;
    for (long row = std::max(start, 0L); row < Rows(); ++row) {
        std::string_view compared = col < 0 ? KeyView(At(row).data, spare) : TextView(row, col);
        if (!fullMatch) compared = compared.substr(0, text.size());
        if (SameText(compared, text, caseSensitive)) return row;
    }
    return -1;
}

// ---- columns ----------------------------------------------------------

long FlexGridData::ColIndex(std::string_view key) const
{
    for (long col = 0; col < Cols(); ++col)
        if (SameText(columns_[std::size_t(col)].key, key, false)) return col;
    return -1;
}

void FlexGridData::MoveColumn(long from, long to)
{
    if (!IsCol(from) || !IsCol(to) || from == to) return;
    auto move = [from, to](auto& items) {
        if (from < to)
            std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
        else
            std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
    };
    move(columns_);
    // The cells between the two places shift by one; the moved one jumps.
    const long low = std::min(from, to), high = std::max(from, to);
    for (Row_* row : rows_) {
        bool moved = false;
        std::vector<std::pair<std::uint16_t, StyleId>> wide;  // the wide styles move with their cells
        for (Cell_& cell : row->cells) {
            const long col = long(cell.col);
            if (col < low || col > high) continue;
            const std::uint16_t now = std::uint16_t(col == from ? to : from < to ? col - 1 : col + 1);
            if (cell.style == kWideStyle) {
                wide.emplace_back(now, StyleOf(*row, cell));
                PutStyle(*row, cell, FlexCellStyles::none);
            }
            cell.col = now;
            moved = true;
        }
        if (moved)
            std::stable_sort(row->cells.begin(), row->cells.end(),
                             [](const Cell_& a, const Cell_& b) { return a.col < b.col; });
        for (const auto& [col, style] : wide)
            PutStyle(*row, *std::lower_bound(row->cells.begin(), row->cells.end(), col,
                                             [](const Cell_& cell, long c) { return cell.col < c; }),
                     style);
    }
    if (rowsChanged) rowsChanged();
}

// ---- list-box selection -----------------------------------------------

bool FlexGridData::IsSelected(long row) const { return At(row).selected; }

void FlexGridData::SetIsSelected(long row, bool selected)
{
    Row_& whole = At(row);
    if (whole.selected != selected && pickedKnown_) {
        const auto at = std::lower_bound(picked_.begin(), picked_.end(), row);
        if (selected)
            picked_.insert(at, row);
        else if (at != picked_.end() && *at == row)
            picked_.erase(at);
    }
    whole.selected = selected;
    if (cellChanged) cellChanged(row, -1);
}

const std::vector<long>& FlexGridData::PickedRows() const
{
    if (!pickedKnown_) {
        picked_.clear();
        for (long row = 0; row < Rows(); ++row)
            if (rows_[std::size_t(row)]->selected) picked_.push_back(row);
        pickedKnown_ = true;
    }
    return picked_;
}

long FlexGridData::SelectedRows() const { return long(PickedRows().size()); }

long FlexGridData::SelectedRow(long index) const
{
    const std::vector<long>& picked = PickedRows();
    return index >= 0 && std::size_t(index) < picked.size() ? picked[std::size_t(index)] : -1;
}

void FlexGridData::ClearSelectedRows()
{
    for (const long row : PickedRows()) rows_[std::size_t(row)]->selected = false;
    picked_.clear();
    if (cellChanged) cellChanged(-1, -1);
}

const std::vector<long>& FlexGridData::ShownRows() const
{
    EnsureOutline();
    if (shownDirty_) {
        shown_.clear();
        shown_.reserve(rows_.size());
        for (long i = fixedRows_; i < Rows(); ++i) {
            const Row_& r = *rows_[std::size_t(i)];
            if (!r.hidden && !r.outlineHidden) shown_.push_back(i);
        }
        shownDirty_ = false;
    }
    return shown_;
}

}  // namespace flex
