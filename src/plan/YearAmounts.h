#pragma once
// The exact amount of each year column of every action row, as last written,
// by the row's key text: the sums above an action are made from these, never
// from the rounded texts. An action falls in a few of the plan's years (once
// every so many years), so a row keeps only the columns it has an amount in;
// a plan of 100,000 elements over some thirty years would otherwise hold
// millions of zeros.
//
// A build of the years grid starts every action row once, so the rows are
// kept flat rather than each in blocks of its own: the keys one after the
// other in one text, the amounts of all rows in one list (each row's in a
// run of it, by column) and an open table from key to row. A row started
// again, or erased, leaves its old run behind until there is as much left
// behind as in use.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class YearAmounts {
public:
    struct Entry {
        double amount;
        std::uint32_t col;
    };

    // A row's amounts as read: valid until the amounts are started, erased
    // or cleared.
    class Row {
    public:
        explicit Row(std::span<const Entry> entries) : entries_(entries) {}
        // 0 in a column without an amount.
        double At(long col) const;
        // The columns with an amount other than 0, in order.
        std::vector<long> Columns() const;
        // Adds each amount to `sums` at its column, where `sums` has one.
        void AddTo(std::vector<double>& sums) const;

    private:
        std::span<const Entry> entries_;
    };

    // The row just started, being written: valid until another row is
    // started, erased or the amounts are cleared.
    class Writer {
    public:
        // 0 in a column without an amount.
        double At(long col) const;
        void Set(long col, double amount);

    private:
        friend class YearAmounts;
        Writer(YearAmounts& owner, std::uint32_t row) : owner_(owner), row_(row) {}
        YearAmounts& owner_;
        std::uint32_t row_;
    };

    // The row's amounts, all 0, in place of what it had.
    Writer Start(std::string_view key);
    std::optional<Row> Find(std::string_view key) const;
    void Erase(std::string_view key);
    void Clear();
    // Room for `rows` action rows, so that a fill does not grow the table.
    void Reserve(std::size_t rows);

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

    static std::uint32_t HashOf(std::string_view key);
    std::string_view KeyOf(const RowAt& row) const { return {keys_.data() + row.keyAt, row.keyLength}; }
    std::span<const Entry> EntriesOf(const RowAt& row) const { return {entries_.data() + row.first, row.count}; }
    // The table's slot of the key: its row's, or the free one it would take.
    std::size_t SlotOf(std::string_view key, std::uint32_t hash) const;
    void GrowTable(std::size_t rows);
    void RemoveSlot(std::size_t slot);
    // The row's run moved to the end of entries_, where it can grow.
    void MoveRunToEnd(RowAt& row);
    void DropLeftBehind();

    std::vector<RowAt> rows_;
    std::vector<std::uint32_t> slots_;  // a power of two, at most half of them in use
    std::string keys_;
    std::vector<Entry> entries_;
    std::size_t liveRows_ = 0;
    std::size_t leftBehind_ = 0;  // entries no row uses, and one per erased row
};
