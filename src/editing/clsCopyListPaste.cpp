// clsCopyList: pasting the buffer into a plan, and matching the sort codes
// of the copied elements with the target plan's.
#include "plan/UndoGroup.h"
#include "editing/clsCopyList.h"

#include "editing/CopyGrid.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/clsMenu.h"
#include "plan/PlanSavepoint.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"
#include "platform/ado/TextCompare.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"
#include "QebFunc/UtilsText.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

constexpr int kRoot = -1;

long WholeOrZero(const ado::Variant& value) { return value.IsNumeric() ? long(value.ToLong()) : 0; }

std::string TextOrEmpty(const ado::Variant& value) { return value.IsNull() || value.IsEmpty() ? "" : value.ToText(); }

// Codes and options are the same when their texts are, outer blanks and
// letter case aside, as the plan's database compares them.
bool SameName(const ado::Variant& a, const std::string& b)
{
    return ado::EqualsNoCase(Utils::TrimBlanks(TextOrEmpty(a)), Utils::TrimBlanks(b));
}

bool IsElement(long table) { return table >= 1 && table <= 5; }

// The text code of an element kind in a row key.
clsKey ElementKey(long kind, long id)
{
    clsKey key;
    key.InitKey(int(kind), int(id), 0);
    return key;
}

// The first row of a recordset's clone that the test accepts, with its
// recordset on it; nullptr when none does.
template <class Test>
ado::RecordsetPtr FindRow(const ado::RecordsetPtr& source, Test&& test)
{
    if (!source) throw std::runtime_error("De sorteercodes van de begroting zijn niet geopend.");
    ado::RecordsetPtr clone = source->Clone();
    for (; !clone->IsEOF(); clone->MoveNext())
        if (test(*clone)) return clone;
    return nullptr;
}

ado::RecordsetPtr FindCode(clsPlan& plan, const std::string& code)
{
    return FindRow(plan.DataSet(clsPlan::tkSorteerCode),
                   [&](ado::Recordset& rs) { return SameName(rs.Fields("sSorteerCode").Value(), code); });
}

// An option of one sort code only, found by its name.
ado::RecordsetPtr FindOption(clsPlan& plan, long codeID, const std::string& option)
{
    return FindRow(plan.DataSet(clsPlan::tkSorteerOptie), [&](ado::Recordset& rs) {
        return WholeOrZero(rs.Fields("ID_Sorteer").Value()) == codeID && SameName(rs.Fields("sOptie").Value(), option);
    });
}

// The plan's action level; 4 when it has none.
long ActionLevel(clsPlan& plan)
{
    const ado::Variant level =
        plan.DataBase().TableValue("SELECT nNiveau FROM Niveau WHERE (nType = 2)", "nNiveau", ado::Variant::Empty());
    return level.IsNumeric() ? long(level.ToLong()) : 4;
}

// Holds the target window's lock and the plan's undo group for as long as
// they live.
class WindowLock {
public:
    WindowLock(CopyGrid* grid, ::PlanWindow* window) : grid_(grid), window_(grid ? nullptr : window)
    {
        if (grid_) grid_->SetLocked(true);
        if (window_) window_->SetLocked(true);
    }
    ~WindowLock()
    {
        try {
            if (grid_) grid_->SetLocked(false);
            if (window_) window_->SetLocked(false);
        } catch (...) {
        }
    }
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

private:
    CopyGrid* grid_;
    ::PlanWindow* window_;
};

}  // namespace

// One paste: the records written one by one through the target plan's
// recordsets, each element's rows with the IDs it drew.
class clsCopyList::Paster {
public:
    Paster(clsPlan& target, const clsKey& targetKey) : target_(target), targetKey_(targetKey) {}

    void Run(const clsCopyList& buffer)
    {
        baseLevel_ = BaseLevel();
        Guard guard("clsCopyList.Paste");
        for (long index = 1; index <= buffer.Count() && !guard.Left(); ++index) {
            const clsCopy& record = *buffer.Item(index);
            if (!Skipped(record)) guard.Run([&] { Write(record); });
            Global::Progress(std::lround(double(index) / double(buffer.Count()) * 100.0));
        }
    }

