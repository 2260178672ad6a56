/*
 * Checks the element tree in two ways: small trees made by hand with AddSorted and AddNormal, and
 * trees read from a plan database through Buildings::Build. The same nodes are reached along two
 * paths, the collection's own order (Rows, Item, iteration) and the links between nodes
 * (ChildNode, NextNode, PreviousNode), and much of the testing is that both tell the same story. A
 * long random run compares the collection with a plain list. The later tests cover yearly totals,
 * reads with and without cycles and sort codes, and trees regrouped by a sort view.
 */
#include "model/clsElementen.h"

#include "TreePlanFixture.h"
#include "TreeShape.h"
#include "model/Structs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>

using testing_support::ExpectPreOrder;
using testing_support::TreePlanFixture;
using testing_support::Rows;
using Strings = std::vector<std::string>;

namespace {

// Returned by value because InitKey is called on a temporary that is gone once the statement ends.
clsKey Key(int kind, int id, int data = 0)
{
    return clsKey().InitKey(kind, id, data);
}

// Stands for "no parent": nodes added under this key land at the top level, although no element
// with this key is ever added to the hand-made trees.
const clsKey kRoot = Key(Structs::dkRoot, 0);
const clsKey kTop = Key(Structs::dkObject, 1);

// Follows the links only, never the collection's list, so a node that is listed but not linked is
// missing here. A parent without children gives an empty result; the parent itself must not be
// null.
Strings ChildCodes(const clsElement* parent)
{
    Strings codes;
    for (const clsElement* c = parent->ChildNode; c; c = c->NextNode) codes.push_back(c->Code);
    return codes;
}

TEST(clsElementenTest, AddSortedOrdersSiblingsOrdinallyWhateverTheOrderOfAdding)
{
    Strings codes{"B", "a", "A"};
    // next_permutation stops after the last ordering, so starting from the sorted one is what
    // makes the loop pass all 3! = 6 orders of adding.
    std::sort(codes.begin(), codes.end());
    do {
        clsElementen tree;
        tree.AddSorted(kTop, 0, 0, "Top", kRoot);
        // The IDs follow the order of adding, not the codes, so a tree sorted by ID would fail in
        // five of the six orders.
        for (int i = 0; i < 3; ++i) tree.AddSorted(Key(2, 10 + i), 1, 1, codes[i], kTop);
        // Ordinal order compares character values: A is 65, B is 66 and a is 97, so the lower-case
        // code comes after both capitals.
        EXPECT_EQ(ChildCodes(tree.Item(1)), (Strings{"A", "B", "a"}));
        EXPECT_EQ(Rows(tree), (Strings{"Top@0", "A@1", "B@1", "a@1"}));
        ExpectPreOrder(tree);
    } while (std::next_permutation(codes.begin(), codes.end()));
}

TEST(clsElementenTest, AddSortedPutsAnEqualCodeBeforeItsSibling)
{
    clsElementen tree;
    tree.AddSorted(kTop, 0, 0, "Top", kRoot);
    clsElement* a = tree.AddSorted(Key(2, 10), 1, 1, "A", kTop);
    clsElement* b = tree.AddSorted(Key(2, 11), 1, 1, "B", kTop);
    // The blanks around the code are dropped before it is stored, which makes it equal to the code
    // of b and so a tie.
    clsElement* second = tree.AddSorted(Key(2, 12), 1, 1, "  B ", kTop);
    EXPECT_EQ(second->Code, "B");
    EXPECT_EQ(b->PreviousNode, second);
    EXPECT_EQ(second->PreviousNode, a);
    std::vector<const clsElement*> listed(tree.begin(), tree.end());
    // Iteration counts from 0 while Item counts from 1: Top is 0, A is 1, the newcomer 2 and the
    // older B 3.
    EXPECT_EQ(listed[2], second);
    ExpectPreOrder(tree);
}

// The tree keeps each parent's last child to append in code order without
// walking the siblings: it must follow removals and a cleared collection.
TEST(clsElementenTest, SortedAddsStayInOrderAfterTheLastChildGoesAndAfterClear)
{
    clsElementen tree;
    tree.AddSorted(kTop, 0, 0, "Top", kRoot);
    tree.AddSorted(Key(2, 10), 1, 1, "A", kTop);
    clsElement* c = tree.AddSorted(Key(2, 11), 1, 1, "C", kTop);
    tree.RemoveElement(c, true);
    // B sorts before the C just removed and D after it, so both an insert near the old last child
    // and a plain append are tried on what is left.
    tree.AddSorted(Key(2, 12), 1, 1, "B", kTop);
    tree.AddSorted(Key(2, 13), 1, 1, "D", kTop);
    EXPECT_EQ(ChildCodes(tree.Item(1)), (Strings{"A", "B", "D"}));
    EXPECT_EQ(Rows(tree), (Strings{"Top@0", "A@1", "B@1", "D@1"}));
    ExpectPreOrder(tree);

    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    // The keys of before the Clear are used again and must be taken as new. B is added ahead of A,
    // so A has to be sorted in front of a last child made after the Clear.
    tree.AddSorted(kTop, 0, 0, "Top", kRoot);
    tree.AddSorted(Key(2, 12), 1, 1, "B", kTop);
    tree.AddSorted(Key(2, 10), 1, 1, "A", kTop);
    EXPECT_EQ(Rows(tree), (Strings{"Top@0", "A@1", "B@1"}));
    ExpectPreOrder(tree);
}

TEST(clsElementenTest, AddNormalPutsEachNewNodeFirst)
{
    clsElementen tree;
    tree.AddNormal(kTop, 0, 0, "Top", kRoot);
    // The digit's character value goes into the ID: '3' is 51, giving IDs 61, 60 and 59, all
    // different. Adding 3, 2, 1 with each newcomer first leaves 1, 2, 3.
    for (const char* code : {"3", "2", "1"}) tree.AddNormal(Key(2, 10 + code[0]), 1, 1, code, kTop);
    EXPECT_EQ(Rows(tree), (Strings{"Top@0", "1@1", "2@1", "3@1"}));
    ExpectPreOrder(tree);

    tree.AddNormal(Key(1, 2), 0, 0, "Normal top", kRoot);
    // Top nodes are not placed by code: "Sorted top" would sort before "Top", yet it is appended
    // at the very end, behind the children of Top as well.
    tree.AddSorted(Key(1, 3), 0, 0, "Sorted top", kRoot);
    EXPECT_EQ(tree.Item(1)->Code, "Normal top");
    EXPECT_EQ(tree.Item(int(tree.Count()))->Code, "Sorted top");
}

// The caller gets a usable node even when the parent key is unknown, so a non-null answer does not
// prove that the node is in the tree. Only a look-up by key or the count tells that.
TEST(clsElementenTest, ANodeWhoseParentIsMissingIsAnsweredButNotKept)
{
    clsElementen tree;
    tree.AddNormal(kTop, 0, 0, "Top", kRoot);
    // The list of member pointers compiles only while both methods have the same signature.
    for (auto add : {&clsElementen::AddNormal, &clsElementen::AddSorted}) {
        clsElement* stray = (tree.*add)(Key(2, 50), 1, 1, "Wees", Key(1, 99));
        ASSERT_NE(stray, nullptr);
        EXPECT_EQ(stray->Code, "Wees");
        EXPECT_EQ(tree.Count(), 1);
        EXPECT_EQ(tree.Item("ACT50|0"), nullptr);
        EXPECT_EQ(tree.Item(1)->ChildNode, nullptr);
    }
}

TEST(clsElementenTest, LookupsTakeKeysWithoutRegardToCaseAndAnswerNothingForTheUnknown)
{
    clsElementen tree;
    tree.AddSorted(kTop, 0, 0, "Top", kRoot);
    clsElement* action = tree.AddSorted(Key(2, 7), 1, 1, "Verf", kTop);
    // Written out, the key is "ACT7|0"; the look-up by text ignores the case of its letters.
    EXPECT_EQ(tree.Item("act7|0"), action);
    EXPECT_EQ(tree.Item("ACT8|0"), nullptr);
    // Positions run from 1 to Count, here 2. Zero and one past the end answer null instead of
    // failing.
    EXPECT_EQ(tree.Item(0), nullptr);
    EXPECT_EQ(tree.Item(3), nullptr);
    EXPECT_EQ(tree.Find(2, 7), action);
    EXPECT_EQ(tree.FindById(7), action);
    // The answer is the element of the second key, Top, and not the action found by the first. If
    // either key is not in the tree the answer is null, as the next two lines show.
    EXPECT_EQ(tree.FindAndMatch(Key(2, 7), kTop), tree.Item(1));
    EXPECT_EQ(tree.FindAndMatch(Key(2, 7), Key(1, 2)), nullptr);
    EXPECT_EQ(tree.FindAndMatch(Key(2, 9), kTop), nullptr);
}

// Top with children A, B, C; A has children A1 and A2.
struct ThreeSiblings {
    clsElementen tree;
    // Plain pointers into tree, which the tests keep using after a node has been taken out.
    clsElement *top, *a, *b, *c;
    ThreeSiblings()
    {
        top = tree.AddSorted(kTop, 0, 0, "Top", kRoot);
        a = tree.AddSorted(Key(1, 10), 1, 1, "A", kTop);
        b = tree.AddSorted(Key(1, 11), 1, 1, "B", kTop);
        c = tree.AddSorted(Key(1, 12), 1, 1, "C", kTop);
        tree.AddSorted(Key(2, 20), 2, 2, "A1", a->Key);
        tree.AddSorted(Key(2, 21), 2, 2, "A2", a->Key);
    }
};

TEST(clsElementenTest, RemoveElementWithChildrenTakesTheSubtreeAndMendsTheLinks)
{
    ThreeSiblings f;
    // Takes A together with A1 and A2. B was the second child and must become the first, so both
    // the parent's ChildNode and B's PreviousNode have to change.
    f.tree.RemoveElement(f.a, true);
    EXPECT_EQ(Rows(f.tree), (Strings{"Top@0", "B@1", "C@1"}));
    EXPECT_EQ(f.top->ChildNode, f.b);
    EXPECT_EQ(f.b->PreviousNode, nullptr);
    ExpectPreOrder(f.tree);

    f.tree.RemoveElement(f.c, true);
    EXPECT_EQ(f.b->NextNode, nullptr);
    f.tree.RemoveElement(f.c, true);  // no longer there: nothing happens
    EXPECT_EQ(f.tree.Count(), 2);
}

// With false only the list entry goes and the links stay as they were: A is no longer listed, but
// Top still points to it and A1 and A2 stay listed on level 2. List and links therefore disagree
// after such a call, and pre-order no longer holds.
TEST(clsElementenTest, RemoveElementWithoutChildrenTakesOnlyTheEntry)
{
    ThreeSiblings f;
    f.tree.RemoveElement(f.a, false);
    EXPECT_EQ(Rows(f.tree), (Strings{"Top@0", "A1@2", "A2@2", "B@1", "C@1"}));
    EXPECT_EQ(f.top->ChildNode, f.a);
    EXPECT_EQ(f.b->PreviousNode, f.a);
}

// The collection, which links its nodes by their numbers, keeps the order a
// plain list of the nodes keeps through random adds (normal and sorted, on
// any level, under parents that are there or not, keys taken twice),
// removals by index, by key and of nodes with or without their children,
// and clears: a node is listed behind the node that stands for its
// predecessor among its siblings, else for its parent; a top node first
// (normal) or last (sorted).
TEST(clsElementenTest, TheCollectionKeepsTheOrderOfAPlainList)
{
    // A fixed seed, so that a failing round and step come back on the next run of the same build.
    std::mt19937 random(40);
    for (int round = 0; round < 40; ++round) {
        clsElementen tree;
        std::list<clsElement*> plain;
        // Every node ever answered, including refused, removed and cleared ones. Their Key and
        // Niveau are read again in later steps, so the test depends on elements staying readable
        // after they leave the collection.
        std::vector<clsElement*> made;
        // The node the collection holds under this node's key: the node itself when it is listed,
        // another one when the key was already taken, null when the key is not there. Comparing
        // the answer with the node thus tells whether it is listed.
        const auto listedAs = [&](const clsElement* node) { return tree.Item(node->Key.ToString()); };
        // A null predecessor puts the node in front. Otherwise the predecessor must be in the
        // plain list, because std::next of a failed find would step past the end.
        const auto placeAfter = [&](clsElement* node, clsElement* after) {
            plain.insert(after ? std::next(std::find(plain.begin(), plain.end(), after)) : plain.begin(), node);
        };
        for (int step = 0; step < 300; ++step) {
            // Of 20 outcomes 14 add, 2 remove a node, 2 remove by index, 1 removes by key, and the
            // last clears in one case out of four, about once in 80 steps, so that trees get time
            // to grow.
            const int choice = int(random() % 20);
            // With nothing made yet an add is forced; the other branches draw an index modulo
            // made.size(), which must not be zero.
            if (choice < 14 || made.empty()) {
                const bool sorted = random() % 2 == 0;
                const bool top = made.empty() || random() % 8 == 0;
                // There are 3 * 120 = 360 possible keys for some 210 adds a round, so keys taken
                // twice come up regularly.
                const clsKey key = Key(1 + int(random() % 3), 1 + int(random() % 120));
                const std::string code(1, char('A' + random() % 6));
                // Drawn from all nodes ever made, so the parent may have been removed since, or
                // may be a refused twin whose key leads to another node.
                clsElement* parent = top ? nullptr : made[random() % made.size()];
                const long level = top ? 0 : parent->Niveau + 1;
                clsElement* node = sorted ? tree.AddSorted(key, level, level, code, parent ? parent->Key : kRoot)
                                          : tree.AddNormal(key, level, level, code, parent ? parent->Key : kRoot);
                made.push_back(node);
                // The add was refused, for a missing parent or a key already taken, so the plain
                // list must not get it either.
                if (listedAs(node) != node) continue;
                if (top) {
                    if (sorted) plain.push_back(node);
                    else plain.push_front(node);
                } else {
                    // Directly behind the predecessor, not behind the predecessor's own subtree,
                    // so these random trees need not stand in pre-order. The look-up by key swaps
                    // a node that is not listed for the one that is.
                    placeAfter(node, listedAs(node->PreviousNode ? node->PreviousNode : parent));
                }
            } else if (choice < 16) {
                tree.RemoveElement(made[random() % made.size()], random() % 2 == 0);
            } else if (choice < 18) {
                // Draws 0 up to Count + 1, so both ends lie outside the valid positions: with 5
                // nodes the draw is 0 to 6 and only 1 to 5 remove something.
                tree.Remove(int(random() % (tree.Count() + 2)));
            } else if (choice < 19) {
                tree.Remove(made[random() % made.size()]->Key.ToString());
            } else if (random() % 4 == 0) {
                tree.Clear();
            }
            // The plain list drops whatever the collection no longer answers by key, instead of
            // working out what a removal should take. This test therefore guards the order of the
            // nodes that stay, not the choice of those that go.
            plain.remove_if([&](clsElement* node) { return listedAs(node) != node; });
            ASSERT_EQ(std::vector<clsElement*>(tree.begin(), tree.end()),
                      std::vector<clsElement*>(plain.begin(), plain.end()))
                << "round " << round << ", step " << step;
            ASSERT_EQ(tree.Count(), long(plain.size()));
            // The rows a grid is filled from, taken out of the collection.
            Strings listedRows, plainRows;
            for (const clsElementen::ListedRow& row : tree.ListedRows())
                listedRows.push_back(row.key.ToString() + "@" + std::to_string(row.niveau));
            for (const clsElement* node : plain)
                plainRows.push_back(node->Key.ToString() + "@" + std::to_string(node->Niveau));
            ASSERT_EQ(listedRows, plainRows) << "round " << round << ", step " << step;
            if (!plain.empty()) {
                ASSERT_EQ(tree.Item(1), plain.front());
                ASSERT_EQ(tree.Item(int(plain.size())), plain.back());
            }
        }
    }
}

TEST(clsElementenTest, TotalOfAnActionFollowsItsYear)
{
    clsElement action;
    action.Key = Key(Structs::dkAction, 5);
    EXPECT_EQ(action.Total(2024, 0), 0);  // no cycle yet
    action.Cyclus()->InitCyclus(2024, 2024, 2024, 0, 1, 0, "", "", "", "");
    clsJaar* year = action.Cyclus()->Year(2024);
    ASSERT_NE(year, nullptr);
    struct Case {
        double aantal;
        bool filter;
        double total;
    };
    // A number of 0 counts as once: 250 * 1 = 250. A number of 2 doubles the cost to 500, and a
    // filtered year gives 0 whatever its cost. All three values are set anew for each case because
    // the cases share one year object.
    for (const Case& c : {Case{0, false, 250}, Case{2, false, 500}, Case{2, true, 0}}) {
        year->SetKosten(250);
        year->SetAantal(c.aantal);
        year->SetFilter(c.filter);
        EXPECT_EQ(action.Total(2024, 0), c.total) << c.aantal << " " << c.filter;
    }
    EXPECT_EQ(action.Total(2025, 0), 0);
    // The filter on the element alone is enough to make the total 0; the year's own filter is off
    // again here.
    action.Filter = true;
    year->SetFilter(false);
    EXPECT_EQ(action.Total(2024, 0), 0);

    clsElement budgetLine;
    budgetLine.Key = Key(Structs::dkBudgetLine, 6);
    // Only some kinds have a cycle: for a budget line Cyclus() answers null, so callers must check
    // it, while Total still answers 0.
    EXPECT_EQ(budgetLine.Cyclus(), nullptr);
    EXPECT_EQ(budgetLine.Total(2024, 0), 0);
}

// Two buildings: A-gebouw (20) with a wing (21) holding a gutter (22) done
// every year for 40; B-gebouw (10) with a budget line (13), painting (11,
// every 5 years from 2020 for 100) and a roof (12, every 3 years from 2021
// for 250). Levels 1 to 3; sort code "Fase" (7) of level 2.
struct Buildings : TreePlanFixture {
    Buildings()
    {
        // After the code come the parent's ID, the parent's kind and the level. A building on top
        // hangs under ID 1 of kind -1; the wing hangs under 20, kind 1, on level 1. The IDs run
        // against the codes (A has 20, B has 10), so order by ID shows up as a failure.
        Element(20, 1, "A-gebouw", 1, -1, 0);
        Element(10, 1, "B-gebouw", 1, -1, 0);
        Element(21, 1, "Vleugel", 20, 1, 1);
        Element(13, 3, "Begroting", 10, 1, 1);
        Element(11, 2, "Schilderen", 10, 1, 1, 100);
        // The only lower-case code: in ordinal order it follows "Schilderen", in the database's
        // order of text it precedes it. The expected rows below differ for that reason.
        Element(12, 2, "dak", 10, 1, 1, 250);
        Element(22, 2, "Goot", 21, 1, 2, 40);
        Cycle(11, 5, 0, 2020);
        Cycle(12, 3, 0, 2021);
        Cycle(22, 1, 0, 2020);
        Level(1, 1, "Complex");
        Level(2, 2, "Onderdeel");
        Level(3, 2, "Activiteit");
        SortCode(7, "Fase", 2);
        Option(71, 7, "Direct");
        Option(72, 7, "Later");
        // No element carries this option, so a sort view has one group that stays empty and must
        // disappear.
        Option(73, 7, "Nooit");
        Carries(11, 7, 71);
        Carries(21, 7, 71);
        Carries(12, 7, 72);
        View(1, "Per fase");
        ViewPlaces(1, 7, 1, 1);
    }

