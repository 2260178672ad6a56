#include "report/RapportBedragen.h"

#include "model/Structs.h"
#include "model/clsCyclus.h"
#include "model/clsElement.h"
#include "model/clsElementen.h"

namespace RapportBedragen {

namespace {

constexpr int kToegevoegd = 2;  // the year type of years a report adds

template <typename F>
void VoorElkeActie(clsElementen& elementen, F&& doe)
{
    for (clsElement* element : elementen)
        if (element->Key.Kind == Structs::dkAction)
            if (clsCyclus* cyclus = element->Cyclus()) doe(*cyclus);
}

// Spreads the occurrence at `j` over the free years directly before it. Its
// quantity is then in the amount: the year counts once, as every other year
// that took a share (which have none), wherever years are summed or merged.
void Spreid(clsCyclus& cyclus, int j, int vanafJaar)
{
    clsJaar& item = cyclus.Item(j);
    const double totaal = item.Aantal() * item.Kosten();
    int w = 1;
    for (int i = j - 1; i >= 1; --i) {
        const clsJaar& ervoor = cyclus.Item(i);
        if (ervoor.Kosten() != 0 || ervoor.Jaar() < vanafJaar) break;
        ++w;
    }
    for (int i = j - w + 1; i <= j; ++i) cyclus.Item(i).SetKosten(totaal / w);
    item.SetAantal(1);
}

// The years from the reserves' first year up to the cycle's first year, so
// that they share the first occurrence as every year shares the next one.
void VoegJarenErvoorToe(clsCyclus& cyclus, int vanafJaar)
{
    if (cyclus.Count() == 0) return;
    for (int jaar = cyclus.Item(1).Jaar() - 1; jaar >= vanafJaar; --jaar)
        cyclus.addBeforeStart(jaar, jaar, 0, 0, false, kToegevoegd);
}

}  // namespace

void Reserveringen(clsCyclus& cyclus, int vanafJaar, bool tmFilter, int tmJaar)
{
    VoegJarenErvoorToe(cyclus, vanafJaar);
    for (int j = cyclus.Count(); j >= 1; --j) {
        clsJaar& item = cyclus.Item(j);
        if (item.Kosten() == 0) continue;
        if (tmFilter && item.Jaar() > tmJaar) item.SetKosten(0);
        else if (item.Aantal() != 0) Spreid(cyclus, j, vanafJaar);
    }
    for (clsJaar& item : cyclus)
        if (item.Jaar() < vanafJaar) item.SetKosten(0);
}

void Percentage(clsCyclus& cyclus, float perc)
{
    for (clsJaar& jaar : cyclus) jaar.SetKosten(jaar.Kosten() + jaar.Kosten() * perc / 100);
}

void Prijsstijging(clsCyclus& cyclus, int vanaf, float perc)
{
    if (cyclus.Count() == 0) return;
    const int laatste = cyclus.Item(cyclus.Count()).Jaar();
    float factor = 1;
    for (int jaar = vanaf + 1; jaar <= laatste; ++jaar) {
        factor = (1 + perc / 100) * factor;
        if (clsJaar* item = cyclus.Year(jaar)) item->SetKosten(factor * item->Kosten());
    }
}

void Reserveringen(clsElementen& elementen, int vanafJaar, bool tmFilter, int tmJaar)
{
    VoorElkeActie(elementen, [&](clsCyclus& c) { Reserveringen(c, vanafJaar, tmFilter, tmJaar); });
}

void Percentage(clsElementen& elementen, float perc)
{
    VoorElkeActie(elementen, [&](clsCyclus& c) { Percentage(c, perc); });
}

void Prijsstijging(clsElementen& elementen, int vanaf, float perc)
{
    VoorElkeActie(elementen, [&](clsCyclus& c) { Prijsstijging(c, vanaf, perc); });
}

void MergeCyclussen(clsElement* e1, clsElement* e2)
{
    if (!e1 || !e2) return;
    const int soort = e1->Key.Kind;
    if (soort != e2->Key.Kind || (soort != Structs::dkObject && soort != Structs::dkAction)) return;
    clsCyclus& doel = *e1->Cyclus();
    clsCyclus& bron = *e2->Cyclus();
    for (int i = bron.Count(); i >= 1; --i) {
        const clsJaar& van = bron.Item(i);
        clsJaar* naar = doel.Year(van.Jaar());
        if (!naar) {
            // A year the filters left out of the other row stays out.
            naar = &doel.add(van.Jaar(), 0, 0, 0, false, kToegevoegd);
            naar->SetFilter(van.Filter());
        }
        const double q2 = van.Aantal() == 0 ? 1 : van.Aantal();
        const double q1 = naar->Aantal() == 0 ? 1 : naar->Aantal();
        naar->SetKosten(van.Kosten() * q2 + naar->Kosten() * q1);
        naar->SetAantal(1);
        bron.Remove(i);
    }
}

}  // namespace RapportBedragen
