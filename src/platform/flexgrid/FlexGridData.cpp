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

// A row's cells read out of their run: views into the run, valid until it
// goes. Most rows fit in the room on the stack.
class FlexGridData::RowCells_ {
public:
    explicit RowCells_(const Cells_& cells)
    {
        if (cells.count > kOnStack) spilled_.reserve(cells.count);
        FlexCellRun::Reader reader(cells.run, cells.count);
        RunCell cell;
        while (reader.Next(cell)) push_back(cell);
    }
    std::size_t size() const { return size_; }
    RunCell* begin() { return data(); }
    RunCell* end() { return data() + size_; }
    std::span<const RunCell> span() { return {data(), size_}; }
    void Resize(std::size_t size)
    {
        if (size < size_) {
            if (!spilled_.empty()) spilled_.resize(size);
            size_ = size;
        }
    }

private:
    static constexpr std::size_t kOnStack = 40;
    RunCell* OnStack() { return std::launder(reinterpret_cast<RunCell*>(onStack_)); }
    RunCell* data() { return spilled_.empty() ? OnStack() : spilled_.data(); }
    void push_back(const RunCell& cell)
    {
        if (spilled_.empty() && size_ < kOnStack) {
            new (onStack_ + size_++ * sizeof(RunCell)) RunCell(cell);
            return;
        }
        if (spilled_.empty()) spilled_.assign(OnStack(), OnStack() + size_);
        spilled_.push_back(cell);
        ++size_;
    }
    // Not set before use: a row read out takes a few of its places.
    alignas(RunCell) std::byte onStack_[kOnStack * sizeof(RunCell)];
    std::vector<RunCell> spilled_;
    std::size_t size_ = 0;
};

// A search that reads through the run learns where it ends, as FindInRow
// does; one for a column before the last asked starts over.
class FlexGridData::RowSeeker_ {
public:
    RowSeeker_(const FlexGridData& grid, const Row_& row)
        : grid_(grid), row_(row), reader_(row.cells.run, row.cells.count), have_(reader_.Next(cell_))
    {
    }
    std::optional<RunCell> Find(long col)
    {
        if (col < asked_) return grid_.FindInRow(row_, col);
        asked_ = col;
        while (have_ && cell_.col < std::uint32_t(col)) have_ = reader_.Next(cell_);
        if (have_) return cell_.col == std::uint32_t(col) ? std::optional<RunCell>(cell_) : std::nullopt;
        if (row_.cells.count > 0)
            grid_.tail_ = {&row_, row_.cells.run, row_.cells.count, std::uint32_t(reader_.At() - row_.cells.run),
                           cell_.col};
        return std::nullopt;
    }

private:
    const FlexGridData& grid_;
    const Row_& row_;
    FlexCellRun::Reader reader_;
    RunCell cell_;
    bool have_;
    long asked_ = -1;
};

FlexGridData::Row_* FlexGridData::NewRow() { return new (pool_->Allocate(sizeof(Row_))) Row_(); }

void FlexGridData::Rewrite(Row_& row, std::span<const RunCell> cells)
{
    const std::size_t bytes = FlexCellRun::Bytes(cells);
    if (bytes == 0) {
        DropCells(row);
        return;
    }
    // Written aside first, as the texts may lie in the old run.
    if (runScratch_.size() < bytes) runScratch_.resize(std::max(bytes, 2 * runScratch_.size()));
    FlexCellRun::Write(runScratch_.data(), cells);
    const Place_ place = PlaceRun(row, bytes, 0);
    std::memcpy(place.run, runScratch_.data(), bytes);
    TookRun(row, place, bytes, cells.size(), cells.back().col);
}

// A cell past the row's last one (tail_ knows where the run ends) is put at
// the run's end, without the cells before it read or written anew: a fill
// writes its row's cells one by one in column order.
bool FlexGridData::AtTail(const Row_& row, long col) const
{
    return tail_.row == &row && tail_.run == row.cells.run && tail_.count == row.cells.count && row.cells.count > 0 &&
           std::uint32_t(col) > tail_.lastCol;
}

