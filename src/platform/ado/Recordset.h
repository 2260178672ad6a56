#pragma once
// Rows of a query held on the client, walked with a current row, filtered,
// sorted and searched in memory, and written back to their table at once (or
// in one batch with batch locking). Clones share the same rows with a
// position and filter of their own.

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Criteria.h"
#include "platform/ado/Field.h"
#include "platform/ado/RecordsetEvents.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

class Connection;

// Identifies a row in a recordset and in all its clones.
struct Bookmark {
    const void* row = nullptr;
    bool operator==(const Bookmark&) const = default;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // `source` is SQL text, or a table name with adCmdTable. A statement that
    // returns no rows is run and leaves the recordset closed.
    void Open(const std::string& source, Connection& connection,
              CursorTypeEnum cursor = adOpenForwardOnly, LockTypeEnum lock = adLockReadOnly,
              long options = adCmdUnknown, const std::vector<Variant>& parameters = {});
    void Close();
    ObjectStateEnum State() const;
    void Requery();

    bool IsBOF();
    bool IsEOF()
    {
        // A walk asks at every row: on a live row the answer needs no look at new rows.
        if (OnLiveRow()) return false;
        return IsEOFChecked();
    }
    void MoveFirst();
    void MoveLast();
    void MoveNext()
    {
        // The step of a walk from a row not being edited to a live row next
        // to it, kept inline; every other move takes the full way.
        const std::ptrdiff_t next = pos_ + 1;
        if (OnLiveRow() && !RowAt(pos_)->Editing() && next < ViewSize() && !RowAt(next)->deleted) {
            pos_ = next;
            return;
        }
        MoveNextChecked();
    }
    void MovePrevious();
    void Move(long rows);
    long RecordCount();
    long AbsolutePosition();
    void SetAbsolutePosition(long position)
    {
        // A jump from a row not being edited to a row of a view without
        // deleted rows, kept inline: readers go back to rows they passed.
        if (OnLiveRow() && !RowAt(pos_)->Editing() && store_->DeletedCount() == 0 && position >= 1 &&
            position <= long(ViewSize())) {
            pos_ = position - 1;
            return;
        }
        SetAbsolutePositionChecked(position);
    }
    Bookmark GetBookmark();
    void SetBookmark(Bookmark bookmark);

    Field& Fields(std::string_view name);  // without regard to case; error 3265 when unknown
    Field& Fields(int index)
    {
        // A closed recordset has no fields, so a field found is an open one's.
        if (index >= 0 && index < int(fields_.size())) return *fields_[std::size_t(index)];
        return FieldsChecked(index);
    }
    int FieldCount() const;
    bool HasField(std::string_view name) const;
    // Tells the rows of one opening from those of any other, of this or
    // another recordset: a reader that found its fields by name once may keep
    // them while the answer stays the same.
    std::uint64_t Opening() const { return opening_; }

    void Find(const std::string& criteria, long skipRecords = 0,
              SearchDirectionEnum direction = adSearchForward,
              std::optional<Bookmark> start = std::nullopt);
    const std::string& Filter() const { return filterText_; }
    void SetFilter(const std::string& criteria);  // "" shows every row
    const std::string& Sort() const { return sortText_; }
    void SetSort(const std::string& order);

    std::shared_ptr<Recordset> Clone(LockTypeEnum lock = adLockUnspecified);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete(AffectEnum affect = adAffectCurrent);
    void UpdateBatch(AffectEnum affect = adAffectAll);
    void CancelBatch(AffectEnum affect = adAffectAll);
    EditModeEnum EditMode();
    void Resync(AffectEnum affect = adAffectCurrent, ResyncEnum values = adResyncAllValues);
    bool Supports(CursorOptionEnum option) const;

    LockTypeEnum LockType() const { return lock_; }
    CursorTypeEnum CursorType() const { return cursor_; }
    const std::string& Source() const;
    // Disconnects (nullptr) or reconnects the rows; disconnected changes wait
    // for UpdateBatch after reconnecting.
    void SetActiveConnection(Connection* connection);
    bool IsConnected() const;

    // Keeps the rows this recordset holds valid memory while the holder
    // lives, without keeping a view of them (one place per row) as a clone
    // would; HoldsRows tells whether this recordset still holds those rows.
    std::shared_ptr<const RowStore> HoldRows() const { return store_; }
    bool HoldsRows(const std::shared_ptr<const void>& rows) const { return store_ && store_ == rows; }

