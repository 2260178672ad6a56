// The element rows, their year amounts, the report totals and the two passes
// over the plan's element tree.
#include "report/PaginaGeometrie.h"
#include "report/RapportVensters.h"
#include "report/clsRapport2XML.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"

#include "RapportDef/cAfdrDef.h"
#include "model/Structs.h"
#include "model/clsElement.h"
#include "model/clsElementen.h"
#include "plan/clsPlan.h"

#include <cmath>

using namespace PaginaGeometrie;

namespace {

int Uitlijning(int uitlijnen) { return uitlijnen == 1 ? 0 : uitlijnen == 2 ? 2 : 1; }

std::string Code12(const std::string& code)
{
    std::string tekst = code.substr(0, std::min<std::size_t>(12, code.size()));
    tekst.resize(12, ' ');
    return tekst;
}

bool Bit(const ado::Variant& tag, long bit)
{
    return !tag.IsEmpty() && !tag.IsNull() && (tag.ToLong() & bit) != 0;
}

}  // namespace

// ------------------------------------------------------------ rows

void clsRapportAfdrukPlan::PrintRegelActie(clsElement& element)
{
    XmlActieRegel(element.KoppelNiveau - 1);
    double rijTotaal = 0;
    if (const clsRapportAfdrKolom* jaren = JarenKolom()) {
        int index = 0;
        rijTotaal = PrintJaarKolommen(index, *jaren, element, true);
    }
    if (rijTotaal == 0 && !Opties().bRegelZonderkosten) return;
    ZetStijlNiveau(element.KoppelNiveau);
    PO_PLUS(element.Niveau);
    ZetLegeRegelsNieuwePagina(element.KoppelNiveau, {}, false);
    Kolommen(element, 2, rijTotaal);
}

void clsRapportAfdrukPlan::PrintRegelObject(clsElement& element)
{
    double rijTotaal = 0;
    if (const clsRapportAfdrKolom* jaren = JarenKolom()) {
        int index = 0;
        rijTotaal = PrintJaarKolommenTotaal(index, *jaren, element, true);
    }
    if (rijTotaal == 0 && !Opties().bRegelZonderkosten) return;
    ZetStijlNiveau(element.KoppelNiveau);
    PO_PLUS(element.Niveau);
    ZetLegeRegelsNieuwePagina(element.KoppelNiveau, {}, false);
    XmlObjectRegel(element.KoppelNiveau);
    Kolommen(element, 1, rijTotaal);
}

void clsRapportAfdrukPlan::PrintRegelMiddel(clsElement& element, long kind)
{
    ZetStijlNiveau(element.KoppelNiveau);
    PO_PLUS(element.Niveau);
    if (kind == 3) XmlBegrotingRegel();
    else XmlMiddelRegel(1);
    ZetLegeRegelsNieuwePagina(element.KoppelNiveau, {}, false);
    Kolommen(element, 3, 0);
}

void clsRapportAfdrukPlan::Kolommen(clsElement& element, int soort, double rijTotaal)
{
    int index = 0;
    bool ingesprongen = false;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (kolom.Enabled) ++index;
        KolomWaarde(element, soort, kolom, index, ingesprongen, rijTotaal);
    }
    VolgendeRegel();
    PrintTeksten(element, VeldTekst("mOmschrijving"), VeldTekst("mNotitie"), VeldTekst("mBestektekst"));
}

