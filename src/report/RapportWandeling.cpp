// The walk of the print pass over the report's element tree: per parent the
// children it prints, sorted by code, siblings with one code merged, each
// row printed by the printer of its kind and followed by its own subtree;
// the sort-code rows of a sort view; the XML nodes the rows hang under.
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


#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Codes compare by character code, as the plan's codes sort on paper.
bool CodeVoor(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a) < QString::fromStdString(b);
}

bool VerschilVeld(const ado::Variant& a, const ado::Variant& b)
{
    if (a.IsNull() || b.IsNull() || a.IsEmpty() || b.IsEmpty()) return false;
    return a.ToDouble() != b.ToDouble();
}

}  // namespace

// ------------------------------------------------------------ the walk

std::string clsRapportAfdrukPlan::Code12(const std::string& code)
{
    std::string tekst = code.substr(0, std::min<std::size_t>(12, code.size()));
    tekst.resize(12, ' ');
    return tekst;
}

void clsRapportAfdrukPlan::PrintElementen(const std::string& sParentKey)
{
    // A row that siblings of its code were merged into lists their children
    // with its own, so that every row of the plan is printed under it once,
    // merged again by code where codes agree.
    std::vector<std::string> ouders{sParentKey};
    if (const auto samen = samengevoegd_.find(sParentKey); samen != samengevoegd_.end())
        ouders.insert(ouders.end(), samen->second.begin(), samen->second.end());
    std::vector<clsElement*> selectie;
    for (const std::string& ouder : ouders) {
        const auto kinderen = kinderen_.find(ouder);
        if (kinderen == kinderen_.end()) continue;
        for (clsElement* element : kinderen->second)
            if (!element->Filter && (fnbNiveau(element->KoppelNiveau) || fnbSortCode(*element)))
                selectie.push_back(element);
    }
    if (selectie.empty()) return;
    if (selectie.size() > 32767) throw std::overflow_error("Overloop");
    SorteerOpCode(selectie);
    if (!fnbSortCode(*selectie.front())) selectie = ElementenSamenvoegen(selectie);
    for (clsElement* element : selectie) {
        if (element->Filter || std::find(ouders.begin(), ouders.end(), element->Parent.ToString()) == ouders.end())
            continue;
        ZoekElement(*element);
        xmlNieuweRij_ = nullptr;
        if (fnbSortCode(*element)) PrintElementSortInfo(*element);
        else PrintElementInfo(*element, true);
        // The subtree's rows hang under this row's node; a row that wrote
        // none leaves them under the row above it.
        XmlKnoop* rij = xmlNieuweRij_;
        if (rij) xmlRijen_.push_back(rij);
        PrintElementen(element->Key.ToString());
        if (rij) xmlRijen_.pop_back();
    }
}

void clsRapportAfdrukPlan::SorteerOpCode(std::vector<clsElement*>& elementen)
{
    // The exchange sort of old: not stable, and equal codes keep the order
    // this loop leaves them in, which decides which sibling keeps the row.
    const std::size_t n = elementen.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (CodeVoor(elementen[j]->Code, elementen[i]->Code)) std::swap(elementen[i], elementen[j]);
}

std::vector<clsElement*> clsRapportAfdrukPlan::ElementenSamenvoegen(const std::vector<clsElement*>& elementen)
{
    std::vector<clsElement*> gehouden;
    const std::size_t n = elementen.size();
    std::size_t k = 0;
    while (k < n) {
        clsElement* houder = elementen[k];
        gehouden.push_back(houder);
        const std::string sleutel = houder->Key.ToString();
        const QString code = QString::fromStdString(houder->Code).left(12);
        std::size_t j = k + 1;
        for (; j < n; ++j) {
            clsElement* ander = elementen[j];
            if (ander->Key.ToString() == sleutel) continue;
            if (QString::fromStdString(ander->Code).left(12) != code) break;
            std::int64_t tag = 0;
            if (VerschilVeld(fnRecordField(*houder, "dAantal"), fnRecordField(*ander, "dAantal"))) tag = 2;
            if (VerschilVeld(fnRecordField(*houder, "dPrijs"), fnRecordField(*ander, "dPrijs"))) tag += 4;
            houder->Tag = ado::Variant(tag);
            MergeCyclussen(houder, ander);
            samengevoegd_[sleutel].push_back(ander->Key.ToString());
        }
        k = j;
    }
    return gehouden;
}

void clsRapportAfdrukPlan::MergeCyclussen(clsElement* e1, clsElement* e2) { RapportBedragen::MergeCyclussen(e1, e2); }

void clsRapportAfdrukPlan::Voortgang()
{
    ++lTeller_;
    const long procent = lAantal_ > 0 ? long(std::nearbyint(double(lTeller_) / double(lAantal_) * 100)) : 0;
    vensters_.VoortgangZetten(int(std::clamp(procent, 0L, 100L)));
}

