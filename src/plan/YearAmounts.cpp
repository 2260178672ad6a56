#include "plan/YearAmounts.h"

#include "platform/ListRoom.h"
#include "platform/Prefetch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace {

// The place of `col` among a run's columns (in order).
std::size_t PlaceOf(std::span<const std::uint32_t> cols, long col)
{
    return std::size_t(std::lower_bound(cols.begin(), cols.end(), col,
                                        [](std::uint32_t c, long wanted) { return long(c) < wanted; }) -
                       cols.begin());
}

double AmountAt(std::span<const double> amounts, std::span<const std::uint32_t> cols, long col)
{
    // A row is written in column order: mostly asked past its last column.
    if (cols.empty() || long(cols.back()) < col) return 0.0;
    const std::size_t place = PlaceOf(cols, col);
    return place < cols.size() && long(cols[place]) == col ? amounts[place] : 0.0;
}

// Below this much left behind a run is not worth copying the rest for.
constexpr std::size_t kLeftBehindWorthDropping = 1024;

// Rows a paste may add to a fitted table before a list of it has to move:
// a list of a million rows grown by half is a copy of megabytes, so the
// first paste after an open would cost the plan's size instead of its rows.
constexpr std::size_t kSpareRows = 4096;

// The list without the room it grew beyond what it holds and `spare` more,
// when that is worth a copy.
template <typename List>
void GiveBackRoom(List& list, std::size_t spare)
{
    if (list.capacity() - list.size() <= list.size() / 16 + 64 + spare) return;
    List kept;
    kept.reserve(list.size() + spare);
    kept.insert(kept.end(), list.begin(), list.end());
    list = std::move(kept);
}

// The room for `rows` rows more in a list of `entries` items over `rows` rows.
std::size_t SpareFor(std::size_t entries, std::size_t rows)
{
    return rows == 0 ? 0 : entries / rows * kSpareRows + kSpareRows;
}

}  // namespace

// The rows themselves, shared by copies of the amounts until one changes.
class YearAmounts::Table {
public:
    std::optional<std::uint32_t> IndexOf(std::string_view key) const
    {
        if (slots_.empty()) return std::nullopt;
        const std::size_t slot = SlotOf(key, HashOf(key));
        if (slots_[slot] == kFree) return std::nullopt;
        return slots_[slot] - 1;
    }
    void Prefetch(std::string_view key) const
    {
        if (!slots_.empty()) platform::Prefetch(&slots_[HashOf(key) & (slots_.size() - 1)]);
    }
    // As IndexOf, looking first at the row `near`: a build that puts the rows
    // in the order of an earlier one finds each where the last one ended.
    std::optional<std::uint32_t> IndexNear(std::string_view key, std::size_t near) const
    {
        if (near < rows_.size() && !rows_[near].erased && KeyOf(rows_[near]) == key) return std::uint32_t(near);
        return IndexOf(key);
    }
    Row RowAtIndex(std::uint32_t index) const { return RowOf(rows_[index]); }
    std::string_view KeyAt(std::uint32_t index) const { return KeyOf(rows_[index]); }
    bool LiveAt(std::uint32_t index) const { return !rows_[index].erased; }
    std::size_t RowCount() const { return rows_.size(); }
    std::size_t LiveRows() const { return liveRows_; }

    void Put(std::string_view key, const Row& row);
    void Erase(std::string_view key);
    void Reserve(std::size_t rows)
    {
        rows_.reserve(rows == 0 ? 0 : rows + kSpareRows);
        GrowTable(rows);
        expectedRows_ = rows;
    }
    // Gives back the room the lists grew beyond what they hold, keeping
    // room for the rows of a paste.
    void Fit()
    {
        expectedRows_ = 0;
        const std::size_t rows = rows_.size();
        GiveBackRoom(rows_, rows == 0 ? 0 : kSpareRows);
        GiveBackRoom(keys_, SpareFor(keys_.size(), rows));
        GiveBackRoom(amounts_, SpareFor(amounts_.size(), rows));
        GiveBackRoom(cols_, SpareFor(cols_.size(), rows));
    }

private:
    struct RowAt {
        std::uint32_t hash;
        std::uint32_t keyAt;  // in keys_
        std::uint32_t keyLength;
        std::uint32_t first;  // the row's run in amounts_ and cols_
        std::uint32_t count : 31;
        std::uint32_t erased : 1;
    };
    static_assert(sizeof(RowAt) == 20);
    static constexpr std::uint32_t kFree = 0;  // a free slot of the table; others hold row + 1