    // The plan data and the view must be set before Refresh, which reads by them. View 0 gives the
    // plain tree. The view number passed here and the plan's viewMode are separate settings, so a
    // test of a sort view sets both.
    void Build(clsElementen& tree, long view = 0, bool treeOnly = true, bool sorted = false)
    {
        tree.SetPlanData(this);
        tree.SetSorteerBeeld(view);
        tree.Refresh(treeOnly, sorted);
    }
};

TEST(clsElementenTest, ThePlainTreeStandsInPreOrderWithSiblingsInOrdinalCodeOrder)
{
    Buildings plan;
    clsElementen tree;
    std::vector<long> progress;
    tree.Progress = [&](long p) { progress.push_back(p); };
    plan.Build(tree, 0, false);
    EXPECT_EQ(Rows(tree), (Strings{"A-gebouw@0", "Vleugel@1", "Goot@2", "B-gebouw@0", "Begroting@1",
                                   "Schilderen@1", "dak@1"}));
    ExpectPreOrder(tree);
    // Progress may repeat a value but never go back, and the last report must be 100.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
    // The sort code is named "Fase" in the plan; looking it up by name ignores case.
    EXPECT_EQ(tree.Find(2, 11)->Sorteercodes().Optie("FASE"), 71);
}

TEST(clsElementenTest, TotalsPerYearMatchTheHandComputedTable)
{
    Buildings plan;
    clsElementen tree;
    plan.Build(tree, 0, false);
    const clsElement* a = tree.Find(1, 20);
    const clsElement* b = tree.Find(1, 10);
    struct Row {
        long year;
        double a, b;
    };
    // Painting falls in 2020, 2025 and 2030, the roof in 2021, 2024, 2027 and 2030. B thus has 100
    // in 2025, nothing in 2022 and 100 + 250 = 350 in 2030. In 2031 even the yearly gutter gives
    // 0, as that year lies beyond the years worked out.
    for (const Row& r : {Row{2020, 40, 100}, Row{2021, 40, 250}, Row{2022, 40, 0}, Row{2024, 40, 250},
                         Row{2025, 40, 100}, Row{2030, 40, 350}, Row{2031, 0, 0}})
        EXPECT_EQ(std::pair(a->Total(r.year, 0), b->Total(r.year, 0)), std::pair(r.a, r.b)) << r.year;
    // Summing stops at the first child on the start level.
    EXPECT_EQ(a->Total(2020, 1), 0);
}

TEST(clsElementenTest, ACycleJoinedToItsElementIsReadByItsOwnColumns)
{
    Buildings plan;
    plan.Run("UPDATE Cyclus SET nType = 1, nCyclus = 3 WHERE ID_Element = 12");
    clsElementen tree;
    plan.Build(tree, 0, false);
    const clsCyclus* cycle = tree.Find(2, 12)->CyclusIfAny();
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->CyclusType(), 1);  // not the element's own nType (2)
    EXPECT_EQ(cycle->Cyclus(), 3);
}

