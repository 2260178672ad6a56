#include "editing/UndoRecorder.h"

#include "editing/UndoPlan.h"
#include "editing/clsUndoList.h"

#include "QebFunc/ADO.h"
#include "frame/Guard.h"
#include "model/clsKey.h"
#include "platform/ui/Script.h"

#include <algorithm>

namespace {

enum eTable : long {
    tElement = 0, tKoppel = 10, tCyclus = 20, tGebrek = 25, tSorteerKoppel = 30, tSorteerCode = 31,
    tFoto = 40, tDocument = 50,
};

// The name each recordset's handler reports its failures under.
std::string HandlerName(long tableKind)
{
    switch (tableKind) {
    case tElement: return "clsPlan.mrsElement_WillChangeRecord";
    case tKoppel: return "clsPlan.mrsKoppel_WillChangeRecord";
    case tCyclus: return "clsPlan.mrsCyclus_WillChangeRecord";
    case tGebrek: return "clsPlan.mrsGebrek_WillChangeRecord";
    case tSorteerKoppel: return "clsPlan.mrsSorteerKoppel_WillChangeRecord";
    case tFoto: return "clsPlan.mrsFotos_WillChangeRecord";
    default: return "clsPlan.mrsDocument_WillChangeRecord";
    }
}

bool Recorded(long tableKind)
{
    switch (tableKind) {
    case tElement: case tKoppel: case tCyclus: case tGebrek: case tSorteerKoppel: case tFoto: case tDocument:
        return true;
    default:
        return false;
    }
}

// A whole-number column of the current row; 0 for Null.
long Number(ado::Recordset& rs, const char* column)
{
    return long(ADO::CheckNull(rs.Fields(column), ado::Variant(std::int64_t(0))).ToLong());
}

clsKey KeyOf(long kind, long id)
{
    clsKey key;
    key.InitKey(int(kind), int(id), 0);
    return key;
}

// The cost of the element the plan's element recordset stands on; 0 when
// it has none.
double ElementCost(UndoPlan& plan)
{
    const ado::RecordsetPtr elements = plan.DataSet(tElement);
    if (!elements || elements->IsEOF() || elements->IsBOF()) return 0;
    return ADO::CheckNull(elements->Fields("dKosten"), ado::Variant(0.0)).ToDouble();
}

}  // namespace

// One recordset's announcements, with the state they leave behind.
class UndoRecorder::TableListener : public ado::RecordsetEvents {
public:
    TableListener(UndoRecorder& recorder, long tableKind, const ado::RecordsetPtr& recordset)
        : recorder_(recorder), tableKind_(tableKind), recordset_(recordset)
    {
        recordset->AddListener(this);
    }
    ~TableListener() override
    {
        if (const auto recordset = recordset_.lock()) recordset->RemoveListener(this);
    }

    void WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum& status,
                          ado::Recordset& recordset) override
    {
        recorder_.WillChangeRecord(*this, reason, status, recordset);
    }

    // A write the database refused did not happen: the record made for it
    // goes again, and a new row that could not be stored is still new.
    void RecordChangeComplete(ado::EventReasonEnum reason, long, const ado::Error* error, ado::EventStatusEnum&,
                              ado::Recordset&) override
    {
        if (error) recorder_.Refused(*this, reason);
        made = nullptr;
        insertMade = false;
    }

    long tableKind() const { return tableKind_; }
    bool Holds(const ado::Recordset& recordset) const { return recordset_.lock().get() == &recordset; }

    long pending = pdNone;
    const clsUndo* made = nullptr;  // the record of the change under way
    bool insertMade = false;        // that change stores a new row

private:
    UndoRecorder& recorder_;
    long tableKind_;
    std::weak_ptr<ado::Recordset> recordset_;
};

UndoRecorder::UndoRecorder(clsUndoList& undo, UndoPlan& plan) : undo_(undo), plan_(plan)
{
    undo_.AddListener(this);
}

UndoRecorder::~UndoRecorder()
{
    DetachAll();
    undo_.RemoveListener(this);
}

void UndoRecorder::Attach(long tableKind, const ado::RecordsetPtr& recordset)
{
    if (!recordset || !Recorded(tableKind)) return;
    for (const auto& table : tables_)
        if (table->Holds(*recordset)) return;
    tables_.push_back(std::make_unique<TableListener>(*this, tableKind, recordset));
}