    const std::vector<clsKey>& NewElements() const { return newElements_; }
    long SkippedElements() const { return skippedElements_; }

private:
    // The level of the target's link; the root's children are the plan's
    // tops at level 0, an element without a link counts as level 1.
    long BaseLevel()
    {
        if (targetKey_.Kind == kRoot) return -1;
        return WholeOrZero(target_.DataBase().TableValue("SELECT nNiveau FROM Koppel WHERE (ID_Child = ?)", "nNiveau",
                                                         1L, {long(targetKey_.ID)}));
    }

    // Records of an element that could not be written, and of its subtree,
    // are passed over up to the next element at its level or above.
    bool Skipped(const clsCopy& record)
    {
        if (failedLevel_ == 0) return false;
        if (IsElement(record.Table) && record.Niveau <= failedLevel_) {
            failedLevel_ = 0;
            return false;
        }
        if (IsElement(record.Table)) ++skippedElements_;
        return true;
    }

    void Fail(long level)
    {
        failedLevel_ = level;
        ++skippedElements_;
    }

    long& IdAt(long level)
    {
        if (level >= long(ids_.size())) ids_.resize(std::size_t(level + 5 + 1), 0);
        return ids_[std::size_t(level)];
    }

    void Write(const clsCopy& record)
    {
        const long level = record.Niveau;
        switch (record.Table) {
        case 1: case 2: case 3: case 4: case 5: {
            const long id = target_.NewID();
            IdAt(level) = 0;
            if (!Insert(record, [&](ado::Recordset& rs) { rs.Fields("ID_Element").SetValue(id); })) {
                Fail(level);
                return;
            }
            IdAt(level) = id;
            newElements_.push_back(ElementKey(record.Table, id));
            return;
        }
        case clsPlan::tkKoppel:
            if (!Insert(record, [&](ado::Recordset& rs) { HangLink(rs, level); })) {
                // Without its link the element is in no tree: its rows and
                // its subtree are not written under it.
                Fail(level);
                if (!newElements_.empty()) newElements_.pop_back();
            }
            return;
        case clsPlan::tkCyclus: {
            const long id = target_.NewID();
            Insert(record, [&](ado::Recordset& rs) { SetCycle(rs, id, level); });
            return;
        }
        case clsPlan::tkGebrek: WriteDetail(record, "ID_Gebrek"); return;
        case clsPlan::tkFoto: WriteDetail(record, "ID_Foto"); return;
        case clsPlan::tkDocument: WriteDetail(record, "ID_Document"); return;
        case clsPlan::tkSorteerKoppel: WriteSortLink(record); return;
        default: return;
        }
    }

    void WriteDetail(const clsCopy& record, const char* keyField)
    {
        const long id = target_.NewID();
        const long element = IdAt(record.Niveau);
        Insert(record, [&](ado::Recordset& rs) {
            rs.Fields(keyField).SetValue(id);
            rs.Fields("ID_Element").SetValue(element);
        });
    }

    void HangLink(ado::Recordset& rs, long level)
    {
        if (level == 1) {
            IdAt(0) = targetKey_.ID;
            rs.Fields("nParentType").SetValue(long(targetKey_.Kind));
        }
        rs.Fields("ID_Parent").SetValue(IdAt(level - 1));
        rs.Fields("ID_Child").SetValue(IdAt(level));
        rs.Fields("nNiveau").SetValue(baseLevel_ + level);
    }

    void SetCycle(ado::Recordset& rs, long id, long level)
    {
        rs.Fields("ID_Cyclus").SetValue(id);
        rs.Fields("ID_Element").SetValue(IdAt(level));
        long start = WholeOrZero(rs.Fields("nStartjaar").Value());
        if (start == 0) {
            start = QDate::currentDate().year();
            rs.Fields("nStartjaar").SetValue(start);
        }
        if (WholeOrZero(rs.Fields("nEindjaar").Value()) < start) rs.Fields("nEindjaar").SetValue(0L);
        if (WholeOrZero(rs.Fields("nCyclus").Value()) == 0) rs.Fields("nCyclus").SetValue(10L);
    }

    // A sort link is made anew from the target's own code and option of the
    // same names; without them it is left out.
    void WriteSortLink(const clsCopy& record)
    {
        const ado::RecordsetPtr code = FindCode(target_, record.SortCode);
        if (!code) return;
        const long codeID = WholeOrZero(code->Fields("ID_Sorteer").Value());
        const ado::RecordsetPtr option = FindOption(target_, codeID, record.SortOption);
        if (!option) return;
        const long optionID = WholeOrZero(option->Fields("ID_Optie").Value());
        const long id = target_.NewID();
        const long element = IdAt(record.Niveau);
        clsCopy none;
        Insert(none, [&](ado::Recordset& rs) {
            rs.Fields("ID_Koppel").SetValue(id);
            rs.Fields("ID_Element").SetValue(element);
            rs.Fields("ID_Sorteer").SetValue(codeID);
            rs.Fields("ID_Optie").SetValue(optionID);
        }, record.Table);
    }

