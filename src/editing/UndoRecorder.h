#pragma once
// Records every row change of a plan in its undo list and keeps the plan
// window's rows in step with it. The plan attaches each of its table
// recordsets that is to be recorded (elements, links, cycles, defects, sort
// links, photos, documents); a recordset announces each row change
// synchronously, before it reaches the database, and the recorder then
//   - refreshes, adds or removes the rows of the element in the window,
//     also while the undo list itself writes (so undo and redo keep the
//     grids in step);
//   - adds one record to the list's open group, except while the undo list
//     writes (the plan's InputType 2): a stored new row whole, an edited row
//     with the columns that changed, a deleted row whole;
//   - marks the plan as changed.
// It never refuses a change. It also carries out the plan's part of the
// list's events: refreshing the undo commands, and giving the rows of an
// undone deletion their collapsed state back.

#include "editing/UndoListEvents.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetEvents.h"

#include <memory>
#include <string>
#include <vector>

class UndoPlan;
class clsUndoList;
class clsKey;
class clsUndo;

class UndoRecorder : private UndoListEvents {
public:
    UndoRecorder(clsUndoList& undo, UndoPlan& plan);
    ~UndoRecorder() override;
    UndoRecorder(const UndoRecorder&) = delete;
    UndoRecorder& operator=(const UndoRecorder&) = delete;

    // Listens to the plan's recordset of a table kind: 0 elements, 10 links,
    // 20 cycles, 25 defects, 30 sort links, 40 photos, 50 documents. Any
    // other kind (sort codes, sort options) is not recorded and is ignored.
    void Attach(long tableKind, const ado::RecordsetPtr& recordset);
    // Stops listening to every recordset (before the plan closes or reopens
    // them).
    void DetachAll();

    // What a recordset is doing, as far as its announcements tell.
    enum ePending : long { pdNone = 0, pdNew = 1, pdGoing = 2 };
    // The pending state of the recordset of a table kind (pdNone when it is
    // not attached).
    long Pending(long tableKind) const;

private:
    class TableListener;
    friend class TableListener;

    void WillChangeRecord(TableListener& table, ado::EventReasonEnum reason, ado::EventStatusEnum status,
                          ado::Recordset& rs);
    // The database refused the change just announced.
    void Refused(TableListener& table, ado::EventReasonEnum reason);
    void RunStep(long tableKind, long pending, ado::EventReasonEnum reason, ado::Recordset& rs);

    void ElementStep(long step, ado::Recordset& rs);
    void KoppelStep(long step, ado::Recordset& rs);
    void CyclusStep(long step, ado::Recordset& rs);
    void GebrekStep(long step, ado::Recordset& rs);
    void SorteerKoppelStep(long step, ado::Recordset& rs);
    void PlainStep(long step, ado::Recordset& rs, long tableKind, const std::string& keyField);

    // Adds a record of the change kind with the row's fields, unless the
    // undo list is writing.
    void Record(long change, ado::Recordset& rs, long keyID, long tableKind, const std::string& keyField,
                long elementID, long elementKind, const ado::Variant& tag = ado::Variant::Empty());
    // Puts the plan's link and element recordsets on an element without
    // moving any other recordset (the one being written among them).
    void PositionOn(long elementID);

    void Changed(bool canUndo, bool canRedo) override;
    void AfterUndo(long startUndo, long stopUndo) override;

    clsUndoList& undo_;
    UndoPlan& plan_;
    std::vector<std::unique_ptr<TableListener>> tables_;
    const clsUndo* recorded_ = nullptr;  // made by the announcement being handled
};
