#pragma once
// One node of an element tree (clsElementen): an element, or in a sort view
// an option node, with its links to its first child and its siblings, its
// cycle of years and the sort codes it carries.

#include "model/SortCodeChoices.h"
#include "model/clsCyclus.h"
#include "model/clsKey.h"
#include "platform/ado/Variant.h"

#include <list>
#include <memory>
#include <memory_resource>
#include <string>

class clsElement {
public:
    // Non-owning links to nodes of the same tree.
    clsElement* NextNode = nullptr;
    clsElement* PreviousNode = nullptr;
    clsElement* ChildNode = nullptr;

    std::string Code;       // without blanks at either end
    long Niveau = 0;        // depth in the tree as the view shows it (the grid's outline level)
    long KoppelNiveau = 0;  // Koppel.nNiveau of the element; -1 for option nodes
    clsKey Key;
    clsKey Parent;
    bool Filter = false;  // left out by the report engine
    ado::Variant Tag;

    // The years of objects, actions and sort options, made empty on first
    // use; nullptr for every other kind.
    clsCyclus* Cyclus();
    const clsCyclus* CyclusIfAny() const { return cyclus_.get(); }
    SortCodeChoices& Sorteercodes() { return sorteercodes_; }
    const SortCodeChoices& Sorteercodes() const { return sorteercodes_; }

    // The cost in `nYear`: an action's cost of that year; for objects and
    // option nodes the sum of their children up to the first child on level
    // `nStartNiveau`.
    double Total(long nYear, int nStartNiveau) const;

private:
    std::unique_ptr<clsCyclus> cyclus_;
    SortCodeChoices sorteercodes_;

    // The tree's own bookkeeping, kept on the node so that reading a large
    // plan needs no look-up for it: where the node stands in the tree's
    // collection (while listed there), its last child, and whether its
    // children were not all added in code order.
    friend class clsElementen;
    std::pmr::list<clsElement*>::iterator position_{};
    clsElement* lastChild_ = nullptr;
    bool listed_ = false;
    bool childrenUnsorted_ = false;
};