    // Adds a row to the target's recordset of the record's table, fills it
    // with the record's fields that the table has, lets `keys` set its keys
    // and stores it. A row that cannot be written is taken back; false then.
    template <class Keys>
    bool Insert(const clsCopy& record, Keys&& keys, long table = 0)
    {
        const ado::RecordsetPtr rs = target_.DataSet(table ? table : record.Table);
        Guard guard("clsCopyList.PasteRecord");
        guard.Run([&] {
            if (!rs) throw std::runtime_error("De tabel van soort " + std::to_string(record.Table) + " is niet geopend.");
            TakeBack(*rs);
            rs->AddNew();
            for (long position = 1; position <= record.Count(); ++position) {
                const std::string field = record.Field(position);
                if (rs->HasField(field)) rs->Fields(field).SetValue(record.Value(position));
            }
            keys(*rs);
            rs->Update();
        });
        if (!guard.Left()) return true;
        if (rs) TakeBack(*rs);
        return false;
    }

    static void TakeBack(ado::Recordset& rs)
    {
        try {
            if (rs.EditMode() != ado::adEditNone) rs.CancelUpdate();
        } catch (const ui::Script::Error&) {
            throw;
        } catch (const std::exception&) {
        }
    }

    clsPlan& target_;
    clsKey targetKey_;
    long baseLevel_ = 1;
    std::vector<long> ids_ = std::vector<long>(11, 0);
    std::vector<clsKey> newElements_;
    long failedLevel_ = 0;
    long skippedElements_ = 0;
};

long clsCopyList::Paste(clsPlan& target, const clsKey& targetKey, CopyGrid* grid)
{
    long pasted = 0;
    {
        WindowLock lock(grid, target.PlanWindow());
        try {
            pasted = PasteLocked(target, targetKey, grid);
        } catch (const ui::Script::Error&) {
            throw;
        } catch (const std::exception&) {
            // Reported where it arose; what was written stays in the group.
        }
    }
    if (clsMenu* menu = Global::Menu()) menu->RefreshCopy();
    Global::Progress(0);
    return pasted;
}

long clsCopyList::PasteLocked(clsPlan& target, const clsKey& targetKey, CopyGrid* grid)
{
    if (records_.empty() || !TargetFits(target, targetKey)) return 0;
    if (!fromLibrary_ && !MatchSortCodes(target)) {
        ui::MsgBox("Plakken afgebroken!", ui::vbCritical, kProgramTitle);
        return 0;
    }
    Paster paster(target, targetKey);
    {
        // The paste writes its records one by one: in one transaction they
        // are flushed to disk once instead of at every record.
        PlanSavepoint savepoint(target.DataBase().Connection());
        UndoGroup group(target, "Plakken elementen");
        // The sums above the pasted actions are written once, after the
        // last of them, not once per action.
        target.HoldAncestorSums();
        try {
            paster.Run(*this);
        } catch (...) {
            target.WriteHeldAncestorSums();
            throw;
        }
        target.WriteHeldAncestorSums();
        if (!paster.NewElements().empty()) {
            target.SetEdited(true);
            target.SetTreeChanged(true);
        }
        Guard guard("clsCopyList.Paste");
        guard.Run([&] { target.SetAantal(targetKey); });
    }
    if (grid) ShowPasted(*grid, paster.NewElements());
    if (paster.SkippedElements() > 0)
        ui::MsgBox("Niet alle elementen konden worden geplakt!\n\nEen element dat niet kon worden "
                   "weggeschreven, is met alles wat eronder valt overgeslagen.",
                   ui::vbExclamation, kProgramTitle);
    return long(paster.NewElements().size());
}

