#include "report/mRapportPrinten.h"

#include "report/RapportVensters.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"

#include "QebFunc/Files.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"

#include <memory>

namespace mRapportPrinten {

namespace {

struct Omgeving {
    RapportVensters* vensters = nullptr;
    clsRapportLibAfdrukken* apparaat = nullptr;
    std::string programmaMap;
    std::string werkDatabase;
};

Omgeving& Huidig()
{
    static Omgeving omgeving;
    return omgeving;
}

// The plan the report commands work on; none when no plan is active (the
// commands are disabled then, but a late call must not reach a missing plan).
std::shared_ptr<clsPlan> ActievePlan() { return std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan()); }

std::unique_ptr<clsRapportAfdrukPlan> NieuweEngine()
{
    Omgeving& omgeving = Huidig();
    return std::make_unique<clsRapportAfdrukPlan>(*omgeving.vensters, *omgeving.apparaat, omgeving.programmaMap);
}

enumAfdrukPlan ExportActie(std::int16_t soort)
{
    switch (soort) {
    case 0: return AfdrukPlan_Export_PDF;
    case 1: return AfdrukPlan_Export_xls;
    case 2: return AfdrukPlan_XML;
    default: return AfdrukPlan_Definitie;
    }
}

void RapportMaken(bool bAfdrukvoorbeeld)
{
    const auto plan = ActievePlan();
    if (!plan) return;
    Omgeving& omgeving = Huidig();
    auto engine = NieuweEngine();
    omgeving.werkDatabase = plan->WorkingDatabase();
    if (omgeving.werkDatabase.empty()) {
        engine->BeheerDefinities(*plan);
    } else {
        const std::string docNaam = Files::ExtractFile(plan->OriginalDatabase(), false);
        engine->Maken(docNaam, bAfdrukvoorbeeld ? AfdrukPlan_Voorbeeld : AfdrukPlan_Afdrukken, *plan);
    }
    // The preview window goes with its document once the run is over.
    omgeving.apparaat->Clear();
}

}  // namespace

void Installeer(RapportVensters* vensters, clsRapportLibAfdrukken* apparaat, std::string programmaMap)
{
    Omgeving& omgeving = Huidig();
    omgeving.vensters = vensters;
    omgeving.apparaat = apparaat;
    omgeving.programmaMap = std::move(programmaMap);
}

void RapportAfdrukken(bool bAfdrukvoorbeeld)
{
    if (!Huidig().vensters || !Huidig().apparaat) return;
    RapportMaken(bAfdrukvoorbeeld);
}

void RapportExporteren(std::int16_t soort, const std::string& bestand)
{
    if (!Huidig().vensters || !Huidig().apparaat) return;
    const auto plan = ActievePlan();
    if (!plan) return;
    auto engine = NieuweEngine();
    Huidig().werkDatabase = plan->WorkingDatabase();
    engine->Maken(bestand, ExportActie(soort), *plan);
    // The document stays on the print surface, as the hidden preview window
    // keeps it after an export.
}

const std::string& WerkDatabase() { return Huidig().werkDatabase; }

}  // namespace mRapportPrinten
