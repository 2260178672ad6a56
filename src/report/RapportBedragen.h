#pragma once
// The amount adjustments of a report run on the cycles of its own element
// tree: reserves instead of execution-year amounts, a surcharge, a yearly
// price increase and VAT, each either worked into the action cycles before
// anything prints or applied to the total cycle in the report's tail, and
// the folding of one cycle into another when rows with one code are merged.
// Only the run's copies change, never the plan.

class clsCyclus;
class clsElement;
class clsElementen;

namespace RapportBedragen {

// Years before an occurrence that are still free take an equal share of
// it; the cycle reaches back to `vanafJaar` (or loses what lies before it).
// With `tmFilter`, occurrences after `tmJaar` drop out.
void Reserveringen(clsCyclus& cyclus, int vanafJaar, bool tmFilter, int tmJaar);
// Every year raised by `perc` percent.
void Percentage(clsCyclus& cyclus, float perc);
// Every year after `vanaf` raised by `perc` percent a year, compounded.
void Prijsstijging(clsCyclus& cyclus, int vanaf, float perc);

// The same, on every action of the tree.
void Reserveringen(clsElementen& elementen, int vanafJaar, bool tmFilter, int tmJaar);
void Percentage(clsElementen& elementen, float perc);
void Prijsstijging(clsElementen& elementen, int vanaf, float perc);

// Folds e2's years into e1's: both objects or both actions; each merged year
// holds the summed amount with quantity 1 and e2's cycle ends empty.
void MergeCyclussen(clsElement* e1, clsElement* e2);

}  // namespace RapportBedragen