void clsRapportAfdrukPlan::KolomWaarde(clsElement& element, int soort, const clsRapportAfdrKolom& kolom, int& index,
                                       bool& ingesprongen, double rijTotaal)
{
    const cAfdrOptie& o = Opties();
    const bool object = soort == 1, actie = soort == 2;
    const bool bit2 = Bit(element.Tag, 2), bit4 = Bit(element.Tag, 4);
    const ado::Variant leeg{std::string()};
    switch (kolom.KolID) {
    case 1: {
        if (!kolom.Enabled) return;
        std::string inspringen;
        if (!ingesprongen) inspringen = fnsInspringen(element.Niveau), ingesprongen = true;
        const double breedte = inspringen.empty() ? 0 : apparaat_.TextWidth(QString::fromStdString(inspringen));
        Afdrukken(ado::Variant(Code12(VeldTekst("sCode"))), kolom, index, breedte);
        return;
    }
    case 2:
        if (!kolom.Enabled || !o.bOmschrijving) return;
        ingesprongen = true;
        AfdrukkenOmschrijving(VeldTekst("mOmschrijving"), kolom, true);
        return;
    case 3: Afdrukken(Veld("sEenheid"), kolom, index, 0); return;
    case 4:
        if (object || !bit2) Afdrukken(ado::Variant(fnsAantal(Veld("dAantal"))), kolom, index, 0);
        return;
    case 5:
    case 6:
        if (object) Afdrukken(leeg, kolom, index, 0);
        else if (!bit4) Afdrukken(ado::Variant(fnsAantal(Veld(kolom.KolID == 5 ? "dPrijs" : "dKosten"))), kolom, index, 0);
        return;
    case 7:
        if (actie) PrintJaarKolommen(index, kolom, element, false);
        else if (object && o.eAfdrukken == Bedragen && kolom.Enabled) PrintJaarKolommenTotaal(index, kolom, element, false);
        else if (kolom.Enabled && AantalJaren() > 0) index += AantalJaren() - 1;
        return;
    case 8:
        if (actie || (object && o.eAfdrukken == Bedragen)) Afdrukken(ado::Variant(fnsBedrag(ado::Variant(rijTotaal))), kolom, index, 0);
        return;
    case 9: case 10: case 11:
        if (object) Afdrukken(leeg, kolom, index, 0);
        return;
    case 12: case 13: case 14: case 15: case 16: {
        const long sortId = fnSortPositie(kolom);
        if (sortId < 1) return;
        std::string code, omschrijving;
        plan_->GetSorteercode(element.Key.ID, sortId, code, omschrijving);
        Afdrukken(ado::Variant(code), kolom, index, 0);
        return;
    }
    case 17:
    case 18: {
        if (bit2) return;
        ado::Variant info = plan_->fnGetKoppelInfo(element.Parent.ID, element.Key.ID, kolom.KolID == 17 ? 1 : 2);
        if (kolom.KolID == 17 && actie) info = ado::Variant(fnsAantal(info));
        Afdrukken(info, kolom, index, 0);
        return;
    }
    case 19: case 20: case 21: case 22: {
        if (object) Afdrukken(leeg, kolom, index, 0);
        if (!actie) return;
        const clsCyclus* c = element.CyclusIfAny();
        ado::Variant waarde;
        const long start = c ? c->StartJaar() : 0, eind = c ? c->EindJaar() : 0;
        const long n = c ? c->Cyclus() : 0, type = c ? c->CyclusType() : 0;
        if (kolom.KolID == 19) waarde = ado::Variant(std::int64_t(start));
        else if (kolom.KolID == 20) waarde = ado::Variant(std::int64_t(n));
        else if (kolom.KolID == 21) waarde = ado::Variant(fnCyclusOmschr(n, type));
        else waarde = ado::Variant(std::int64_t(eind));
        Afdrukken(waarde, kolom, index, 0);
        return;
    }
    default:
        if (object) Afdrukken(leeg, kolom, index, 0);
        return;
    }
}

// ------------------------------------------------------------ year amounts

void clsRapportAfdrukPlan::JaarWaarde(int& index, const clsRapportAfdrKolom& kolom, double waarde, int jaar,
                                      double celBreedte, bool telOp, long koppelNiveau)
{
    const std::string tekst = fnsBedrag(ado::Variant(waarde));
    if (telOp && koppelNiveau == hoogsteNiveau_) TotaalOptellen(1, jaar, waarde);
    if (kolom.Enabled && kolom.Uitlijnen >= 1 && kolom.Uitlijnen <= 3) {
        const int start = kolom.Links + (jaar - Opties().nJaarVanaf) * int(celBreedte);
        apparaat_.SetText(QString::fromStdString(tekst), fnKolomX(start, int(celBreedte), kolom.Uitlijnen),
                          apparaat_.CurrentY(), {}, Uitlijning(kolom.Uitlijnen), long(celBreedte));
        apparaat_.SetTextExcel(QString::fromStdString(tekst), index, kolom.Uitlijnen == 1 ? 0 : 1);
    }
    XmlJaar();
    xmlAttribuut("nr", ado::Variant(std::int64_t(jaar)));
    xmlAttribuut("totaal", ado::Variant(tekst));
    if (kolom.Enabled) ++index;
}

