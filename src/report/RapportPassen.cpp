// The two passes of a report run over the plan: the preparation pass builds
// the run's own element tree (plain or sorted), adjusts its amounts, marks
// what the filters leave out, gives objects and sort rows their year sums
// and drops the levels the report does not print; the print pass prints the
// rows and ends with the tail: the XML tail node and the totals block.
#include "report/PaginaGeometrie.h"
#include "report/RapportBedragen.h"
#include "report/RapportVensters.h"
#include "report/clsRapport2XML.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"

#include "RapportDef/cAfdrDef.h"
#include "model/Structs.h"
#include "model/clsElement.h"
#include "model/clsElementen.h"
#include "plan/clsPlan.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace PaginaGeometrie;

namespace {

constexpr int kToegevoegd = 2;  // the year type of years a report adds

bool OpslagAan(const cAfdrOptie& o) { return std::nearbyint(o.bOpslag) != 0; }

std::string Procent(float waarde) { return QLocale().toString(double(waarde), 'g', 7).toStdString(); }

}  // namespace

// ------------------------------------------------------------ the passes

void clsRapportAfdrukPlan::PrintOnderhoudsplan(bool afdrukken)
{
    if (!afdrukken) Voorbereiden();
    if (geannuleerd_ || !afdrukken) return;

    if (!eerstePagina_) StartEerstePagina();
    PrintKopVoet();
    PrintKolomKoppen();
    lNiveauParent_.fill(0);
    if (elementen_->Count() > 0) {
        // The filtered costs were taken off in the preparation pass.
        vensters_.Status("Berekenen kosten");
        ZoekElement(*aElementen_.front());
        vensters_.Status("");
        lTeller_ = 0;
        lAantal_ = elementen_->Count();
        kinderen_.clear();
        samengevoegd_.clear();
        for (clsElement* element : aElementen_) kinderen_[element->Parent.ToString()].push_back(element);
        PrintElementen(aElementen_.front()->Parent.ToString());
    }
    XmlStaartRegel();
    RapportStaart();
    Vrijgeven();
}

void clsRapportAfdrukPlan::Voorbereiden()
{
    BouwElementen();
    Aanpassingen();

    // The run's copy of the element table: the filters take the prices of
    // left-out elements off their ancestors here, never in the plan.
    rsElement_ = plan_->DataBase().Recordset("Select * from  ELEMENT", ado::adOpenKeyset, ado::adLockBatchOptimistic);
    rsElement_->SetActiveConnection(nullptr);
    rijVanElement_.clear();
    for (rsElement_->MoveFirst(); !rsElement_->IsEOF(); rsElement_->MoveNext())
        rijVanElement_.emplace(long(rsElement_->Fields("ID_Element").Value().ToLong()), rsElement_->AbsolutePosition());

    vensters_.Status("Controleren filters");
    for (clsElement* element : *elementen_) fnbInFilter(*element);
    // Before the year sums of objects and sort rows are made, so that a row
    // and the sums above it agree.
    CalcGefilterdeKosten();
    vensters_.Status("Berekenen totalen");
    for (clsElement* element : *elementen_) MaakTotaalCyclussen(*element);
    NiveausOverslaan();
    aElementen_.assign(elementen_->begin(), elementen_->end());
    AanmakenTotalen();
    vensters_.Status("");
}

void clsRapportAfdrukPlan::BouwElementen()
{
    elementen_ = std::make_unique<clsElementen>();
    elementen_->SetPlanData(plan_);
    ZetCyclusJaren();
    for (long soort = 1; soort <= 4; ++soort) elementen_->SetSorteerCode(soort, "");
    vensters_.Status("Opbouwen jarenoverzicht...");
    const long beeld = Opties().nSorteerBeeld;
    if (beeld > 0) {
        vensters_.Status("Sortering aanbrengen...");
        elementen_->SetSorteerBeeld(beeld);
        elementen_->Refresh(false, true);
    } else {
        elementen_->SetSorteerBeeld(0);
        elementen_->Refresh(false, false);
    }
    // A skipped occurrence keeps its quantity and cost in the cycle, so that
    // it can be taken back; in a report it is no work and costs nothing, as
    // the plan's own years show it. So is an occurrence of quantity 0, which
    // would otherwise stand as a reserve of its whole cost.
    for (clsElement* element : *elementen_)
        if (element->Key.Kind == Structs::dkAction)
            if (clsCyclus* cyclus = element->Cyclus())
                for (clsJaar& jaar : *cyclus)
                    if (jaar.Overslaan() || jaar.JaarType() == 0 || jaar.Aantal() == 0)
                        jaar.SetAantal(0), jaar.SetKosten(0);
}

