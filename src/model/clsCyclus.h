#pragma once
// The maintenance cycle of an action, expanded into one clsJaar per year: the
// action falls due every n years (type 0) or n times in every year (type 1)
// from a first to a last year; single occurrences can be moved (the rest of
// the cycle moves with them) or skipped, years can be added by hand, and any
// year can have a quantity of its own. A cycle is stored as one row of table
// Cyclus, whose four memo columns hold the moved, skipped and added years and
// the quantities (see CyclusMemo).
//
// The year objects are kept in the order in which they were added, each under
// the key "CYC" + its year (CYC2005). Holders keep a year object only for the
// length of one operation.
//
// Most cycles of a plan have no entries of their own: every year of such a
// cycle follows from its first year, step and range. Those are kept as that
// alone, and their year objects are made only when a caller asks for one;
// the counts, the years kept and the amounts of a year are answered without
// making them (a plan of a million actions would otherwise hold fifty year
// objects for each).

#include "model/CyclusWalk.h"
#include "model/clsJaar.h"

#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {
class Recordset;
class Variant;
}

class clsCyclus {
public:
    // The four memo texts of a cycle, in the format of table Cyclus.
    struct MemoTexts {
        std::string mOverslaan;
        std::string mOpschuiven;
        std::string mJaren;
        std::string mAantallen;
        bool operator==(const MemoTexts&) const = default;
    };

    class iterator;

    clsCyclus() = default;
    clsCyclus(clsCyclus&&) noexcept = default;
    clsCyclus& operator=(clsCyclus&&) noexcept = default;
    clsCyclus(const clsCyclus&) = delete;
    clsCyclus& operator=(const clsCyclus&) = delete;

    // Appends a year object. A year that already has one raises ado::Error 457.
    clsJaar& add(int jaar, int oorspronkelijk, double aantal, double kosten, bool overslaan,
                 int jaarType);
    // As add, but in front of the first year object.
    clsJaar& addBeforeStart(int jaar, int oorspronkelijk, double aantal, double kosten,
                            bool overslaan, int jaarType);

    // By 1-based position (ado::Error 9 when there is none) or by key
    // (letter case does not matter; ado::Error 5 when there is none).
    clsJaar& Item(int position);
    clsJaar& Item(std::string_view key);
    int Count() const;
    void Remove(int position);
    void Remove(std::string_view key);
    void Clear();

    // The year objects in collection order.
    iterator begin() const;
    iterator end() const;

    // The first year object whose Jaar is the year, or nullptr.
    clsJaar* Year(int jaar) const;
    // Whether a year object is kept under the key of the year.
    bool ExistYear(int jaar) const;
    // The year object under the key of the year; ado::Error 5 when there is none.
    clsJaar& ItemByJaar(int jaar);

    // What the first year object whose Jaar is the year holds, when a year
    // object is kept under the key of that year; nothing otherwise.
    struct Amounts {
        double aantal;
        double kosten;
        bool filter;
    };
    std::optional<Amounts> AmountsIn(int jaar) const;

    // Expands a cycle given as values over the range of years a caller shows
    // (both ends included), replacing every year object. Answers whether at
    // least one year object exists afterwards.
    bool InitCyclus(int rangeStart, int rangeEnd, int firstYear, int lastYear, int n, int type,
                    std::string_view mOverslaan, std::string_view mOpschuiven,
                    std::string_view mJaren, std::string_view mAantallen);
    // Expands the cycle of the current row of a Cyclus recordset, `kosten`
    // being the cost of each occurrence. At the end of the recordset it
    // answers false and changes nothing. A column that cannot be read raises
    // its ado::Error.
    bool ReadCyclus(ado::Recordset& rsCyclus, double kosten, int rangeStart, int rangeEnd);
    // The columns of a cycle row that ReadCyclus reads, in this order.
    static constexpr std::array<const char*, 8> kColumns = {
        "nCyclus", "nType", "nStartjaar", "nEindjaar", "mOverslaan", "mOpschuiven", "mJaren", "mAantallen"};
    using RowValues = std::array<const ado::Variant*, kColumns.size()>;
    // As ReadCyclus, from the values of a cycle row held elsewhere (one per
    // column of kColumns, in that order).
    bool ReadCyclus(const RowValues& row, double kosten, int rangeStart, int rangeEnd);
    // Writes the four memo columns of the current row, each only when it
    // changes; the caller saves the row.
    void WriteCyclus(ado::Recordset& rsCyclus) const;
    // The memo texts WriteCyclus writes: the year objects' moves, skips, extra
    // years and quantities, followed by the stored entries of years outside
    // the range the cycle was read for.
    MemoTexts Memos() const;

    // The latest year after `year` from which a stored move starts, when one
    // of the moves takes an occurrence from after `year` back to it or
    // before: a reader must walk that far to see every occurrence that lands
    // up to `year`. 0 when no move does.
    int LatestMoveBackFrom(int year) const;

    // What a year of the cycle holds, as its year object would.
    struct YearValues {
        int jaar;
        int oorspronkelijk;
        double aantal;
        double kosten;
        bool overslaan;
        int jaarType;
        bool Verschoven() const { return jaar != oorspronkelijk; }
    };
    // Every year in which something falls due or that was added (JaarType
    // other than jtNone), in collection order, to `visit`: without making
    // year objects where the cycle is kept without them, as a reader of a
    // whole plan's cycles only reads them.
    template <typename Visit>
    void EachDueYear(Visit&& visit) const;