double clsRapportAfdrukPlan::PrintJaarKolommen(int& index, const clsRapportAfdrKolom& kolom, clsElement& element,
                                               bool alleenRekenen)
{
    const cAfdrOptie& o = Opties();
    if (!alleenRekenen) xml_->NodeBewaar(), XmlJarenOverzicht(-1);
    const int n = AantalJaren();
    if (n <= 0) {
        if (!alleenRekenen) {
            xml_->NodeHerstel();
            if (kolom.Enabled) --index;
        }
        return 0;
    }
    const double w = std::nearbyint(double(kolom.Breedte) / n);
    double totaal = 0;
    bool eigenJaar = false;
    clsCyclus* cyclus = element.Cyclus();
    for (int jaar = o.nJaarVanaf; jaar <= o.nJaarTm; ++jaar) {
        double aantal = 0, kosten = 0;
        if (cyclus && cyclus->ExistYear(jaar)) {
            const clsJaar& item = cyclus->ItemByJaar(jaar);
            aantal = item.Aantal(), kosten = item.Kosten(), eigenJaar = true;
        }
        double v = 0;
        if (o.eAfdrukken == Aantallen) v = aantal;
        else if (o.eAfdrukken == Bedragen) v = o.eAfdrukkenBedragen == Reserveringen ? kosten : kosten * aantal;
        totaal += v;
        if (!alleenRekenen) JaarWaarde(index, kolom, v, jaar, w, true, element.KoppelNiveau);
    }
    if (!alleenRekenen && kolom.Enabled) --index;
    if (!eigenJaar) FilterChildren(element);
    if (!alleenRekenen) xml_->NodeHerstel();
    return totaal;
}

double clsRapportAfdrukPlan::PrintJaarKolommenTotaal(int& index, const clsRapportAfdrKolom& kolom,
                                                     clsElement& element, bool alleenRekenen)
{
    const cAfdrOptie& o = Opties();
    if (!alleenRekenen) xml_->NodeBewaar(), XmlJarenOverzicht(element.KoppelNiveau);
    const int n = AantalJaren();
    if (n <= 0) {
        if (!alleenRekenen) {
            xml_->NodeHerstel();
            if (kolom.Enabled) --index;
        }
        return 0;
    }
    const double w = std::nearbyint(double(kolom.Breedte) / n);
    double totaal = 0;
    clsCyclus* cyclus = element.Cyclus();
    for (int jaar = o.nJaarVanaf; jaar <= o.nJaarTm; ++jaar) {
        const double kosten = cyclus->ItemByJaar(jaar).Kosten();
        totaal += kosten;
        if (!alleenRekenen) JaarWaarde(index, kolom, kosten, jaar, w, true, element.KoppelNiveau);
    }
    if (!alleenRekenen && kolom.Enabled) --index;
    if (!alleenRekenen) xml_->NodeHerstel();
    return totaal;
}

void clsRapportAfdrukPlan::TotaalOptellen(int /*soort*/, int jaar, double waarde) { totalen_[jaar] += waarde; }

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