    void AddListener(RecordsetEvents* listener);
    void RemoveListener(RecordsetEvents* listener);

private:
    friend class Field;

    void Attach(std::shared_ptr<RowStore> store);
    void RequireOpen() const;
    void RequireUpdatable() const;
    void Sync();
    void ListRows();
    void Rebuild();
    // The rows the view holds, in its order.
    std::ptrdiff_t ViewSize() const { return std::ptrdiff_t(allRows_ ? synced_ : view_.size()); }
    Row* RowAt(std::ptrdiff_t index) const
    {
        // A walk asks for the same row once per field.
        if (index == lastIndex_) return lastRow_;
        if (!allRows_) return view_[std::size_t(index)];
        lastIndex_ = index;
        lastRow_ = &store_->Rows()[std::size_t(index)];
        return lastRow_;
    }
    std::size_t LiveCount();
    bool Live(std::ptrdiff_t index) const;
    std::ptrdiff_t NextLive(std::ptrdiff_t from, int step) const;
    std::ptrdiff_t IndexOf(const Row* row);
    // Whether the current row is one of the rows the view holds and is not
    // deleted. Rows that clones added since this view last looked are only
    // ever appended to it, so such a row stays the current one whether or
    // not the view has taken them in yet.
    bool OnLiveRow() const { return pos_ >= 0 && pos_ < ViewSize() && !RowAt(pos_)->deleted; }
    Row& Current()
    {
        // The common case of a walk, kept inline (a closed recordset holds no
        // rows): the row found last, which is in the view while it is known.
        if (pos_ == lastIndex_ && !lastRow_->deleted) return *lastRow_;
        if (std::size_t(pos_) < std::size_t(ViewSize())) {
            Row* row = RowAt(pos_);
            if (!row->deleted) return *row;
        }
        return CurrentChecked();
    }
    Row& CurrentChecked();
    bool IsEOFChecked();
    void MoveNextChecked();
    void SetAbsolutePositionChecked(long position);
    Field& FieldsChecked(int index);
    void FinishEdit();
    bool Immediate() const;
    int ResolveColumn(const std::string& name) const;

    void SetFieldValue(int index, const Variant& value);
    EventStatusEnum AnnounceRecord(EventReasonEnum reason);
    void CompleteRecord(EventReasonEnum reason, const class Error* error);
    EventStatusEnum AnnounceField(const std::vector<FieldChange>& changes);
    void CompleteField(const std::vector<FieldChange>& changes);

    std::shared_ptr<RowStore> store_;
    std::vector<std::unique_ptr<Field>> fields_;
    // The view: while `allRows_`, every row of the store up to `synced_`, in
    // the store's order, and `view_` is empty; else the rows `view_` lists.
    // A view without filter or order is every row as long as none of the
    // rows it takes in is deleted when it takes it in, as nearly always: so
    // the large tables a plan holds open, and their clones, need no list of
    // one place per row. Once it takes in a deleted row, which a listed view
    // leaves out, the view lists its rows (ListRows) and goes on as one.
    std::vector<Row*> view_;
    bool allRows_ = false;
    std::size_t synced_ = 0;  // rows of the store the view has taken in
    // The row of a view of every row found last by its place (kNoRow: none,
    // a place no position takes): a row keeps its place in the store, so this
    // holds till the view is built again or lists its rows.
    static constexpr std::ptrdiff_t kNoRow = PTRDIFF_MIN;
    mutable std::ptrdiff_t lastIndex_ = kNoRow;
    mutable Row* lastRow_ = nullptr;
    std::ptrdiff_t pos_ = 0;
    std::uint64_t liveVersion_ = ~0ull;
    std::size_t liveCount_ = 0;
    Criteria filter_;
    std::string filterText_;
    std::vector<SortKey> sort_;
    std::string sortText_;
    CursorTypeEnum cursor_ = adOpenForwardOnly;
    LockTypeEnum lock_ = adLockReadOnly;
    std::vector<RecordsetEvents*> listeners_;
    const Row* beforeAddNew_ = nullptr;
    std::uint64_t opening_ = 0;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

inline const Variant& Field::Value() const { return ValueIn(made_); }

inline const Variant& Field::ValueIn(Variant& scratch) const
{
    return recordset_.store_->Read(recordset_.Current(), index_, scratch);
}

}  // namespace ado