// The years the report reads its cycles over come from its own options
// alone: what a year prints must not move with the years the plan's window
// shows, nor with how far the report reaches.
void clsRapportAfdrukPlan::ZetCyclusJaren()
{
    const cAfdrOptie& o = Opties();
    clsElementen::CycleYears jaren;
    jaren.rangeStart = o.nJaarVanaf;
    jaren.rangeEnd = o.nJaarTm;
    if (ToontReserveringen()) {
        jaren.rangeStart = std::min(jaren.rangeStart, int(o.nReserveringenVanaf));
        jaren.nextOccurrence = true;
    }
    if (o.bUitvoeringsjaar) {
        jaren.rangeStart = std::min(jaren.rangeStart, int(o.nUitvoeringsjaarVanaf));
        jaren.rangeEnd = std::max(jaren.rangeEnd, int(o.nUitvoeringsjaarTm));
    }
    // A cycle stored without a start year begins where the plan's own years
    // begin, as its years grid shows it.
    jaren.openStart = plan_->StartJaar();
    elementen_->SetJaren(jaren);
}

// Reserves are amounts: a report of quantities prints the plan's own.
bool clsRapportAfdrukPlan::ToontReserveringen() const
{
    return Opties().eAfdrukkenBedragen == Reserveringen && Opties().eAfdrukken == Bedragen;
}

void clsRapportAfdrukPlan::Aanpassingen()
{
    const cAfdrOptie& o = Opties();
    if (ToontReserveringen()) {
        vensters_.Status("Berekenen reserveringen...");
        CalcReserveringen(o.nReserveringenVanaf);
    }
    if (OpslagAan(o) && !o.bInStaartOpslag) {
        vensters_.Status("Berekenen opslag...");
        CalcOpslag(o.fOpslagPerc);
    }
    if (o.bPrijsstijging && !o.bInStaartPrijsstijging) {
        vensters_.Status("Berekenen prijsstijging...");
        CalcPrijsstijging(o.nPrijsstijgingVanaf, o.fPrijsstijgingPerc);
    }
    if (o.bBTW && !o.bInStaartBTW) {
        vensters_.Status("Berekenen BTW...");
        CalcBtw(o.fBTWPerc);
    }
}

void clsRapportAfdrukPlan::NiveausOverslaan()
{
    vensters_.Status("Controleren niveaus overslaan");
    // In list order; a removal leaves the order of the rest as it was.
    const std::vector<clsElement*> lijst(elementen_->begin(), elementen_->end());
    for (clsElement* element : lijst)
        if (fnbOverslaan(*element)) elementen_->RemoveElement(element, false);
}

void clsRapportAfdrukPlan::Vrijgeven()
{
    kinderen_.clear();
    samengevoegd_.clear();
    aElementen_.clear();
    elementen_.reset();
    if (rsElement_) rsElement_->Close();
    if (rsDocumenten_ && rsDocumenten_->State() == ado::adStateOpen) rsDocumenten_->Close();
    if (rsFotos_ && rsFotos_->State() == ado::adStateOpen) rsFotos_->Close();
}

// ------------------------------------------------------------ level skipping

bool clsRapportAfdrukPlan::fnbOverslaan(clsElement& element)
{
    const bool overslaan = element.KoppelNiveau != -1 && !fnbNiveau(element.KoppelNiveau);
    // The children of a skipped element move up to its parent. Also under
    // the plan's root, which the list does not hold: otherwise a report
    // without the top level would print the first block only.
    if (element.KoppelNiveau >= 0 && overslaan && element.ChildNode) {
        clsElement* ouder = elementen_->Item(element.Parent.ToString());
        bool eerste = true;
        for (clsElement* kind = elementen_->Item(element.ChildNode->Key.ToString()); kind; kind = kind->NextNode) {
            kind->Parent = element.Parent;
            if (eerste && ouder) ouder->ChildNode = kind;
            eerste = false;
        }
    }
    return overslaan;
}

