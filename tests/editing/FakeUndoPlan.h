#pragma once
// The plan as the undo list and the recorder see it, over a real plan file:
// its nine table recordsets opened as the plan document opens them, its
// positioning on keys, and a log of what was asked of its window. The
// fixture wires an undo list and a recorder to it as the plan does, and
// writes to the plan the way the plan's commands do: through its recordsets.

#include "editing/UndoPlan.h"
#include "editing/UndoRecorder.h"
#include "editing/clsUndoList.h"
#include "frame/clsDataBase.h"
#include "model/clsKey.h"
#include "plan/PlanFixture.h"
#include "QebFunc/ADO.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// "kind:id" of a key, as the log writes it.
inline std::string K(const clsKey& key) { return std::to_string(key.Kind) + ":" + std::to_string(key.ID); }

class FakeUndoPlan : public UndoPlan {
public:
    explicit FakeUndoPlan(const std::string& path)
    {
        db.SetConnectionString(path);
        elements = Open("SELECT * FROM Element WHERE (nType <> -1)");
        links = Open("SELECT * FROM Koppel");
        cycles = Open("SELECT * FROM Cyclus");
        defects = Open("SELECT * FROM Gebrek");
        sortLinks = Open("SELECT * FROM SorteerKoppel");
        sortCodes = Open("SELECT * FROM SorteerCode");
        sortOptions = Open("SELECT * FROM SorteerOptie");
        photos = Open("SELECT * FROM Foto");
        documents = Open("SELECT * FROM Document");
    }

    ado::RecordsetPtr DataSet(long eKind) const override
    {
        if (eKind >= 0 && eKind <= 5) return elements;
        switch (eKind) {
        case 10: return links;
        case 20: return cycles;
        case 25: return defects;
        case 30: return sortLinks;
        case 31: return sortCodes;
        case 32: return sortOptions;
        case 40: return photos;
        case 50: return documents;
        default: return nullptr;
        }
    }
    clsDataBase& DataBase() override { return db; }
    long InputType() const override { return inputType; }
    void SetInputType(long value) override { inputType = value; }
    void SetKey(const clsKey* key) override
    {
        ADO::GetRecord(*links, "ID_Child = " + std::to_string(key->ID));
        if (!ADO::GetRecord(*elements, "ID_Element = " + std::to_string(key->ID))) return;
        if (key->Kind == 2) ADO::GetRecord(*cycles, "ID_Element = " + std::to_string(key->ID));
        if (key->Kind == 5) ADO::GetRecord(*defects, "ID_Element = " + std::to_string(key->ID));
    }
    void SetEdited(bool value) override { edited = value; }

    void LockWindow(bool locked) override
    {
        lockDepth += locked ? 1 : -1;
        Log(locked ? "lock" : "unlock");
    }
    void EndGridEdit() override { Log("end edit"); }
    void ClearGridSelection() override { Log("clear selection"); }
    void SelectKey(const clsKey& key) override { Log("select " + K(key)); }
    void SelectRow() override { Log("select row"); }
    void ReloadWindow() override { Log("reload"); }

    void RefreshElementRows(const clsKey& key, ado::Recordset&) override { Log("element rows " + K(key)); }
    void AddElementRows(const clsKey& parent, const clsKey& child, ado::Recordset&) override
    {
        Log("add rows " + K(child) + " under " + K(parent));
    }
    void RefreshLinkCells(const clsKey& child, ado::Recordset&) override { Log("link cells " + K(child)); }
    ado::Variant RemoveElementRows(const clsKey& child) override
    {
        Log("remove rows " + K(child));
        const auto found = collapsed.find(K(child));
        return found == collapsed.end() ? ado::Variant::Empty() : ado::Variant(found->second);
    }
    void FillTaskRow(const clsKey& action, double cost, ado::Recordset&) override
    {
        Log("fill task " + K(action) + " " + std::to_string(long(cost)));
    }
    void ClearTaskRow(const clsKey& action) override { Log("clear task " + K(action)); }
    void FillDefectCells(const clsKey& defect, ado::Recordset&) override { Log("defect cells " + K(defect)); }
    void FillSortCodeCell(const clsKey& element, ado::Recordset&) override { Log("sort cell " + K(element)); }
    void ClearSortCodeCell(const clsKey& element, const std::string& code) override
    {
        Log("clear sort cell " + K(element) + " sc_" + code);
    }
    void SetRowCollapsed(const clsKey& key, const ado::Variant& value) override
    {
        Log("collapsed " + K(key) + " " + (value.IsEmpty() ? std::string("<empty>") : value.ToText()));
    }
    void RefreshUndoCommands() override { ++undoRefreshes; }

