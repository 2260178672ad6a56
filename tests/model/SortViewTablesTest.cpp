// A sort view's tree read from the tables the plan holds open must be the
// tree read from the database: the same nodes with the same keys, codes,
// levels and parents in the same order; where the tables could answer
// otherwise than the queries, the database is read.
#include "model/CarriedOptions.h"
#include "model/PlanShapeRows.h"

#include "TreePlanFixture.h"
#include "TreeShape.h"
#include "model/clsElementen.h"
#include "platform/ado/Field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TreePlanFixture;
using Strings = std::vector<std::string>;

namespace {

// Complexes, objects and actions whose codes tie without regard to case or
// not at all, differ in accents and blanks (also only after their first
// sixteen characters), or are missing; actions with
// none, one or two cycles; elements carrying options of two sort codes, or
// none, and links to options or codes that do not exist. Added in an order
// unlike their IDs' and codes'. View 1 groups by "Fase" above the
// complexes, view 2 by "Fase" above the complexes and by "Vak" above the
// objects, view 3 by "Vak" below every level.
struct SortTies : TreePlanFixture {
    SortTies()
    {
        Run("BEGIN");  // one write of the many rows
        Level(1, 1, "Complex");
        Level(2, 1, "Object");
        Level(3, 2, "Activiteit");
        const Strings codes = {"dak", "Dak", "DAK", "Dak_1", "DakA", "Da", "", "_", "dak ", "Zz", "é", "É", "e",
                               "Fundering-noord-A", "fundering-noord-a", "Fundering-noord-B", "Fundering-noordé",
                               "Fundering-noord", "aé"};
        Element(20, 1, "Gebouw", 1, -1, 0);
        Element(10, 1, "gebouw", 1, -1, 0);
        Element(15, 1, "Hal", 1, -1, 0);
        long id = 100;
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < codes.size(); ++i) {
                const long parent = (i + round) % 3 == 0 ? 20 : (i + round) % 3 == 1 ? 10 : 15;
                Element(id, 1, codes[(i * 5 + round) % codes.size()], parent, 1, 1);
                ++id;
            }
        long action = 500;
        for (long object = 100; object < id; ++object)
            for (int k = 0; k < 1 + int(object % 3); ++k) {
                Element(action, 2 + (action % 5 == 0 ? 1 : 0), codes[std::size_t(action * 3) % codes.size()], object,
                        1, 2, 10);
                if (action % 4 != 0) Cycle(action, 1 + action % 5, 0, 2020);
                if (action % 7 == 0)
                    Run("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar) VALUES (?, ?, 3, 0, "
                        "2022)",
                        {ado::Variant(std::int64_t(10000 + action)), ado::Variant(std::int64_t(action))});
                ++action;
            }
        Run("UPDATE Element SET sCode = NULL WHERE ID_Element IN (103, 117, 502, 511)");
        Element(300, 1, "Los", 1, -1, 0);
        Run("DELETE FROM Koppel WHERE ID_Child = 300");  // an element without a link
        Element(200, 5, "Scheur", 100, 1, 2);  // a defect: not a row of the tree
        Run("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau) VALUES (10, 1, NULL, 1, 1)");
        SortCode(7, "Fase", 2);
        Option(71, 7, "Direct");
        Option(72, 7, "later");
        Option(73, 7, "Later");
        SortCode(8, "Vak", 3);
        Option(81, 8, "Bouw");
        Option(82, 8, "bouw");
        Option(83, 8, "Installatie");
        for (long element = 100; element < action; ++element) {
            if (element % 6 == 5) continue;  // carries nothing
            Carries(element, 7, 71 + element % 3);
            if (element % 2 == 0) Carries(element, 8, 81 + element % 3);
        }
        Carries(10, 7, 71);
        Carries(20, 7, 72);
        Carries(104, 7, 79);  // no such option
        Option(91, 9, "Zwerver");  // of no sort code
        Carries(106, 9, 91);
        Run("INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (9000, NULL, 7, 72)");
        View(1, "Per fase");
        ViewPlaces(1, 7, 1, 1);
        View(2, "Per fase en vak");
        ViewPlaces(2, 7, 1, 1);
        ViewPlaces(2, 8, 2, 1);
        View(3, "Vak onderaan");
        ViewPlaces(3, 8, 4, 1);
        Run("COMMIT");
        OpenTables();
    }