void clsRapportAfdrukPlan::FilterChildren(clsElement& element)
{
    // Every descendant, also a resource under a budget line under the
    // element: the walk down stops only at the first child of another parent.
    for (clsElement* kind = element.ChildNode; kind && kind->Parent.ID == element.Key.ID; kind = kind->NextNode) {
        kind->Filter = true;
        FilterChildren(*kind);
    }
}

// ------------------------------------------------------------ adjustments

void clsRapportAfdrukPlan::CalcReserveringen(int nVanafJaar)
{
    const cAfdrOptie& o = Opties();
    RapportBedragen::Reserveringen(*elementen_, nVanafJaar, o.bUitvoeringsjaar, o.nUitvoeringsjaarTm);
}

void clsRapportAfdrukPlan::CalcOpslag(float fPerc) { RapportBedragen::Percentage(*elementen_, fPerc); }
void clsRapportAfdrukPlan::CalcBtw(float fPerc) { RapportBedragen::Percentage(*elementen_, fPerc); }
void clsRapportAfdrukPlan::CalcPrijsstijging(int nVanaf, float fPerc)
{
    RapportBedragen::Prijsstijging(*elementen_, nVanaf, fPerc);
}
void clsRapportAfdrukPlan::CalcOpslagTotaal(float fPerc) { CalcPercentageTotaal(fPerc); }
void clsRapportAfdrukPlan::CalcBtwTotaal(float fPerc) { CalcPercentageTotaal(fPerc); }
void clsRapportAfdrukPlan::CalcPercentageTotaal(float fPerc) { RapportBedragen::Percentage(totaalCyclus_, fPerc); }
void clsRapportAfdrukPlan::CalcPrijsstijgingTotaal(int nVanaf, float fPerc)
{
    RapportBedragen::Prijsstijging(totaalCyclus_, nVanaf, fPerc);
}

// ------------------------------------------------------------ totals

void clsRapportAfdrukPlan::AanmakenTotalen()
{
    for (int jaar = Opties().nJaarVanaf; jaar <= Opties().nJaarTm; ++jaar)
        if (!totaalCyclus_.Year(jaar)) totaalCyclus_.add(jaar, jaar, 1, 0, false, kToegevoegd);
}

void clsRapportAfdrukPlan::MaakTotaalCyclussen(clsElement& element)
{
    if (element.Key.Kind != Structs::dkObject && element.Key.Kind != Structs::dkSortOption) return;
    clsCyclus* cyclus = element.Cyclus();
    if (!cyclus) return;
    cyclus->Clear();
    for (int jaar = Opties().nJaarVanaf; jaar <= Opties().nJaarTm; ++jaar)
        cyclus->add(jaar, 0, 0, element.Total(jaar, int(element.Niveau)), false, kToegevoegd);
}

void clsRapportAfdrukPlan::TotaalOptellen(int /*soort*/, int jaar, double waarde)
{
    if (clsJaar* item = totaalCyclus_.Year(jaar)) item->SetKosten(item->Kosten() + waarde);
}

double clsRapportAfdrukPlan::RapportTotaal(int jaar) const
{
    const clsJaar* item = totaalCyclus_.Year(jaar);
    return item ? item->Kosten() : 0;
}

long clsRapportAfdrukPlan::fnMaxWaarde(long a, long b, long c)
{
    long grootste = a;
    if (b > grootste) grootste = b;
    if (c > grootste) grootste = c;
    return grootste;
}