void FlexGridData::AppendCell(Row_& row, const RunCell& cell)
{
    const std::size_t end = tail_.end;
    const std::size_t bytes = end + FlexCellRun::CellBytes(false, tail_.lastCol, cell);
    const Place_ place = PlaceRun(row, bytes, end);
    // Before the old run goes: the text may lie in it.
    FlexCellRun::WriteCell(place.run + end, false, tail_.lastCol, cell);
    TookRun(row, place, bytes, std::size_t(row.cells.count) + 1, cell.col);
}

namespace {

template <typename Cell>
bool InColumnOrder(std::span<const Cell> cells)
{
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (cells[i].col <= cells[i - 1].col) return false;
    return true;
}


FlexCellRun::Cell NewCell(const auto& taken)
{
    return {taken.col, taken.withLook ? taken.style : FlexCellStyles::none,
            taken.withText ? taken.text : std::string_view()};
}

}  // namespace

bool FlexGridData::AppendsAtTail(const Row_& row, std::span<const Taken_> taken) const
{
    return AtTail(row, taken.front().col) && InColumnOrder(taken);
}

void FlexGridData::AppendCells(Row_& row, std::span<const Taken_> taken)
{
    const std::size_t end = tail_.end;
    std::size_t bytes = end;
    std::uint32_t before = tail_.lastCol;
    for (const Taken_& cell : taken) {
        bytes += FlexCellRun::CellBytes(false, before, NewCell(cell));
        before = cell.col;
    }
    const Place_ place = PlaceRun(row, bytes, end);
    // Before the old run goes: the texts may lie in it.
    std::byte* at = place.run + end;
    before = tail_.lastCol;
    for (const Taken_& cell : taken) {
        at = FlexCellRun::WriteCell(at, false, before, NewCell(cell));
        before = cell.col;
    }
    TookRun(row, place, bytes, std::size_t(row.cells.count) + taken.size(), before);
}

// `merge(next, old)` gives the cell to write for each of `cells` (in column
// order) and the row's cell of its column (null where the row lacks it), or
// none to keep the old one as it is (or to make none); nothing is written
// where it gives none for every one of `cells`.
template <typename Given, typename Merge>
void FlexGridData::MergeIntoRow(Row_& row, std::span<const Given> cells, const Merge& merge)
{
    // Room for the old run and each new cell whole: an old cell written anew
    // takes no more bytes than it did (the cell before it lies no further).
    std::size_t most = row.cells.bytes;
    for (const Given& next : cells) most += 1 + 3 * kMostVarintBytes + next.text.size();
    if (runScratch_.size() < most) runScratch_.resize(std::max(most, 2 * runScratch_.size()));
    const std::byte* const run = row.cells.run;
    std::byte* out = runScratch_.data();
    FlexCellRun::Reader reader(run, row.cells.count);
    RunCell old;
    const std::byte* oldAt = reader.At();
    bool haveOld = reader.Next(old);
    const auto nextOld = [&] {
        oldAt = reader.At();
        haveOld = reader.Next(old);
    };
    std::size_t count = 0;
    bool first = true;
    std::uint32_t before = 0;
    const auto put = [&](const RunCell& cell) {
        out = FlexCellRun::WriteCell(out, first, before, cell);
        first = false;
        before = cell.col;
        ++count;
    };
    const auto firstCol = std::uint32_t(cells.front().col);
    for (; haveOld && old.col < firstCol; nextOld()) {
        first = false;
        before = old.col;
        ++count;
    }
    if (oldAt != run) out = std::copy(run, oldAt, out);
    bool changed = false;
    for (const Given& next : cells) {
        const auto col = std::uint32_t(next.col);
        for (; haveOld && old.col < col; nextOld()) put(old);
        const bool held = haveOld && old.col == col;
        const std::optional<RunCell> cell = merge(next, held ? &old : nullptr);
        changed = changed || cell;
        if (cell) put(*cell);
        else if (held) put(old);
        if (held) nextOld();
    }
    if (!changed) return;
    if (haveOld) {
        put(old);  // it follows another cell than it did
        const std::byte* const rest = reader.At();
        for (; reader.Next(old); ++count) before = old.col;
        out = std::copy(rest, reader.At(), out);
    }
    const std::size_t bytes = std::size_t(out - runScratch_.data());
    const Place_ place = PlaceRun(row, bytes, 0);
    std::memcpy(place.run, runScratch_.data(), bytes);
    TookRun(row, place, bytes, count, before);
}