    // Every node as key, code, levels and parent, in collection order; or
    // the error the read ends with.
    Strings Tree(long view)
    {
        viewMode = view;
        clsElementen tree;
        tree.SetPlanData(this);
        tree.SetSorteerBeeld(view);
        try {
            tree.Refresh(true, false);
        } catch (const std::exception& error) {
            return {std::string("fout: ") + error.what()};
        }
        testing_support::ExpectPreOrder(tree);
        Strings nodes;
        for (const clsElement* node : tree)
            nodes.push_back(node->Key.ToString() + " '" + node->Code + "' @" + std::to_string(node->Niveau) + "/" +
                            std::to_string(node->KoppelNiveau) + " in " + node->Parent.ToString());
        return nodes;
    }

    Strings TreeFromDatabase(long view)
    {
        CloseTables();
        const Strings nodes = Tree(view);
        OpenTables();
        return nodes;
    }

    // What a sort view's level query gives, as "child under parent on level".
    Strings LevelQueryRows()
    {
        Strings rows;
        for (long level = 0; level <= 3; ++level) {
            auto rs = DataBase().Recordset(
                "SELECT Element.sCode, Element.dKosten, Koppel.nNiveau, Koppel.nParentType, Koppel.ID_Parent, "
                "Koppel.nChildType, Koppel.ID_Child, Cyclus.nCyclus FROM (Element INNER JOIN Koppel ON "
                "(Element.ID_Element = Koppel.ID_Child)) LEFT JOIN Cyclus ON (Element.ID_Element = "
                "Cyclus.ID_Element) WHERE (Koppel.nNiveau = ?) AND (Koppel.nChildType IN (1, 2, 3, 4)) "
                "ORDER BY Koppel.nNiveau, Element.sCode DESC",
                ado::adOpenDynamic, ado::adLockReadOnly, {ado::Variant(std::int64_t(level))});
            for (; !rs->IsEOF(); rs->MoveNext())
                rows.push_back(testing_support::LinkRowText(*rs));
        }
        return rows;
    }
};


TEST(SortViewTablesTest, TheLevelRowsAreTheLevelQuerysInItsOrderAlsoWhereCodesTie)
{
    SortTies plan;
    const auto rows = ReadSortLevelRows(*plan.openElements, *plan.openLinks, *plan.openCycles);
    ASSERT_TRUE(rows);
    EXPECT_EQ(testing_support::LinkRowTexts(*rows), plan.LevelQueryRows());
}

TEST(SortViewTablesTest, EachSortViewReadFromTheOpenTablesIsTheViewReadFromTheDatabase)
{
    SortTies plan;
    for (const long view : {1L, 2L, 3L}) {
        const Strings fromTables = plan.Tree(view);
        EXPECT_GT(fromTables.size(), 20u) << view;
        EXPECT_EQ(fromTables, plan.TreeFromDatabase(view)) << view;
    }
}

// The options an element carries are looked up in one way while a level's
// elements carry no more than 64 options among them, and in another beyond:
// view 4 groups by a sort code of 70 options over the objects, each carrying
// two; view 5 by one whose second option no action carries, over actions
// that carry options of two sort codes; view 6 by both of those, each action
// shown under the options of both that it carries.
TEST(SortViewTablesTest, ALevelOfManyOptionsOrOfOptionsNoneCarriesIsReadAsFromTheDatabase)
{
    SortTies plan;
    plan.Run("BEGIN");
    plan.SortCode(6, "Merk", 2);
    for (long option = 601; option <= 670; ++option) plan.Option(option, 6, "Merk " + std::to_string(option % 7));
    for (long object = 100; object < 138; ++object) {
        plan.Carries(object, 6, 601 + (object - 100));
        plan.Carries(object, 6, 639 + (object - 100) % 32);
    }
    plan.SortCode(5, "Ploeg", 3);
    plan.Option(551, 5, "Dag");
    plan.Option(552, 5, "Nacht");
    for (long action = 500; action < 600; action += 3) plan.Carries(action, 5, 551);
    plan.View(4, "Per merk");
    plan.ViewPlaces(4, 6, 1, 1);
    plan.View(5, "Per ploeg");
    plan.ViewPlaces(5, 5, 2, 1);
    plan.View(6, "Per vak en ploeg");
    plan.ViewPlaces(6, 8, 1, 1);
    plan.ViewPlaces(6, 5, 2, 1);
    plan.Run("COMMIT");
    plan.OpenTables();
    for (const long view : {4L, 5L, 6L, 2L}) {
        const Strings fromTables = plan.Tree(view);
        EXPECT_GT(fromTables.size(), 20u) << view;
        EXPECT_EQ(fromTables, plan.TreeFromDatabase(view)) << view;
    }
}