    int Cyclus() const { return cyclus_; }
    void SetCyclus(int value) { cyclus_ = value; }
    int CyclusType() const { return cyclusType_; }
    void SetCyclusType(int value) { cyclusType_ = value; }
    // The first and last year as stored; 0 means open.
    int StartJaar() const { return startJaar_; }
    int EindJaar() const { return eindJaar_; }

    static std::string Key(int jaar);

private:
    struct Keyed {
        int jaar;
        clsJaar* item;
    };

    // The year objects, once made: they own every year object made since the
    // last Clear, in collection order and sorted by key year. Most cycles of
    // a large plan never make theirs, so they are kept apart.
    struct Years {
        std::vector<std::unique_ptr<clsJaar[]>> blocks;
        std::vector<clsJaar*> order;
        std::vector<Keyed> keys;
    };

    // The span of years a cycle was last expanded over, in the ints it was
    // given as: half the size of a CyclusWalk::Span.
    struct KeptSpan {
        int rangeStart = 0;
        int rangeEnd = -1;
        int first = 0;
        int last = -1;  // unused when absurd
        int step = 1;
        int quantity = 1;
        bool absurd = false;

        static KeptSpan From(const CyclusWalk::Span& span);
        CyclusWalk::Span Span() const;
    };

    // Makes the year objects of a cycle kept without them.
    void Realize() const;
    void RealizeDeferred();
    const Years& Kept() const;  // the year objects made, none when none are
    Years& Made();              // the same, ready to take year objects
    clsJaar* NewYears(std::size_t count);
    clsJaar& Insert(std::size_t position, int jaar, int oorspronkelijk, double aantal,
                    double kosten, bool overslaan, int jaarType);
    std::vector<Keyed>::const_iterator FindKey(int jaar) const;
    clsJaar* Lookup(int jaar) const;
    clsJaar& ItemAt(int position) const;
    clsJaar& ItemUnder(std::string_view key) const;
    void RemoveItem(clsJaar* item);
    void Expand(const CyclusWalk::Span& span, const CyclusMemo::Entries& entries);
    clsJaar& OccurrenceYear(long long jaar);
    void ApplyQuantities(const std::vector<CyclusMemo::QuantityEntry>& quantities);
    void AppendOutsideRange(MemoTexts& texts) const;
    const MemoTexts& ReadMemos() const;
    double DefaultQuantity() const;

    int cyclus_ = 0;
    int cyclusType_ = 0;
    double kosten_ = 0.0;
    int startJaar_ = 0;
    int eindJaar_ = 0;

    // The cycle as it was last expanded, to find its stored entries outside
    // the range it was expanded for; kept in few bytes, as a large plan holds
    // a cycle for every action.
    KeptSpan readSpan_;
    bool readKnown_ = false;
    // The year objects follow from readSpan_ alone and are not made yet.
    bool deferred_ = false;
    // The memos as read; none when all four were empty, as they are for most
    // actions of a large plan.
    std::unique_ptr<MemoTexts> readMemos_;
    std::unique_ptr<Years> years_;
};

class clsCyclus::iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = clsJaar;
    using difference_type = std::ptrdiff_t;
    using pointer = clsJaar*;
    using reference = clsJaar&;

    iterator() = default;
    explicit iterator(std::vector<clsJaar*>::const_iterator at) : at_(at) {}
    clsJaar& operator*() const { return **at_; }
    clsJaar* operator->() const { return *at_; }
    iterator& operator++()
    {
        ++at_;
        return *this;
    }
    iterator operator++(int)
    {
        iterator before = *this;
        ++at_;
        return before;
    }
    bool operator==(const iterator&) const = default;

private:
    std::vector<clsJaar*>::const_iterator at_;
};

template <typename Visit>
void clsCyclus::EachDueYear(Visit&& visit) const
{
    if (!deferred_) {
        for (const clsJaar* year : Kept().order)
            if (year->JaarType() != clsJaar::jtNone)
                visit(YearValues{year->Jaar(), year->Oorspronkelijk(), year->Aantal(), year->Kosten(),
                                 year->Overslaan(), year->JaarType()});
        return;
    }
    // A cycle kept without year objects has no entries of its own: its
    // occurrences are those the walk of its span gives, in order of year.
    const CyclusWalk::Span span = readSpan_.Span();
    CyclusWalk::Walk(
        span, CyclusMemo::Entries{}, [](std::size_t) {},
        [&](long long due, long long lands, bool skip) {
            if (!span.InRange(lands)) return;
            visit(YearValues{static_cast<int>(lands), static_cast<int>(due), span.quantity, kosten_, skip,
                             clsJaar::jtOccurrence});
        },
        [](long long, bool) {});
}

inline clsCyclus::iterator clsCyclus::begin() const
{
    Realize();
    return iterator(Kept().order.begin());
}
inline clsCyclus::iterator clsCyclus::end() const
{
    Realize();
    return iterator(Kept().order.end());
}