TEST(clsElementenTest, AnElementLinkedUnderTwoParentsStandsOnceAndThePlanOpens)
{
    Buildings plan;
    // Painting already hangs under building 10 and now gets a second place under the wing. The
    // first place wins: the count stays at the seven elements, and the wing keeps the gutter as
    // its only child.
    plan.Link(11, 2, 21, 1, 2);
    clsElementen tree;
    plan.Build(tree);
    EXPECT_EQ(tree.Count(), 7);
    ExpectPreOrder(tree);
    EXPECT_EQ(tree.Find(1, 21)->ChildNode->Code, "Goot");
    EXPECT_EQ(tree.Find(1, 21)->ChildNode->NextNode, nullptr);
}

// The plan window reads the plain tree for its shape only: it must get the
// very nodes, in the very order, that a complete read gives (also for equal
// codes among siblings, and for an action with two cycles, which the
// complete read meets twice), only without cycles and sort codes. In the
// defects view the window's tree holds objects and defects only, while a
// complete read (a report's) is the same in every view.
TEST(clsElementenTest, AReadOfTheShapeOnlyGivesTheNodesOfACompleteRead)
{
    Buildings plan;
    plan.Element(23, 2, "Goot", 21, 1, 2, 60);
    plan.Element(24, 2, "goot", 21, 1, 2, 70);
    plan.Run("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar) "
             "VALUES (99, 22, 2, 0, 2021, 0)");
    plan.Carries(22, 7, 73);
    // Writes down each node's place in full: key, code, both levels, parent, first child and next
    // sibling. Neighbours are named by key, since two trees hold different objects and their
    // pointers could never be equal.
    const auto nodes = [](const clsElementen& tree) {
        Strings texts;
        for (const clsElement* node : tree)
            texts.push_back(node->Key.ToString() + " " + node->Code + " " + std::to_string(node->Niveau) + "/" +
                            std::to_string(node->KoppelNiveau) + " under " + node->Parent.ToString() + " first " +
                            (node->ChildNode ? node->ChildNode->Key.ToString() : "-") + " next " +
                            (node->NextNode ? node->NextNode->Key.ToString() : "-"));
        return texts;
    };
    Strings amountsView;
    // -2 must come first, because that pass fills amountsView, with which the complete read of
    // each pass is compared. -3 is the defects view, where the shape differs on purpose and is not
    // compared.
    for (const long view : {-2L, -1L, -3L}) {
        plan.viewMode = view;
        clsElementen complete, shape;
        plan.Build(complete, 0, false);
        plan.Build(shape, 0, true);
        if (view == -2) amountsView = nodes(complete);
        EXPECT_EQ(nodes(complete), amountsView) << view;
        if (view != -3) {
            EXPECT_EQ(nodes(shape), nodes(complete)) << view;
        }
        ExpectPreOrder(shape);
        for (const clsElement* node : shape) {
            EXPECT_EQ(node->CyclusIfAny(), nullptr) << node->Code;
            EXPECT_EQ(node->Sorteercodes().Count(), 0) << node->Code;
        }
    }
    // The loop leaves the plan in the defects view. The complete read that follows shows that the
    // cycle and sort code do exist, so their absence above comes from reading the shape only.
    plan.viewMode = -2;
    clsElementen complete;
    plan.Build(complete, 0, false);
    EXPECT_NE(complete.Find(2, 22)->CyclusIfAny(), nullptr);
    EXPECT_EQ(complete.Find(2, 22)->Sorteercodes().Optie("Fase"), 73);
}

