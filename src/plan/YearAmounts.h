#pragma once
// The exact amount of each year column of every action row, as last written,
// by the row's key text: the sums above an action are made from these, never
// from the rounded texts. An action falls in a few of the plan's years (once
// every so many years), so a row keeps only the columns it has an amount in;
// a plan of 100,000 elements over some thirty years would otherwise hold
// millions of zeros.
//
// A build of the years grid puts every action row once, so the rows are
// kept flat rather than each in blocks of its own: the keys one after the
// other in one text, the amounts of all rows in one list and their columns
// in another beside it (each row's in a run of them, by column; apart, an
// amount takes no padding beside its column) and an open table from key to
// row. A row put again, or erased, leaves its old run behind until there is
// as much left behind as in use. A finished build gives back the room its
// lists grew beyond what they hold.
//
// A copy shares the rows with what it was copied from until either changes
// them: an action's amounts do not depend on the view that shows it, so a
// sort view holds the same rows as the plain view set aside meanwhile.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class YearAmounts {
public:
    // A row's amounts as read: valid until the amounts are put, erased or
    // cleared.
    class Row {
    public:
        // `count` amounts with their columns, in column order.
        Row(const double* amounts, const std::uint32_t* cols, std::size_t count)
            : amounts_(amounts), cols_(cols), count_(count)
        {
        }
        // 0 in a column without an amount.
        double At(long col) const;
        // The columns with an amount other than 0, in order.
        std::vector<long> Columns() const;
        // Adds each amount to `sums` at its column, where `sums` has one.
        void AddTo(std::vector<double>& sums) const;
        // `visit(col, amount)` for each amount, in column order.
        template <typename Visit>
        void Each(Visit&& visit) const
        {
            for (std::size_t k = 0; k < count_; ++k) visit(std::size_t(cols_[k]), amounts_[k]);
        }
        // The same columns with the same amounts, bit for bit.
        bool operator==(const Row& other) const;

    private:
        friend class YearAmounts;
        std::span<const double> Amounts() const { return {amounts_, count_}; }
        std::span<const std::uint32_t> Cols() const { return {cols_, count_}; }

        const double* amounts_;
        const std::uint32_t* cols_;
        std::size_t count_;
    };

    // A row's amounts being written, before they are put: all 0 at first.
    class Draft {
    public:
        // 0 in a column without an amount.
        double At(long col) const;
        void Set(long col, double amount);
        void Clear()
        {
            amounts_.clear();
            cols_.clear();
        }
        Row Read() const { return Row(amounts_.data(), cols_.data(), amounts_.size()); }

    private:
        std::vector<double> amounts_;       // by column
        std::vector<std::uint32_t> cols_;  // the column of each amount
    };

    // A new build's rows, that keeps the rows of an earlier build where it
    // puts every one of them again as it was and no other.
    class Rebuild;

    // The row's amounts, in place of what it had.
    void Put(std::string_view key, const Draft& draft);
    std::optional<Row> Find(std::string_view key) const;
    // Asks the memory for where Find of the key starts its search: a walk
    // of many rows asks some rows ahead of their Find.
    void Prefetch(std::string_view key) const;
    void Erase(std::string_view key);
    void Clear();
    // Room for `rows` action rows, so that a fill does not grow the table.
    void Reserve(std::size_t rows);
    // Gives back the room the rows grew beyond what they hold (rows shared
    // with a copy are left as they are).
    void Fit();
    // Both hold the very same rows, not a copy.
    bool Shares(const YearAmounts& other) const { return table_ && table_ == other.table_; }

private:
    class Table;
    const Table* Read() const { return table_.get(); }
    // The table, this copy's own.
    Table& Own();

    std::shared_ptr<Table> table_;
};

// A new build's rows, that keeps the rows of an earlier build where it
// puts or works out every one of them again as it was, and puts no other:
// the earlier rows are then shared rather than copied.
class YearAmounts::Rebuild {
public:
    // Room for `rows` rows where the build makes its own.
    Rebuild(YearAmounts earlier, std::size_t rows) : earlier_(std::move(earlier)), rows_(rows) {}
    void Put(std::string_view key, const Draft& draft);
    // As YearAmounts::Prefetch, for the rows the build puts anew.
    void Prefetch(std::string_view key) const { own_.Prefetch(key); }
    // Whether the earlier rows may still be kept.
    bool Checks() const { return earlier_.table_ != nullptr; }
    // A row the build works out but does not show: its earlier row is kept
    // when it is the same.
    void Unshown(std::string_view key, const Draft& draft);
    YearAmounts Finish() &&;

private:
    // Whether the earlier row of the key is the same, noted as kept.
    bool Keep(std::string_view key, const Draft& draft);

    YearAmounts earlier_;
    std::size_t rows_;
    YearAmounts own_;                   // the rows put otherwise than earlier
    std::vector<bool> kept_;            // per earlier row: put or worked out again as it was
    std::size_t keptRows_ = 0;
    std::size_t next_ = 0;              // the earlier row a build in the same order puts next
    bool otherwise_ = false;            // a row put that earlier had not, or not so
};