void FlexGridData::MergeIntoRow(Row_& row, std::span<const Taken_> taken)
{
    MergeIntoRow(row, taken, [this](const Taken_& next, const RunCell* old) {
        RunCell cell = old ? *old : RunCell{next.col, FlexCellStyles::none, {}};
        if (next.withText) cell.text = next.text;
        if (next.withLook) {
            styles_.Release(cell.style);
            cell.style = next.style;
        }
        return std::optional<RunCell>(cell);
    });
}

// A run keeps the room its row expects to take later beyond its cells: it
// grows where it lies while it was cut last (a fill writes its row in
// several calls), else it moves to a new piece, the room with it, and
// leaves the old one for another row.
FlexGridData::Place_ FlexGridData::PlaceRun(Row_& row, std::size_t bytes, std::size_t kept)
{
    if (bytes > std::numeric_limits<std::uint32_t>::max() - kMostRoom)
        throw std::length_error("FlexGridData: a row too long");
    std::byte* const run = row.cells.run;
    const std::size_t held = row.cells.bytes;
    const std::size_t withRoom = bytes + row.cells.room;
    if (run && withRoom > held && pool_->ResizeInPlace(run, held, withRoom)) return {run, withRoom, nullptr};
    if (run && bytes <= held) return {run, held, nullptr};
    auto* moved = static_cast<std::byte*>(pool_->Allocate(withRoom));
    if (kept > 0) std::memcpy(moved, run, kept);
    return {moved, withRoom, run};
}

void FlexGridData::TookRun(Row_& row, const Place_& place, std::size_t bytes, std::size_t count, std::uint32_t lastCol)
{
    if (place.gone) pool_->Free(place.gone, row.cells.bytes);
    row.cells.run = place.run;
    row.cells.bytes = std::uint32_t(place.held);
    row.cells.count = std::uint16_t(count);
    tail_ = {&row, place.run, std::uint32_t(count), std::uint32_t(bytes), lastCol};
}

void FlexGridData::ReserveRoom(long row, std::size_t bytes)
{
    Row_& whole = At(row);
    whole.cells.room = std::uint16_t(std::min(bytes, kMostRoom));
}

std::size_t FlexGridData::RowBytesCut() const { return pool_->BytesCut(); }

void FlexGridData::DropCells(Row_& row)
{
    if (tail_.row == &row) tail_ = {};
    pool_->Free(row.cells.run, row.cells.bytes);
    const std::uint16_t room = row.cells.room;
    row.cells = {};
    row.cells.room = room;
}

// The row's cells go back to the pool; the uses of its styles (ReleaseUses)
// and its entry in the key index are the caller's.
void FlexGridData::FreeRow(Row_* row)
{
    DropCells(*row);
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
    if (row.cells.bytes > 0) {
        moved->cells.run = static_cast<std::byte*>(into.Allocate(row.cells.bytes));
        std::memcpy(moved->cells.run, row.cells.run, row.cells.bytes);
        moved->cells.bytes = row.cells.bytes;
        moved->cells.count = row.cells.count;
        moved->cells.room = row.cells.room;
    }
    row.style = FlexCellStyles::none;
    FreeRow(&row);
    return moved;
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
        ReleaseUses(r);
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
    tail_ = {};
    for (Row_* row : rows_) IndexRow(*row);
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
    FlexCellRun::Reader reader(row.cells.run, row.cells.count);
    for (FlexRowsPacked::Cell& cell : cells) reader.Next(cell);
    FlexRowsPacked::Row packed;
    packed.data = std::move(row.data);
    packed.height = row.height;
    packed.level = row.level;
    packed.style = row.style;
    packed.flags = std::uint8_t(flag(row.indexed, kIndexed) | flag(row.subtotal, kSubtotal) |
                                flag(row.collapsed, kCollapsed) | flag(row.hidden, kHidden) |
                                flag(row.outlineHidden, kOutlineHidden) | flag(row.selected, kSelected));
    into.Add(std::move(packed), cells);
}