TEST(clsElementenTest, TheDefectsViewHoldsOnlyObjectsAndDefects)
{
    Buildings plan;
    // Kind 5 is a defect. The actions and the budget line of the plan drop out, and the objects
    // stay even when nothing is left under them.
    plan.Element(30, 5, "Scheur", 10, 1, 1);
    plan.viewMode = -3;
    clsElementen tree;
    plan.Build(tree);
    EXPECT_EQ(Rows(tree), (Strings{"A-gebouw@0", "Vleugel@1", "B-gebouw@0", "Scheur@1"}));
}

TEST(clsElementenTest, TheLevelListPlacesSortCodesAboveTheirLevelAndTakesEachOnce)
{
    Buildings plan;
    plan.ViewPlaces(1, 7, 2, 1);  // the same code a second time
    plan.SortCode(8, "Budget", 3);
    plan.ViewPlaces(1, 8, 3, 1);
    clsElementen tree;
    tree.SetPlanData(&plan);
    tree.SetSorteerBeeld(1);
    Strings entries;
    for (const clsKey& k : *tree.Sorteercodes()) entries.push_back(k.ToString());
    // The number after the bar is the sort code's own level, not its place: "Fase" belongs to
    // level 2 but stands above level 1, where the view puts it first. Its second placing at level
    // 2 adds no entry.
    EXPECT_EQ(entries, (Strings{"SRC7|2", "NIV0|1", "NIV0|2", "SRC8|3", "NIV0|3"}));

    tree.SetSorteerBeeld(0);
    EXPECT_EQ(tree.Sorteercodes(), nullptr);
}