// Where the tables could answer otherwise than the queries, they do not
// answer, and the view is the one read from the database.
TEST(SortViewTablesTest, TablesThatMightDifferFromTheQueriesLeaveTheViewToTheDatabase)
{
    struct Case {
        const char* name;
        const char* change;
        bool levelsAnswer;
        bool optionsAnswer;
        const char* alsoChange = nullptr;
    };
    for (const Case& c : {
             Case{"a link to the plan's own element",
                  "INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau) VALUES (10, 1, 1, 2, 1)",
                  false, true},
             Case{"a link to an element without a kind", "UPDATE Element SET nType = NULL WHERE ID_Element = 104",
                  false, true},
             Case{"a link without a level", "UPDATE Koppel SET nNiveau = NULL WHERE ID_Child = 104", false, true},
             Case{"a code that is no text", "UPDATE Element SET sCode = x'00ff' WHERE ID_Element = 104", false, true},
             Case{"a cycle's element that is no whole number", "UPDATE Cyclus SET ID_Element = 1.5 WHERE "
                                                              "ID_Element = 501",
                  false, true},
             Case{"an option that is no whole number", "UPDATE SorteerKoppel SET ID_Optie = 'x' WHERE "
                                                       "ID_Element = 100",
                  true, false},
             Case{"a sort code that is no text", "UPDATE SorteerCode SET sSorteerCode = x'00ff' WHERE ID_Sorteer = 8",
                  true, false},
             Case{"an element of a link that is no whole number", "UPDATE SorteerKoppel SET ID_Element = 2.5 WHERE "
                                                                  "ID_Element = 102",
                  true, false},
             // The links keep 32-bit IDs, as the tree's keys do.
             Case{"an element of a link beyond 32 bits",
                  "UPDATE SorteerKoppel SET ID_Element = 4294967398 WHERE ID_Element = 102", true, false},
             Case{"an option beyond 32 bits", "UPDATE SorteerOptie SET ID_Optie = 4294967368 WHERE ID_Optie = 72",
                  true, false, "UPDATE SorteerKoppel SET ID_Optie = 4294967368 WHERE ID_Optie = 72"},
         }) {
        SortTies plan;
        plan.Run("INSERT OR IGNORE INTO Element (ID_Element, nType, sCode) VALUES (1, -1, 'Begroting')");
        plan.Run(c.change);
        if (c.alsoChange) plan.Run(c.alsoChange);
        plan.OpenTables();
        EXPECT_EQ(bool(ReadSortLevelRows(*plan.openElements, *plan.openLinks, *plan.openCycles)), c.levelsAnswer)
            << c.name;
        EXPECT_EQ(bool(ReadCarriedOptions({*plan.openSortLinks, *plan.openSortCodes, *plan.openSortOptions})),
                  c.optionsAnswer)
            << c.name;
        for (const long view : {1L, 2L})
            EXPECT_EQ(plan.Tree(view), plan.TreeFromDatabase(view)) << c.name << " in view " << view;
    }
    for (const char* table : {"cycles", "sort links"}) {
        SortTies plan;
        (std::string(table) == "cycles" ? plan.openCycles : plan.openSortLinks)->SetFilter("ID_Element = 101");
        EXPECT_EQ(plan.Tree(2), plan.TreeFromDatabase(2)) << table << " filtered";
    }
}

// The Niveau table only names a plan's levels and gives their looks: a plan
// that has no rows there, none of the tree's kinds, or rows for its upper
// levels only (as a converted plan may have), shows each sort view with the
// elements it shows with them, from the tables and the database.
TEST(SortViewTablesTest, APlanWithoutLevelRowsShowsEachSortViewAsWithThem)
{
    for (const char* change : {"DELETE FROM Niveau", "UPDATE Niveau SET nType = 5", "DELETE FROM Niveau WHERE nNiveau >= 3"}) {
        SortTies plan;
        std::vector<Strings> named;
        for (const long view : {1L, 2L, 3L}) named.push_back(plan.Tree(view));
        plan.Run(change);
        for (const long view : {1L, 2L, 3L}) {
            ASSERT_GT(named[std::size_t(view - 1)].size(), 20u) << view;
            EXPECT_EQ(plan.Tree(view), named[std::size_t(view - 1)]) << change << " in view " << view;
            EXPECT_EQ(plan.TreeFromDatabase(view), named[std::size_t(view - 1)]) << change << " in view " << view;
        }
    }
}

}  // namespace