void clsRapportAfdrukPlan::PrintElementInfo(clsElement& element, bool bPrint)
{
    // Once cancelled the run only finishes its walk: no rows, no progress.
    if (geannuleerd_) return;
    if (rsElement_->RecordCount() > 0) {
        if (rsElement_->IsEOF()) throw std::runtime_error("Element " + std::to_string(element.Key.ID) + " ontbreekt");
        Voortgang();
        if (vensters_.Geannuleerd()) {
            // Held over the cancel button: the row is skipped, the walk goes on.
            geannuleerd_ = true;
            return;
        }
        if (bPrint) {
            switch (element.Key.Kind) {
            case Structs::dkObject: PrintRegelObject(element); break;
            case Structs::dkAction: PrintRegelActie(element); break;
            case 3:
            case 4: PrintRegelMiddel(element, element.Key.Kind); break;
            default: break;
            }
        }
    }
    Voortgang();
}

void clsRapportAfdrukPlan::ZoekElement(const clsElement& element)
{
    // One look-up per row instead of a search from the first record: the
    // snapshot's positions are indexed once when it is opened.
    const auto rij = rijVanElement_.find(element.Key.ID);
    if (rij == rijVanElement_.end()) {
        rsElement_->MoveLast();
        if (!rsElement_->IsEOF()) rsElement_->MoveNext();
        return;
    }
    rsElement_->SetAbsolutePosition(rij->second);
}

ado::Variant clsRapportAfdrukPlan::fnRecordField(const clsElement& element, const char* veld)
{
    ZoekElement(element);
    if (rsElement_->IsEOF()) throw std::runtime_error("Element " + std::to_string(element.Key.ID) + " ontbreekt");
    return rsElement_->Fields(veld).Value();
}

// ------------------------------------------------------------ sort-code rows

void clsRapportAfdrukPlan::PrintElementSortInfo(clsElement& element) { PrintRegelSortCode(element); }

std::int16_t clsRapportAfdrukPlan::fnSortLevel(std::int16_t nNiveau)
{
    SorteerNiveau& t = tSorteerNiveau_;
    if (nNiveau > t.P) ++t.L, t.P = nNiveau;
    if (nNiveau < t.L) --t.L, t.P = nNiveau;
    return t.L;
}

void clsRapportAfdrukPlan::PrintRegelSortCode(clsElement& element)
{
    if (element.Key.ID > 32767) throw std::overflow_error("Overloop");
    std::string code, omschrijving;
    if (element.Key.ID > 0) {
        long niveau = 0;
        plan_->GetSorteercode2(element.Key.ID, code, omschrijving, niveau);
    }
    const std::int16_t sortNiveau = fnSortLevel(std::int16_t(element.Niveau));
    ZetStijlSortcode(sortNiveau);
    PO_PLUS(element.Niveau);
    ZetLegeRegelsNieuwePaginaSortCode(element.Niveau, sortNiveau, false);
    XmlObjectRegel(element.Niveau);
    const cAfdrOptie& o = Opties();
    const bool bedragen = o.eAfdrukken == Bedragen;
    // The group's total beside its year amounts, as an object row has it.
    double rijTotaal = 0;
    if (const clsRapportAfdrKolom* jaren = bedragen ? JarenKolom() : nullptr) {
        int index = 0;
        rijTotaal = PrintJaarKolommenTotaal(index, *jaren, element, true);
    }
    bool ingesprongen = false;
    int kolomTeller = 0;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (kolom.Enabled) ++kolomTeller;
        std::string waarde;
        double inspringen = 0;
        const auto springIn = [&] {
            const std::string tekst = ingesprongen ? std::string() : fnsInspringen(element.Niveau);
            ingesprongen = true;
            inspringen = tekst.empty() ? 0 : apparaat_.TextWidth(QString::fromStdString(tekst));
        };
        if (kolom.KolID == 1 && kolom.Enabled) {
            springIn();
            waarde = Code12(code);
        } else if (kolom.KolID == 2 && kolom.Enabled && o.bOmschrijving) {
            springIn();
            waarde = omschrijving;
        } else if (kolom.KolID == 8 && bedragen) {
            waarde = fnsBedrag(ado::Variant(rijTotaal));
        }
        if (!kolom.Enabled) continue;
        if (kolom.KolID == 7) {
            if (bedragen) PrintJaarKolommenTotaal(kolomTeller, kolom, element, false);
            else if (AantalJaren() > 0) kolomTeller += AantalJaren() - 1;
            continue;
        }
        Afdrukken(ado::Variant(waarde), kolom, kolomTeller, inspringen);
    }
    VolgendeRegel();
}