TEST(clsElementenTest, ASortViewRegroupsUnderOptionsAndPrunesWhatStaysEmpty)
{
    Buildings plan;
    plan.viewMode = 1;
    clsElementen tree;
    plan.Build(tree, 1);
    // Painting carries Direct and the roof Later, so B-gebouw stands once under each. The wing
    // brings its gutter along under Direct. The budget line carries no option and the group
    // "Nooit" has no elements, so neither appears.
    EXPECT_EQ(Rows(tree), (Strings{"Direct@0", "A-gebouw@1", "Vleugel@2", "Goot@3", "B-gebouw@1",
                                   "Schilderen@2", "Later@0", "B-gebouw@1", "dak@2"}));
    ExpectPreOrder(tree);
    EXPECT_EQ(tree.Find(1, 10), nullptr);  // sort-view keys carry a data number
    std::vector<int> data;
    for (const clsElement* node : tree) data.push_back(node->Key.Data);
    std::sort(data.begin(), data.end());
    // Sorted first, because adjacent_find sees only neighbours that are equal. The data number
    // must be unique over the whole tree, since it keeps apart the two keys of B-gebouw, which
    // share kind and ID.
    EXPECT_EQ(std::adjacent_find(data.begin(), data.end()), data.end());
    for (const clsElement* node : tree) EXPECT_EQ(node->CyclusIfAny(), nullptr);  // tree only
}

