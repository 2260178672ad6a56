// clsCopyList: the records, and filling the buffer from a plan or from the
// library.
#include "frame/PassOver.h"
#include "editing/clsCopyList.h"

#include "editing/CopyGrid.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/clsMenu.h"
#include "library/clsBasis.h"
#include "plan/PlanRowIndex.h"
#include "plan/PlanWindow.h"
#include "plan/clsPlan.h"
#include "platform/ado/TextCompare.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"
#include "QebFunc/UtilsText.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

constexpr long kAction = 2;
constexpr long kDefect = 5;
// A second look-up into the link table: the links by their parent.
constexpr long kChildLinks = 11;
// A second look-up into the option table: the options by their sort code.
constexpr long kCodeOptions = 33;

void Warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, kProgramTitle); }

long WholeOrZero(const ado::Variant& value) { return value.IsNumeric() ? long(value.ToLong()) : 0; }

std::string TextOrEmpty(const ado::Variant& value) { return value.IsNull() || value.IsEmpty() ? "" : value.ToText(); }

void RefreshCopyCommands()
{
    if (clsMenu* menu = Global::Menu()) menu->RefreshCopy();
}

// Holds a window's lock for as long as it lives.
class GridLock {
public:
    explicit GridLock(CopyGrid& grid) : grid_(grid) { grid_.SetLocked(true); }
    ~GridLock()
    {
        try {
            grid_.SetLocked(false);
        } catch (...) {
        }
    }
    GridLock(const GridLock&) = delete;
    GridLock& operator=(const GridLock&) = delete;

private:
    CopyGrid& grid_;
};

// The keys of a grid's selection, or of its current row when nothing is
// selected; rows that are gone are passed over.
std::vector<clsKey> ChosenKeys(const CopyGrid& grid)
{
    std::vector<clsKey> keys;
    const long count = grid.SelectionCount();
    if (count == 0) {
        if (grid.Row() > 0) keys.push_back(grid.RowKey(grid.Row()));
        return keys;
    }
    for (long index = 1; index <= count; ++index)
        if (const long row = grid.SelectionRow(index); row > 0) keys.push_back(grid.RowKey(row));
    return keys;
}

}  // namespace

// --- The source plan's rows --------------------------------------------------

// The rows of the source plan's table recordsets by the element (or code) they
// belong to, read on a clone of each recordset: the plan's own recordsets are
// neither moved nor filtered by a copy. They are found through the indexes
// the plan keeps; a table it keeps none of (the sort codes and options) is
// indexed once on the clone.
class clsCopyList::PlanRows {
public:
    explicit PlanRows(clsPlan& plan) : plan_(plan) {}
    clsPlan& Plan() { return plan_; }

    // The rows of a table kind that belong to an ID, in the recordset's order.
    std::vector<ado::Bookmark> Rows(long kind, long id)
    {
        Table& table = Of(kind);
        if (auto rows = plan_.IndexedRows(RecordsetKind(kind), Column(kind), *table.clone, id)) return *rows;
        if (!table.index) table.index = std::make_unique<PlanRowIndex>(Column(kind));
        return table.index->Rows(table.clone, id);
    }
    // The table's clone on one of its rows.
    ado::Recordset& At(long kind, ado::Bookmark row)
    {
        Table& table = Of(kind);
        table.clone->SetBookmark(row);
        return *table.clone;
    }
    // The table's clone on the first row of the ID; nullptr when it has none.
    ado::Recordset* First(long kind, long id)
    {
        const std::vector<ado::Bookmark> rows = Rows(kind, id);
        return rows.empty() ? nullptr : &At(kind, rows.front());
    }

private:
    struct Table {
        ado::RecordsetPtr clone;
        std::unique_ptr<PlanRowIndex> index;
    };

