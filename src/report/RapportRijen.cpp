// The element rows of a report and their year amounts.
#include "report/PaginaGeometrie.h"
#include "report/clsRapport2XML.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"
#include "report/clsRapportLibRtfbox.h"

#include "RapportDef/cAfdrDef.h"
#include "model/Structs.h"
#include "QebCntrl/NumberText.h"
#include "model/clsElement.h"
#include "plan/clsPlan.h"

#include <cmath>
#include <functional>

using namespace PaginaGeometrie;

namespace {

// Prints one report row per element: an action, an object or a resource. For actions and objects a
// first pass over the years only adds up, and its total decides whether the row appears at all. A
// row that stays gets its style, its level count, its blank lines or new page and its XML node,
// and then Kolommen prints the columns and the texts under them. The second pass over the years,
// started from KolomWaarde, does the printing, writes the XML years and feeds the report totals.
int Uitlijning(int uitlijnen) { return uitlijnen == 1 ? 0 : uitlijnen == 2 ? 2 : 1; }

// An empty or null tag has no bits set. A tag of 6 has both bit 2 and bit 4.
bool Bit(const ado::Variant& tag, long bit)
{
    return !tag.IsEmpty() && !tag.IsNull() && (tag.ToLong() & bit) != 0;
}

}  // namespace

// ------------------------------------------------------------ rows

void clsRapportAfdrukPlan::PrintRegelActie(clsElement& element)
{
    // Stays zero when the report has no year column, and the row then prints only if rows without
    // costs are allowed.
    double rijTotaal = 0;
    if (const clsRapportAfdrKolom* jaren = JarenKolom()) {
        int index = 0;
        rijTotaal = PrintJaarKolommen(index, *jaren, element, true);
    }
    // The test comes before PO_PLUS, so a row left out does not use up a number. It looks at the
    // sum: years of 100 and -100 count as no costs.
    if (rijTotaal == 0 && !Opties().bRegelZonderkosten) return;
    ZetStijlNiveau(element.KoppelNiveau);
    PO_PLUS(element.Niveau);
    ZetLegeRegelsNieuwePagina(element.KoppelNiveau, element.Niveau, false);
    // A row left out of the report has no node either, as an object row.
    XmlActieRegel(element.KoppelNiveau - 1);
    Kolommen(element, 2, rijTotaal);
}

// Same order as for an action, but the total comes from the costs gathered on the object's own
// years.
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
    ZetLegeRegelsNieuwePagina(element.KoppelNiveau, element.Niveau, false);
    XmlObjectRegel(element.KoppelNiveau);
    Kolommen(element, 1, rijTotaal);
}

// A resource has no year amounts, so it is not tested for costs and passes a row total of 0.
void clsRapportAfdrukPlan::PrintRegelMiddel(clsElement& element, long kind)
{
    ZetStijlNiveau(element.KoppelNiveau);
    PO_PLUS(element.Niveau);
    if (kind == 3) XmlBegrotingRegel();
    else XmlMiddelRegel(1);
    ZetLegeRegelsNieuwePagina(element.KoppelNiveau, element.Niveau, false);
    Kolommen(element, 3, 0);
}

void clsRapportAfdrukPlan::Kolommen(clsElement& element, int soort, double rijTotaal)
{
    // Has to come before the first column prints, because it may move the row to a new page.
    HoudRijBijElkaar(element);
    int index = 0;
    bool ingesprongen = false;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        // Disabled columns get no cell number but are still passed on: an action's years count in
        // the totals and the XML even when their column is hidden.
        if (kolom.Enabled) ++index;
        KolomWaarde(element, soort, kolom, index, ingesprongen, rijTotaal);
    }
    // Moves below the row first, so that the remaining description lines start right under it.
    VolgendeRegel();
    PrintTeksten(element, VeldTekst("mOmschrijving"), VeldTekst("mNotitie"), VeldTekst("mBestektekst"));
    PrintDocumenten(element);
}

// A row whose description wraps prints its first line with the row and the
// rest right under it; when the page cannot hold them all, the row starts on
// the next page, so that a description is never split from its row (a
// description longer than a whole page still runs on).
void clsRapportAfdrukPlan::HoudRijBijElkaar(clsElement& element)
{
    if (actie_ == AfdrukPlan_Export_xls || !Opties().bOmschrijving) return;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (!kolom.Enabled || kolom.KolID != 2) continue;
        const std::string tekst = VeldTekst("mOmschrijving");
        if (tekst.empty() || EenRegel(tekst, kolom)) return;
        // The same type and text as AfdrukkenOmschrijving uses, so a plain description laid out
        // here is reused there.
        VulRTFBox(tekst, -1, &kolom);
        // The row's lines and the look-ahead of its line advance.
        const double hoogte = double(clsRapportLibRtfbox::GetLineCount(rtfHulp_) + 1) * regelHoogte_;
        // With lines of 50, a limit of 1000 and a body starting at 100, four lines need 250. From
        // Y 800 they would end at 1050, so the row moves, as 350 fits on a new page. The second
        // test keeps a text longer than a page from moving for nothing.
        if (apparaat_.CurrentY() + hoogte > onderGrens_ && bodyTop_ + hoogte <= onderGrens_) {
            NieuwePagina();
            ZetStijlNiveau(element.KoppelNiveau);
        }
        return;
    }
}

