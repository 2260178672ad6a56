#include "plan/YearAmounts.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename Entries>
auto PlaceOf(Entries& entries, long col)
{
    return std::lower_bound(entries.begin(), entries.end(), col,
                            [](const auto& entry, long c) { return long(entry.col) < c; });
}

}  // namespace

double YearAmounts::Row::At(long col) const
{
    const auto place = PlaceOf(entries_, col);
    return place != entries_.end() && long(place->col) == col ? place->amount : 0.0;
}

void YearAmounts::Row::Set(long col, double amount)
{
    auto place = PlaceOf(entries_, col);
    if (place != entries_.end() && long(place->col) == col) {
        place->amount = amount;
        return;
    }
    // A 0 where there was none reads as it did.
    if (amount == 0 && !std::signbit(amount)) return;
    entries_.insert(place, Entry{amount, std::uint32_t(col)});
}

std::vector<long> YearAmounts::Row::Columns() const
{
    std::vector<long> cols;
    for (const Entry& entry : entries_)
        if (entry.amount != 0) cols.push_back(long(entry.col));
    return cols;
}

YearAmounts::Row& YearAmounts::Start(std::string_view key)
{
    auto found = rows_.find(key);
    if (found == rows_.end()) return rows_.emplace(std::string(key), Row()).first->second;
    found->second = Row();
    return found->second;
}

const YearAmounts::Row* YearAmounts::Find(std::string_view key) const
{
    const auto found = rows_.find(key);
    return found != rows_.end() ? &found->second : nullptr;
}

void YearAmounts::Erase(std::string_view key)
{
    if (const auto found = rows_.find(key); found != rows_.end()) rows_.erase(found);
}

void YearAmounts::Row::AddTo(std::vector<double>& sums) const
{
    for (const Entry& entry : entries_)
        if (entry.col < sums.size()) sums[entry.col] += entry.amount;
}
