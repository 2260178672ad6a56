#pragma once
// One node of an element tree (clsElementen): an element, or in a sort view
// an option node, with its links to its first child and its siblings, its
// cycle of years and the sort codes it carries.

#include "model/SortCodeChoices.h"
#include "model/clsCyclus.h"
#include "model/clsKey.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class clsElement {
public:
    clsElement() = default;
    ~clsElement();
    clsElement(const clsElement&) = delete;
    clsElement& operator=(const clsElement&) = delete;

    // Non-owning links to nodes of the same tree.
    clsElement* NextNode = nullptr;
    clsElement* PreviousNode = nullptr;
    clsElement* ChildNode = nullptr;

    std::string Code;       // without blanks at either end
    long Niveau = 0;        // depth in the tree as the view shows it (the grid's outline level)
    long KoppelNiveau = 0;  // Koppel.nNiveau of the element; -1 for option nodes
    clsKey Key;
    clsKey Parent;
    ado::Variant Tag;
    bool Filter = false;  // left out by the report engine

    // The years of objects, actions and sort options, made empty on first
    // use; nullptr for every other kind.
    clsCyclus* Cyclus();
    const clsCyclus* CyclusIfAny() const { return extra_ && extra_->hasCyclus ? &extra_->cyclus : nullptr; }
    SortCodeChoices& Sorteercodes() { return Extra().sorteercodes; }
    const SortCodeChoices& Sorteercodes() const;

    // The cost in `nYear`: an action's cost of that year; for objects and
    // option nodes the sum of their children up to the first child on level
    // `nStartNiveau`.
    double Total(long nYear, int nStartNiveau) const;

private:
    // What only a complete read fills in: the cycle and the sort codes. A
    // read of the shape only (every view switch) leaves them out, and its
    // nodes are less than two thirds the size.
    struct Completion {
        bool hasCyclus = false;
        clsCyclus cyclus;
        SortCodeChoices sorteercodes;
    };
    Completion& Extra();

    // The tree's own bookkeeping, kept on the node so that reading a large
    // plan needs no look-up for it: the node's number (the place it was
    // made in among the tree's nodes), its neighbours in the tree's
    // collection by their numbers (while listed there; the collection needs
    // no entries of its own), its last child, and whether its children were
    // not all added in code order. The flags and the number fill the room
    // behind Filter.
    friend class clsElementen;
    bool listed_ = false;
    bool childrenUnsorted_ = false;
    // Whether extra_ is the node's own; else it lives in the tree's blocks
    // (a complete read of a million actions is made and dropped without a
    // million small allocations).
    bool ownsExtra_ = false;
    std::uint32_t number_ = 0;
    Completion* extra_ = nullptr;

    std::uint32_t previousListed_ = 0;
    std::uint32_t nextListed_ = 0;
    clsElement* lastChild_ = nullptr;
};
