#include "plan/PlanRowEntries.h"

#include "platform/ListRoom.h"

#include <algorithm>

void PlanRowEntries::Assign(std::vector<Entry> sorted)
{
    Clear();
    bool placesFollow = true, valuesFollow = true;
    for (std::size_t i = 0; i < sorted.size() && placesFollow; ++i) {
        placesFollow = sorted[i].place == i;
        valuesFollow = valuesFollow && std::int64_t(sorted[i].value) == std::int64_t(sorted[0].value) + std::int64_t(i);
    }
    if (placesFollow && valuesFollow) {
        firstValue_ = sorted.empty() ? 0 : sorted[0].value;
        count_ = sorted.size();
    } else if (placesFollow) {
        values_.reserve(sorted.size());
        for (const Entry& entry : sorted) values_.push_back(entry.value);
    } else {
        form_ = Form::Entries;
        entries_ = std::move(sorted);
    }
}

void PlanRowEntries::Clear()
{
    form_ = Form::Placed;
    firstValue_ = 0;
    count_ = 0;
    // Assigning {} would keep the lists' room.
    std::vector<std::int32_t>().swap(values_);
    std::vector<Entry>().swap(entries_);
}

std::size_t PlanRowEntries::LowerBound(std::size_t low, std::size_t high, long value) const
{
    if (low >= high) return high;
    if (form_ == Form::Entries)
        return std::size_t(std::lower_bound(entries_.begin() + std::ptrdiff_t(low),
                                            entries_.begin() + std::ptrdiff_t(high), value,
                                            [](const Entry& e, long wanted) { return e.value < wanted; }) -
                           entries_.begin());
    // The run first: the position that holds `value` there, when it is in
    // [low, high) and within the run.
    const std::size_t runEnd = std::min(high, count_);
    if (low < runEnd) {
        const long wanted = value - long(firstValue_);
        if (wanted < long(runEnd)) return wanted <= long(low) ? low : std::size_t(wanted);
        low = runEnd;
    }
    if (low >= high) return high;
    // Past the run: position i is listed at i - count_.
    const auto first = values_.begin() + std::ptrdiff_t(low - count_);
    const auto last = values_.begin() + std::ptrdiff_t(high - count_);
    return count_ + std::size_t(std::lower_bound(first, last, value,
                                                 [](std::int32_t v, long wanted) { return v < wanted; }) -
                                values_.begin());
}

void PlanRowEntries::Drop(std::size_t i)
{
    Spell();
    entries_[i].place = kDropped;
}

void PlanRowEntries::Insert(std::size_t i, Entry entry)
{
    if (AppendedInForm(i, entry)) return;
    Spell();
    platform::MakeRoom(entries_, 1);
    entries_.insert(entries_.begin() + std::ptrdiff_t(i), entry);
}

// A row added behind the last one with a value not below the last (a paste
// adds its rows so, under new IDs) leaves the places following the
// positions: the list keeps its small form, instead of taking 8 bytes for
// every row of the table. A value that follows the run's last one lengthens
// the run; any other is listed.
bool PlanRowEntries::AppendedInForm(std::size_t i, Entry entry)
{
    const std::size_t size = Size();
    if (form_ == Form::Entries || i != size || entry.place != size) return false;
    if (size > 0 && entry.value < Value(size - 1)) return false;
    if (size == 0) firstValue_ = entry.value;
    if (values_.empty() && std::int64_t(entry.value) == std::int64_t(firstValue_) + std::int64_t(count_)) {
        ++count_;
        return true;
    }
    platform::MakeRoom(values_, 1);
    values_.push_back(entry.value);
    return true;
}

void PlanRowEntries::Erase(std::size_t i)
{
    Spell();
    entries_.erase(entries_.begin() + std::ptrdiff_t(i));
}

void PlanRowEntries::Spell()
{
    if (form_ == Form::Entries) return;
    std::vector<Entry> spelled;
    // With room for the entry that asked for it (and a paste's more), so
    // that a large list is not copied again on the insert that follows.
    spelled.reserve(platform::GrownCapacity(Size(), Size() + 1, sizeof(Entry)));
    for (std::size_t i = 0; i < Size(); ++i) spelled.push_back({Value(i), Place(i)});
    std::vector<std::int32_t>().swap(values_);
    count_ = 0;
    entries_ = std::move(spelled);
    form_ = Form::Entries;
}