void clsRapportAfdrukPlan::PrintTotalen(int /*index*/, const std::string& omschrijving, bool strepen)
{
    const cAfdrOptie& o = Opties();
    if (o.eAfdrukken != Bedragen || !o.bTotalen) return;
    ZetStijl(Staart);
    if (strepen) PrintTotaalStrepen(0);
    int index = 0;
    double totaal = 0;
    bool omschreven = false;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (kolom.Enabled) ++index;
        if (kolom.KolID == 7) {
            if (!kolom.Enabled || AantalJaren() <= 0) continue;
            const double w = std::nearbyint(double(kolom.Breedte) / AantalJaren());
            for (int jaar = o.nJaarVanaf; jaar <= o.nJaarTm; ++jaar) {
                totaal += RapportTotaal(jaar);
                JaarWaarde(index, kolom, RapportTotaal(jaar), jaar, w, false, 0);
            }
            --index;
        } else if (kolom.KolID == 8) {
            Afdrukken(ado::Variant(fnsBedrag(ado::Variant(totaal))), kolom, index, 0);
        } else if ((kolom.KolID == 1 || kolom.KolID == 2) && kolom.Enabled && !omschreven) {
            Afdrukken(ado::Variant(omschrijving), kolom, index, 0);
            omschreven = true;
        }
    }
    VolgendeRegel();
}

// ------------------------------------------------------------ the passes

void clsRapportAfdrukPlan::PrintOnderhoudsplan(bool afdrukken)
{
    if (!afdrukken) {
        Voorbereiden();
        return;
    }
    if (!eerstePagina_) StartEerstePagina();
    PrintKopVoet();
    PrintKolomKoppen();
    totalen_.clear();
    elementTeller_ = 0;
    rsElement_ = plan_->DataBase().Recordset("SELECT * FROM Element", ado::adOpenStatic, ado::adLockReadOnly);
    PrintElementen(nullptr);
    if (geannuleerd_) return;
    PrintTotalen(0, "Totaal", true);
}

void clsRapportAfdrukPlan::Voorbereiden()
{
    elementen_ = std::make_unique<clsElementen>();
    elementen_->SetPlanData(plan_);
    const bool sorteren = plan_->ViewMode() > 0;
    elementen_->Refresh(false, sorteren);
    for (clsElement* element : *elementen_) {
        if (!NiveauGekozen(element->KoppelNiveau)) continue;
        if (element->Key.Kind == Structs::dkAction) {
            if (const clsRapportAfdrKolom* jaren = JarenKolom()) {
                int index = 0;
                PrintJaarKolommen(index, *jaren, *element, true);
            }
        }
    }
    for (clsElement* element : *elementen_)
        if (element->Key.Kind == Structs::dkObject || element->Key.Kind == Structs::dkSortOption)
            MaakTotaalCyclussen(*element);
}

void clsRapportAfdrukPlan::MaakTotaalCyclussen(clsElement& element)
{
    clsCyclus* cyclus = element.Cyclus();
    if (!cyclus) return;
    cyclus->Clear();
    for (int jaar = Opties().nJaarVanaf; jaar <= Opties().nJaarTm; ++jaar)
        cyclus->add(jaar, jaar, 0, element.Total(jaar, int(element.Niveau)), false, clsJaar::jtOccurrence);
}

void clsRapportAfdrukPlan::FilterChildren(clsElement& element)
{
    for (clsElement* kind = element.ChildNode; kind; kind = kind->NextNode) {
        if (kind->Niveau <= element.Niveau) break;
        kind->Filter = true;
    }
}

bool clsRapportAfdrukPlan::NiveauGekozen(long koppelNiveau) const
{
    const long bit = koppelNiveau + 2;
    if (bit < 0 || bit > 52) return false;
    return (std::int64_t(Opties().dSelectieNiveaus) & (std::int64_t(1) << bit)) != 0;
}

void clsRapportAfdrukPlan::PositioneerElement(long id)
{
    rsElement_->SetFilter("ID_Element = " + std::to_string(id));
    rsElement_->MoveFirst();
}

