// What a report leaves out: the level selection, the execution-year filter,
// the code filters of up to two sort codes and of every plan level, and the
// prices of left-out elements taken off their ancestors in the run's copy.
#include "report/clsRapportAfdrukPlan.h"

#include "RapportDef/cAfdrDef.h"
#include "model/Structs.h"
#include "model/clsElement.h"
#include "model/clsElementen.h"
#include "plan/clsPlan.h"

#include <QString>

#include <cstdint>

namespace {

bool Bit(double set, long bit)
{
    if (bit < 0 || bit > 31) return false;
    const auto waarde = std::uint32_t(std::int64_t(set));
    return (waarde & (std::uint32_t(1) << bit)) != 0;
}

std::string AlsTekst(const ado::Variant& waarde)
{
    return waarde.IsNull() || waarde.IsEmpty() ? std::string() : waarde.ToText();
}

// An action's years after its cost went from `voor` to `na`. A year holds the
// cost of one occurrence (its quantity is applied when the year is summed),
// or a reserve's share of it, raised by the adjustments made so far: each
// follows the cost in proportion, so the quantity counts once.
void VolgKosten(clsCyclus& cyclus, double voor, double na)
{
    if (voor != 0) {
        for (clsJaar& jaar : cyclus) jaar.SetKosten(jaar.Kosten() * (na / voor));
        return;
    }
    // Without a cost before there is nothing to follow: the occurrences
    // take the new cost.
    for (clsJaar& jaar : cyclus)
        if (jaar.Aantal() != 0) jaar.SetKosten(jaar.Kosten() + na);
}

}  // namespace

bool clsRapportAfdrukPlan::fnInRange(const std::string& code, const std::string& van, const std::string& tm,
                                    const std::string& plus, const std::string& muv)
{
    // Codes compare character code by character code, so case counts.
    const QString c = QString::fromStdString(code);
    // A plus list takes its codes in besides the range; without a range it
    // is the whole choice, else it would take in every code.
    const bool alleenPlus = van.empty() && tm.empty() && plus.find_first_not_of(';') != std::string::npos;
    bool binnen = !alleenPlus;
    if (!van.empty() && c < QString::fromStdString(van)) binnen = false;
    if (binnen && !tm.empty() && c > QString::fromStdString(tm)) binnen = false;
    const std::string gezocht = code + ";";
    if (!plus.empty() && !code.empty() && plus.find(gezocht) != std::string::npos) binnen = true;
    if (!muv.empty() && !code.empty() && muv.find(gezocht) != std::string::npos) binnen = false;
    return binnen;
}

bool clsRapportAfdrukPlan::fnbNiveau(long nNiveau) const { return Bit(Opties().dSelectieNiveaus, nNiveau + 2); }

bool clsRapportAfdrukPlan::fnbSortCode(const clsElement& element) { return element.Key.Kind == Structs::dkSortOption; }

bool clsRapportAfdrukPlan::fnbCodering(long nIndex) const { return Bit(Opties().dSelectieNiveaus, nIndex); }

void clsRapportAfdrukPlan::MarkeerUit(clsElement& element, bool& resultaat)
{
    element.Filter = true;
    FilterChildren(element);
    resultaat = false;
}

bool clsRapportAfdrukPlan::FilterRij(long index, std::string& van, std::string& tm, std::string& plus, std::string& muv)
{
    ado::RecordsetPtr rs = store_->RsDefOptiesFilter();
    if (!rs || (rs->IsBOF() && rs->IsEOF())) return false;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const ado::Variant nummer = rs->Fields(store_->FLD_FILTER_INDEX).Value();
        if (nummer.IsNull() || nummer.IsEmpty() || nummer.ToLong() != index) continue;
        // An empty limit in a damaged row reads as no limit.
        van = AlsTekst(rs->Fields(store_->FLD_FILTER_VAN).Value());
        tm = AlsTekst(rs->Fields(store_->FLD_FILTER_TM).Value());
        plus = AlsTekst(rs->Fields(store_->FLD_FILTER_PLUS).Value());
        muv = AlsTekst(rs->Fields(store_->FLD_FILTER_MUV).Value());
        return true;
    }
    return false;
}

// Whether a sort-code filter tests the element: an element of the plan level
// the sort code belongs to, or a sort row of that code's options. In a sort
// view an element's depth counts the sort rows above it, so the plan level
// (its link level) tells the elements of the code's level, and a sort row is
// known by the sort code of its depth in the view's level list.
bool clsRapportAfdrukPlan::OpSorteerNiveau(const clsElement& element, long sorteerId, long niveau) const
{
    if (!fnbSortCode(element)) return element.KoppelNiveau == niveau - 1;
    const std::vector<clsKey>* niveaus = elementen_->Sorteercodes();
    if (!niveaus) return element.Niveau == niveau - 1;
    if (element.Niveau < 0 || std::size_t(element.Niveau) >= niveaus->size()) return false;
    const clsKey& code = (*niveaus)[std::size_t(element.Niveau)];
    return code.Kind == Structs::dkSortCode && code.ID == sorteerId;
}