// Soort is 1 for an object, 2 for an action and 3 for a resource. On return index stands on the
// last cell the column used, which for the years can be several further on.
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
        // The indent goes to the code column only if no printed description column came before it,
        // and to the first code column only.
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
        // Bit 2 hides the quantity of actions and resources; an object shows it regardless.
        if (object || !bit2) Afdrukken(ado::Variant(fnsAantal(Veld("dAantal"))), kolom, index, 0);
        return;
    case 5:
    case 6:
        // An object has no price or costs of its own here, but the empty value keeps the attribute
        // in the XML.
        if (object) Afdrukken(leeg, kolom, index, 0);
        else if (!bit4) Afdrukken(ado::Variant(fnsAantal(Veld(kolom.KolID == 5 ? "dPrijs" : "dKosten"))), kolom, index, 0);
        return;
    case 7:
        if (actie) PrintJaarKolommen(index, kolom, element, false);
        else if (object && o.eAfdrukken == Bedragen && kolom.Enabled) PrintJaarKolommenTotaal(index, kolom, element, false);
        else if (kolom.Enabled && AantalJaren() > 0) index += AantalJaren() - 1;
        return;
    case 8:
        // Uses the total of the adding pass, so it is right even when this column stands before
        // the years.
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
        // The link is looked up only for a column that shows it.
        if (bit2 || !kolom.Enabled) return;
        ado::Variant info = plan_->fnGetKoppelInfo(element.Parent.ID, element.Key.ID, kolom.KolID == 17 ? 1 : 2);
        if (kolom.KolID == 17 && actie) info = ado::Variant(fnsAantal(info));
        else if (kolom.KolID == 17 && info.IsNumeric()) info = ado::Variant(QebCntrl::NumberText::GeneralText(info.ToDouble()).toStdString());
        Afdrukken(info, kolom, index, 0);
        return;
    }
    case 19: case 20: case 21: case 22: {
        if (object) Afdrukken(leeg, kolom, index, 0);
        if (!actie) return;
        const clsCyclus* c = element.CyclusIfAny();
        ado::Variant waarde;
        // An action without a cycle shows zeros here.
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
    // Only rows at hoogsteNiveau_ are added, otherwise an amount would count again for each level
    // above it. The unrounded value goes in, not the printed text.
    if (telOp && koppelNiveau == hoogsteNiveau_) TotaalOptellen(1, jaar, waarde);
    if (kolom.Enabled && kolom.Uitlijnen >= 1 && kolom.Uitlijnen <= 3) {
        // Each cell has the same whole width: with cells of 333 and a first year of 2025, 2027
        // starts 666 from the column's left.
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

// Walks the report years for both kinds of rows, with the amount supplied by the caller. When only
// adding up it leaves index, page, XML and report totals alone; otherwise the two passes would
// count each amount twice.
double clsRapportAfdrukPlan::JaarReeks(int& index, const clsRapportAfdrKolom& kolom, const clsElement& element,
                                       bool alleenRekenen, long xmlNiveau, const std::function<double(int)>& waarde)
{
    const cAfdrOptie& o = Opties();
    // The current node is kept and put back at the end, so that what the row writes after its
    // years lands on the row again.
    if (!alleenRekenen) xml_->NodeBewaar(), XmlJarenOverzicht(xmlNiveau);
    const int n = AantalJaren();
    const double w = n > 0 ? std::nearbyint(double(kolom.Breedte) / n) : 0;
    double totaal = 0;
    for (int jaar = o.nJaarVanaf; n > 0 && jaar <= o.nJaarTm; ++jaar) {
        const double v = waarde(jaar);
        totaal += v;
        if (!alleenRekenen) JaarWaarde(index, kolom, v, jaar, w, true, element.KoppelNiveau);
    }
    if (!alleenRekenen) {
        // JaarWaarde has moved one past the last year, while Kolommen adds one for the next column
        // itself.
        if (kolom.Enabled) --index;
        xml_->NodeHerstel();
    }
    return totaal;
}

// An action's amount follows the report's choice: the quantity, the costs alone for reservations,
// or otherwise costs times quantity, so 3 at 250 gives 750.
double clsRapportAfdrukPlan::PrintJaarKolommen(int& index, const clsRapportAfdrKolom& kolom, clsElement& element,
                                               bool alleenRekenen)
{
    const cAfdrOptie& o = Opties();
    bool eigenJaar = false;
    clsCyclus* cyclus = element.Cyclus();
    const double totaal = JaarReeks(index, kolom, element, alleenRekenen, -1, [&](int jaar) {
        double aantal = 0, kosten = 0;
        if (cyclus && cyclus->ExistYear(jaar)) {
            const clsJaar& item = cyclus->ItemByJaar(jaar);
            // Set before the filter is tested, so a year that is filtered out still counts as the
            // element's own.
            eigenJaar = true;
            // A year the filters leave out counts in no row: the rows above
            // this one leave it out of their sums as well.
            if (!item.Filter()) aantal = item.Aantal(), kosten = item.Kosten();
        }
        if (o.eAfdrukken == Aantallen) return aantal;
        if (o.eAfdrukken == Bedragen) return o.eAfdrukkenBedragen == Reserveringen ? kosten : kosten * aantal;
        return 0.0;
    });
    // Can be decided only after JaarReeks has run, as eigenJaar is set while it walks the years.
    // It applies in the adding pass as well as the printing pass.
    if (!eigenJaar && AantalJaren() > 0) FilterChildren(element);
    return totaal;
}

// Sums the costs of the years, also in a report of quantities. There KolomWaarde prints no object
// years, but this sum still decides whether the row appears.
double clsRapportAfdrukPlan::PrintJaarKolommenTotaal(int& index, const clsRapportAfdrKolom& kolom,
                                                     clsElement& element, bool alleenRekenen)
{
    // A sort-code row's years belong to its own node, not to the action
    // written last.
    const long xmlNiveau = fnbSortCode(element) ? element.Niveau : element.KoppelNiveau;
    clsCyclus* cyclus = element.Cyclus();
    return JaarReeks(index, kolom, element, alleenRekenen, xmlNiveau,
                     [&](int jaar) { return cyclus->ItemByJaar(jaar).Kosten(); });
}