    static long RecordsetKind(long kind)
    {
        if (kind == kChildLinks) return clsPlan::tkKoppel;
        if (kind == kCodeOptions) return clsPlan::tkSorteerOptie;
        return kind;
    }
    static const char* Column(long kind)
    {
        switch (kind) {
        case clsPlan::tkElement: return "ID_Element";
        case clsPlan::tkKoppel: return "ID_Child";
        case kChildLinks: return "ID_Parent";
        case clsPlan::tkSorteerCode: return "ID_Sorteer";
        case clsPlan::tkSorteerOptie: return "ID_Optie";
        case kCodeOptions: return "ID_Sorteer";
        default: return "ID_Element";
        }
    }

    Table& Of(long kind)
    {
        Table& table = tables_[kind];
        if (table.clone) return table;
        table.clone = plan_.ReaderClone(RecordsetKind(kind));
        if (!table.clone) throw std::runtime_error("De tabel van soort " + std::to_string(kind) + " is niet geopend.");
        return table;
    }

    clsPlan& plan_;
    std::unordered_map<long, Table> tables_;
};

// --- The records -------------------------------------------------------------

clsCopy& clsCopyList::add(ado::Recordset* recordset, const std::string& keyField, long id, long table, long level)
{
    auto record = std::make_unique<clsCopy>();
    record->Table = table;
    record->ID = id;
    record->KeyField = keyField;
    record->Niveau = level;
    if (recordset) record->AddRecord(*recordset);
    ++counter_;
    records_.push_back({"CCP" + std::to_string(counter_), std::move(record)});
    Status();
    return *records_.back().record;
}

clsCopy* clsCopyList::Item(long position) const
{
    return position >= 1 && position <= Count() ? records_[std::size_t(position - 1)].record.get() : nullptr;
}

clsCopy* clsCopyList::Item(const std::string& key) const
{
    for (const Entry& entry : records_)
        if (entry.key == key) return entry.record.get();
    return nullptr;
}

void clsCopyList::Remove(long position)
{
    if (position >= 1 && position <= Count()) records_.erase(records_.begin() + (position - 1));
}

void clsCopyList::Remove(const std::string& key)
{
    std::erase_if(records_, [&](const Entry& entry) { return entry.key == key; });
}

void clsCopyList::Clear()
{
    records_.clear();
    usages_.clear();
    sortCodes_.clear();
}

std::vector<clsCopy*> clsCopyList::NewEnum() const
{
    std::vector<clsCopy*> records;
    for (const Entry& entry : records_) records.push_back(entry.record.get());
    return records;
}

void clsCopyList::Status()
{
    if (bufferChanged_) bufferChanged_();
}

bool clsCopyList::CanCopy(const CopyGrid& grid) { return grid.Row() > 0 || grid.SelectionCount() > 0; }

bool clsCopyList::FromPlan(const clsPlan& plan) const
{
    if (fromLibrary_ || sourcePlan_ != &plan) return false;
    // Once the source has closed, a later plan may live at its address.
    return !sourceShared_ || !sourceAlive_.expired();
}

void clsCopyList::SetSource(clsPlan* plan)
{
    sourcePlan_ = plan;
    sourceAlive_.reset();
    sourceShared_ = false;
    if (!plan) return;
    sourceAlive_ = plan->weak_from_this();
    sourceShared_ = !sourceAlive_.expired();
}

std::vector<clsKey> clsCopyList::CopiedRoots() const
{
    std::vector<clsKey> roots;
    for (const Entry& entry : records_) {
        const clsCopy& record = *entry.record;
        if (record.Niveau == 1 && record.Table >= 1 && record.Table <= 5) {
            clsKey key;
            key.InitKey(int(record.Table), int(record.ID), 0);
            roots.push_back(key);
        }
    }
    return roots;
}

// --- Copying from a plan -------------------------------------------------------

