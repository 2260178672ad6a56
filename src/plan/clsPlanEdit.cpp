// clsPlan: the element commands of the plan window (properties, insert,
// delete) and the level check after an insert.
//
// The element window edits and stores one element itself; these commands
// decide which element and which parent it gets. A deletion deletes every
// row of the element and of its subtree through the plan's own recordsets,
// so that its undo group holds all of them, and then recomputes the parent.
#include "plan/UndoGroup.h"
#include "plan/clsPlan.h"

#include "frame/Err.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "plan/ElementWindow.h"
#include "plan/PlanHost.h"
#include "plan/PlanSavepoint.h"
#include "plan/PlanWindow.h"
#include "platform/ReleaseAfterEvent.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kObject = 1;
constexpr int kAction = 2;
constexpr int kDefect = 5;

clsKey RootKey()
{
    clsKey key;
    key.InitKey(-1, 1, 0);
    return key;
}

long WholeOrZero(const ado::Variant& value) { return value.IsNumeric() ? long(value.ToLong()) : 0; }

bool IsElementKind(long kind) { return kind >= 1 && kind <= 5; }

// The rows of a sort view that stand for sort codes and their options.
bool IsSortRow(const clsKey& key) { return key.Kind == 31 || key.Kind == 32; }

bool AskYesNo(const std::string& question)
{
    return ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, kProgramTitle) == ui::vbYes;
}

// A deletion says how many elements go, each row with everything under it:
// a row whose children are folded away goes with rows nobody sees.
std::string DeleteQuestion(const std::string& question, std::size_t elements)
{
    const std::string count = elements == 1 ? "Er wordt 1 element verwijderd."
                                            : "Er worden " + std::to_string(elements) + " elementen verwijderd.";
    return question + "\n\n" + count;
}

// The elements that a deletion of these keys takes: each with its subtree,
// as the deletion walks it, every element once (a selected row can stand
// under another).
template <typename Children, typename Exists>
std::size_t ElementsUnder(const std::vector<clsKey>& keys, Children children, Exists exists)
{
    std::set<long> seen, elements;
    std::vector<clsKey> open(keys.begin(), keys.end());
    while (!open.empty()) {
        const clsKey key = open.back();
        open.pop_back();
        if (!seen.insert(key.ID).second) continue;
        if (exists(key.ID)) elements.insert(key.ID);
        for (const clsKey& child : children(key.ID)) open.push_back(child);
    }
    return elements.size();
}

// Holds the plan window's lock for as long as it lives.
class WindowLock {
public:
    explicit WindowLock(::PlanWindow& window) : window_(window) { window_.SetLocked(true); }
    ~WindowLock()
    {
        try {
            window_.SetLocked(false);
        } catch (...) {
        }
    }
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

private:
    ::PlanWindow& window_;
};

}  // namespace

// --- Element window ------------------------------------------------------

void clsPlan::Properties()
{
    Guard guard("clsPlan.Properties");
    guard.Run([&] {
        if (!window_) return;
        const long row = window_->PlanGridRow();
        if (row <= 0) return;
        const clsKey key = window_->RowKey(row);
        if (IsSortRow(key)) return;
        const long parentRow = window_->ParentRow(row);
        const clsKey parentKey = parentRow > 0 ? window_->RowKey(parentRow) : RootKey();
        const platform::AfterEventPtr<ElementWindow> form(host_.CreateElementWindow().release());
        if (form) form->Edit(*this, parentKey, key);  // it stores its changes itself
    });
}

void clsPlan::InsertEx()
{
    if (!window_ || window_->PlanGridRow() <= 0 || window_->PlanGridRows() < 2) {
        Insert(kObject, 0);
        return;
    }
    const long row = window_->PlanGridRow();
    Insert(window_->RowKey(row).Kind, window_->ParentRow(row));
}