// The next packed row in the grid's pool, its cells in a run of their own,
// its key in the grid's block of keys; in the key index when it was.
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
    Rewrite(*row, cells);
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
        RowCells_ cells(row->cells);
        std::size_t kept = 0;
        for (const RunCell& cell : cells) {
            if (cell.col < std::uint64_t(count)) {
                ++kept;
                continue;
            }
            styles_.Release(cell.style);
        }
        if (kept < cells.size()) {
            cells.Resize(kept);
            Rewrite(*row, cells.span());
        }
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
    std::vector<RunCell> cells;
    long col = 0;
    std::size_t start = 0;
    while (col < Cols()) {
        auto end = text.find(colSeparator, start);
        std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty()) cells.push_back({std::uint32_t(col), FlexCellStyles::none, part});
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++col;
    }
    Rewrite(*row, cells);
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
    ReleaseUses(At(row));
    if (At(row).height >= 0) --rowsWithHeight_;
    FreeRow(rows_[std::size_t(row)]);
    rows_.erase(std::size_t(row));
    RowsShifted(row, -1);
    StructureChanged();
}

void FlexGridData::Clear()
{
    for (Row_* row : rows_) {
        ReleaseUses(*row);
        row->style = FlexCellStyles::none;
        DropCells(*row);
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
    if (whole->cells.run) {
        platform::Prefetch(whole->cells.run);
        platform::Prefetch(whole->cells.run + std::max<std::uint32_t>(whole->cells.bytes, 1) - 1);
    }
    if (whole->data.IsText()) platform::Prefetch(whole->data.AsText().data());
}

void FlexGridData::RequireCell(long row, long col) const
{
    if (!IsRow(row) || !IsCol(col)) throw std::out_of_range("cell out of range");
}

// A search that reads the whole run learns where it ends, for a cell
// written next past its last one (AppendCell).
std::optional<FlexGridData::RunCell> FlexGridData::FindCell(long row, long col) const
{
    RequireCell(row, col);
    return FindInRow(At(row), col);
}

std::optional<FlexGridData::RunCell> FlexGridData::FindInRow(const Row_& whole, long col) const
{
    if (AtTail(whole, col)) return std::nullopt;
    FlexCellRun::Reader reader(whole.cells.run, whole.cells.count);
    RunCell cell;
    std::uint32_t last = 0;
    while (reader.Next(cell)) {
        if (cell.col == std::uint32_t(col)) return cell;
        if (cell.col > std::uint32_t(col)) return std::nullopt;
        last = cell.col;
    }
    if (whole.cells.count > 0)
        tail_ = {&whole, whole.cells.run, whole.cells.count, std::uint32_t(reader.At() - whole.cells.run), last};
    return std::nullopt;
}

bool FlexGridData::ReleaseUses(const Row_& row)
{
    styles_.Release(row.style);
    FlexCellRun::Reader reader(row.cells.run, row.cells.count);
    RunCell cell;
    bool cellLooks = false;
    while (reader.Next(cell))
        if (cell.style != FlexCellStyles::none) {
            cellLooks = true;
            styles_.Release(cell.style);
        }
    return cellLooks;
}

// A row's and its cells' styles are given back; the cells keep their texts.
// Without their looks the cells take fewer bytes: the run is written anew
// in its own piece.
void FlexGridData::ReleaseStyles(Row_& row)
{
    const bool cellLooks = ReleaseUses(row);
    row.style = FlexCellStyles::none;
    if (!cellLooks) return;
    if (runScratch_.size() < row.cells.bytes)
        runScratch_.resize(std::max<std::size_t>(row.cells.bytes, 2 * runScratch_.size()));
    FlexCellRun::Reader reader(row.cells.run, row.cells.count);
    RunCell cell;
    std::byte* out = runScratch_.data();
    std::uint32_t before = 0;
    for (bool first = true; reader.Next(cell); first = false, before = cell.col)
        out = FlexCellRun::WriteCell(out, first, before, {cell.col, FlexCellStyles::none, cell.text});
    const std::size_t bytes = std::size_t(out - runScratch_.data());
    std::memcpy(row.cells.run, runScratch_.data(), bytes);
    tail_ = {&row, row.cells.run, row.cells.count, std::uint32_t(bytes), cell.col};
}

void FlexGridData::WriteCell(long row, long col, const std::string_view* text, const StyleId* style)
{
    RequireCell(row, col);
    Row_& whole = At(row);
    if (AtTail(whole, col)) {
        AppendCell(whole, RunCell{std::uint32_t(col), style ? *style : FlexCellStyles::none,
                                  text ? *text : std::string_view()});
        return;
    }
    const Taken_ cell{std::uint32_t(col), text != nullptr, style != nullptr, text ? *text : std::string_view(),
                      style ? *style : FlexCellStyles::none};
    MergeIntoRow(whole, std::span(&cell, 1));
}

// A cell without a style of its own starts from its row's.
void FlexGridData::ChangeCell(long row, long col, int setting, const ado::Variant& value, const QImage* picture)
{
    const Row_& whole = At(row);
    const std::optional<RunCell> cell = FindCell(row, col);
    const StyleId changed = styles_.Changed(ShownStyle(whole, cell), setting, value, picture);
    try {
        WriteCell(row, col, nullptr, &changed);
    } catch (...) {
        styles_.Release(changed);
        throw;
    }
}

// ---- cells ------------------------------------------------------------

std::string_view FlexGridData::TextView(long row, long col) const
{
    const std::optional<RunCell> cell = FindCell(row, col);
    return cell ? cell->text : std::string_view();
}

// An empty text needs no cell: a cell never written reads empty as well.
void FlexGridData::SetTextMatrix(long row, long col, std::string_view text)
{
    const std::optional<RunCell> cell = FindCell(row, col);
    if (cell ? !FlexCellRun::SameText(cell->text, text) : !text.empty()) WriteCell(row, col, &text, nullptr);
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

bool WithLook(const FlexGridData::ColText&) { return false; }
bool WithLook(const FlexGridData::ColTextAndLook& cell) { return cell.withLook; }

}  // namespace

// Every text is read, and every look asked for, before any cell changes: a
// text may be read from a cell of this row. A cell that holds its text
// already keeps it.
template <typename Written>
void FlexGridData::WriteRowTexts(long row, std::span<const Written> texts, Restyle* restyle)
{
    if (!texts.empty()) RequireCell(row, texts.front().col);
    for (const Written& cell : texts)
        if (!IsCol(cell.col)) RequireCell(row, cell.col);
    if (Repeated(texts)) {  // one by one, from copies
        std::vector<std::string> copies;
        for (const Written& cell : texts) copies.emplace_back(cell.text);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (restyle && WithLook(texts[i]))
                SetCellLook(row, texts[i].col, restyle->LookFor(i, ShownStyle(At(row), FindCell(row, texts[i].col))));
            SetTextMatrix(row, texts[i].col, copies[i]);
        }
        return;
    }
    if (!restyle && !texts.empty() && InColumnOrder(texts) && !AtTail(At(row), texts.front().col)) {
        WriteTextsInOrder(row, texts);
        return;
    }
    TakeIntoRow(row, texts.size() == 1 ? texts.front().col : -1, [&](const Row_& whole, std::vector<Taken_>& taken) {
        RowSeeker_ seeker(*this, whole);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Written& cell = texts[i];
            const std::optional<RunCell> found = seeker.Find(cell.col);  // each column was checked above
            // An empty text needs no cell.
            const bool withText = found ? !FlexCellRun::SameText(found->text, cell.text) : !cell.text.empty();
            const bool withLook = restyle && WithLook(cell);
            if (!withText && !withLook) continue;
            StyleId style = FlexCellStyles::none;
            if (withLook) style = ShareLook(restyle->LookFor(i, ShownStyle(whole, found)), "SetRowTexts");
            taken.push_back({std::uint32_t(cell.col), withText, withLook, cell.text, style});
        }
    });
}