// A plan's rows are copied as they are cut and edited as a group: the rows
// shown selected, never a current row that shows nothing of being chosen.
// Without a selection the buffer keeps what it holds.
long clsCopyList::Copy(clsPlan& plan, CopyGrid& grid)
{
    long copied = 0;
    {
        GridLock lock(grid);
        PassOver([&] {
            if (grid.SelectionCount() < 1) {
                Warn("Geen selectie");
                return;
            }
            const long current = grid.Row();
            fromLibrary_ = false;
            Clear();
            if (grid.RowOutlineLevel(grid.SelectionRow(1)) <= 0) {
                Warn("Kan hoogste niveau niet kopiëren!");
                return;
            }
            const std::vector<clsKey> keys = ChosenKeys(grid);
            if (keys.empty()) Warn("Geen selectie");
            PlanRows rows(plan);
            for (const clsKey& key : keys) copied += CopyTree(rows, key, 1);
            DescribeRoot(plan, keys.empty() ? clsKey() : keys.back());
            if (current > 0) grid.SetRow(current);
        });
    }
    RefreshCopyCommands();
    return copied;
}

// The buffer's description of the last copied root, and what a paste into
// another plan will need of the source's levels.
void clsCopyList::DescribeRoot(clsPlan& plan, const clsKey& last)
{
    if (last.ID < 1) {
        copyKey_.clear();
        SetSource(nullptr);
        return;
    }
    copyKey_ = last.ToString();
    SetSource(&plan);
    const ado::Variant actionLevel =
        plan.DataBase().TableValue("SELECT nNiveau FROM Niveau WHERE (nType = 2)", "nNiveau", ado::Variant::Empty());
    const ado::Variant rootLevel = plan.DataBase().TableValue("SELECT nNiveau FROM Koppel WHERE (ID_Child = ?)",
                                                              "nNiveau", 0L, {long(last.ID)});
    copyLevel_ = WholeOrZero(actionLevel) - (WholeOrZero(rootLevel) + 1);
    sourceL2_ = actionLevel.IsNumeric() ? long(actionLevel.ToLong()) : 4;
}

// The element with its link and detail rows, then its children, depth
// first. Answers the number of elements copied: 0 when the element has no
// row (a stale key) or its copy was left after an error.
long clsCopyList::CopyTree(PlanRows& rows, const clsKey& key, long level)
{
    if (key.ID < 1) return 0;
    Guard guard("clsCopyList.CopyTree");
    const long id = key.ID;
    long linkLevel = 0;
    bool found = false;
    guard.Run([&] {
        ado::Recordset* element = rows.First(clsPlan::tkElement, id);
        if (!element) return;
        found = true;
        add(element, "ID_Element", id, key.Kind, level);
        ado::Recordset* link = rows.First(clsPlan::tkKoppel, id);
        add(link, "", id, clsPlan::tkKoppel, level);
        if (link) linkLevel = WholeOrZero(link->Fields("nNiveau").Value());
    });
    if (!found) return 0;
    guard.Run([&] {
        if (key.Kind == kAction) add(rows.First(clsPlan::tkCyclus, id), "ID_Cyclus", id, clsPlan::tkCyclus, level);
        if (key.Kind == kDefect) add(rows.First(clsPlan::tkGebrek, id), "ID_Gebrek", id, clsPlan::tkGebrek, level);
    });
    guard.Run([&] { AddSortLinks(rows, id, linkLevel, level); });
    guard.Run([&] { AddRows(rows, clsPlan::tkFoto, "ID_Foto", id, level); });
    guard.Run([&] { AddRows(rows, clsPlan::tkDocument, "ID_Document", id, level); });
    long children = 0;
    guard.Run([&] {
        // Taken first: the walk below moves the link table's clone.
        std::vector<clsKey> keys;
        for (ado::Bookmark row : rows.Rows(kChildLinks, id)) {
            ado::Recordset& link = rows.At(kChildLinks, row);
            clsKey child;
            child.InitKey(int(WholeOrZero(link.Fields("nChildType").Value())),
                          int(WholeOrZero(link.Fields("ID_Child").Value())), 0);
            keys.push_back(child);
        }
        for (const clsKey& child : keys) children += CopyTree(rows, child, level + 1);
    });
    return guard.Left() ? 0 : 1 + children;
}