void clsRapportAfdrukPlan::RapportStaart()
{
    const cAfdrOptie& o = Opties();
    if (o.eAfdrukken != Bedragen || !o.bTotalen) return;
    NieuwePagina();
    ZetStijlNiveau(hoogsteNiveau_);
    const auto regel = [this](const std::string& tekst) {
        PrintTotalen(1, tekst, false);
        VolgendeRegel();
    };
    regel("Totalen");
    if (OpslagAan(o) && o.bInStaartOpslag) {
        vensters_.Status("Berekenen opslag...");
        CalcOpslagTotaal(o.fOpslagPerc);
        regel("incl. " + Procent(o.fOpslagPerc) + "% opslag");
    }
    if (o.bPrijsstijging && o.bInStaartPrijsstijging) {
        vensters_.Status("Berekenen prijsstijging...");
        CalcPrijsstijgingTotaal(o.nPrijsstijgingVanaf, o.fPrijsstijgingPerc);
        regel("incl. " + Procent(o.fPrijsstijgingPerc) + "% indexering");
    }
    if (o.bBTW && o.bInStaartBTW) {
        vensters_.Status("Berekenen BTW...");
        CalcBtwTotaal(o.fBTWPerc);
        regel("incl. " + Procent(o.fBTWPerc) + "% BTW");
    }
}

void clsRapportAfdrukPlan::PrintTotalen(int index, const std::string& omschrijving, bool strepen)
{
    const cAfdrOptie& o = Opties();
    ZetStijl(Staart);
    RegelsVoorStijl("STAART", true);
    if (o.eAfdrukken == Bedragen && o.bTotalen) {
        // The totals hang under the report's tail, never under the last row.
        XmlTotaalRegel();
        if (XmlActief()) xml_->NodeBewaar();
        XmlJarenOverzicht(-2);
        if (strepen) PrintTotaalStrepen(0);
        double som = 0;
        if (const clsRapportAfdrKolom* jaren = JarenKolom()) {
            int kopie = index;
            som = PrintJaarTotalen(kopie, *jaren, true);
        }
        if (XmlActief()) xml_->NodeHerstel();
        for (const clsRapportAfdrKolom& kolom : kolommen_) {
            if (kolom.KolID == 2) Afdrukken(ado::Variant(omschrijving), kolom, index, 0);
            else if (kolom.KolID == 7 && kolom.Enabled) PrintJaarTotalen(index, kolom, false);
            else if (kolom.KolID == 8 && kolom.Enabled) Afdrukken(ado::Variant(fnsBedrag(ado::Variant(som))), kolom, index, 0);
            if (kolom.Enabled) ++index;
        }
    }
    VolgendeRegel();
}

double clsRapportAfdrukPlan::PrintJaarTotalen(int& index, const clsRapportAfdrKolom& kolom, bool alleenTellen)
{
    const cAfdrOptie& o = Opties();
    const int n = AantalJaren();
    if (n < 1) return 0;
    const double w = std::nearbyint(double(kolom.Breedte) / n);
    double som = 0;
    if (!alleenTellen && XmlActief()) xml_->NodeBewaar();
    for (int jaar = o.nJaarVanaf; jaar <= o.nJaarTm; ++jaar) {
        const double v = RapportTotaal(jaar);
        som += v;
        if (alleenTellen) ++index;
        else JaarWaarde(index, kolom, v, jaar, w, false, 0);
    }
    if (!alleenTellen) {
        // The sheet's total column stands where the rows have theirs.
        if (kolom.Enabled) --index;
        if (XmlActief()) xml_->NodeHerstel();
    }
    return som;
}

void clsRapportAfdrukPlan::PrintJaarStrepen(const clsRapportAfdrKolom& kolom)
{
    const int n = AantalJaren();
    if (n <= 0) return;
    const double w = std::nearbyint(double(kolom.Breedte) / n);
    for (int i = 0; i < n; ++i) {
        const double start = kolom.Links + i * w;
        apparaat_.SetLine(start + 40, apparaat_.CurrentY(), start + w, apparaat_.CurrentY());
    }
}

void clsRapportAfdrukPlan::PrintTotaalStrepen(int /*vlag*/)
{
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (!kolom.Enabled) continue;
        if (kolom.KolID == 7) PrintJaarStrepen(kolom);
        else if (kolom.KolID == 8)
            apparaat_.SetLine(kolom.Links + 40, apparaat_.CurrentY(), kolom.Links + kolom.Breedte, apparaat_.CurrentY());
    }
}
