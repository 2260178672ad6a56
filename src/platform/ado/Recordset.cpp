/*
 * Walks, filters, sorts and edits rows through a view of its own over a RowStore that clones
 * share. The view is either the whole store, counted by synced_, or a list of row pointers, and
 * pos_ runs from -1 (before the first row) to ViewSize() (past the last). Open loads a store,
 * Attach makes the fields and Rebuild fills the view; Sync later takes in rows that clones append.
 * An edit is written by Update at once, or left pending until UpdateBatch. Deleted rows stay in
 * the store under a flag, and moves step over them.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/TextCompare.h"
#include "platform/ado/ValueOrder.h"

#include <algorithm>
#include <atomic>

namespace ado {

namespace {

// Used only for adCmdUnknown: "Orders" counts as a table, "SELECT 1" does not. "[Order Details]"
// does not either, because of its space, and needs adCmdTable.
bool LooksLikeTableName(const std::string& source)
{
    return !source.empty() && source.find_first_of(" \t\r\n") == std::string::npos;
}

std::string TableQuery(const std::string& table)
{
    std::string name = table;
    // The size test comes first because front() and back() must not be called on an empty string.
    if (name.size() > 1 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    std::string quoted = "\"";
    // An inner quote is doubled so that it cannot end the name: [a"b] becomes SELECT * FROM
    // "a""b".
    for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return "SELECT * FROM " + quoted + "\"";
}

}  // namespace

Recordset::Recordset() = default;

Recordset::~Recordset() = default;

void Recordset::Open(const std::string& source, Connection& connection, CursorTypeEnum cursor,
                     LockTypeEnum lock, long options, const std::vector<Variant>& parameters)
{
    if (store_) Raise(err::kObjectOpen);
    const bool table = options == adCmdTable || options == adCmdTableDirect ||
                       (options == adCmdUnknown && LooksLikeTableName(source));
    connection.ReconnectIfCut();
    // Load runs before any setting is changed, so a failure that throws here leaves cursor, lock,
    // filter and sort as they were.
    auto store = RowStore::Load(connection.Shared(), table ? TableQuery(source) : source, parameters);
    cursor_ = cursor == adOpenUnspecified ? adOpenForwardOnly : cursor;
    lock_ = lock == adLockUnspecified ? adLockReadOnly : lock;
    // Filter and sort hold columns resolved against an earlier store, and Attach would apply them
    // through Rebuild, so they are cleared first.
    filter_ = {};
    filterText_.clear();
    sort_.clear();
    sortText_.clear();
    if (store) Attach(std::move(store));
}

void Recordset::Attach(std::shared_ptr<RowStore> store)
{
    static std::atomic<std::uint64_t> openings{0};
    // The counter is shared by all recordsets and raised before use: the first opening is 1, and 0
    // is left to mean closed.
    opening_ = ++openings;
    store_ = std::move(store);
    // Destroys the Field objects, so references handed out by Fields() do not outlive an Attach,
    // and so not a Requery either.
    fields_.clear();
    for (int i = 0; i < int(store_->Columns().size()); ++i)
        fields_.push_back(std::make_unique<Field>(*this, i));
    Rebuild();
}

void Recordset::Close()
{
    RequireOpen();
    Sync();
    // An unfinished edit is dropped here, not written. If a listener cancels the undo,
    // CancelUpdate raises and the recordset stays open.
    if (Live(pos_) && RowAt(pos_)->Editing()) CancelUpdate();
    store_.reset();
    fields_.clear();
    view_.clear();
    allRows_ = false;
    synced_ = 0;
    // Current() tries the remembered row before it looks at the view, so it must be forgotten
    // along with the store that owned it.
    lastIndex_ = kNoRow;
    opening_ = 0;
}

ObjectStateEnum Recordset::State() const { return store_ ? adStateOpen : adStateClosed; }

void Recordset::Requery()
{
    RequireOpen();
    FinishEdit();
    auto db = store_->Db();
    if (!db) Raise(err::kObjectClosed);
    // A new store is loaded rather than the shared one refilled, so clones go on with the old
    // rows. Filter and sort stay in force, as Attach rebuilds the view with them, and the position
    // returns to the first row.
    auto store = RowStore::Load(db, store_->Source(), store_->Parameters());
    if (!store) Raise(err::kObjectClosed);
    Attach(std::move(store));
}

void Recordset::RequireOpen() const
{
    if (!store_) Raise(err::kObjectClosed);
}

void Recordset::RequireUpdatable() const
{
    RequireOpen();
    if (lock_ == adLockReadOnly) Raise(err::kFeatureNotAvailable);
}

bool Recordset::Immediate() const
{
    // Rows without a connection are treated like batch locking: Update and Delete only mark them,
    // and UpdateBatch writes them later.
    return lock_ != adLockBatchOptimistic && store_->Db() != nullptr;
}

// Rows added to the shared rows since this view last looked are taken in.
void Recordset::Sync()
{
    auto& rows = store_->Rows();
    if (synced_ >= rows.size()) return;
    if (allRows_) {
        if (store_->DeletedCount() == 0) {
            synced_ = rows.size();
            return;
        }
        // Only rows not yet taken in are looked at. With 8 rows, synced_ 3 and row 5 deleted (from
        // 0), rows 3 and 4 raise synced_ to 5, ListRows lists rows 0 to 4, and the loop below adds
        // 6 and 7.
        for (auto row = rows.From(synced_); row != rows.end() && !row->deleted; ++row) ++synced_;
        if (synced_ == rows.size()) return;
        ListRows();
    }
    const bool all = filter_.Empty();
    // synced_ also counts the rows left out, so they are not tested again before a Rebuild. In a
    // sorted view new rows go to the end and are not put in order until then.
    for (auto row = rows.From(synced_); row != rows.end(); ++row, ++synced_) {
        if (!row->deleted && (all || filter_.Matches(*store_, *row))) view_.push_back(&*row);
    }
}

// The rows taken in so far, listed: the view goes on as a listed one.
void Recordset::ListRows()
{
    allRows_ = false;
    lastIndex_ = kNoRow;
    auto& rows = store_->Rows();
    view_.reserve(rows.size() + rows.size() / 16);
    auto row = rows.begin();
    // Rows deleted after they were taken in are listed too, so every place, pos_ included, still
    // means the same row.
    for (std::size_t i = 0; i < synced_; ++i, ++row) view_.push_back(&*row);
}

void Recordset::Rebuild()
{
    allRows_ = filter_.Empty() && sort_.empty();
    lastIndex_ = kNoRow;
    // Swapping with an empty vector gives the memory back; clear() alone would keep the capacity.
    if (allRows_) std::vector<Row*>().swap(view_);
    view_.clear();
    // Room for every row at once where every row is seen, and a little for
    // rows yet to be added: grown row by row the view of a large table would
    // hold up to twice the room it needs.
    if (filter_.Empty() && !allRows_) view_.reserve(store_->Rows().size() + store_->Rows().size() / 16);
    synced_ = 0;
    // Makes the next LiveCount count the new list instead of answering with the old number.
    liveVersion_ = ~0ull;
    Sync();
    if (!sort_.empty()) {
        const RowStore& store = *store_;
        // The first key that differs decides, and rows equal in all keys keep the store's order,
        // as the sort is stable. A descending key tests c > 0: of 5 and 9, the 9 comes first.
        std::stable_sort(view_.begin(), view_.end(), [this, &store](const Row* a, const Row* b) {
            for (const SortKey& key : sort_) {
                Variant scratchA, scratchB;
                const int c = ValueOrder::Compare(store.Read(*a, key.column, scratchA),
                                                  store.Read(*b, key.column, scratchB));
                if (c != 0) return key.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // In an empty view this gives 0, which equals ViewSize(), so both IsBOF and IsEOF answer true.
    pos_ = NextLive(-1, 1);
}

std::size_t Recordset::LiveCount()
{
    Sync();
    if (store_->DeletedCount() == 0) return std::size_t(ViewSize());
    // Every row of the store is in the view, each deleted one too.
    if (allRows_) return synced_ - store_->DeletedCount();
    // Counting walks the whole list, so the result is reused while the store's version stays the
    // same.
    if (liveVersion_ != store_->Version()) {
        liveCount_ = std::count_if(view_.begin(), view_.end(), [](const Row* r) { return !r->deleted; });
        liveVersion_ = store_->Version();
    }
    return liveCount_;
}

bool Recordset::Live(std::ptrdiff_t index) const
{
    return index >= 0 && index < ViewSize() && !RowAt(index)->deleted;
}

// The next row that is not deleted, `step` 1 forward or -1 backward; the end
// or the beginning when there is none.
std::ptrdiff_t Recordset::NextLive(std::ptrdiff_t from, int step) const
{
    // With places 1 and 2 of 5 deleted, a step forward from 0 gives 3, a step back from 3 gives 0,
    // and a step forward from 4 gives 5, the end. The min() below keeps a step from the end at the
    // end.
    std::ptrdiff_t i = from + step;
    while (i >= 0 && i < ViewSize() && RowAt(i)->deleted) i += step;
    if (i < 0) return -1;
    return std::min(i, ViewSize());
}

bool Recordset::IsBOF()
{
    RequireOpen();
    Sync();
    // With no live row left, either end counts as both beginning and end. A position resting on a
    // deleted row is neither.
    return pos_ < 0 || (pos_ >= ViewSize() && LiveCount() == 0);
}

bool Recordset::IsEOFChecked()
{
    RequireOpen();
    // At the end this can change the answer: pos_ 5 in a view of 5 rows becomes a real row once a
    // sixth, added by a clone, is taken in.
    Sync();
    return pos_ >= ViewSize() || (pos_ < 0 && LiveCount() == 0);
}

Row& Recordset::CurrentChecked()
{
    RequireOpen();
    Sync();
    if (!Live(pos_)) Raise(err::kNoCurrentRecord);
    return *RowAt(pos_);
}

// Moving away from a row that is being edited writes it first.
void Recordset::FinishEdit()
{
    RequireOpen();
    Sync();
    // If the write fails or a listener cancels it, Update throws, so the caller's move does not
    // happen and the row stays in editing.
    if (pos_ >= 0 && pos_ < ViewSize() && RowAt(pos_)->Editing() &&
        !RowAt(pos_)->deleted)
        Update();
}

void Recordset::MoveFirst()
{
    FinishEdit();
    pos_ = NextLive(-1, 1);
}

void Recordset::MoveLast()
{
    FinishEdit();
    pos_ = NextLive(ViewSize(), -1);
    // Without a live row the search backward ends at -1; the position is put at the end instead.
    if (pos_ < 0) pos_ = ViewSize();
}

void Recordset::MoveNextChecked()
{
    if (IsEOF()) Raise(err::kNoCurrentRecord);
    FinishEdit();
    pos_ = NextLive(pos_, 1);
}

void Recordset::MovePrevious()
{
    if (IsBOF()) Raise(err::kNoCurrentRecord);
    FinishEdit();
    pos_ = NextLive(pos_, -1);
}

void Recordset::Move(long rows)
{
    FinishEdit();
    if (rows != 0 && (pos_ < 0 || pos_ >= ViewSize()) && LiveCount() == 0)
        Raise(err::kNoCurrentRecord);
    const int step = rows < 0 ? -1 : 1;
    for (long k = 0; k < std::labs(rows); ++k) {
        // Reaching an end is allowed, going on from it is not. From place 1 of 3 live rows,
        // Move(2) stops at 3, the end; Move(3) raises there and leaves the position at the end.
        if ((step > 0 && pos_ >= ViewSize()) || (step < 0 && pos_ < 0))
            Raise(err::kNoCurrentRecord);
        pos_ = NextLive(pos_, step);
    }
}

long Recordset::RecordCount()
{
    RequireOpen();
    return long(LiveCount());
}

long Recordset::AbsolutePosition()
{
    // IsBOF() also checks that the recordset is open and takes in new rows. The test of pos_ lets
    // an empty view with pos_ 0 answer adPosEOF.
    if (IsBOF() && pos_ < 0) return adPosBOF;
    if (IsEOF()) return adPosEOF;
    if (store_->DeletedCount() == 0) return long(pos_ + 1);
    long position = 0;
    // Deleted rows hold a place but no number: with place 1 deleted, place 3 is position 3.
    for (std::ptrdiff_t i = 0; i <= pos_; ++i) position += !RowAt(i)->deleted;
    return position;
}

void Recordset::SetAbsolutePositionChecked(long position)
{
    FinishEdit();
    if (position < 1 || std::size_t(position) > LiveCount()) Raise(err::kInvalidArgument);
    if (store_->DeletedCount() == 0) {
        pos_ = position - 1;
        return;
    }
    // Counts live rows from before the first: with place 1 deleted, position 3 goes through 0 and
    // 2 to place 3.
    std::ptrdiff_t i = -1;
    for (long k = 0; k < position; ++k) i = NextLive(i, 1);
    pos_ = i;
}

Bookmark Recordset::GetBookmark() { return Bookmark{&Current()}; }

std::ptrdiff_t Recordset::IndexOf(const Row* row)
{
    Sync();
    // A row's index is its place in the store, and in a view with nothing left out also its place
    // there, so this guess is tried before any search.
    if (row && std::ptrdiff_t(row->index) < ViewSize() && RowAt(row->index) == row) return std::ptrdiff_t(row->index);
    if (allRows_ || !row) return -1;
    // Without an order of its own a listed view keeps its rows in the
    // order of the store, which only ever appends: the row lies where its
    // place in the store sorts. A listed view is what a table becomes once
    // a row was deleted (an undone paste), and a search through all its
    // rows made each lookup of a large table cost the table.
    if (sort_.empty()) {
        // In a view listing store rows 0, 2 and 5, row 2 is not at place 2, and the binary search
        // finds it at place 1.
        const auto found = std::lower_bound(view_.begin(), view_.end(), row->index,
                                            [](const Row* r, std::uint32_t index) { return r->index < index; });
        return found != view_.end() && *found == row ? found - view_.begin() : -1;
    }
    const auto found = std::find(view_.begin(), view_.end(), row);
    return found == view_.end() ? -1 : found - view_.begin();
}

void Recordset::SetBookmark(Bookmark bookmark)
{
    FinishEdit();
    const std::ptrdiff_t index = IndexOf(static_cast<const Row*>(bookmark.row));
    // A row the filter leaves out is not in the view, so its bookmark is refused and the position
    // stays.
    if (index < 0) Raise(err::kInvalidArgument);
    pos_ = index;
}

int Recordset::ResolveColumn(const std::string& name) const
{
    // Criteria and sort texts may put a column in brackets, which are taken off here. Fields()
    // looks its name up as given.
    std::string bare = name;
    if (bare.size() > 1 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    const int index = store_->IndexOf(bare);
    if (index < 0) Raise(err::kItemNotFound);
    return index;
}

Field& Recordset::Fields(std::string_view name)
{
    RequireOpen();
    const int index = store_->IndexOf(name);
    if (index < 0) Raise(err::kItemNotFound, ErrorText(err::kItemNotFound) + " (" + std::string(name) + ")");
    return *fields_[index];
}

Field& Recordset::FieldsChecked(int index)
{
    RequireOpen();
    if (index < 0 || index >= FieldCount()) Raise(err::kItemNotFound);
    return *fields_[index];
}

int Recordset::FieldCount() const { return store_ ? int(fields_.size()) : 0; }

bool Recordset::HasField(std::string_view name) const
{
    return store_ && store_->IndexOf(name) >= 0;
}

void Recordset::Find(const std::string& criteria, long skipRecords, SearchDirectionEnum direction,
                     std::optional<Bookmark> start)
{
    FinishEdit();
    const Criteria wanted =
        Criteria::Parse(criteria, [this](const std::string& n) { return ResolveColumn(n); });
    const int step = direction == adSearchBackward ? -1 : 1;
    // The search begins with the starting row itself, so finding the next match after a hit needs
    // skipRecords 1.
    std::ptrdiff_t i = start ? IndexOf(static_cast<const Row*>(start->row)) : pos_;
    if (start && i < 0) Raise(err::kInvalidArgument);
    if (i < 0 && step > 0) i = NextLive(-1, 1);
    for (long k = 0; k < skipRecords; ++k) i = NextLive(i, step);
    if (i >= 0 && i < ViewSize() && RowAt(i)->deleted) i = NextLive(i, step);
    while (i >= 0 && i < ViewSize() && !wanted.Matches(*store_, *RowAt(i)))
        i = NextLive(i, step);
    // Without a match the position does not stay: it ends at the beginning after a backward
    // search, at the end after a forward one.
    pos_ = i < 0 ? -1 : std::min(i, ViewSize());
}

void Recordset::SetFilter(const std::string& criteria)
{
    FinishEdit();
    // An unknown column raises during the parse, before anything is assigned, so the old filter
    // and view stay in force.
    filter_ = Criteria::Parse(criteria, [this](const std::string& n) { return ResolveColumn(n); });
    filterText_ = criteria;
    Rebuild();
}

void Recordset::SetSort(const std::string& order)
{
    FinishEdit();
    // Rebuild moves to the first row, so the current one is remembered by its address and looked
    // up again in the new order.
    const Row* current = Live(pos_) ? RowAt(pos_) : nullptr;
    sort_ = ParseSort(order, [this](const std::string& n) { return ResolveColumn(n); });
    sortText_ = order;
    Rebuild();
    if (current) {
        const std::ptrdiff_t index = IndexOf(current);
        if (index >= 0) pos_ = index;
    }
}

std::shared_ptr<Recordset> Recordset::Clone(LockTypeEnum lock)
{
    RequireOpen();
    auto clone = std::make_shared<Recordset>();
    clone->cursor_ = cursor_;
    clone->lock_ = lock == adLockUnspecified ? lock_ : lock;
    // The clone gets the same rows but its own fields, position and opening number; filter, sort
    // and listeners are not carried over.
    clone->Attach(store_);
    return clone;
}

const std::string& Recordset::Source() const
{
    static const std::string none;
    return store_ ? store_->Source() : none;
}

void Recordset::SetActiveConnection(Connection* connection)
{
    RequireOpen();
    // The connection belongs to the shared store, so this connects or disconnects all clones as
    // well.
    store_->SetDb(connection ? connection->Shared() : nullptr);
}

bool Recordset::IsConnected() const { return store_ && store_->Db() && store_->Db()->IsOpen(); }

bool Recordset::Supports(CursorOptionEnum option) const
{
    if (!store_) return false;
    switch (option) {
    case adAddNew:
    case adDelete:
    case adUpdate: return lock_ != adLockReadOnly;
    case adUpdateBatch: return lock_ == adLockBatchOptimistic;
    case adResync: return store_->CanLocateRows();
    default: return true;
    }
}

void Recordset::AddListener(RecordsetEvents* listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Recordset::RemoveListener(RecordsetEvents* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// --- changes -------------------------------------------------------------

EventStatusEnum Recordset::AnnounceRecord(EventReasonEnum reason)
{
    EventStatusEnum status = adStatusOK;
    // Calls go through a copy, so a listener may add or remove listeners meanwhile. All share one
    // status, and what it holds after the last call decides.
    const auto listeners = listeners_;
    for (RecordsetEvents* listener : listeners) listener->WillChangeRecord(reason, 1, status, *this);
    return status;
}

void Recordset::CompleteRecord(EventReasonEnum reason, const Error* error)
{
    EventStatusEnum status = error ? adStatusErrorsOccurred : adStatusOK;
    const auto listeners = listeners_;
    for (RecordsetEvents* listener : listeners)
        listener->RecordChangeComplete(reason, 1, error, status, *this);
}

EventStatusEnum Recordset::AnnounceField(const std::vector<FieldChange>& changes)
{
    EventStatusEnum status = adStatusOK;
    const auto listeners = listeners_;
    for (RecordsetEvents* listener : listeners) listener->WillChangeField(changes, status, *this);
    return status;
}

void Recordset::CompleteField(const std::vector<FieldChange>& changes)
{
    EventStatusEnum status = adStatusOK;
    const auto listeners = listeners_;
    for (RecordsetEvents* listener : listeners)
        listener->FieldChangeComplete(changes, nullptr, status, *this);
}

void Recordset::AddNew()
{
    RequireUpdatable();
    FinishEdit();
    if (AnnounceRecord(adRsnAddNew) == adStatusCancel) Raise(err::kOperationCancelled);
    beforeAddNew_ = Live(pos_) ? RowAt(pos_) : nullptr;
    // Rows from clones must be taken in before the append, since setting synced_ to the full size
    // below would skip them.
    Sync();
    Row& row = store_->Append();
    // Puts the row in editing from the start, so moving away writes it even if no field was set.
    store_->KeepBeforeEdit(row);
    // A new row belongs to the view that made it, filter or not; a view of
    // every row has it as its last already.
    if (!allRows_) view_.push_back(&row);
    // Keeps Sync from taking the row in a second time. It must come before pos_ is set, because
    // ViewSize() of an unlisted view is synced_.
    synced_ = store_->Rows().size();
    pos_ = ViewSize() - 1;
    CompleteRecord(adRsnAddNew, nullptr);
}

void Recordset::SetFieldValue(int index, const Variant& value)
{
    RequireUpdatable();
    Row& row = Current();
    const Variant coerced = store_->Coerce(index, value);
    std::vector<FieldChange> changes{{fields_[index].get(), store_->Value(row, index), coerced}};
    if (AnnounceField(changes) == adStatusCancel) Raise(err::kOperationCancelled);
    const bool firstChange = !row.Editing();
    if (firstChange) {
        if (AnnounceRecord(adRsnFirstChange) == adStatusCancel) Raise(err::kOperationCancelled);
        store_->KeepBeforeEdit(row);
        // Kept once, until written or cancelled. If 10 was updated to 12 in batch mode and is now
        // set to 15, the values before the edit hold 12 and the underlying ones 10: CancelUpdate
        // returns to 12, CancelBatch to 10.
        if (!row.HasUnderlying() && !row.isNew) store_->KeepUnderlying(row);
    }
    store_->SetValue(row, index, coerced);
    if (firstChange) CompleteRecord(adRsnFirstChange, nullptr);
    CompleteField(changes);
}

void Recordset::Update()
{
    RequireOpen();
    Sync();
    if (!Live(pos_) || !RowAt(pos_)->Editing()) return;
    Row& row = *RowAt(pos_);
    if (AnnounceRecord(adRsnUpdate) == adStatusCancel) Raise(err::kOperationCancelled);
    if (Immediate()) {
        try {
            if (row.isNew) store_->Insert(row);
            else store_->Update(row);
        } catch (const Error& e) {
            // The values before the edit are still kept, so after a failed write the caller can
            // correct the row and update again, or cancel.
            CompleteRecord(adRsnUpdate, &e);
            throw;
        }
        store_->DropUnderlying(row);
    } else {
        row.pending = true;
    }
    store_->DropBeforeEdit(row);
    CompleteRecord(adRsnUpdate, nullptr);
}

void Recordset::CancelUpdate()
{
    RequireOpen();
    Sync();
    if (!Live(pos_) || !RowAt(pos_)->Editing()) return;
    Row& row = *RowAt(pos_);
    // A new row that is not pending is given up altogether; a pending one only returns to the
    // values of its last Update.
    const bool undoAdd = row.isNew && !row.pending;
    const EventReasonEnum reason = undoAdd ? adRsnUndoAddNew : adRsnUndoUpdate;
    if (AnnounceRecord(reason) == adStatusCancel) Raise(err::kOperationCancelled);
    store_->RestoreBeforeEdit(row);
    store_->DropBeforeEdit(row);
    if (!row.pending) store_->DropUnderlying(row);
    if (undoAdd) {
        store_->MarkDeleted(row, true);
        // beforeAddNew_ is null if there was no current row; IndexOf then answers -1 and the next
        // live row is taken.
        const std::ptrdiff_t back = IndexOf(beforeAddNew_);
        pos_ = back >= 0 && Live(back) ? back : NextLive(pos_, 1);
    }
    CompleteRecord(reason, nullptr);
}

void Recordset::Delete(AffectEnum affect)
{
    if (affect != adAffectCurrent) Raise(err::kInvalidArgument);
    RequireUpdatable();
    Row& row = Current();
    if (AnnounceRecord(adRsnDelete) == adStatusCancel) Raise(err::kOperationCancelled);
    // Unsaved values are taken back first, so the store deletes the row as it was before the edit.
    if (row.Editing()) {
        store_->RestoreBeforeEdit(row);
        store_->DropBeforeEdit(row);
    }
    // A row still marked new needs no delete statement. If it is pending, UpdateBatch passes over
    // it because it is deleted.
    if (!row.isNew) {
        if (Immediate()) {
            try {
                store_->Delete(row);
            } catch (const Error& e) {
                CompleteRecord(adRsnDelete, &e);
                throw;
            }
        } else {
            row.pendingDelete = true;
        }
    }
    // pos_ stays on the deleted row, so EditMode answers adEditDelete and MoveNext goes on to the
    // row after it.
    store_->MarkDeleted(row, true);
    CompleteRecord(adRsnDelete, nullptr);
}

void Recordset::UpdateBatch(AffectEnum)
{
    RequireOpen();
    FinishEdit();
    auto db = store_->Db();
    if (!db || !db->IsOpen()) Raise(err::kObjectClosed);
    db->BeginBatch();
    try {
        // Goes through the store, not the view, so rows hidden by the filter or changed through
        // clones are written too. A row changed and then deleted is only deleted.
        for (Row& row : store_->Rows()) {
            if (row.pendingDelete) store_->Delete(row);
            else if (row.pending && !row.deleted && row.isNew) store_->Insert(row);
            else if (row.pending && !row.deleted) store_->Update(row);
        }
        db->EndBatch(true);
    } catch (const Error&) {
        db->EndBatch(false);
        throw;
    }
    // Marks are cleared only after the whole batch has ended: an error at the fifth row leaves the
    // first four marked as well, and the batch can be tried again.
    for (Row& row : store_->Rows()) {
        if (!row.pending && !row.pendingDelete) continue;
        row.pending = row.pendingDelete = false;
        store_->DropUnderlying(row);
    }
}

void Recordset::CancelBatch(AffectEnum)
{
    RequireOpen();
    Sync();
    // The edit in progress goes first, as its row may not be pending yet and the loop below would
    // then pass over it.
    if (Live(pos_) && RowAt(pos_)->Editing()) CancelUpdate();
    for (Row& row : store_->Rows()) {
        if (!row.pending && !row.pendingDelete) continue;
        if (row.isNew) {
            store_->MarkDeleted(row, true);
        } else {
            store_->RestoreUnderlying(row);
            // Brings back rows whose deletion was still waiting; new rows, unknown to the
            // database, are marked deleted instead.
            store_->MarkDeleted(row, false);
        }
        store_->DropUnderlying(row);
        row.pending = row.pendingDelete = false;
    }
    if (!Live(pos_)) pos_ = NextLive(-1, 1);
}

EditModeEnum Recordset::EditMode()
{
    RequireOpen();
    Sync();
    // Must come before the next test, since Live() is false both for a deleted row and for no row
    // at all.
    if (pos_ >= 0 && pos_ < ViewSize() && RowAt(pos_)->deleted) return adEditDelete;
    if (!Live(pos_) || !RowAt(pos_)->Editing()) return adEditNone;
    return RowAt(pos_)->isNew && !RowAt(pos_)->pending ? adEditAdd : adEditInProgress;
}

void Recordset::Resync(AffectEnum affect, ResyncEnum)
{
    if (affect != adAffectCurrent) Raise(err::kInvalidArgument);
    Row& row = Current();
    if (!store_->CanLocateRows()) Raise(err::kFeatureNotAvailable);
    // Gives up the edit in progress and a change waiting for the batch, without telling listeners,
    // before the row is read again.
    store_->DropBeforeEdit(row);
    row.pending = false;
    store_->Reread(row);
}

}  // namespace ado
