// clsPlan: the plan's units and the entry to the price update from the
// library.
#include "plan/clsPlan.h"

#include "frame/Err.h"
#include "frame/Guard.h"
#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"

// The unit goes in as a parameter, so any text (a quote, "m²") is a unit and
// none changes the query; the comparison is the database's, without regard
// to case. The new row takes its ID from the plan's one ID range. Units are
// written through a recordset of their own: adding one is not undone with
// the edit that asked for it.
bool clsPlan::AddEenheid(const std::string& sEenheid)
{
    if (sEenheid.empty()) return false;
    bool result = false;
    Guard guard("clsPlan.AddEenheid");
    ado::RecordsetPtr units;
    guard.Run([&] {
        units = DataBase().Recordset("SELECT * FROM Eenheid WHERE (sEenheid = ?)", ado::adOpenDynamic,
                                     ado::adLockOptimistic, {sEenheid});
        if (!units) throw Err::Numbered(Err::kObjectNotSet, "clsPlan.AddEenheid");
    });
    guard.Run([&] {
        if (!units->IsEOF()) return;
        units->AddNew();
        units->Fields("ID_Eenheid").SetValue(NewID());
        units->Fields("sEenheid").SetValue(sEenheid);
        units->Update();
    });
    guard.Run([&] { units->Close(); });
    guard.Run([&] { UpdateComboListEenheden(); });
    guard.Run([&] { result = true; });
    return result;
}

void clsPlan::UpdateComboListEenheden()
{
    if (!window_) return;
    std::vector<std::string> units;
    auto rs = DataBase().Recordset("SELECT sEenheid FROM Eenheid ORDER BY sEenheid", ado::adOpenStatic,
                                   ado::adLockReadOnly);
    if (!rs) throw Err::Numbered(Err::kObjectNotSet, "clsPlan.UpdateComboListEenheden");
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const ado::Variant& unit = rs->Fields("sEenheid").Value();
        if (!unit.IsNull()) units.push_back(unit.ToText());
    }
    rs->Close();
    window_->SetUnitList(units);
}

void clsPlan::Actualiseren()
{
    Guard guard("clsPlan.Actualiseren");
    guard.Run([&] { host_.ShowPriceUpdate(); });
}