// The sort links are found by element ID, and a sort view's rows by their
// parent's ID, from lists by ID where the IDs lie close together and by a
// search where they lie far apart: both must give every element its own
// options and children and no other's.
TEST(clsElementenTest, SortCodesReachTheirElementsWhetherTheIDsLieCloseOrFarApart)
{
    // 30 lies next to the plan's IDs of 10 to 22; 5000000 leaves a gap far too wide for a list
    // indexed by ID.
    for (const long extra : {30L, 5000000L}) {
        Buildings plan;
        // The parent gets the higher ID, so a child comes before its parent when rows are taken by
        // ID.
        plan.Element(extra + 1, 1, "Object X", 1, -1, 0);
        plan.Element(extra, 2, "Extra", extra + 1, 1, 1);
        plan.Carries(extra, 7, 72);
        clsElementen tree;
        plan.Build(tree, 0, false);
        EXPECT_EQ(tree.Find(2, 11)->Sorteercodes().Optie("Fase"), 71) << extra;
        EXPECT_EQ(tree.Find(2, 12)->Sorteercodes().Optie("Fase"), 72) << extra;
        EXPECT_EQ(tree.Find(2, extra)->Sorteercodes().Optie("Fase"), 72) << extra;
        EXPECT_EQ(tree.Find(2, 22)->Sorteercodes().Count(), 0) << extra;
        EXPECT_EQ(tree.Find(1, 20)->Sorteercodes().Count(), 0) << extra;

        plan.viewMode = 1;
        clsElementen view;
        plan.Build(view, 1);
        EXPECT_EQ(Rows(view), (Strings{"Direct@0", "A-gebouw@1", "Vleugel@2", "Goot@3", "B-gebouw@1",
                                       "Schilderen@2", "Later@0", "B-gebouw@1", "dak@2", "Object X@1",
                                       "Extra@2"}))
            << extra;
    }
}