void clsPlan::Insert(long kind, long parentRow)
{
    try {
        clsKey parentKey = RootKey();
        if (parentRow > 0) {
            if (!window_) return;
            parentKey = window_->RowKey(parentRow);
        }
        // A sort view shows sort codes and options above the elements; an
        // element linked under one of them would hang under an option's ID.
        if (!IsElementKind(kind) || IsSortRow(parentKey)) {
            ui::MsgBox("Onder een sorteercode of sorteeroptie kan geen element worden toegevoegd!",
                       ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
            return;
        }
        const platform::AfterEventPtr<ElementWindow> form(host_.CreateElementWindow().release());
        if (!form) return;
        clsKey key;
        key.InitKey(int(kind), 0, 0);
        if (!form->Edit(*this, parentKey, key)) return;
        CheckNiveaus();
        SetEdited(true);
        SetTreeChanged(true);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
    }
}

// --- Deleting ------------------------------------------------------------

void clsPlan::Delete(long /*row*/)
{
    if (!window_) return;
    bool deleted = false;
    {
        WindowLock lock(*window_);
        try {
            const auto children = [this](long id) { return ChildKeys(id); };
            const auto exists = [this](long id) { return !elementIndex_.Rows(mrsElement, id).empty(); };
            if (window_->SelectionCount() > 1) {
                std::vector<clsKey> keys;
                for (long index = 1; index <= window_->SelectionCount(); ++index)
                    if (const long row = window_->SelectionRow(index); row > 0) keys.push_back(window_->RowKey(row));
                if (AskYesNo(DeleteQuestion("Verwijderen selectie?", ElementsUnder(keys, children, exists)))) {
                    UndoGroup group(*this, "Verwijderen selectie");
                    PlanSavepoint savepoint(dataBase_ ? dataBase_->Connection() : nullptr);
                    // From the last selected to the first; each is looked up
                    // again, since rows move up as others go.
                    for (long index = window_->SelectionCount(); index >= 1; --index)
                        deleted |= DeleteRow(window_->SelectionRow(index));
                    window_->ClearSelection();
                }
            } else if (const long row = OneRowToDelete(); row > 0) {
                const std::string actionText = "Verwijderen " + LevelName(window_->RowKey(row));
                if (AskYesNo(DeleteQuestion(actionText, ElementsUnder({window_->RowKey(row)}, children, exists)))) {
                    UndoGroup group(*this, actionText);
                    PlanSavepoint savepoint(dataBase_ ? dataBase_->Connection() : nullptr);
                    deleted = DeleteRow(row);
                }
            }
        } catch (const ui::Script::Error&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    // A plan from which nothing went is not marked changed.
    if (deleted) {
        SetEdited(true);
        SetTreeChanged(true);
    }
}

// The row a deletion of one element takes: the one selected row, painted so,
// wherever the current cell stands (a Ctrl click can take the current row
// out of the selection); with none selected, the current row.
long clsPlan::OneRowToDelete() const
{
    if (window_->SelectionCount() == 1) return window_->SelectionRow(1);
    return window_->PlanGridRow();
}

// Deletes the element of a grid row with its subtree and recomputes its
// parent; true when any row was deleted. A deletion that fails part-way
// keeps what it deleted and recomputes nothing.
bool clsPlan::DeleteRow(long row)
{
    if (row <= 0 || !window_) return false;
    bool deleted = false;
    try {
        const clsKey key = window_->RowKey(row);
        // Taken before anything goes: rows move as they are deleted.
        const std::optional<clsKey> parent = RecomputeParent(row, key);
        DeleteTree(key, deleted);
        if (parent) SetAantal(*parent);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception& error) {
        // Said, so that a row that stays is not thought gone.
        ui::MsgBox("Het verwijderen is niet (geheel) in de begroting opgenomen.\r\rMELDING : " +
                       std::string(error.what()),
                   ui::vbCritical, kProgramTitle);
    }
    if (deleted) SetEdited(true);
    return deleted;
}

// The element to recompute after a row goes: its parent row's element; in a
// sort view, where the row above can be a sort option, the parent its link
// names. None for an element directly under the root.
std::optional<clsKey> clsPlan::RecomputeParent(long row, const clsKey& key)
{
    const long parentRow = window_->ParentRow(row);
    if (parentRow <= 0) return std::nullopt;
    const clsKey parent = window_->RowKey(parentRow);
    if (IsElementKind(parent.Kind)) return parent;
    return ParentKey(&key);
}

// Deletes the element and everything below it, children before their
// parent: for each element its cycle (an action) or its scores (a defect),
// its sort links, photos and documents, then its link and its own row. A
// failure ends the whole deletion (a parent never goes without its
// children), keeping what went.
void clsPlan::DeleteTree(const clsKey& key, bool& deleted)
{
    for (const clsKey& child : ChildKeys(key.ID)) DeleteTree(child, deleted);
    if (key.Kind == kAction) DeleteRows(cycleIndex_, mrsCyclus, key.ID, deleted);
    if (key.Kind == kDefect) DeleteRows(gebrekIndex_, mrsGebrek, key.ID, deleted);
    // The sort links go while the element still stands: recording one reads
    // its element.
    DeleteRows(sortLinkIndex_, mrsSorteerKoppel, key.ID, deleted);
    DeleteRows(fotoIndex_, mrsFotos, key.ID, deleted);
    DeleteRows(documentIndex_, mrsDocument, key.ID, deleted);
    if (linkIndex_.Position(mrsKoppel, key.ID)) {
        mrsKoppel->Delete();
        deleted = true;
    }
    if (elementIndex_.Position(mrsElement, key.ID)) {
        mrsElement->Delete();
        deleted = true;
    }
}

// The element's rows of a dependent table, from the last to the first,
// through the plan's recordset of that table.
void clsPlan::DeleteRows(PlanRowIndex& index, const ado::RecordsetPtr& rs, long elementID, bool& deleted)
{
    if (!rs) return;
    std::vector<ado::Bookmark> rows = index.Rows(rs, elementID);
    std::reverse(rows.begin(), rows.end());
    for (const ado::Bookmark& row : rows) {
        rs->SetBookmark(row);
        rs->Delete();
        deleted = true;
    }
}

// The name of the element's level: the level row of its kind one below its
// link depth; "" when there is none.
std::string clsPlan::LevelName(const clsKey& key)
{
    return DataBase()
        .TableValue("SELECT Niveau.sOmschrijving FROM Niveau INNER JOIN Koppel ON (Niveau.nNiveau = Koppel.nNiveau + 1) "
                    "WHERE (Koppel.ID_Child = ?) AND (Niveau.nType = ?)",
                    "sOmschrijving", std::string(), {long(key.ID), long(key.Kind)})
        .ToText();
}

// --- Levels --------------------------------------------------------------

// When an object deeper than the deepest object level has children, the
// levels below the objects move down and object levels are added for the
// depths in between. Levels are not recorded for undo.
void clsPlan::CheckNiveaus()
{
    Guard guard("clsPlan.CheckNiveaus");
    long objectLevels = 0;
    long deepestParent = 0;
    guard.Run([&] {
        const ado::Variant value =
            DataBase().TableValue("SELECT MAX(nNiveau) AS Maximum FROM Niveau WHERE (nType = 1)", "Maximum", 0L);
        objectLevels = WholeOrZero(value);
    });
    guard.Run([&] {
        const ado::Variant value = DataBase().TableValue(
            "SELECT MAX(nNiveau) AS Maximum FROM Koppel WHERE (nParentType = 1)", "Maximum", 0L);
        deepestParent = WholeOrZero(value);
    });
    if (guard.Left() || deepestParent < objectLevels + 1) return;

    ado::RecordsetPtr levels;
    guard.Run([&] {
        levels = DataBase().Recordset("SELECT * FROM Niveau ORDER BY nNiveau DESC", ado::adOpenDynamic,
                                      ado::adLockOptimistic);
        if (!levels) throw Err::Numbered(Err::kObjectNotSet, "clsPlan.CheckNiveaus");
    });
    if (guard.Left()) return;
    const long shift = deepestParent - objectLevels;
    // From the deepest level up to the deepest object level, each once.
    bool atObjects = false;
    while (!atObjects && !guard.Left()) {
        guard.Run([&] {
            if (levels->IsEOF() || WholeOrZero(levels->Fields("nType").Value()) == kObject) {
                atObjects = true;
                return;
            }
            levels->Fields("nNiveau").SetValue(WholeOrZero(levels->Fields("nNiveau").Value()) + shift);
            levels->Update();
            levels->MoveNext();
        });
    }
    for (long level = objectLevels + 1; level <= deepestParent && !guard.Left(); ++level) {
        guard.Run([&] {
            levels->AddNew();
            levels->Fields("ID_Niveau").SetValue(NewID());
            levels->Fields("nNiveau").SetValue(level);
            levels->Fields("nType").SetValue(1L);
            levels->Fields("sOmschrijving").SetValue("Niveau " + std::to_string(level));
            levels->Fields("mOpmaak").SetValue("[CFR=0][CBK=16777215]");
            levels->Update();
        });
    }
    guard.Run([&] { levels->Close(); });
}
