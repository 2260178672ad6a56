#include "plan/PlanRowIndex.h"

#include "platform/Prefetch.h"
#include "platform/ado/Error.h"
#include "platform/ado/Field.h"
#include "platform/ado/RowStore.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// Asked for every row the index finds: the names nearly always match as
// written, which is told without a look at each letter's case.
bool SameName(const std::string& a, const std::string& b)
{
    if (a == b) return true;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The whole number a key field holds; none for Null, Empty or anything that
// is not a number.
std::optional<long> KeyOf(const ado::Variant& value)
{
    if (!value.IsNumeric()) return std::nullopt;
    return long(value.ToLong());
}

const ado::Row& RowOf(ado::Bookmark bookmark) { return *static_cast<const ado::Row*>(bookmark.row); }

// Between two writes mostly one row changes; many more rows than that are
// changed some way the index does not follow closely, and building it again
// is then as cheap.
constexpr std::size_t kMostTracked = 64;

}  // namespace

PlanRowIndex::PlanRowIndex(std::string column) : column_(std::move(column)) {}

PlanRowIndex::~PlanRowIndex()
{
    if (const auto watched = watched_.lock()) watched->RemoveListener(this);
}

std::vector<ado::Bookmark> PlanRowIndex::Rows(const ado::RecordsetPtr& rs, long value)
{
    if (!rs) return {};
    return RowsOn(rs, *rs, value);
}

std::vector<ado::Bookmark> PlanRowIndex::RowsOn(const ado::RecordsetPtr& rs, ado::Recordset& reader, long value)
{
    std::vector<ado::Bookmark> found;
    if (!rs) return found;
    Find(rs, reader, value, [&](ado::Bookmark row) { found.push_back(row); }, [&] { found.clear(); });
    return found;
}

// Hands `take` the rows that hold the value, in the recordset's order; when
// a row changed behind the index's back, `restart` is called and the rows
// are handed out once more, from fresh rows.
template <typename Take, typename Restart>
void PlanRowIndex::Find(const ado::RecordsetPtr& rs, ado::Recordset& reader, long value, Take take, Restart restart)
{
    Watch(rs);
    if (stale_) Rebuild(*rs);
    else Settle();
    if (Collect(reader, value, take)) return;
    Rebuild(*rs);
    restart();
    Collect(reader, value, take);
}

void PlanRowIndex::Prepare(const ado::RecordsetPtr& rs)
{
    if (!rs) return;
    Watch(rs);
    if (stale_) Rebuild(*rs);
    else Settle();
}

// As Rows, keeping only the first row: a view's fill positions the tables
// at every one of its rows.
bool PlanRowIndex::Position(const ado::RecordsetPtr& rs, long value)
{
    if (!rs) return false;
    std::optional<ado::Bookmark> first;
    const auto keepFirst = [&](ado::Bookmark row) {
        if (!first) first = row;
    };
    Find(rs, *rs, value, keepFirst, [&] { first.reset(); });
    if (!first) return false;
    // The check of the row mostly left `rs` on it already, and it need not
    // move there again; a row being edited is still moved to, as it always
    // was, which writes its edit.
    if (!(verified_ == *first) || RowOf(*first).Editing()) rs->SetBookmark(*first);
    return true;
}

bool PlanRowIndex::Seek(const ado::RecordsetPtr& rs, long value)
{
    if (Position(rs, value)) return true;
    if (rs && !rs->IsEOF()) {
        rs->MoveLast();
        rs->MoveNext();
    }
    return false;
}

void PlanRowIndex::Prefetch(long value)
{
    if (stale_) return;
    if (!Narrow(value)) return;
    const std::size_t first = FirstEntry(value);
    // The rows the entries name stay valid memory while the index holds them.
    if (first < entries_.Size() && entries_.Value(first) == value && entries_.Place(first) != kDropped)
        platform::Prefetch(RowAt(entries_.Place(first)).row);
}

// The row at `place` of the rows the index was built from, found by
// arithmetic as the rows' list keeps them.
ado::Bookmark PlanRowIndex::RowAt(std::uint32_t place) const
{
    const auto& rows = *static_cast<const ado::RowStore*>(rows_.get());
    return {&rows.Rows()[place]};
}

