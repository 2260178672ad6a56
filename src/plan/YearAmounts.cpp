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

double YearAmounts::Writer::At(long col) const { return AmountAt(owner_.EntriesOf(owner_.rows_[row_]), col); }

void YearAmounts::Writer::Set(long col, double amount)
{
    std::vector<Entry>& entries = owner_.entries_;
    RowAt& row = owner_.rows_[row_];
    const std::span<Entry> run(entries.data() + row.first, row.count);
    const auto place = PlaceOf(run, col);
    if (place != run.end() && long(place->col) == col) {
        place->amount = amount;
        return;
    }
    // A 0 where there was none reads as it did.
    if (amount == 0 && !std::signbit(amount)) return;
    const std::size_t offset = std::size_t(place - run.begin());
    if (std::size_t(row.first) + row.count != entries.size()) owner_.MoveRunToEnd(row);
    entries.insert(entries.begin() + std::ptrdiff_t(row.first + offset), Entry{amount, std::uint32_t(col)});
    ++row.count;
}

std::uint32_t YearAmounts::HashOf(std::string_view key)
{
    return std::uint32_t(std::hash<std::string_view>()(key));
}

std::size_t YearAmounts::SlotOf(std::string_view key, std::uint32_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kFree) return slot;
        const RowAt& row = rows_[slots_[slot] - 1];
        if (row.hash == hash && KeyOf(row) == key) return slot;
    }
}

YearAmounts::Writer YearAmounts::Start(std::string_view key)
{
    if (leftBehind_ >= kLeftBehindWorthDropping && 2 * leftBehind_ > entries_.size() + rows_.size())
        DropLeftBehind();
    GrowTable(liveRows_ + 1);
    const std::uint32_t hash = HashOf(key);
    const std::size_t slot = SlotOf(key, hash);
    if (slots_[slot] != kFree) {
        RowAt& row = rows_[slots_[slot] - 1];
        leftBehind_ += row.count;
        row.first = std::uint32_t(entries_.size());
        row.count = 0;
        return Writer(*this, slots_[slot] - 1);
    }
    rows_.push_back({hash, std::uint32_t(keys_.size()), std::uint32_t(key.size()), std::uint32_t(entries_.size()), 0,
                     false});
    keys_.append(key);
    slots_[slot] = std::uint32_t(rows_.size());
    ++liveRows_;
    return Writer(*this, std::uint32_t(rows_.size() - 1));
}

std::optional<YearAmounts::Row> YearAmounts::Find(std::string_view key) const
{
    if (slots_.empty()) return std::nullopt;
    const std::size_t slot = SlotOf(key, HashOf(key));
    if (slots_[slot] == kFree) return std::nullopt;
    return Row(EntriesOf(rows_[slots_[slot] - 1]));
}

void YearAmounts::Erase(std::string_view key)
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

void YearAmounts::Clear() { *this = YearAmounts(); }

void YearAmounts::Reserve(std::size_t rows)
{
    rows_.reserve(rows);
    GrowTable(rows);
}

// At least twice the slots of the rows, so that a search ends soon.
void YearAmounts::GrowTable(std::size_t rows)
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
void YearAmounts::RemoveSlot(std::size_t slot)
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

void YearAmounts::MoveRunToEnd(RowAt& row)
{
    const std::size_t first = row.first;
    entries_.reserve(entries_.size() + row.count + 1);
    for (std::size_t at = 0; at < row.count; ++at) entries_.push_back(entries_[first + at]);
    leftBehind_ += row.count;
    row.first = std::uint32_t(entries_.size() - row.count);
}

void YearAmounts::DropLeftBehind()
{
    YearAmounts kept;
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