// The element's sort links whose code and option both exist, each with the
// texts of its code and option; the codes used are noted with the element's
// link level, and kept with all their options for a paste into another plan.
void clsCopyList::AddSortLinks(PlanRows& rows, long elementID, long linkLevel, long level)
{
    const std::vector<ado::Bookmark> links = rows.Rows(clsPlan::tkSorteerKoppel, elementID);
    for (ado::Bookmark row : links) {
        ado::Recordset& link = rows.At(clsPlan::tkSorteerKoppel, row);
        const long codeID = WholeOrZero(link.Fields("ID_Sorteer").Value());
        const long optionID = WholeOrZero(link.Fields("ID_Optie").Value());
        ado::Recordset* code = rows.First(clsPlan::tkSorteerCode, codeID);
        if (!code) continue;
        const ado::Variant codeText = code->Fields("sSorteerCode").Value();
        const ado::Variant codeType = code->Fields("nType").Value();
        ado::Recordset* option = rows.First(clsPlan::tkSorteerOptie, optionID);
        if (!option) continue;
        const std::string optionText = TextOrEmpty(option->Fields("sOptie").Value());

        const std::string codeName = TextOrEmpty(codeText);
        const bool used = std::any_of(usages_.begin(), usages_.end(), [&](const SortUsage& usage) {
            return usage.level == linkLevel && ado::EqualsNoCase(usage.code, codeName);
        });
        if (!used) usages_.push_back({codeName, linkLevel});
        const bool kept = std::any_of(sortCodes_.begin(), sortCodes_.end(), [&](const SortCode& kept) {
            return ado::EqualsNoCase(TextOrEmpty(kept.code), codeName);
        });
        if (!kept) {
            SortCode captured{codeText, codeType, {}};
            for (ado::Bookmark optionRow : rows.Rows(kCodeOptions, codeID)) {
                ado::Recordset& each = rows.At(kCodeOptions, optionRow);
                captured.options.push_back({each.Fields("sOptie").Value(), each.Fields("sOmschrijving").Value()});
            }
            sortCodes_.push_back(std::move(captured));
        }

        clsCopy& record = add(&rows.At(clsPlan::tkSorteerKoppel, row), "ID_Koppel",
                              WholeOrZero(rows.At(clsPlan::tkSorteerKoppel, row).Fields("ID_Koppel").Value()),
                              clsPlan::tkSorteerKoppel, level);
        record.SortCode = codeName;
        record.SortOption = optionText;
    }
}

// One record per row of a photo or document table that belongs to the element.
void clsCopyList::AddRows(PlanRows& rows, long table, const char* keyField, long elementID, long level)
{
    for (ado::Bookmark row : rows.Rows(table, elementID)) {
        ado::Recordset& rs = rows.At(table, row);
        add(&rs, keyField, WholeOrZero(rs.Fields(keyField).Value()), table, level);
    }
}

long clsCopyList::Cut(clsPlan& plan, CopyGrid& grid)
{
    long copied = 0;
    {
        GridLock lock(grid);
        PassOver([&] {
            copied = Copy(plan, grid);
            if (copied < 1) return;
            ::PlanWindow* window = plan.PlanWindow();
            if (!window) return;
            // The plan deletes its selection, or its current row when one row
            // is selected: that row is made the copied one, so exactly what was
            // copied goes, wherever the current row stood.
            const std::vector<clsKey> roots = CopiedRoots();
            if (roots.size() == 1) window->SetCurrentKey(roots.front());
            plan.Delete(-1);
        });
    }
    RefreshCopyCommands();
    return copied;
}

// --- Copying from the library ----------------------------------------------------