void PlanRowIndex::Watch(const ado::RecordsetPtr& rs)
{
    if (watched_.lock() == rs) return;
    if (const auto previous = watched_.lock()) previous->RemoveListener(this);
    watched_ = rs;
    rs->AddListener(this);
    stale_ = true;
}

void PlanRowIndex::Rebuild(ado::Recordset& rs)
{
    entries_.Clear();
    wide_.clear();
    tracked_.clear();
    const ado::RecordsetPtr source = rs.Clone();
    rows_ = source->HoldRows();
    std::vector<Entry> entries;
    entries.reserve(std::size_t(std::max(0L, source->RecordCount())));
    ado::Field& field = source->Fields(column_);
    columnIndex_ = field.Index();
    for (; !source->IsEOF(); source->MoveNext()) {
        const std::optional<long> key = KeyOf(field.Value());
        const ado::Bookmark row = source->GetBookmark();
        if (key && Narrow(*key)) entries.push_back({std::int32_t(*key), RowOf(row).index});
        else if (key) wide_.push_back({*key, row});
        if (RowOf(row).Editing() && tracked_.size() < kMostTracked) tracked_.push_back({key, row});
    }
    // Tables mostly come in the order of their IDs already.
    const auto byValue = [](const Entry& a, const Entry& b) { return a.value < b.value; };
    if (!std::is_sorted(entries.begin(), entries.end(), byValue))
        std::stable_sort(entries.begin(), entries.end(), byValue);
    entries_.Assign(std::move(entries));
    stale_ = false;
}

void PlanRowIndex::Settle()
{
    for (Tracked& tracked : tracked_) {
        const ado::Row& row = RowOf(tracked.row);
        const std::optional<long> now = row.deleted ? std::nullopt : KeyOf(rows_->Value(row, columnIndex_));
        if (now == tracked.value) continue;
        if (tracked.value) RemoveEntry(*tracked.value, tracked.row);
        if (now) AddEntry(*now, tracked.row);
        tracked.value = now;
    }
}

void PlanRowIndex::Track(ado::Recordset& rs, std::optional<long> entry)
{
    if (stale_) return;  // the rebuild reads every row
    // Rows of another recordset, or read again since the index was built,
    // are not kept alive by the clone: those are only taken in by building.
    if (!rows_ || !rs.HoldsRows(rows_) || tracked_.size() >= kMostTracked) {
        stale_ = true;
        return;
    }
    ado::Bookmark row;
    try {
        row = rs.GetBookmark();
    } catch (const ado::Error&) {
        stale_ = true;
        return;
    }
    for (const Tracked& tracked : tracked_)
        if (tracked.row == row) return;
    tracked_.push_back({entry, row});
}

// Within one value the entries keep the recordset's order, which for the
// clone the index was built from is the order the rows were added in.
void PlanRowIndex::AddEntry(long value, ado::Bookmark row)
{
    const std::uint32_t place = RowOf(row).index;
    if (!Narrow(value)) {
        auto at = std::find_if(wide_.begin(), wide_.end(), [&](const WideEntry& e) {
            return e.value == value && e.row.row && RowOf(e.row).index > place;
        });
        wide_.insert(at, {value, row});
        return;
    }
    std::size_t at = entries_.LowerBound(0, entries_.Size(), value);
    while (at < entries_.Size() && entries_.Value(at) == value &&
           (entries_.Place(at) == kDropped || entries_.Place(at) < place))
        ++at;
    entries_.Insert(at, {std::int32_t(value), place});
}

void PlanRowIndex::RemoveEntry(long value, ado::Bookmark row)
{
    if (!Narrow(value)) {
        const auto at = std::find_if(wide_.begin(), wide_.end(),
                                     [&](const WideEntry& e) { return e.value == value && e.row == row; });
        if (at != wide_.end()) wide_.erase(at);
        return;
    }
    const std::uint32_t place = RowOf(row).index;
    for (std::size_t at = entries_.LowerBound(0, entries_.Size(), value);
         at < entries_.Size() && entries_.Value(at) == value; ++at)
        if (entries_.Place(at) == place) {
            entries_.Erase(at);
            return;
        }
}