// ------------------------------------------------------------ XML rows

bool clsRapportAfdrukPlan::XmlActief() const { return xml_ && xml_->bCodeActief(); }

namespace {

XmlKnoop* NiveauKnoop(const std::array<XmlKnoop*, 10>& knopen, long niveau)
{
    if (niveau < 0 || niveau > 9) throw std::out_of_range("Niveau " + std::to_string(niveau) + " buiten bereik");
    return knopen[std::size_t(niveau)];
}

}  // namespace

XmlKnoop* clsRapportAfdrukPlan::XmlOuderRij() const
{
    return xmlRijen_.empty() ? xml_->BegrotingNode() : xmlRijen_.back();
}

void clsRapportAfdrukPlan::XmlObjectRegel(long niveau)
{
    if (!XmlActief()) return;
    NiveauKnoop(vNodeNiveau_, niveau);
    // Under the row it is printed under: by level, a row whose level above
    // is not printed would land beside the plan's first row, or under the
    // last row of that level printed anywhere before.
    XmlKnoop* ouder = xmlRijen_.empty() ? nullptr : xmlRijen_.back();
    vNodeNiveau_[std::size_t(niveau)] = ouder ? xml_->ObjectRegel(ouder, std::int16_t(niveau))
                                              : xml_->ObjectRegel(-1, std::int16_t(niveau));
    xmlNieuweRij_ = vNodeNiveau_[std::size_t(niveau)];
}

void clsRapportAfdrukPlan::XmlSortCodeRegel(long niveau)
{
    if (!XmlActief()) return;
    NiveauKnoop(vNodeNiveau_, niveau);
    vNodeNiveau_[std::size_t(niveau)] =
        xml_->SortCodeRegel(niveau == 0 ? nullptr : NiveauKnoop(vNodeNiveau_, niveau - 1), std::int16_t(niveau));
}

void clsRapportAfdrukPlan::XmlActieRegel(long ouderNiveau)
{
    if (!XmlActief()) return;
    if (ouderNiveau >= 0) NiveauKnoop(vNodeNiveau_, ouderNiveau);
    xmlActie_ = xml_->ActieRegel(XmlOuderRij());
    xmlNieuweRij_ = xmlActie_;
}

void clsRapportAfdrukPlan::XmlBegrotingRegel()
{
    if (!XmlActief()) return;
    xmlPost_ = xml_->BegrotingRegel(XmlOuderRij());
    xmlNieuweRij_ = xmlPost_;
}

void clsRapportAfdrukPlan::XmlMiddelRegel(int kostenSoort)
{
    if (!XmlActief()) return;
    xmlMiddel_ = xml_->MiddelRegel(XmlOuderRij(), std::int16_t(kostenSoort));
    xmlNieuweRij_ = xmlMiddel_;
}

void clsRapportAfdrukPlan::XmlJarenOverzicht(long niveau)
{
    if (!XmlActief()) return;
    XmlKnoop* ouder = niveau == -1 ? xmlActie_ : niveau == -2 ? xmlTotaal_ : NiveauKnoop(vNodeNiveau_, niveau);
    xmlJaren_ = xml_->JarenOverzicht(ouder ? ouder : xml_->BegrotingNode());
}

void clsRapportAfdrukPlan::XmlJaar()
{
    if (XmlActief()) xml_->Jaren(xmlJaren_);
}

void clsRapportAfdrukPlan::XmlStaartRegel()
{
    if (XmlActief()) xmlStaart_ = xml_->StaartGegevens(xml_->RootNode());
}

void clsRapportAfdrukPlan::XmlTotaalRegel()
{
    if (XmlActief()) xmlTotaal_ = xml_->TotaalGegevens(xmlStaart_ ? xmlStaart_ : xml_->RootNode());
}

namespace {

// A column caption as an attribute name: a caption may hold any character
// ("Sort #1", "Prijs (€)"), a name only letters, digits and a few marks;
// the rest become "_" here, blanks and "/" in the writer.
std::string AttribuutNaam(const std::string& caption)
{
    QString naam = QString::fromStdString(caption);
    for (QChar& c : naam)
        if (!c.isLetter() && !c.isDigit() && c != '_' && c != '-' && c != '.' && c != ' ' && c != '/') c = '_';
    if (naam.startsWith('-') || naam.startsWith('.')) naam.prepend('_');
    return naam.toStdString();
}

}  // namespace

void clsRapportAfdrukPlan::xmlAttribuut(const std::string& naam, const ado::Variant& waarde)
{
    if (!XmlActief() || !xml_->HuidigeNode() || naam.empty()) return;
    xml_->Attrib(AttribuutNaam(naam), waarde);
}