    static std::uint32_t HashOf(std::string_view key) { return std::uint32_t(std::hash<std::string_view>()(key)); }
    std::string_view KeyOf(const RowAt& row) const { return {keys_.data() + row.keyAt, row.keyLength}; }
    Row RowOf(const RowAt& row) const
    {
        return Row(amounts_.data() + row.first, cols_.data() + row.first, row.count);
    }
    // The table's slot of the key: its row's, or the free one it would take.
    std::size_t SlotOf(std::string_view key, std::uint32_t hash) const;
    void GrowTable(std::size_t rows);
    void RemoveSlot(std::size_t slot);
    void DropLeftBehind();
    // Room for `more` items in a list of the rows' entries or keys. A build
    // told how many rows it puts (Reserve) takes at once the room its rows
    // so far foretell for all of them, once it has put a sixteenth of them:
    // grown by steps, the lists of a large build would be copied whole some
    // thirty times.
    template <typename List>
    void MakeRowsRoom(List& list, std::size_t more) const
    {
        const std::size_t needed = list.size() + more;
        if (needed <= list.capacity()) return;
        std::size_t room = platform::GrownCapacity(list.capacity(), needed, sizeof(list[0]));
        const std::size_t rows = rows_.size();
        if (rows >= std::max(kRowsThatForetell, expectedRows_ / 16) && expectedRows_ > rows) {
            const std::size_t foretold = needed * expectedRows_ / rows;
            room = std::max(room, foretold + foretold / 32);
        }
        list.reserve(room);
    }
    void Append(const Row& row)
    {
        MakeRowsRoom(amounts_, row.count_);
        MakeRowsRoom(cols_, row.count_);
        // A row's few entries one by one into the room made: an insert of a
        // range costs more than they do.
        for (std::size_t k = 0; k < row.count_; ++k) {
            amounts_.push_back(row.amounts_[k]);
            cols_.push_back(row.cols_[k]);
        }
    }

    std::vector<RowAt> rows_;
    std::vector<std::uint32_t> slots_;  // a power of two, at most half of them in use
    std::string keys_;
    std::vector<double> amounts_;
    std::vector<std::uint32_t> cols_;  // beside amounts_
    std::size_t liveRows_ = 0;
    std::size_t leftBehind_ = 0;  // entries no row uses, and one per erased row
    std::size_t expectedRows_ = 0;  // the rows a build said it puts, until it is fitted
    static constexpr std::size_t kRowsThatForetell = 256;
};

double YearAmounts::Row::At(long col) const { return AmountAt(Amounts(), Cols(), col); }

std::vector<long> YearAmounts::Row::Columns() const
{
    std::vector<long> cols;
    for (std::size_t k = 0; k < count_; ++k)
        if (amounts_[k] != 0) cols.push_back(long(cols_[k]));
    return cols;
}

void YearAmounts::Row::AddTo(std::vector<double>& sums) const
{
    for (std::size_t k = 0; k < count_; ++k)
        if (cols_[k] < sums.size()) sums[cols_[k]] += amounts_[k];
}

bool YearAmounts::Row::operator==(const Row& other) const
{
    if (count_ != other.count_) return false;
    for (std::size_t k = 0; k < count_; ++k)
        if (cols_[k] != other.cols_[k] ||
            std::bit_cast<std::uint64_t>(amounts_[k]) != std::bit_cast<std::uint64_t>(other.amounts_[k]))
            return false;
    return true;
}

double YearAmounts::Draft::At(long col) const { return AmountAt(amounts_, cols_, col); }