void clsRapportAfdrukPlan::PrintElementen(const clsElement* /*ouder*/)
{
    // The tree stands in pre-order with each node's children sorted by code,
    // so walking it in order prints parents before their children.
    const long aantal = elementen_->Count();
    for (clsElement* element : *elementen_) {
        if (geannuleerd_) return;
        ++elementTeller_;
        if (element->Filter || !NiveauGekozen(element->KoppelNiveau)) continue;
        if (element->Key.Kind == Structs::dkSortOption) {
            PrintElementSortInfo(*element);
            continue;
        }
        vensters_.VoortgangZetten(aantal > 0 ? int(elementTeller_ * 100 / aantal) : 0);
        if (vensters_.Geannuleerd()) {
            geannuleerd_ = true;
            return;
        }
        PrintElementInfo(*element);
    }
}

void clsRapportAfdrukPlan::PrintElementInfo(clsElement& element)
{
    PositioneerElement(element.Key.ID);
    if (rsElement_->IsEOF()) return;
    switch (element.Key.Kind) {
    case Structs::dkObject: PrintRegelObject(element); break;
    case Structs::dkAction: PrintRegelActie(element); break;
    case 3:
    case 4: PrintRegelMiddel(element, element.Key.Kind); break;
    default: break;
    }
}

void clsRapportAfdrukPlan::PrintElementSortInfo(clsElement& element)
{
    ZetStijlNiveau(element.KoppelNiveau);
    int index = 0;
    double totaal = 0;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (kolom.Enabled) ++index;
        if (kolom.KolID == 1 || kolom.KolID == 2) {
            if (kolom.KolID == 1) Afdrukken(ado::Variant(element.Code), kolom, index, 0);
        } else if (kolom.KolID == 7 && kolom.Enabled) {
            totaal = PrintJaarKolommenTotaal(index, kolom, element, false);
        } else if (kolom.KolID == 8) {
            Afdrukken(ado::Variant(fnsBedrag(ado::Variant(totaal))), kolom, index, 0);
        }
    }
    VolgendeRegel();
}

// ------------------------------------------------------------ XML rows

bool clsRapportAfdrukPlan::XmlActief() const { return xml_ && xml_->bCodeActief(); }

void clsRapportAfdrukPlan::XmlObjectRegel(long niveau)
{
    if (!XmlActief()) return;
    const auto ouder = xmlNiveaus_.find(niveau - 1);
    XmlKnoop* knoop = niveau <= 0 || ouder == xmlNiveaus_.end()
                          ? xml_->ObjectRegel(0, std::int16_t(niveau))
                          : xml_->ObjectRegel(ouder->second, std::int16_t(niveau));
    xmlNiveaus_[niveau] = knoop;
}

void clsRapportAfdrukPlan::XmlActieRegel(long ouderNiveau)
{
    if (!XmlActief()) return;
    const auto ouder = xmlNiveaus_.find(ouderNiveau);
    xmlActie_ = xml_->ActieRegel(ouder == xmlNiveaus_.end() ? xml_->BegrotingNode() : ouder->second);
}

void clsRapportAfdrukPlan::XmlBegrotingRegel()
{
    if (XmlActief()) xmlPost_ = xml_->BegrotingRegel(xmlActie_);
}

void clsRapportAfdrukPlan::XmlMiddelRegel(int kostenSoort)
{
    if (XmlActief()) xml_->MiddelRegel(xmlPost_, std::int16_t(kostenSoort));
}

void clsRapportAfdrukPlan::XmlJarenOverzicht(long niveau)
{
    if (!XmlActief()) return;
    XmlKnoop* ouder = niveau == -1 ? xmlActie_ : niveau == -2 ? xml_->TotaalNode() : nullptr;
    if (niveau >= 0) {
        const auto found = xmlNiveaus_.find(niveau);
        if (found != xmlNiveaus_.end()) ouder = found->second;
    }
    xmlJaren_ = xml_->JarenOverzicht(ouder);
}

void clsRapportAfdrukPlan::XmlJaar()
{
    if (XmlActief()) xml_->Jaren(xmlJaren_);
}

void clsRapportAfdrukPlan::xmlAttribuut(const std::string& naam, const ado::Variant& waarde)
{
    if (XmlActief() && xml_->HuidigeNode()) xml_->Attrib(naam, waarde);
}
