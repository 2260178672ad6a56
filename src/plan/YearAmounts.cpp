#include "plan/YearAmounts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace {

template <typename Entries>
auto PlaceOf(Entries& entries, long col)
{
    return std::lower_bound(entries.begin(), entries.end(), col,
                            [](const auto& entry, long c) { return long(entry.col) < c; });
}

double AmountAt(std::span<const YearAmounts::Entry> entries, long col)
{
    const auto place = PlaceOf(entries, col);
    return place != entries.end() && long(place->col) == col ? place->amount : 0.0;
}

// Below this much left behind a run is not worth copying the rest for.
constexpr std::size_t kLeftBehindWorthDropping = 1024;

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
    // As IndexOf, looking first at the row `near`: a build that puts the rows
    // in the order of an earlier one finds each where the last one ended.
    std::optional<std::uint32_t> IndexNear(std::string_view key, std::size_t near) const
    {
        if (near < rows_.size() && !rows_[near].erased && KeyOf(rows_[near]) == key) return std::uint32_t(near);
        return IndexOf(key);
    }
    std::span<const Entry> EntriesAt(std::uint32_t index) const { return EntriesOf(rows_[index]); }
    std::string_view KeyAt(std::uint32_t index) const { return KeyOf(rows_[index]); }
    bool LiveAt(std::uint32_t index) const { return !rows_[index].erased; }
    std::size_t RowCount() const { return rows_.size(); }
    std::size_t LiveRows() const { return liveRows_; }

    void Put(std::string_view key, std::span<const Entry> entries);
    void Erase(std::string_view key);
    void Reserve(std::size_t rows)
    {
        rows_.reserve(rows);
        GrowTable(rows);
    }

private:
    struct RowAt {
        std::uint32_t hash;
        std::uint32_t keyAt;  // in keys_
        std::uint32_t keyLength;
        std::uint32_t first;  // the row's run in entries_
        std::uint32_t count;
        bool erased;
    };
    static constexpr std::uint32_t kFree = 0;  // a free slot of the table; others hold row + 1

    static std::uint32_t HashOf(std::string_view key) { return std::uint32_t(std::hash<std::string_view>()(key)); }
    std::string_view KeyOf(const RowAt& row) const { return {keys_.data() + row.keyAt, row.keyLength}; }
    std::span<const Entry> EntriesOf(const RowAt& row) const { return {entries_.data() + row.first, row.count}; }
    // The table's slot of the key: its row's, or the free one it would take.
    std::size_t SlotOf(std::string_view key, std::uint32_t hash) const;
    void GrowTable(std::size_t rows);
    void RemoveSlot(std::size_t slot);
    void DropLeftBehind();

    std::vector<RowAt> rows_;
    std::vector<std::uint32_t> slots_;  // a power of two, at most half of them in use
    std::string keys_;
    std::vector<Entry> entries_;
    std::size_t liveRows_ = 0;
    std::size_t leftBehind_ = 0;  // entries no row uses, and one per erased row
};

double YearAmounts::Row::At(long col) const { return AmountAt(entries_, col); }

std::vector<long> YearAmounts::Row::Columns() const
{
    std::vector<long> cols;
    for (const Entry& entry : entries_)
        if (entry.amount != 0) cols.push_back(long(entry.col));
    return cols;
}

void YearAmounts::Row::AddTo(std::vector<double>& sums) const
{
    for (const Entry& entry : entries_)
        if (entry.col < sums.size()) sums[entry.col] += entry.amount;
}

bool YearAmounts::Row::operator==(const Row& other) const
{
    return std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                      [](const Entry& a, const Entry& b) {
                          return a.col == b.col &&
                                 std::bit_cast<std::uint64_t>(a.amount) == std::bit_cast<std::uint64_t>(b.amount);
                      });
}

double YearAmounts::Draft::At(long col) const { return AmountAt(entries_, col); }

void YearAmounts::Draft::Set(long col, double amount)
{
    const auto place = PlaceOf(entries_, col);
    if (place != entries_.end() && long(place->col) == col) {
        place->amount = amount;
        return;
    }
    // A 0 where there was none reads as it did.
    if (amount == 0 && !std::signbit(amount)) return;
    entries_.insert(place, Entry{amount, std::uint32_t(col)});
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

void YearAmounts::Table::Put(std::string_view key, std::span<const Entry> entries)
{
    if (leftBehind_ >= kLeftBehindWorthDropping && 2 * leftBehind_ > entries_.size() + rows_.size())
        DropLeftBehind();
    GrowTable(liveRows_ + 1);
    const std::uint32_t hash = HashOf(key);
    const std::size_t slot = SlotOf(key, hash);
    const auto first = std::uint32_t(entries_.size());
    const auto count = std::uint32_t(entries.size());
    if (slots_[slot] != kFree) {
        RowAt& row = rows_[slots_[slot] - 1];
        leftBehind_ += row.count;
        row.first = first;
        row.count = count;
    } else {
        rows_.push_back({hash, std::uint32_t(keys_.size()), std::uint32_t(key.size()), first, count, false});
        keys_.append(key);
        slots_[slot] = std::uint32_t(rows_.size());
        ++liveRows_;
    }
    entries_.insert(entries_.end(), entries.begin(), entries.end());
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
    kept.entries_.reserve(entries_.size() - std::min(entries_.size(), leftBehind_));
    for (const RowAt& row : rows_) {
        if (row.erased) continue;
        const std::span<const Entry> run = EntriesOf(row);
        kept.rows_.push_back({row.hash, std::uint32_t(kept.keys_.size()), row.keyLength,
                              std::uint32_t(kept.entries_.size()), row.count, false});
        kept.keys_.append(KeyOf(row));
        kept.entries_.insert(kept.entries_.end(), run.begin(), run.end());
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

void YearAmounts::Put(std::string_view key, const Draft& draft) { Own().Put(key, draft.entries_); }

std::optional<YearAmounts::Row> YearAmounts::Find(std::string_view key) const
{
    if (!table_) return std::nullopt;
    const std::optional<std::uint32_t> index = table_->IndexOf(key);
    if (!index) return std::nullopt;
    return Row(table_->EntriesAt(*index));
}

void YearAmounts::Erase(std::string_view key)
{
    if (table_ && table_->IndexOf(key)) Own().Erase(key);
}

void YearAmounts::Clear() { table_.reset(); }

void YearAmounts::Reserve(std::size_t rows) { Own().Reserve(rows); }

bool YearAmounts::Rebuild::Keep(std::string_view key, const Draft& draft)
{
    const Table* earlier = earlier_.Read();
    const std::optional<std::uint32_t> index = earlier ? earlier->IndexNear(key, next_) : std::nullopt;
    if (!index || !(Row(earlier->EntriesAt(*index)) == draft.Read())) return false;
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
    if (!earlier || keptRows_ == 0) return std::move(own_);
    if (!otherwise_ && keptRows_ == earlier->LiveRows()) return std::move(earlier_);
    // Some rows as they were, some not: the ones kept beside those put otherwise.
    for (std::uint32_t index = 0; index < earlier->RowCount(); ++index) {
        if (!kept_[index] || !earlier->LiveAt(index)) continue;
        const std::string_view key = earlier->KeyAt(index);
        if (own_.Find(key)) continue;
        own_.Own().Put(key, earlier->EntriesAt(index));
    }
    return std::move(own_);
}