// Texts without looks, in column order, merged into the row as they are
// read from it: a cell that holds its text already keeps it, and an empty
// text needs no cell.
template <typename Written>
void FlexGridData::WriteTextsInOrder(long row, std::span<const Written> texts)
{
    MergeIntoRow(At(row), texts, [](const Written& next, const RunCell* old) -> std::optional<RunCell> {
        if (old ? FlexCellRun::SameText(old->text, next.text) : next.text.empty()) return std::nullopt;
        return RunCell{std::uint32_t(next.col), old ? old->style : FlexCellStyles::none, next.text};
    });
    if (cellChanged) cellChanged(row, texts.size() == 1 ? texts.front().col : -1);
}

void FlexGridData::SetRowTexts(long row, std::span<const ColText> texts) { WriteRowTexts(row, texts, nullptr); }

void FlexGridData::SetRowTexts(long row, std::span<const ColTextAndLook> texts, Restyle& restyle)
{
    WriteRowTexts(row, texts, &restyle);
}

template <typename Take>
void FlexGridData::TakeIntoRow(long row, long changedCol, const Take& take)
{
    // The list of the call before, its room kept (a fill makes one call a
    // row); a call from within `take` makes a list of its own.
    std::vector<Taken_> taken = std::move(takenSpare_);
    taken.clear();
    Row_& whole = At(row);
    try {
        take(static_cast<const Row_&>(whole), taken);
    } catch (...) {
        DropTaken(taken);
        throw;
    }
    if (!taken.empty() && AppendsAtTail(whole, taken)) {
        AppendCells(whole, taken);
    } else if (!taken.empty()) {
        // Each column comes once (the callers see to it).
        if (!InColumnOrder(std::span<const Taken_>(taken)))
            std::sort(taken.begin(), taken.end(), [](const Taken_& a, const Taken_& b) { return a.col < b.col; });
        MergeIntoRow(whole, taken);
    }
    takenSpare_ = std::move(taken);
    // Several cells of the row are one change of the row.
    if (cellChanged) cellChanged(row, changedCol);
}