void YearAmounts::Draft::Set(long col, double amount)
{
    // Mostly behind the last column, as a cycle gives its years in order.
    const std::size_t place = cols_.empty() || long(cols_.back()) < col ? cols_.size() : PlaceOf(cols_, col);
    if (place < cols_.size() && long(cols_[place]) == col) {
        amounts_[place] = amount;
        return;
    }
    // A 0 where there was none reads as it did.
    if (amount == 0 && !std::signbit(amount)) return;
    if (place == cols_.size()) {
        amounts_.push_back(amount);
        cols_.push_back(std::uint32_t(col));
        return;
    }
    amounts_.insert(amounts_.begin() + std::ptrdiff_t(place), amount);
    cols_.insert(cols_.begin() + std::ptrdiff_t(place), std::uint32_t(col));
}

std::size_t YearAmounts::Table::SlotOf(std::string_view key, std::uint32_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kFree) return slot;
        const RowAt& row = rows_[slots_[slot] - 1];
        if (row.hash == hash && KeyOf(row) == key) return slot;
    }
}

void YearAmounts::Table::Put(std::string_view key, const Row& entries)
{
    if (leftBehind_ >= kLeftBehindWorthDropping && 2 * leftBehind_ > amounts_.size() + rows_.size())
        DropLeftBehind();
    GrowTable(liveRows_ + 1);
    const std::uint32_t hash = HashOf(key);
    const std::size_t slot = SlotOf(key, hash);
    const auto first = std::uint32_t(amounts_.size());
    const auto count = std::uint32_t(entries.count_);
    if (slots_[slot] != kFree) {
        RowAt& row = rows_[slots_[slot] - 1];
        if (count <= row.count) {
            // An edit mostly changes a row's amounts in the columns it had:
            // they are written over in place, where a run at the end would
            // grow the lists of the whole plan by a step for one row.
            std::copy_n(entries.amounts_, count, amounts_.begin() + row.first);
            std::copy_n(entries.cols_, count, cols_.begin() + row.first);
            leftBehind_ += row.count - count;
            row.count = count;
            return;
        }
        leftBehind_ += row.count;
        row.first = first;
        row.count = count;
    } else {
        // Rows added after a full read (a paste) grow the list by a step
        // (MakeRoom), not twice over: it was fitted to the plan's actions.
        platform::MakeRoom(rows_, 1);
        rows_.push_back({hash, std::uint32_t(keys_.size()), std::uint32_t(key.size()), first, count, false});
        MakeRowsRoom(keys_, key.size());
        keys_.append(key);
        slots_[slot] = std::uint32_t(rows_.size());
        ++liveRows_;
    }
    Append(entries);
}

void YearAmounts::Table::Erase(std::string_view key)
{
    if (slots_.empty()) return;
    const std::size_t slot = SlotOf(key, HashOf(key));
    if (slots_[slot] == kFree) return;
    RowAt& row = rows_[slots_[slot] - 1];
    row.erased = true;
    leftBehind_ += row.count + 1;
    --liveRows_;
    RemoveSlot(slot);
}

// At least twice the slots of the rows, so that a search ends soon.
void YearAmounts::Table::GrowTable(std::size_t rows)
{
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 2 * rows));
    if (size <= slots_.size()) return;
    slots_.assign(size, kFree);
    const std::size_t mask = size - 1;
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        if (rows_[at].erased) continue;
        std::size_t slot = rows_[at].hash & mask;
        while (slots_[slot] != kFree) slot = (slot + 1) & mask;
        slots_[slot] = std::uint32_t(at + 1);
    }
}

// The rows after a freed slot, up to the next free one, move back where
// their search would otherwise stop at the gap.
void YearAmounts::Table::RemoveSlot(std::size_t slot)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t gap = slot;
    for (std::size_t next = (slot + 1) & mask; slots_[next] != kFree; next = (next + 1) & mask) {
        const std::size_t home = rows_[slots_[next] - 1].hash & mask;
        // A row whose home lies cyclically after the gap, up to its slot, stays.
        const bool stays = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (stays) continue;
        slots_[gap] = slots_[next];
        gap = next;
    }
    slots_[gap] = kFree;
}