bool clsRapportAfdrukPlan::SorteerFilter(clsElement& element, int bit, long sorteerId, long index)
{
    if (!Bit(Opties().dFilterNiveaus, bit)) return true;
    long positie = 0;
    const long niveau = plan_->GetSorteercodeNiveau(sorteerId, positie);
    if (niveau < 0 || !OpSorteerNiveau(element, sorteerId, niveau)) return true;
    std::string van, tm, plus, muv;
    if (!FilterRij(index, van, tm, plus, muv)) return true;
    std::string code;
    if (fnbSortCode(element)) {
        code = element.Code;
    } else {
        std::string omschrijving;
        plan_->GetSorteercode(element.Key.ID, sorteerId, code, omschrijving);
    }
    return fnInRange(code, van, tm, plus, muv);
}

bool clsRapportAfdrukPlan::fnbInFilter(clsElement& element)
{
    const cAfdrOptie& o = Opties();
    bool resultaat = true;

    if (o.bUitvoeringsjaar && element.Key.Kind == Structs::dkAction) {
        clsCyclus* cyclus = element.Cyclus();
        bool eenBinnen = false;
        if (cyclus)
            for (clsJaar& jaar : *cyclus) {
                if (jaar.Jaar() < o.nUitvoeringsjaarVanaf || jaar.Jaar() > o.nUitvoeringsjaarTm) {
                    jaar.SetFilter(true);
                    resultaat = false;
                } else if (jaar.Aantal() != 0) {
                    // Work done in the years asked for; a year of the cycle
                    // in which nothing falls due is no execution year.
                    eenBinnen = true;
                }
            }
        if (!eenBinnen) MarkeerUit(element, resultaat);
    }

    if (!SorteerFilter(element, 0, o.nSorteerFilterIndex1, -1)) MarkeerUit(element, resultaat);
    if (!SorteerFilter(element, 1, o.nSorteerFilterIndex2, 0)) MarkeerUit(element, resultaat);

    const double niveaus = o.dFilterNiveaus;
    if (niveaus > 2 && !fnbSortCode(element) && element.KoppelNiveau > 0 && Bit(niveaus, element.KoppelNiveau + 2)) {
        std::string van, tm, plus, muv;
        if (FilterRij(element.KoppelNiveau + 1, van, tm, plus, muv) && !fnInRange(element.Code, van, tm, plus, muv))
            MarkeerUit(element, resultaat);
    }
    return resultaat;
}

void clsRapportAfdrukPlan::CalcGefilterdeKosten()
{
    for (clsElement* element : *elementen_) {
        if (!element->Filter || fnbSortCode(*element)) continue;
        // Below a left-out element its price is already in that element's.
        const clsElement* ouder = elementen_->Item(element->Parent.ToString());
        if (ouder && ouder->Filter) continue;
        ZoekElement(*element);
        if (rsElement_->IsEOF()) continue;
        const auto getal = [this](const char* veld) {
            const ado::Variant v = rsElement_->Fields(veld).Value();
            return v.IsNull() || v.IsEmpty() ? 0.0 : v.ToDouble();
        };
        // What the element adds to one unit of its parent: its own cost
        // spread over the parent's quantity. Its price alone is that only
        // when its quantity follows the parent's one to one; a line of 18.6
        // units of 51.30 under 620 units adds 1.539 a unit, not 51.30.
        double p = getal("dPrijs");
        const double kosten = getal("dKosten");
        bool eersteOuder = true;
        clsKey ouderKey = element->Parent;
        while (ouderKey.ID > 0) {
            clsElement* ouder = elementen_->Item(ouderKey.ToString());
            if (!ouder) break;
            if (!fnbSortCode(*ouder)) {
                ZoekElement(*ouder);
                if (!rsElement_->IsEOF()) {
                    if (eersteOuder && getal("dAantal") != 0) p = kosten / getal("dAantal");
                    eersteOuder = false;
                    const double voor = getal("dKosten");
                    const double nieuw = getal("dPrijs") - p;
                    const double na = getal("dAantal") * nieuw;
                    rsElement_->Fields("dPrijs").SetValue(ado::Variant(nieuw));
                    rsElement_->Fields("dKosten").SetValue(ado::Variant(na));
                    rsElement_->Update();
                    if (ouder->Key.Kind == Structs::dkAction)
                        if (clsCyclus* cyclus = ouder->Cyclus()) VolgKosten(*cyclus, voor, na);
                }
            }
            ouderKey = ouder->Parent;
        }
    }
}