// Every look is asked for and every text read before any cell changes.
void FlexGridData::SetRowLooksAndTexts(long row, std::span<const LookedText> cells, Restyle& restyle, bool withTexts)
{
    for (const LookedText& cell : cells) RequireCell(row, cell.col);
    if (Repeated(cells)) {  // one by one, from copies
        std::vector<std::string> copies;
        for (const LookedText& cell : cells) copies.emplace_back(cell.text);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SetCellLook(row, cells[i].col, restyle.LookFor(i, ShownStyle(At(row), FindCell(row, cells[i].col))));
            if (withTexts) SetTextMatrix(row, cells[i].col, copies[i]);
        }
        return;
    }
    TakeIntoRow(row, cells.size() == 1 ? cells.front().col : -1, [&](const Row_& whole, std::vector<Taken_>& taken) {
        RowSeeker_ seeker(*this, whole);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::optional<RunCell> found = seeker.Find(cells[i].col);  // each column was checked above
            const StyleId style = ShareLook(restyle.LookFor(i, ShownStyle(whole, found)), "SetRowLooksAndTexts");
            taken.push_back({std::uint32_t(cells[i].col), withTexts, true, cells[i].text, style});
        }
    });
}

void FlexGridData::DropTaken(std::span<const Taken_> taken)
{
    for (const Taken_& cell : taken)
        if (cell.withLook) styles_.Release(cell.style);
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
            RowCells_ cells(whole.cells);
            bool styled = false;
            for (RunCell& cell : cells)
                if (cell.style != FlexCellStyles::none) {
                    StyleId held = cell.style;
                    styles_.Replace(held, styles_.Changed(cell.style, setting, value));
                    cell.style = held;
                    styled = true;
                }
            if (styled) Rewrite(whole, cells.span());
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
    const std::optional<RunCell> cell = FindCell(row, col);
    const StyleId own = cell ? cell->style : FlexCellStyles::none;
    if (!cell || own != look.id()) {
        const StyleId shared = styles_.Share(look.id());
        try {
            WriteCell(row, col, nullptr, &shared);
        } catch (...) {
            styles_.Release(shared);
            throw;
        }
    }
    if (cellChanged) cellChanged(row, col);
}

