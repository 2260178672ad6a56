// Undo and redo: the records of one group written back through the plan's
// recordsets, in one transaction of the plan's database.

#include "frame/PassOver.h"
#include "editing/UndoPlan.h"
#include "editing/clsUndoList.h"

#include "QebFunc/ADO.h"
#include "frame/DelayedProgress.h"
#include "frame/ProgramNames.h"
#include "frame/clsDataBase.h"
#include "model/clsKey.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <algorithm>

namespace {

// A savepoint is a transaction of its own when none is open, and nests
// inside one that is.
const char* const kBegin = "SAVEPOINT undo_group";
const char* const kCommit = "RELEASE undo_group";
const char* const kRollBack = "ROLLBACK TO undo_group";

// Holds the plan window's nesting lock for as long as an undo or redo runs,
// whichever way it ends.
class WindowLock {
public:
    explicit WindowLock(UndoPlan& plan) : plan_(plan) { plan_.LockWindow(true); }
    ~WindowLock()
    {
        try {
            plan_.LockWindow(false);
        } catch (...) {
        }
    }
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

private:
    UndoPlan& plan_;
};

// Tells the plan that a group's records are being written back, until the
// group is through, whichever way it ends.
class GroupWriting {
public:
    explicit GroupWriting(UndoPlan& plan) : plan_(plan) { plan_.WritingGroup(true); }
    ~GroupWriting()
    {
        try {
            plan_.WritingGroup(false);
        } catch (...) {
        }
    }
    GroupWriting(const GroupWriting&) = delete;
    GroupWriting& operator=(const GroupWriting&) = delete;

private:
    UndoPlan& plan_;
};

clsKey KeyOf(const clsUndo& record)
{
    clsKey key;
    key.InitKey(int(record.Kind), int(record.ID), 0);
    return key;
}

// Whether the recordset stands, with no edit under way, on the row whose key
// column holds `id`. Keys are unique, so that row is the one a find of the key
// would reach.
bool OnKey(ado::Recordset& rs, const std::string& keyField, long id)
{
    try {
        if (rs.IsBOF() || rs.IsEOF() || rs.EditMode() != ado::adEditNone) return false;
        const ado::Variant& value = rs.Fields(keyField).Value();
        return value.IsNumeric() && value.ToLong() == id;
    } catch (const ado::Error&) {
        return false;
    }
}

ado::Connection& ConnectionOf(UndoPlan& plan)
{
    ado::Connection* connection = plan.DataBase().Connection();
    if (!connection) throw std::runtime_error("De begroting heeft geen verbinding met haar database.");
    return *connection;
}

}  // namespace

void clsUndoList::Undo()
{
    if (!plan_) return;
    WindowLock lock(*plan_);
    PassOver([&] { plan_->EndGridEdit(); });
    bool cancel = false;
    const auto listeners = listeners_;
    for (UndoListEvents* listener : listeners) listener->BeforeUndo(cancel);
    if (cancel) return;
    PassOver([&] { plan_->ClearGridSelection(); });
    if (index_ > 0) {
        const long stop = index_;
        if (!RunGroup(true)) return;
        for (UndoListEvents* listener : listeners) listener->AfterUndo(index_ + 1, stop);
    }
    current_ = nullptr;
    RaiseChanged();
}

void clsUndoList::Redo()
{
    if (!plan_) return;
    WindowLock lock(*plan_);
    PassOver([&] { plan_->EndGridEdit(); });
    PassOver([&] { plan_->ClearGridSelection(); });
    if (index_ < Count() && !RunGroup(false)) return;
    current_ = nullptr;
    RaiseChanged();
}

// Applies one group, newest record first for an undo, oldest first for a
// redo. A step that fails takes the whole group back: the database, the
// recordsets and the position are as they were before, and the user is told.
bool clsUndoList::RunGroup(bool undo)
{
    const long start = index_;
    const long group = Item(undo ? index_ : index_ + 1)->Group;
    std::vector<long> tables;
    GroupWriting writing(*plan_);
    DelayedProgress progress(GroupSize(start, undo));
    long written = 0;
    plan_->SetInputType(2);
    try {
        ConnectionOf(*plan_).Execute(kBegin);
    } catch (const std::exception& error) {
        plan_->SetInputType(1);
        ReportFailure(undo, group, error);
        return false;
    }
    try {
        while (undo ? index_ > 0 && Item(index_)->Group == group
                    : index_ < Count() && Item(index_ + 1)->Group == group) {
            if (!undo) ++index_;
            current_ = Item(index_);
            tables.push_back(current_->KeyTable);
            ApplyRecord(*current_, undo);
            if (undo) --index_;
            progress.Step(++written);
        }
        ConnectionOf(*plan_).Execute(kCommit);
    } catch (const std::exception& error) {
        const bool scripted = dynamic_cast<const ui::Script::Error*>(&error) != nullptr;
        RollBack(tables);
        index_ = start;
        current_ = nullptr;
        plan_->SetInputType(1);
        if (scripted) throw;
        ReportFailure(undo, group, error);
        PassOver([&] { plan_->ReloadWindow(); });
        return false;
    }
    PassOver([&] { plan_->GroupWritten(); });
    PassOver([&] { Reselect(*current_); });
    plan_->SetInputType(1);
    return true;
}