// The target must still exist, and, within the plan copied from, must not
// lie inside the copied subtrees: the copy would hang under itself.
bool clsCopyList::TargetFits(clsPlan& target, const clsKey& targetKey)
{
    const ado::Variant exists = target.DataBase().TableValue(
        "SELECT COUNT(*) AS Aantal FROM Element WHERE (ID_Element = ?)", "Aantal", 0L, {long(targetKey.ID)});
    if (targetKey.ID < 1 || WholeOrZero(exists) == 0) {
        ui::MsgBox("Het element waaronder geplakt moet worden, bestaat niet meer!", ui::vbExclamation, kProgramTitle);
        return false;
    }
    if (!FromPlan(target)) return true;
    for (const Entry& entry : records_) {
        if (IsElement(entry.record->Table) && entry.record->ID == targetKey.ID) {
            ui::MsgBox("Kan niet plakken in het gekopieerde element zelf!", ui::vbExclamation, kProgramTitle);
            return false;
        }
    }
    return true;
}

// The new elements' rows are shown collapsed, the first one current and the
// one selected. Pasted under a folded row, that one is unfolded: the current
// row is the row the grid shows selected, and the next command (a cut, a
// copy, a group edit on the selection) acts on it, not on a hidden one nor on
// the paste's target.
void clsCopyList::ShowPasted(CopyGrid& grid, const std::vector<clsKey>& keys)
{
    Guard guard("clsCopyList.Paste");
    bool first = true;
    for (const clsKey& key : keys) {
        guard.Run([&] {
            const long row = grid.KeyRow(key);
            if (row <= 0) return;
            grid.Collapse(row);
            if (first) {
                grid.Reveal(row);
                grid.SetRow(row);
                grid.SelectOnly(row);
            }
            first = false;
        });
    }
}

// --- Sort codes ----------------------------------------------------------------

bool clsCopyList::MatchSortCodes(clsPlan& target)
{
    if (FromPlan(target)) return true;
    bool asked = false;
    const long levelShift = ActionLevel(target) - sourceL2_;
    for (const SortUsage& usage : usages_) {
        const auto captured = std::find_if(sortCodes_.begin(), sortCodes_.end(), [&](const SortCode& code) {
            return SameName(code.code, usage.code);
        });
        if (captured == sortCodes_.end()) continue;
        ado::RecordsetPtr code = FindCode(target, usage.code);
        if (!code) {
            if (!asked) {
                asked = true;
                if (ui::MsgBox("Niet alle sorteercodes zijn aangetroffen in de doelbegroting! Wilt U deze aanmaken?",
                               ui::vbYesNo + ui::vbExclamation, kProgramTitle) != ui::vbYes)
                    return false;
            }
            AddSortCode(target, *captured, usage.level + levelShift);
            code = FindCode(target, usage.code);
            if (!code) continue;
        }
        AddMissingOptions(target, *captured, WholeOrZero(code->Fields("ID_Sorteer").Value()));
    }
    // Codes made here get their columns in the plan window at once.
    if (asked) target.SetSorteerCodes(true);
    return true;
}

// Made through the plan's sort-code recordsets, which nothing records: the
// codes stay when the paste is undone.
void clsCopyList::AddSortCode(clsPlan& target, const SortCode& source, long level)
{
    const ado::RecordsetPtr rs = target.DataSet(clsPlan::tkSorteerCode);
    if (!rs) throw std::runtime_error("De sorteercodes van de begroting zijn niet geopend.");
    rs->AddNew();
    rs->Fields("ID_Sorteer").SetValue(target.NewID());
    rs->Fields("sSorteerCode").SetValue(TextOrEmpty(source.code));
    rs->Fields("nNiveau").SetValue(level);
    rs->Fields("nType").SetValue(source.type.IsNumeric() ? long(source.type.ToLong()) : 1L);
    rs->Fields("bActief").SetValue(true);
    rs->Update();
}

void clsCopyList::AddMissingOptions(clsPlan& target, const SortCode& source, long codeID)
{
    const ado::RecordsetPtr rs = target.DataSet(clsPlan::tkSorteerOptie);
    if (!rs) throw std::runtime_error("De sorteeropties van de begroting zijn niet geopend.");
    for (const SortOption& option : source.options) {
        if (FindOption(target, codeID, TextOrEmpty(option.optie))) continue;
        rs->AddNew();
        rs->Fields("ID_Optie").SetValue(target.NewID());
        rs->Fields("ID_Sorteer").SetValue(codeID);
        rs->Fields("sOptie").SetValue(TextOrEmpty(option.optie));
        rs->Fields("sOmschrijving").SetValue(TextOrEmpty(option.omschrijving));
        rs->Update();
    }
}