long clsCopyList::CopyBasis(CopyGrid& grid, clsBasis& library)
{
    long copied = 0;
    {
        GridLock lock(grid);
        PassOver([&] {
            const long current = grid.Row();
            fromLibrary_ = true;
            Clear();
            const std::vector<clsKey> keys = ChosenKeys(grid);
            if (keys.empty()) Warn("Geen selectie");
            for (const clsKey& key : keys) copied += CopyBasisTree(library, nullptr, key, 1);
            SetSource(nullptr);
            if (!keys.empty() && keys.back().ID > 0) {
                // The paste command checks the level by this key: it names the
                // library's root, not an element copied before.
                copyKey_ = keys.back().ToString();
                copyLevel_ = 0;
            }
            if (current > 0) grid.SetRow(current);
        });
    }
    RefreshCopyCommands();
    return copied;
}

long clsCopyList::CopyBasisTree(clsBasis& library, const clsKey* parent, const clsKey& key, long level)
{
    if (key.ID < 1) return 0;
    Guard guard("clsCopyList.CopyBasisTree");
    const long id = key.ID;
    const auto read = [&](const std::string& sql, const std::vector<ado::Variant>& parameters) {
        clsDataBase* db = library.DataBase();
        if (!db) throw std::runtime_error("Het basisbestand is niet geopend.");
        ado::RecordsetPtr rs = db->Recordset(sql, ado::adOpenStatic, ado::adLockReadOnly, parameters);
        if (!rs) throw std::runtime_error("Het basisbestand kon niet worden gelezen.");
        return rs;
    };
    bool found = false;
    guard.Run([&] {
        ado::RecordsetPtr element = read("SELECT * FROM Element WHERE (ID_Element = ?)", {id});
        if (element->IsEOF()) return;
        found = true;
        add(element.get(), "ID_Element", id, key.Kind, level);
    });
    if (!found) return 0;
    guard.Run([&] {
        ado::RecordsetPtr link;
        if (parent)
            link = read("SELECT * FROM Koppel WHERE (ID_Parent = ?) AND (ID_Child = ?)", {long(parent->ID), id});
        if (link && !link->IsEOF()) add(link.get(), "", id, clsPlan::tkKoppel, level);
        else AddMadeUpLink(id, key.Kind, level);
    });
    guard.Run([&] {
        if (key.Kind != kAction) return;
        ado::RecordsetPtr cycle = read("SELECT * FROM Cyclus WHERE (ID_Element = ?)", {id});
        if (!cycle->IsEOF()) add(cycle.get(), "ID_Cyclus", id, clsPlan::tkCyclus, level);
        else AddMadeUpCycle(id, level);
    });
    long children = 0;
    guard.Run([&] {
        std::vector<clsKey> keys;
        ado::RecordsetPtr links = read("SELECT * FROM Koppel WHERE (ID_Parent = ?)", {id});
        for (; !links->IsEOF(); links->MoveNext()) {
            clsKey child;
            child.InitKey(int(WholeOrZero(links->Fields("nChildType").Value())),
                          int(WholeOrZero(links->Fields("ID_Child").Value())), 0);
            keys.push_back(child);
        }
        for (const clsKey& child : keys) children += CopyBasisTree(library, &key, child, level + 1);
    });
    return guard.Left() ? 0 : 1 + children;
}

// A library root hangs under nothing: its link is made up, to be hung under
// the paste's target.
void clsCopyList::AddMadeUpLink(long id, long kind, long level)
{
    clsCopy& link = add(nullptr, "", id, clsPlan::tkKoppel, level);
    link.SetValue("ID_Parent", 0L);
    link.SetValue("ID_Child", id);
    link.SetValue("nParentType", -1L);
    link.SetValue("nChildType", kind);
    link.SetValue("dHoeveelheid", 1.0);
    link.SetValue("dKosten", 0.0);
    link.SetValue("sType", std::string("N"));
    link.SetValue("mRef", std::string());
}

void clsCopyList::AddMadeUpCycle(long id, long level)
{
    clsCopy& cycle = add(nullptr, "ID_Cyclus", id, clsPlan::tkCyclus, level);
    cycle.SetValue("ID_Cyclus", 0L);
    cycle.SetValue("ID_Element", id);
    cycle.SetValue("nCyclus", 10L);
    cycle.SetValue("nType", 0L);
}
