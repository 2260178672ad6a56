#pragma once
// Listens to the recorded table recordsets of an open plan (elements, links,
// cycles, defects, sort links, photos, documents) and keeps every row change
// they announce, with the undo group the plan had open at that moment, so a
// test can tell that a command wrote through the plan's recordsets and inside
// its group.

#include "plan/clsPlan.h"
#include "platform/ado/RecordsetEvents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

class PlanChangeLog : private ado::RecordsetEvents {
public:
    struct Change {
        long table;                 // the table kind
        ado::EventReasonEnum reason;
        long id;                    // the row's key (-1 for a row being added)
        std::string group;          // the plan's open undo group
    };

    explicit PlanChangeLog(clsPlan& plan) : plan_(plan)
    {
        for (long kind : {0L, 10L, 20L, 25L, 30L, 40L, 50L}) {
            auto rs = plan.DataSet(kind);
            if (!rs) continue;
            rs->AddListener(this);
            tables_.push_back({kind, rs});
        }
    }
    ~PlanChangeLog() override
    {
        for (const auto& table : tables_) table.rs->RemoveListener(this);
    }
    PlanChangeLog(const PlanChangeLog&) = delete;
    PlanChangeLog& operator=(const PlanChangeLog&) = delete;

    std::vector<Change> changes;

    // The keys of the rows of a table deleted, in order.
    std::vector<long> Deleted(long table) const { return Of(table, ado::adRsnDelete); }
    std::vector<long> Updated(long table) const { return Of(table, ado::adRsnUpdate); }
    bool AllIn(const std::string& group) const
    {
        return std::all_of(changes.begin(), changes.end(), [&](const Change& c) { return c.group == group; });
    }

private:
    struct Table {
        long kind;
        ado::RecordsetPtr rs;
    };

    static const char* KeyField(long table)
    {
        switch (table) {
        case 0: return "ID_Element";
        case 10: return "ID_Child";
        case 20: return "ID_Cyclus";
        case 25: return "ID_Gebrek";
        case 30: return "ID_Koppel";
        case 40: return "ID_Foto";
        default: return "ID_Document";
        }
    }

    std::vector<long> Of(long table, ado::EventReasonEnum reason) const
    {
        std::vector<long> ids;
        for (const Change& c : changes)
            if (c.table == table && c.reason == reason) ids.push_back(c.id);
        return ids;
    }

    void WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum&, ado::Recordset& rs) override
    {
        if (reason == ado::adRsnFirstChange) return;
        long table = -1;
        for (const auto& t : tables_)
            if (t.rs.get() == &rs) table = t.kind;
        long id = -1;
        if (reason != ado::adRsnAddNew) {
            const ado::Variant& value = rs.Fields(KeyField(table)).Value();
            id = value.IsNumeric() ? long(value.ToLong()) : -1;
        }
        changes.push_back({table, reason, id, plan_.UndoGroupText()});
    }

    clsPlan& plan_;
    std::vector<Table> tables_;
};

}  // namespace testing_support