void UndoRecorder::DetachAll() { tables_.clear(); }

long UndoRecorder::Pending(long tableKind) const
{
    for (const auto& table : tables_)
        if (table->tableKind() == tableKind) return table->pending;
    return pdNone;
}

// The state machine shared by every table. A new row is announced twice
// (add-new begun, then stored) and recorded at the second; a deletion is
// recorded at once and leaves nothing pending, so the next update of the
// recordset is a change of its own. A row change taken back (an add-new or
// an update cancelled) never reached the database and records nothing. A
// step that fails leaves nothing pending either.
void UndoRecorder::WillChangeRecord(TableListener& table, ado::EventReasonEnum reason,
                                    ado::EventStatusEnum status, ado::Recordset& rs)
{
    if (status != ado::adStatusOK) return;
    recorded_ = nullptr;
    table.insertMade = reason == ado::adRsnUpdate && table.pending == pdNew;
    Guard guard(HandlerName(table.tableKind()));
    guard.Run([&] {
        switch (reason) {
        case ado::adRsnAddNew:
        case ado::adRsnUndoDelete: table.pending = pdNew; break;
        case ado::adRsnDelete:
            table.pending = pdNone;
            RunStep(table.tableKind(), clsUndo::chDeleted, reason, rs);
            break;
        case ado::adRsnUndoAddNew:
        case ado::adRsnUndoUpdate: table.pending = pdNone; break;
        case ado::adRsnUpdate: {
            // The state is settled before the step runs: a step that fails
            // must not turn the next edit into an insert.
            const long pending = table.pending;
            table.pending = pdNone;
            if (pending == pdNew) RunStep(table.tableKind(), clsUndo::chInserted, reason, rs);
            else if (pending == pdNone) RunStep(table.tableKind(), clsUndo::chEdited, reason, rs);
            break;
        }
        default: break;
        }
    });
    guard.Run([&] { plan_.SetEdited(true); });
    table.made = recorded_;
}

void UndoRecorder::Refused(TableListener& table, ado::EventReasonEnum reason)
{
    if (reason == ado::adRsnUpdate && table.insertMade) table.pending = pdNew;
    if (!table.made || undo_.Item(undo_.Count()) != table.made) return;
    undo_.Remove(undo_.Count());
    plan_.RefreshUndoCommands();
}

void UndoRecorder::RunStep(long tableKind, long step, ado::EventReasonEnum, ado::Recordset& rs)
{
    switch (tableKind) {
    case tElement: ElementStep(step, rs); break;
    case tKoppel: KoppelStep(step, rs); break;
    case tCyclus: CyclusStep(step, rs); break;
    case tGebrek: GebrekStep(step, rs); break;
    case tSorteerKoppel: SorteerKoppelStep(step, rs); break;
    case tFoto: PlainStep(step, rs, tFoto, "ID_Foto"); break;
    case tDocument: PlainStep(step, rs, tDocument, "ID_Document"); break;
    default: break;
    }
}

// Element rows appear and go with their link rows; an edit refreshes them.
void UndoRecorder::ElementStep(long step, ado::Recordset& rs)
{
    const long id = Number(rs, "ID_Element");
    if (step == clsUndo::chEdited) plan_.RefreshElementRows(KeyOf(Number(rs, "nType"), id), rs);
    Record(step, rs, id, tElement, "ID_Element", id, 0);
}

// Links carry the tree: storing one adds the child's rows, deleting one
// removes them and keeps whether the row was collapsed.
void UndoRecorder::KoppelStep(long step, ado::Recordset& rs)
{
    const long child = Number(rs, "ID_Child");
    const long childKind = Number(rs, "nChildType");
    const clsKey childKey = KeyOf(childKind, child);
    if (step == clsUndo::chInserted) {
        plan_.AddElementRows(KeyOf(Number(rs, "nParentType"), Number(rs, "ID_Parent")), childKey, rs);
        Record(step, rs, child, tKoppel, "", -1, -1);
    } else if (step == clsUndo::chEdited) {
        plan_.RefreshLinkCells(childKey, rs);
        Record(step, rs, child, tKoppel, "", -1, -1);
    } else {
        const ado::Variant collapsed = plan_.RemoveElementRows(childKey);
        Record(step, rs, child, tKoppel, "", child, childKind, collapsed);
    }
}