    void Log(const std::string& line) { calls.push_back(line); }
    // The log lines that begin with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    clsDataBase db;
    ado::RecordsetPtr elements, links, cycles, defects, sortLinks, sortCodes, sortOptions, photos, documents;
    long inputType = 1;
    bool edited = false;
    int lockDepth = 0;
    int undoRefreshes = 0;
    std::map<std::string, bool> collapsed;  // by "kind:id": rows the grid shows collapsed
    std::vector<std::string> calls;

private:
    ado::RecordsetPtr Open(const std::string& sql)
    {
        return db.Recordset(sql, ado::adOpenDynamic, ado::adLockOptimistic);
    }
};

// A plan file with rows in every table, its fake plan, and an undo list with
// its recorder attached to the seven recorded recordsets.
class UndoFixture : public ::testing::Test {
protected:
    UndoFixture()
    {
        undo.SetPlanData(&fake);
        for (long kind : {0L, 10L, 20L, 25L, 30L, 31L, 32L, 40L, 50L}) recorder.Attach(kind, fake.DataSet(kind));
    }

    clsKey Key(long kind, long id) const
    {
        clsKey key;
        key.InitKey(int(kind), int(id), 0);
        return key;
    }
    void Position(long kind, long id)
    {
        const clsKey key = Key(kind, id);
        fake.SetKey(&key);
    }

    // A cell edit: the plan put on the element, one field written, saved.
    void EditElement(long kind, long id, const std::string& field, const ado::Variant& value)
    {
        Position(kind, id);
        ASSERT_FALSE(fake.elements->IsEOF());
        fake.elements->Fields(field).SetValue(value);
        fake.elements->Update();
    }

    // A new element as the element window stores one: element row, link
    // row, and for an action its cycle.
    void InsertElement(long id, long kind, long parentId, long parentKind, long level, const std::string& code)
    {
        ado::Recordset& e = *fake.elements;
        e.AddNew();
        e.Fields("ID_Element").SetValue(std::int64_t(id));
        e.Fields("nType").SetValue(std::int64_t(kind));
        e.Fields("sCode").SetValue(code);
        e.Fields("dAantal").SetValue(10.0);
        e.Fields("dPrijs").SetValue(3.5);
        e.Fields("dKosten").SetValue(35.0);
        e.Update();
        ado::Recordset& k = *fake.links;
        k.AddNew();
        k.Fields("ID_Parent").SetValue(std::int64_t(parentId));
        k.Fields("nParentType").SetValue(std::int64_t(parentKind));
        k.Fields("ID_Child").SetValue(std::int64_t(id));
        k.Fields("nChildType").SetValue(std::int64_t(kind));
        k.Fields("nNiveau").SetValue(std::int64_t(level));
        k.Fields("dHoeveelheid").SetValue(1.0);
        k.Fields("sType").SetValue(std::string("N"));
        k.Update();
        if (kind != 2) return;
        ado::Recordset& c = *fake.cycles;
        c.AddNew();
        c.Fields("ID_Cyclus").SetValue(std::int64_t(id + 1));
        c.Fields("ID_Element").SetValue(std::int64_t(id));
        c.Fields("nCyclus").SetValue(std::int64_t(8));
        c.Fields("nStartjaar").SetValue(std::int64_t(2026));
        c.Update();
    }

    // An element with its subtree, children first, every row through the
    // plan's own recordsets, so that each deletion is recorded.
    void DeleteTree(long kind, long id)
    {
        std::vector<std::pair<long, long>> children;
        auto clone = fake.links->Clone();
        clone->SetFilter("(ID_Parent = " + std::to_string(id) + ")");
        for (; !clone->IsEOF(); clone->MoveNext())
            children.emplace_back(clone->Fields("nChildType").Value().ToLong(),
                                  clone->Fields("ID_Child").Value().ToLong());
        clone.reset();
        for (const auto& [childKind, child] : children) DeleteTree(childKind, child);
        Position(kind, id);
        const std::string criterion = "ID_Element = " + std::to_string(id);
        for (ado::RecordsetPtr dependents : {fake.cycles, fake.defects, fake.sortLinks, fake.photos, fake.documents})
            while (ADO::GetRecord(*dependents, criterion)) dependents->Delete();
        Position(kind, id);
        if (!fake.links->IsEOF()) fake.links->Delete();
        if (!fake.elements->IsEOF()) fake.elements->Delete();
    }

    Contents Tables() { return Snapshot(plan.Path(), plan.Path()); }

    PlanFixture plan;
    FakeUndoPlan fake{plan.Path()};
    clsUndoList undo;
    UndoRecorder recorder{undo, fake};
};

}  // namespace testing_support