TEST(clsElementenTest, AReportBuildOfASortViewCompletesEveryEntryIncludingTheLast)
{
    Buildings plan;
    clsElementen tree;
    plan.Build(tree, 1, false, true);
    const clsElement* direct = tree.Item(1);
    ASSERT_EQ(direct->Code, "Direct");
    // Summed from the node's own level: the yearly gutter for 40 and the painting, due in 2025 as
    // 2020 + 5, for 100.
    EXPECT_EQ(direct->Total(2025, direct->Niveau), 40 + 100);  // gutter on the last entry counts
    // FindById needs no data number, so it finds the action where a search by kind and ID misses
    // in a sort view.
    const clsElement* painting = tree.FindById(11);
    EXPECT_EQ(painting->Sorteercodes().Optie("Fase"), 71);
}

TEST(clsElementenTest, ASortCodeBelowEveryLevelDropsTheObjectsLeftEmpty)
{
    Buildings plan;
    // Two objects with nothing under them, one on top and one inside B-gebouw, to show that
    // pruning works on both levels.
    plan.Element(40, 1, "Leeg", 1, -1, 0);
    plan.Element(41, 1, "Leeg deel", 10, 1, 1);
    // The plan defines levels 1 to 3 only, so a code at 9 never gets a level to group, and the
    // tree falls back to the shape without groups.
    plan.SortCode(9, "Diep", 9);
    plan.Option(91, 9, "Ergens");
    plan.View(2, "Te diep");
    plan.ViewPlaces(2, 9, 9, 1);
    plan.viewMode = 2;
    clsElementen tree;
    plan.Build(tree, 2);
    // Elements of other kinds stay; the database's order of text holds.
    EXPECT_EQ(Rows(tree), (Strings{"A-gebouw@0", "Vleugel@1", "Goot@2", "B-gebouw@0", "Begroting@1",
                                   "dak@1", "Schilderen@1"}));
    ExpectPreOrder(tree);
}

}  // namespace
