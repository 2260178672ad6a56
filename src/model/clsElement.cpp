#include "model/clsElement.h"

#include "model/Structs.h"

clsCyclus* clsElement::Cyclus()
{
    const int kind = Key.Kind;
    if (kind != Structs::dkObject && kind != Structs::dkAction && kind != Structs::dkSortOption)
        return nullptr;
    hasCyclus_ = true;
    return &cyclus_;
}

double clsElement::Total(long nYear, int nStartNiveau) const
{
    switch (Key.Kind) {
    case Structs::dkObject:
    case Structs::dkSortOption: {
        double sum = 0;
        for (const clsElement* child = ChildNode; child; child = child->NextNode) {
            if (child->Niveau == nStartNiveau) break;
            if (!child->Filter) sum += child->Total(nYear, nStartNiveau);
        }
        return sum;
    }
    case Structs::dkAction: {
        if (Filter || !hasCyclus_) return 0;
        // Asked without making the cycle's year objects.
        const std::optional<clsCyclus::Amounts> year = cyclus_.AmountsIn(int(nYear));
        if (!year || year->filter) return 0;
        return year->aantal == 0 ? year->kosten : year->kosten * year->aantal;
    }
    default: return 0;
    }
}
