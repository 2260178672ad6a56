#pragma once
// The exact amount of each year column of every action row, as last written,
// by the row's key text: the sums above an action are made from these, never
// from the rounded texts. An action falls in a few of the plan's years (once
// every so many years), so a row keeps only the columns it has an amount in;
// a plan of 100,000 elements over some thirty years would otherwise hold
// millions of zeros.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class YearAmounts {
public:
    class Row {
    public:
        // 0 in a column without an amount.
        double At(long col) const;
        void Set(long col, double amount);
        // The columns with an amount other than 0, in order.
        std::vector<long> Columns() const;
        // Adds each amount to `sums` at its column, where `sums` has one.
        void AddTo(std::vector<double>& sums) const;

    private:
        struct Entry {
            double amount;
            std::uint32_t col;
        };
        std::vector<Entry> entries_;  // by column
    };

    // The row's amounts, all 0, in place of what it had.
    Row& Start(std::string_view key);
    const Row* Find(std::string_view key) const;
    void Erase(std::string_view key);
    void Clear() { rows_.clear(); }
    // Room for `rows` action rows, so that a fill does not rehash.
    void Reserve(std::size_t rows) { rows_.reserve(rows); }

private:
    // Row keys are looked up as they stand in the grid, without a copy.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    std::unordered_map<std::string, Row, KeyHash, std::equal_to<>> rows_;
};