FlexGridData::RowLooks FlexGridData::LooksOfRow(long row)
{
    const Row_& whole = At(row);
    RowLooks looks{Look(styles_, whole.style), {}};
    FlexCellRun::Reader reader(whole.cells.run, whole.cells.count);
    RunCell cell;
    while (reader.Next(cell))
        if (cell.style != FlexCellStyles::none) looks.cells.emplace_back(long(cell.col), Look(styles_, cell.style));
    return looks;
}

bool FlexGridData::RowLooksAre(long row, const RowLooks& looks) const
{
    const Row_& whole = At(row);
    if (looks.row.owner() != &styles_ || whole.style != looks.row.id()) return false;
    std::size_t next = 0;
    FlexCellRun::Reader reader(whole.cells.run, whole.cells.count);
    RunCell cell;
    while (reader.Next(cell)) {
        if (cell.style == FlexCellStyles::none) continue;
        if (next == looks.cells.size()) return false;
        const auto& [col, look] = looks.cells[next++];
        if (col != long(cell.col) || look.id() != cell.style || look.owner() != &styles_) return false;
    }
    return next == looks.cells.size();
}

// The row holds `before`: the two lists and the row's cells, all in column
// order, are walked side by side, and only a cell whose look differs in the
// lists is touched. A cell listed only in `after` may be there without a
// look of its own, or is made without a text.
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
    std::vector<Taken_> changed = std::move(takenSpare_);
    changed.clear();
    auto was = before.cells.begin(), will = after.cells.begin();
    while (was != before.cells.end() || will != after.cells.end()) {
        const long col = will == after.cells.end() || (was != before.cells.end() && was->first < will->first)
                             ? was->first
                             : will->first;
        const bool held = was != before.cells.end() && was->first == col;
        const bool given = will != after.cells.end() && will->first == col;
        const StyleId from = held ? (was++)->second.id() : FlexCellStyles::none;
        const StyleId to = given ? (will++)->second.id() : FlexCellStyles::none;
        if (from == to) continue;
        changed.push_back({std::uint32_t(col), false, true, {}, styles_.Share(to)});
    }
    if (!changed.empty()) MergeIntoRow(whole, changed);
    takenSpare_ = std::move(changed);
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
        RowCells_ cells(row->cells);
        bool moved = false;
        for (RunCell& cell : cells) {
            const long col = long(cell.col);
            if (col < low || col > high) continue;
            cell.col = std::uint32_t(col == from ? to : from < to ? col - 1 : col + 1);
            moved = true;
        }
        if (!moved) continue;
        std::stable_sort(cells.begin(), cells.end(), [](const RunCell& a, const RunCell& b) { return a.col < b.col; });
        Rewrite(*row, cells.span());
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