// The records of the group that an undo (from `from` down) or a redo (from
// `from` + 1 up) writes back.
long clsUndoList::GroupSize(long from, bool undo) const
{
    const long group = Item(undo ? from : from + 1)->Group;
    long count = 0;
    if (undo)
        for (long at = from; at > 0 && Item(at)->Group == group; --at) ++count;
    else
        for (long at = from + 1; at <= Count() && Item(at)->Group == group; ++at) ++count;
    return count;
}

void clsUndoList::ApplyRecord(clsUndo& record, bool undo)
{
    const ado::RecordsetPtr recordset = plan_->DataSet(record.KeyTable);
    if (!recordset) throw std::runtime_error("Onbekende tabel " + std::to_string(record.KeyTable) + ".");
    ado::Recordset& rs = *recordset;
    const bool putBack = undo ? record.Change == clsUndo::chDeleted : record.Change == clsUndo::chInserted;
    const bool takeOut = undo ? record.Change == clsUndo::chInserted : record.Change == clsUndo::chDeleted;
    if (record.Change == clsUndo::chEdited) {
        if (!Locate(record, rs)) return;
        WriteValues(record, rs, undo);
        rs.Update();
    } else if (putBack) {
        // Inserted and deleted rows hold equal old and new values.
        rs.AddNew();
        WriteValues(record, rs, true);
        rs.Update();
    } else if (takeOut) {
        if (Locate(record, rs)) rs.Delete();
    }
}

// Rows with a key column of their own are found by it; a link row is the
// one the element's key puts the link recordset on.
bool clsUndoList::Locate(const clsUndo& record, ado::Recordset& recordset)
{
    const bool element = record.Kind >= 0 && record.Kind <= 10;
    if (element) {
        const clsKey key = KeyOf(record);
        plan_->SetKey(&key);
    }
    if (record.KeyField.empty()) return element;
    // Putting the plan on the element mostly puts the recordset on the row
    // already; a find walks every row, thousands in a large plan.
    if (OnKey(recordset, record.KeyField, record.KeyID)) return true;
    if (element && plan_->SeekElementRow(record.KeyTable, record.KeyField, record.KeyID, record.ID)) return true;
    return ADO::GetRecord(recordset, record.KeyField + " = " + std::to_string(record.KeyID));
}

void clsUndoList::WriteValues(clsUndo& record, ado::Recordset& recordset, bool oldValues)
{
    for (long i = 1; i <= record.Count(); ++i)
        recordset.Fields(record.Field(i)).SetValue(oldValues ? record.OldValue(i) : record.NewValue(i));
}

void clsUndoList::Reselect(const clsUndo& record)
{
    const bool elementKind = record.Kind >= 0 && record.Kind <= 5;
    if (record.Change == clsUndo::chInserted && !elementKind) return;
    if (elementKind) plan_->SelectKey(KeyOf(record));
    plan_->SelectRow();
}

// The database goes back to where the group began; the recordsets that were
// written are read again, so they hold no row the database lost.
void clsUndoList::RollBack(const std::vector<long>& tables)
{
    if (current_) {
        const ado::RecordsetPtr failing = plan_->DataSet(current_->KeyTable);
        PassOver([&] {
            if (failing && failing->EditMode() != ado::adEditNone) failing->CancelUpdate();
        });
    }
    PassOver([&] {
        ado::Connection& connection = ConnectionOf(*plan_);
        connection.Execute(kRollBack);
        connection.Execute(kCommit);
    });
    std::vector<ado::Recordset*> reread;
    for (long table : tables) {
        const ado::RecordsetPtr recordset = plan_->DataSet(table);
        if (!recordset || std::find(reread.begin(), reread.end(), recordset.get()) != reread.end()) continue;
        reread.push_back(recordset.get());
        PassOver([&] { recordset->Requery(); });
    }
}

void clsUndoList::ReportFailure(bool undo, long group, const std::exception& error)
{
    const std::string action = ActionText(group);
    std::string text = undo ? "Het ongedaan maken" : "Het opnieuw uitvoeren";
    if (!action.empty()) text += " van '" + action + "'";
    text += " is mislukt!\n\nDe begroting is niet gewijzigd.\n\nMelding : " + std::string(error.what());
    PassOver([&] { ui::MsgBox(text, ui::vbOKOnly + ui::vbCritical, kProgramTitle); });
}