std::size_t PlanRowIndex::FirstEntry(long value)
{
    const std::size_t count = entries_.Size();
    const std::size_t from = std::min(lastFound_, count);
    // The answer lies in [low, high): steps of doubling length outward from
    // `from` find a short stretch that holds it.
    std::size_t low = 0, high = count;
    if (from < count && entries_.Value(from) < value) {
        low = from + 1;
        for (std::size_t step = 1; from + step < count; step *= 2) {
            if (!(entries_.Value(from + step) < value)) {
                high = from + step;
                break;
            }
            low = from + step + 1;
        }
    } else {
        high = from;
        for (std::size_t step = 1; step <= from; step *= 2) {
            if (entries_.Value(from - step) < value) {
                low = from - step + 1;
                break;
            }
            high = from - step;
        }
    }
    lastFound_ = entries_.LowerBound(low, high, value);
    return lastFound_;
}

template <typename Take>
bool PlanRowIndex::Collect(ado::Recordset& rs, long value, Take& take)
{
    if (!Narrow(value)) {
        for (WideEntry& entry : wide_) {
            if (entry.value != value || !entry.row.row) continue;  // another value, or dropped before
            switch (Verify(rs, entry.row, value)) {
            case Check::Holds: take(entry.row); break;
            case Check::Gone: entry.row = {}; break;
            case Check::Differs: return false;
            }
        }
        return true;
    }
    for (std::size_t entry = FirstEntry(value); entry < entries_.Size() && entries_.Value(entry) == value; ++entry) {
        const std::uint32_t place = entries_.Place(entry);
        if (place == kDropped) continue;  // dropped before
        const ado::Bookmark row = RowAt(place);
        switch (Verify(rs, row, value)) {
        case Check::Holds: take(row); break;
        case Check::Gone: entries_.Drop(entry); break;
        case Check::Differs: return false;
        }
    }
    return true;
}

// The indexed column of `rs`: where the clone has it, as a clone of the same
// recordset does, without a search of the columns by name.
ado::Field& PlanRowIndex::Column(ado::Recordset& rs) const
{
    if (columnIndex_ >= 0 && columnIndex_ < rs.FieldCount()) {
        ado::Field& field = rs.Fields(columnIndex_);
        if (SameName(field.Name(), column_)) return field;
    }
    return rs.Fields(column_);
}

PlanRowIndex::Check PlanRowIndex::Verify(ado::Recordset& rs, ado::Bookmark row, long value)
{
    verified_ = {};
    try {
        rs.SetBookmark(row);
        verified_ = row;
        return KeyOf(Column(rs).Value()) == value ? Check::Holds : Check::Differs;
    } catch (const ado::Error& error) {
        // A deleted row is still found but has no values; a row the
        // recordset no longer holds at all means its rows were read again.
        return error.Number() == ado::err::kNoCurrentRecord ? Check::Gone : Check::Differs;
    }
}

void PlanRowIndex::FieldChangeComplete(const std::vector<ado::FieldChange>& fields, const ado::Error*,
                                       ado::EventStatusEnum&, ado::Recordset& rs)
{
    for (const ado::FieldChange& change : fields) {
        if (!change.field || !SameName(change.field->Name(), column_)) continue;
        // The changed row is the current one, unless someone moved the
        // recordset meanwhile: then the index cannot tell which row it was.
        try {
            if (KeyOf(change.field->Value()) != KeyOf(change.newValue)) stale_ = true;
        } catch (const ado::Error&) {
            stale_ = true;
        }
        Track(rs, KeyOf(change.oldValue));
    }
}

void PlanRowIndex::WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum&, ado::Recordset&)
{
    switch (reason) {
    case ado::adRsnAddNew:        // a new row holds Nulls until its fields are set
    case ado::adRsnUpdate:        // settled once written
    case ado::adRsnUndoUpdate:    // settled once taken back
    case ado::adRsnUndoAddNew:
    case ado::adRsnFirstChange:
    case ado::adRsnMove:
    case ado::adRsnDelete:  // found out by the check of each row handed out
        return;
    default:
        stale_ = true;
    }
}

void PlanRowIndex::RecordChangeComplete(ado::EventReasonEnum reason, long, const ado::Error* error,
                                        ado::EventStatusEnum&, ado::Recordset& rs)
{
    switch (reason) {
    case ado::adRsnAddNew:
        if (!error) Track(rs, std::nullopt);
        return;
    case ado::adRsnUpdate:
    case ado::adRsnUndoUpdate:
    case ado::adRsnUndoAddNew:
        if (stale_) return;
        Settle();
        tracked_.clear();
        return;
    default:
        return;
    }
}
