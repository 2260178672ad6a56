/*
 * Creates an element's Completion on first request and totals one year's costs down the tree,
 * where actions supply the amounts and objects and sort options add up their children.
 */
#include "model/clsElement.h"

#include "model/Structs.h"

clsElement::~clsElement()
{
    if (ownsExtra_) delete extra_;
}

clsElement::Completion& clsElement::Extra()
{
    if (!extra_) {
        extra_ = new Completion;
        ownsExtra_ = true;
    }
    return *extra_;
}

const SortCodeChoices& clsElement::Sorteercodes() const
{
    // One empty list shared by every element without a Completion, so the returned reference stays
    // valid and reading allocates nothing.
    static const SortCodeChoices none;
    return extra_ ? extra_->sorteercodes : none;
}

clsCyclus* clsElement::Cyclus()
{
    const int kind = Key.Kind;
    if (kind != Structs::dkObject && kind != Structs::dkAction && kind != Structs::dkSortOption)
        return nullptr;
    Completion& extra = Extra();
    // The request itself sets this, even while the cycle is still empty.
    extra.hasCyclus = true;
    return &extra.cyclus;
}

double clsElement::Total(long nYear, int nStartNiveau) const
{
    switch (Key.Kind) {
    case Structs::dkObject:
    case Structs::dkSortOption: {
        double sum = 0;
        for (const clsElement* child = ChildNode; child; child = child->NextNode) {
            // Ends the loop rather than skipping one child, so later siblings are left out too.
            if (child->Niveau == nStartNiveau) break;
            if (!child->Filter) sum += child->Total(nYear, nStartNiveau);
        }
        return sum;
    }
    case Structs::dkAction: {
        const clsCyclus* cyclus = CyclusIfAny();
        if (Filter || !cyclus) return 0;
        // Asked without making the cycle's year objects.
        const std::optional<clsCyclus::Amounts> year = cyclus->AmountsIn(int(nYear));
        if (!year || year->filter) return 0;
        // Quantity 0 counts the cost once: cost 250 gives 250 at quantity 0 and 750 at 3.
        return year->aantal == 0 ? year->kosten : year->kosten * year->aantal;
    }
    default: return 0;
    }
}
