#pragma once
// The entries of a PlanRowIndex: every row under the whole-number value of
// its column, sorted by value and within one value in the rows' order, each
// row by its place among the rows the index was built from.
//
// Most of a plan's tables hold one row per ID, in the order of the IDs: each
// entry's place is then its position in the list, and where the IDs follow
// one another without a gap, so is its value. Such a list is kept as a run
// of values that follow one another (its first value and its length,
// nothing per row) and then the values that do not (4 bytes per row): rows
// a paste adds behind the last under IDs past a gap take 4 bytes each, and
// the run before them stays as it was. Any other list, and a list once an
// edit changed it, is kept entry by entry (8 bytes per row). The tables of a
// large plan hold hundreds of thousands of rows, and their indexes stay
// while the plan is open.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

class PlanRowEntries {
public:
    struct Entry {
        std::int32_t value;
        std::uint32_t place;
    };
    // The place of an entry whose row was found deleted.
    static constexpr std::uint32_t kDropped = UINT32_MAX;

    // Takes the entries, sorted by value, and keeps them in the smallest
    // form that answers the same.
    void Assign(std::vector<Entry> sorted);
    void Clear();

    std::size_t Size() const { return form_ == Form::Placed ? count_ + values_.size() : entries_.size(); }
    std::int32_t Value(std::size_t i) const
    {
        if (form_ == Form::Entries) return entries_[i].value;
        return i < count_ ? std::int32_t(firstValue_ + std::int64_t(i)) : values_[i - count_];
    }
    std::uint32_t Place(std::size_t i) const { return form_ == Form::Entries ? entries_[i].place : std::uint32_t(i); }
    // The first position in [low, high) whose value is not below `value`;
    // high when there is none.
    std::size_t LowerBound(std::size_t low, std::size_t high, long value) const;

    void Drop(std::size_t i);
    void Insert(std::size_t i, Entry entry);
    void Erase(std::size_t i);

    // The memory the entries take.
    std::size_t HeldBytes() const
    {
        return values_.capacity() * sizeof(std::int32_t) + entries_.capacity() * sizeof(Entry);
    }

private:
    // Placed: the places follow the positions; the values too, for the
    // first count_ entries, and values_ holds those of the rest.
    enum class Form { Placed, Entries };
    // Kept entry by entry from now on, as an edit needs them.
    void Spell();
    // The entry added at the end in the list's present form, when it fits it.
    bool AppendedInForm(std::size_t i, Entry entry);

    Form form_ = Form::Placed;
    std::int32_t firstValue_ = 0;       // Placed
    std::size_t count_ = 0;             // Placed
    std::vector<std::int32_t> values_;  // Placed
    std::vector<Entry> entries_;        // Entries
};
