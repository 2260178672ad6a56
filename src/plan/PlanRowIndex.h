#pragma once
// Finds the rows of one of the plan's table recordsets by a whole-number
// column (an ID) without walking the recordset. A find walks every row, and
// the roll-up and the deletion look rows up at every step: in a plan of
// 100,000 elements that would cost milliseconds per step.
//
// The index is built from a clone, in the recordset's order, and kept honest
// three ways:
//   - it listens to the recordset: a row added or a change of the indexed
//     column is taken into the index in place, as is a row taken back or
//     written (which may read the row's values again); other changes (the
//     rows read again, another recordset) make it build itself again before
//     the next look-up. Building it walks every row, so a paste of many rows
//     into a large plan must not do so at every row;
//   - every row it hands out is checked against the recordset at that moment:
//     a deleted row is dropped, a row whose column no longer holds the value
//     (changed some other way, or the rows were read again) makes it rebuild;
//   - another recordset (the plan reopened its tables) is indexed anew.
// The rows of the clone it was built from are kept (not the clone: its view
// would take a place per row), so the rows it remembers stay valid memory
// even after the recordset has read its rows again; a row is only taken in
// in place while the recordset still holds those rows.

#include "plan/PlanRowEntries.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetEvents.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlanRowIndex : private ado::RecordsetEvents {
public:
    explicit PlanRowIndex(std::string column);
    ~PlanRowIndex() override;
    PlanRowIndex(const PlanRowIndex&) = delete;
    PlanRowIndex& operator=(const PlanRowIndex&) = delete;

    // Builds the index of `rs` now rather than at the first look-up: the plan
    // does so while opening, so that the first edit finds its rows at once.
    void Prepare(const ado::RecordsetPtr& rs);
    // The rows of `rs` whose column holds `value`, in the recordset's order.
    // Checking them moves `rs`.
    std::vector<ado::Bookmark> Rows(const ado::RecordsetPtr& rs, long value);
    // The same rows, checked on `reader` (a clone of `rs`, over its rows)
    // rather than on `rs`, which stays where it is.
    std::vector<ado::Bookmark> RowsOn(const ado::RecordsetPtr& rs, ado::Recordset& reader, long value);
    // Puts `rs` on the first row whose column holds `value`; false when there
    // is none (`rs` is then wherever the checks left it).
    bool Position(const ado::RecordsetPtr& rs, long value);
    // Position, leaving `rs` past its end when there is no such row, as a
    // find that fails does.
    bool Seek(const ado::RecordsetPtr& rs, long value);
    // Asks for the first row whose column holds `value` to be brought into
    // the cache, without moving anything: a fill that knows its next row
    // reads the rows of this one meanwhile.
    void Prefetch(long value);

private:
    enum class Check { Holds, Gone, Differs };

    void Watch(const ado::RecordsetPtr& rs);
    void Rebuild(ado::Recordset& rs);
    // Brings the entries of the tracked rows in line with what the rows hold.
    void Settle();
    // Tracks the recordset's current row, whose entry holds `entry`.
    void Track(ado::Recordset& rs, std::optional<long> entry);
    void AddEntry(long value, ado::Bookmark row);
    void RemoveEntry(long value, ado::Bookmark row);
    ado::Field& Column(ado::Recordset& rs) const;
    // Puts `rs` on the row and checks it; verified_ tells where it was put.
    Check Verify(ado::Recordset& rs, ado::Bookmark row, long value);
    // Checks the rows on `reader`, `rs` itself or a clone of it.
    template <typename Take, typename Restart>
    void Find(const ado::RecordsetPtr& rs, ado::Recordset& reader, long value, Take take, Restart restart);
    // Hands `take` the rows that still hold the value; false when one no
    // longer does.
    template <typename Take>
    bool Collect(ado::Recordset& rs, long value, Take& take);
    // The first entry whose value is not below `value`, sought outward from
    // the last one found: a fill looks up its rows mostly in rising order,
    // a few entries apart, where a search of the whole index would take
    // its steps through memory not in the cache.
    std::size_t FirstEntry(long value);

    void FieldChangeComplete(const std::vector<ado::FieldChange>& fields, const ado::Error* error,
                             ado::EventStatusEnum& status, ado::Recordset& rs) override;
    void WillChangeRecord(ado::EventReasonEnum reason, long records, ado::EventStatusEnum& status,
                          ado::Recordset& rs) override;
    void RecordChangeComplete(ado::EventReasonEnum reason, long records, const ado::Error* error,
                              ado::EventStatusEnum& status, ado::Recordset& rs) override;

    std::string column_;
    std::weak_ptr<ado::Recordset> watched_;
    std::shared_ptr<const ado::RowStore> rows_;  // the rows the index was built from
    bool stale_ = true;
    // Every row under its value (PlanRowEntries). A dropped row keeps its
    // entry, with kDropped for its place. The rows of a value beyond 32
    // bits, which a plan's IDs never reach, are kept apart in whole, in the
    // recordset's order.
    using Entry = PlanRowEntries::Entry;
    struct WideEntry {
        long value;
        ado::Bookmark row;
    };
    static constexpr std::uint32_t kDropped = PlanRowEntries::kDropped;
    static bool Narrow(long value) { return value >= INT32_MIN && value <= INT32_MAX; }
    ado::Bookmark RowAt(std::uint32_t place) const;
    PlanRowEntries entries_;
    std::vector<WideEntry> wide_;
    std::size_t lastFound_ = 0;  // where FirstEntry starts
    // Rows added or with their column changed since the recordset last wrote
    // or took back a row (a row being edited when the index was built counts
    // as well), each with the value of its entry (none without one). Writing
    // a new row reads its values back from the database, so their entries
    // are checked once more then.
    struct Tracked {
        std::optional<long> value;
        ado::Bookmark row;
    };
    std::vector<Tracked> tracked_;
    int columnIndex_ = -1;  // the column's place in the rows
    ado::Bookmark verified_;  // the row the last check put the recordset on, if any
};
