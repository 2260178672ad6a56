#include "plan/PlanRowIndex.h"

#include "platform/ado/Error.h"
#include "platform/ado/Field.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The whole number a key field holds; false for Null, Empty or anything that
// is not a number.
bool KeyOf(const ado::Variant& value, long& key)
{
    if (!value.IsNumeric()) return false;
    key = long(value.ToLong());
    return true;
}

}  // namespace

PlanRowIndex::PlanRowIndex(std::string column) : column_(std::move(column)) {}

PlanRowIndex::~PlanRowIndex()
{
    if (const auto watched = watched_.lock()) watched->RemoveListener(this);
}

std::vector<ado::Bookmark> PlanRowIndex::Rows(const ado::RecordsetPtr& rs, long value)
{
    std::vector<ado::Bookmark> found;
    if (!rs) return found;
    Watch(rs);
    if (stale_) Rebuild(*rs);
    if (Collect(*rs, value, found)) return found;
    // A row changed behind the index's back: once more over fresh rows.
    Rebuild(*rs);
    found.clear();
    Collect(*rs, value, found);
    return found;
}

void PlanRowIndex::Prepare(const ado::RecordsetPtr& rs)
{
    if (!rs) return;
    Watch(rs);
    if (stale_) Rebuild(*rs);
}

bool PlanRowIndex::Position(const ado::RecordsetPtr& rs, long value)
{
    const std::vector<ado::Bookmark> found = Rows(rs, value);
    if (found.empty()) return false;
    rs->SetBookmark(found.front());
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
    entries_.clear();
    source_ = rs.Clone();
    entries_.reserve(std::size_t(std::max(0L, source_->RecordCount())));
    ado::Field& field = source_->Fields(column_);
    for (; !source_->IsEOF(); source_->MoveNext()) {
        long key = 0;
        if (KeyOf(field.Value(), key)) entries_.push_back({key, source_->GetBookmark()});
    }
    // Tables mostly come in the order of their IDs already.
    const auto byValue = [](const Entry& a, const Entry& b) { return a.value < b.value; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), byValue))
        std::stable_sort(entries_.begin(), entries_.end(), byValue);
    stale_ = false;
}

bool PlanRowIndex::Collect(ado::Recordset& rs, long value, std::vector<ado::Bookmark>& found)
{
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), value,
                                        [](const Entry& e, long v) { return e.value < v; });
    for (auto entry = first; entry != entries_.end() && entry->value == value; ++entry) {
        if (!entry->row.row) continue;  // dropped before
        switch (Verify(rs, entry->row, value)) {
        case Check::Holds: found.push_back(entry->row); break;
        case Check::Gone: entry->row = {}; break;
        case Check::Differs: return false;
        }
    }
    return true;
}

PlanRowIndex::Check PlanRowIndex::Verify(ado::Recordset& rs, ado::Bookmark row, long value) const
{
    try {
        rs.SetBookmark(row);
        long key = 0;
        return KeyOf(rs.Fields(column_).Value(), key) && key == value ? Check::Holds : Check::Differs;
    } catch (const ado::Error& error) {
        // A deleted row is still found but has no values; a row the
        // recordset no longer holds at all means its rows were read again.
        return error.Number() == ado::err::kNoCurrentRecord ? Check::Gone : Check::Differs;
    }
}

void PlanRowIndex::WillChangeField(const std::vector<ado::FieldChange>& fields, ado::EventStatusEnum&,
                                   ado::Recordset&)
{
    for (const ado::FieldChange& change : fields)
        if (change.field && SameName(change.field->Name(), column_)) stale_ = true;
}

void PlanRowIndex::WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum&, ado::Recordset&)
{
    switch (reason) {
    case ado::adRsnUpdate:
    case ado::adRsnFirstChange:
    case ado::adRsnMove:
    case ado::adRsnDelete:  // found out by the check of each row handed out
        return;
    default:
        stale_ = true;
    }
}