// A cycle fills its action's row in the task grid with the action's cost.
void UndoRecorder::CyclusStep(long step, ado::Recordset& rs)
{
    const long element = Number(rs, "ID_Element");
    const clsKey action = KeyOf(2, element);
    if (step == clsUndo::chInserted) {
        plan_.FillTaskRow(action, ElementCost(plan_), rs);
    } else if (step == clsUndo::chEdited) {
        PositionOn(element);
        plan_.ClearTaskRow(action);
        plan_.FillTaskRow(action, ElementCost(plan_), rs);
    } else {
        plan_.ClearTaskRow(action);
    }
    Record(step, rs, Number(rs, "ID_Cyclus"), tCyclus, "ID_Cyclus", element, 2);
}

void UndoRecorder::GebrekStep(long step, ado::Recordset& rs)
{
    const long element = Number(rs, "ID_Element");
    if (step == clsUndo::chEdited) PositionOn(element);
    if (step != clsUndo::chDeleted) plan_.FillDefectCells(KeyOf(5, element), rs);
    Record(step, rs, Number(rs, "ID_Gebrek"), tGebrek, "ID_Gebrek", element, 5);
}

// A sort link belongs to the element the plan's recordsets are put on; a
// link whose element is gone is only recorded when it is new (and reading
// that element then fails and is reported).
void UndoRecorder::SorteerKoppelStep(long step, ado::Recordset& rs)
{
    PositionOn(Number(rs, "ID_Element"));
    const ado::RecordsetPtr elements = plan_.DataSet(tElement);
    if (!elements || (step != clsUndo::chInserted && elements->IsEOF())) return;
    const long element = long(elements->Fields("ID_Element").Value().ToLong());
    const long kind = long(elements->Fields("nType").Value().ToLong());
    const clsKey key = KeyOf(kind, element);
    if (step == clsUndo::chDeleted) {
        const ado::Variant code = ADO::CheckNull(rs.Fields("ID_Sorteer"), ado::Variant::Null());
        const ado::RecordsetPtr codes = plan_.DataSet(tSorteerCode);
        if (!code.IsNull() && codes &&
            ADO::GetRecord(*codes, "(ID_Sorteer = " + std::to_string(code.ToLong()) + ")"))
            plan_.ClearSortCodeCell(key, ADO::CheckNull(codes->Fields("sSorteerCode"), "").ToText());
    } else {
        plan_.FillSortCodeCell(key, rs);
    }
    Record(step, rs, Number(rs, "ID_Koppel"), tSorteerKoppel, "ID_Koppel", element, kind);
}

void UndoRecorder::PlainStep(long step, ado::Recordset& rs, long tableKind, const std::string& keyField)
{
    Record(step, rs, Number(rs, keyField.c_str()), tableKind, keyField, -1, -1);
}

void UndoRecorder::Record(long change, ado::Recordset& rs, long keyID, long tableKind, const std::string& keyField,
                          long elementID, long elementKind, const ado::Variant& tag)
{
    if (plan_.InputType() == 2) return;
    clsUndo* record = undo_.add(change, keyID, tableKind, keyField, elementID, elementKind);
    if (!record) return;
    record->Tag = tag;
    record->AddRecord(rs, change == clsUndo::chEdited);
    recorded_ = record;
}

// Kind -1 names no action or defect, so the cycle and defect recordsets,
// one of which may be in the middle of its own update, stay where they are.
void UndoRecorder::PositionOn(long elementID)
{
    const clsKey key = KeyOf(-1, elementID);
    plan_.SetKey(&key);
}

void UndoRecorder::Changed(bool, bool) { plan_.RefreshUndoCommands(); }

// Only an undone group that began with a deletion had rows taken out of the
// grid; they come back expanded, so their collapsed state is put back.
void UndoRecorder::AfterUndo(long startUndo, long stopUndo)
{
    try {
        if (startUndo <= 0 || startUndo > stopUndo) return;
        const clsUndo* first = undo_.Item(startUndo);
        if (!first || first->Change != clsUndo::chDeleted) return;
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        return;
    }
    for (long position = startUndo; position <= stopUndo; ++position) {
        try {
            const clsUndo* record = undo_.Item(position);
            if (record && record->KeyTable == tKoppel)
                plan_.SetRowCollapsed(KeyOf(record->Kind, record->ID), record->Tag);
        } catch (const ui::Script::Error&) {
            throw;
        } catch (const std::exception&) {
        }
    }
}
