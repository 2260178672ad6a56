#pragma once
// A stand-in for the element properties window. Asked for a new element
// (an ID of 0 or less) and answered with OK, it creates the rows as the real
// window does, in one undo group "Wijzigen object" through the plan's
// recordsets: the element (its ID from the plan's NewID), its link (level 0
// under the root, else the parent's level + 1, factor 1, type "N"), and an
// action's cycle (from this year for 30 years, every 3 years) or a defect's
// scores. Every call is kept in a record that outlives the window.

#include "plan/ElementWindow.h"
#include "plan/clsPlan.h"

#include <QDate>

#include <string>
#include <vector>

namespace testing_support {

struct ElementRecord {
    bool answerOK = true;
    std::string code = "NIEUW";
    struct Call {
        std::string parentKey;
        std::string key;
    };
    std::vector<Call> calls;
    std::vector<long> created;  // IDs of the elements made
};

class FakeElementWindow : public ElementWindow {
public:
    explicit FakeElementWindow(ElementRecord& record) : record_(record) {}

    bool Edit(clsPlan& plan, const clsKey& parentKey, const clsKey& key) override
    {
        record_.calls.push_back({parentKey.ToString(), key.ToString()});
        if (!record_.answerOK) return false;
        if (key.ID <= 0) Create(plan, parentKey, key.Kind);
        return true;
    }

private:
    void Create(clsPlan& plan, const clsKey& parentKey, int kind)
    {
        plan.BeginUndoGroup("Wijzigen object");
        const long id = plan.NewID();
        auto element = plan.DataSet(kind);
        element->AddNew();
        element->Fields("ID_Element").SetValue(id);
        element->Fields("nType").SetValue(long(kind));
        element->Fields("sCode").SetValue(record_.code);
        element->Fields("dAantal").SetValue(1.0);
        element->Fields("dPrijs").SetValue(0.0);
        element->Fields("dKosten").SetValue(0.0);
        element->Update();

        long level = 0;
        if (parentKey.Kind != -1) {
            auto link = plan.DataSet(clsPlan::tkKoppel);
            link->MoveFirst();
            link->Find("(ID_Child = " + std::to_string(parentKey.ID) + ")");
            level = link->IsEOF() ? 0 : long(link->Fields("nNiveau").Value().ToLong()) + 1;
        }
        auto link = plan.DataSet(clsPlan::tkKoppel);
        link->AddNew();
        link->Fields("ID_Parent").SetValue(long(parentKey.ID));
        link->Fields("nParentType").SetValue(long(parentKey.Kind));
        link->Fields("ID_Child").SetValue(id);
        link->Fields("nChildType").SetValue(long(kind));
        link->Fields("nNiveau").SetValue(level);
        link->Fields("dHoeveelheid").SetValue(1.0);
        link->Fields("sType").SetValue("N");
        link->Update();

        if (kind == 2) {
            const long year = QDate::currentDate().year();
            auto cycle = plan.DataSet(clsPlan::tkCyclus);
            cycle->AddNew();
            cycle->Fields("ID_Cyclus").SetValue(plan.NewID());
            cycle->Fields("ID_Element").SetValue(id);
            cycle->Fields("nStartjaar").SetValue(year);
            cycle->Fields("nEindjaar").SetValue(year + 30);
            cycle->Fields("nCyclus").SetValue(3L);
            cycle->Fields("nType").SetValue(0L);
            cycle->Update();
        }
        if (kind == 5) {
            auto scores = plan.DataSet(clsPlan::tkGebrek);
            scores->AddNew();
            scores->Fields("ID_Gebrek").SetValue(plan.NewID());
            scores->Fields("ID_Element").SetValue(id);
            scores->Update();
        }
        plan.EndUndoGroup();
        record_.created.push_back(id);
    }

    ElementRecord& record_;
};

}  // namespace testing_support