void YearAmounts::Table::DropLeftBehind()
{
    Table kept;
    kept.rows_.reserve(liveRows_);
    kept.keys_.reserve(keys_.size());
    const std::size_t keptEntries = amounts_.size() - std::min(amounts_.size(), leftBehind_);
    kept.amounts_.reserve(keptEntries);
    kept.cols_.reserve(keptEntries);
    for (const RowAt& row : rows_) {
        if (row.erased) continue;
        kept.rows_.push_back({row.hash, std::uint32_t(kept.keys_.size()), row.keyLength,
                              std::uint32_t(kept.amounts_.size()), row.count, false});
        kept.keys_.append(KeyOf(row));
        kept.Append(RowOf(row));
    }
    kept.liveRows_ = liveRows_;
    kept.GrowTable(std::max(liveRows_, slots_.size() / 2));
    *this = std::move(kept);
}

YearAmounts::Table& YearAmounts::Own()
{
    if (!table_)
        table_ = std::make_shared<Table>();
    else if (table_.use_count() > 1)
        table_ = std::make_shared<Table>(*table_);
    return *table_;
}

void YearAmounts::Put(std::string_view key, const Draft& draft) { Own().Put(key, draft.Read()); }

std::optional<YearAmounts::Row> YearAmounts::Find(std::string_view key) const
{
    if (!table_) return std::nullopt;
    const std::optional<std::uint32_t> index = table_->IndexOf(key);
    if (!index) return std::nullopt;
    return table_->RowAtIndex(*index);
}

void YearAmounts::Prefetch(std::string_view key) const
{
    if (table_) table_->Prefetch(key);
}

void YearAmounts::Erase(std::string_view key)
{
    if (table_ && table_->IndexOf(key)) Own().Erase(key);
}

void YearAmounts::Clear() { table_.reset(); }

void YearAmounts::Reserve(std::size_t rows) { Own().Reserve(rows); }

void YearAmounts::Fit()
{
    if (table_ && table_.use_count() == 1) table_->Fit();
}

bool YearAmounts::Rebuild::Keep(std::string_view key, const Draft& draft)
{
    const Table* earlier = earlier_.Read();
    const std::optional<std::uint32_t> index = earlier ? earlier->IndexNear(key, next_) : std::nullopt;
    if (!index || !(earlier->RowAtIndex(*index) == draft.Read())) return false;
    next_ = *index + 1;
    if (kept_.empty()) kept_.assign(earlier->RowCount(), false);
    if (!kept_[*index]) {
        kept_[*index] = true;
        ++keptRows_;
    }
    return true;
}

void YearAmounts::Rebuild::Unshown(std::string_view key, const Draft& draft) { Keep(key, draft); }

void YearAmounts::Rebuild::Put(std::string_view key, const Draft& draft)
{
    if (Keep(key, draft)) {
        // The row's last put is the one that stands.
        if (own_.Find(key)) own_.Put(key, draft);
        return;
    }
    otherwise_ = true;
    // A build that differs from the start builds its own: the earlier rows
    // are let go rather than held on to beside it.
    if (keptRows_ == 0) {
        earlier_.Clear();
        if (!own_.table_) own_.Reserve(rows_);
    }
    own_.Put(key, draft);
}

YearAmounts YearAmounts::Rebuild::Finish() &&
{
    const Table* earlier = earlier_.Read();
    if (!earlier || keptRows_ == 0) {
        own_.Fit();
        return std::move(own_);
    }
    if (!otherwise_ && keptRows_ == earlier->LiveRows()) return std::move(earlier_);
    // Some rows as they were, some not: the ones kept beside those put otherwise.
    for (std::uint32_t index = 0; index < earlier->RowCount(); ++index) {
        if (!kept_[index] || !earlier->LiveAt(index)) continue;
        const std::string_view key = earlier->KeyAt(index);
        if (own_.Find(key)) continue;
        own_.Own().Put(key, earlier->RowAtIndex(index));
    }
    own_.Fit();
    return std::move(own_);
}
