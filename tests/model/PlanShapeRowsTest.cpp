// The plain tree's rows taken from the plan's open tables must be the rows
// the tree's query gives, in its order, or none at all.
#include "model/PlanShapeRows.h"

#include "TreePlanFixture.h"
#include "TreeShape.h"
#include "model/clsElementen.h"
#include "platform/ado/Field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using testing_support::TreePlanFixture;
using testing_support::Rows;
using Strings = std::vector<std::string>;

namespace {

// Siblings and cousins whose codes differ only in case, in characters
// between the capitals and the small letters, in length, or not at all, also
// only after their first sixteen characters or in an accent there, and
// some without a code; added in an order unlike their IDs' and codes'.
struct Ties : TreePlanFixture {
    Ties()
    {
        Element(10, 1, "Gebouw", 1, -1, 0);
        Element(11, 1, "gebouw", 1, -1, 0);
        const std::vector<std::string> codes = {"dak", "Dak", "DAK", "Dak_1", "DakA", "Da", "", "_", "dak ", "Zz", "é",
                                                "Fundering-noord-A", "fundering-noord-a", "Fundering-noord-B",
                                                "Fundering-noordé", "Fundering-noord", "aé"};
        long id = 100;
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < codes.size(); ++i) {
                const long parent = (i + round) % 2 ? 10 : 11;
                Element(id, 2 + long(i + round) % 2, codes[(i * 7 + round) % codes.size()], parent, 1, 1);
                ++id;
            }
        Run("UPDATE Element SET sCode = NULL WHERE ID_Element IN (103, 117)");
        Element(200, 5, "Scheur", 10, 1, 1);  // a defect: not a row of the plain tree
        Run("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau) VALUES (10, 1, NULL, 2, 1)");
        Run("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau) VALUES (10, 1, 101, NULL, 1)");
        OpenTables();
    }

    // What the tree's query gives, as "child under parent on level".
    Strings QueryRows()
    {
        Strings rows;
        auto rs = DataBase().Recordset(
            "SELECT Element.sCode, Koppel.nNiveau, Koppel.ID_Parent, Koppel.ID_Child FROM (Element INNER JOIN "
            "Koppel ON (Element.ID_Element = Koppel.ID_Child)) WHERE (Koppel.nChildType IN (1, 2, 3, 4)) ORDER BY "
            "Koppel.nNiveau, Element.sCode",
            ado::adOpenDynamic, ado::adLockReadOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            rows.push_back(testing_support::LinkRowText(*rs));
        return rows;
    }
};


TEST(PlanShapeRowsTest, TheRowsAreTheQuerysInItsOrderAlsoWhereCodesTie)
{
    Ties plan;
    const auto rows = ReadPlanShapeRows(*plan.openElements, *plan.openLinks);
    ASSERT_TRUE(rows);
    EXPECT_EQ(testing_support::LinkRowTexts(*rows), plan.QueryRows());
    // The open tables stay where they were.
    EXPECT_TRUE(plan.openElements->IsEOF() || plan.openElements->AbsolutePosition() == 1);
}

TEST(PlanShapeRowsTest, TheTreeReadFromTheOpenTablesIsTheTreeReadFromTheDatabase)
{
    Ties plan;
    clsElementen fromTables, fromDatabase;
    for (clsElementen* tree : {&fromTables, &fromDatabase}) {
        tree->SetPlanData(&plan);
        tree->SetSorteerBeeld(0);
        tree->Refresh(true, false);
        plan.openElements.reset();  // the second reads the database
    }
    EXPECT_EQ(Rows(fromTables), Rows(fromDatabase));
    Strings keys[2];
    for (int i = 0; i < 2; ++i)
        for (const clsElement* node : i == 0 ? fromTables : fromDatabase)
            keys[i].push_back(node->Key.ToString() + " in " + node->Parent.ToString());
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(fromTables.Count(), 53);
}

// Many rows whose codes are all short and of plain characters, which are
// counted into their order rather than compared: random codes of up to
// `longest` characters (letters of either case, digits, and the signs that
// lie between and around the capitals and the small letters), many alike
// but for case or length, some empty or missing; on random levels below
// random parents, in random order, some elements with cycles.
struct PlainCodes : TreePlanFixture {
    PlainCodes(unsigned seed, std::size_t longest, long deepest)
    {
        std::mt19937 random(seed);
        const std::string letters = "aAbBzZ09 _[`{~@!-";
        const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
        Run("BEGIN");
        std::vector<long> ids(300);
        for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = 1000 + long(i) * 3;
        std::shuffle(ids.begin(), ids.end(), random);
        long cycle = 0;
        for (const long id : ids) {
            std::string code;
            const std::size_t length = pick(4) == 0 ? longest - pick(2) : pick(longest + 1);
            for (std::size_t k = 0; k < length; ++k) code += letters[pick(pick(3) == 0 ? letters.size() : 6)];
            const long level = long(pick(std::size_t(deepest) + 1));
            Element(id, 1 + long(pick(4)), code, level == 0 ? 1 : ids[pick(20)], 1, level);
            if (pick(3) == 0) Run("UPDATE Element SET sCode = NULL WHERE ID_Element = " + std::to_string(id));
            for (std::size_t c = pick(3); c > 0; --c)
                Run("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar) VALUES (" +
                    std::to_string(++cycle) + ", " + std::to_string(id) + ", 1, 0, 2020)");
        }
        Run("COMMIT");
        OpenTables();
    }

    Strings QueryRows(const std::string& order)
    {
        Strings rows;
        auto rs = DataBase().Recordset(
            "SELECT Element.sCode, Koppel.nNiveau, Koppel.ID_Parent, Koppel.ID_Child FROM (Element INNER JOIN "
            "Koppel ON (Element.ID_Element = Koppel.ID_Child)) " +
                std::string(order == "DESC" ? "LEFT JOIN Cyclus ON (Element.ID_Element = Cyclus.ID_Element) " : "") +
                "WHERE (Koppel.nChildType IN (1, 2, 3, 4)) ORDER BY Koppel.nNiveau, Element.sCode " + order,
            ado::adOpenDynamic, ado::adLockReadOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            rows.push_back(testing_support::LinkRowText(*rs));
        return rows;
    }
};

TEST(PlanShapeRowsTest, RowsOfShortPlainCodesAreInTheQuerysOrderBothWays)
{
    struct Case {
        std::size_t longest;
        long deepest;
    };
    // Up to the longest code the count holds, and beyond it (compared then).
    for (const Case c : {Case{3, 3}, Case{8, 2}, Case{16, 3}, Case{17, 1}, Case{16, 300}})
        for (unsigned seed = 1; seed <= 3; ++seed) {
            PlainCodes plan(seed, c.longest, c.deepest);
            const auto rows = ReadPlanShapeRows(*plan.openElements, *plan.openLinks);
            ASSERT_TRUE(rows);
            EXPECT_EQ(testing_support::LinkRowTexts(*rows), plan.QueryRows("")) << c.longest << " " << seed;
            const auto levelRows = ReadSortLevelRows(*plan.openElements, *plan.openLinks, *plan.openCycles);
            ASSERT_TRUE(levelRows);
            EXPECT_EQ(testing_support::LinkRowTexts(*levelRows), plan.QueryRows("DESC")) << c.longest << " " << seed;
        }
}

// Where the tables could answer otherwise than the query, they do not answer.
TEST(PlanShapeRowsTest, TablesThatMightDifferFromTheQueryGiveNoRows)
{
    struct Case {
        const char* name;
        const char* change;
    };
    for (const Case& c : {Case{"a link to the plan's own element", "INSERT INTO Koppel (ID_Parent, nParentType, "
                                                                    "ID_Child, nChildType, nNiveau) VALUES (10, 1, 1, 2, 1)"},
                          Case{"a link to an element without a kind", "UPDATE Element SET nType = NULL WHERE "
                                                                     "ID_Element = 104"},
                          Case{"a link to no element", "INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, "
                                                       "nChildType, nNiveau) VALUES (10, 1, 999, 2, 1)"},
                          Case{"a link without a level", "UPDATE Koppel SET nNiveau = NULL WHERE ID_Child = 104"},
                          Case{"a level that is no whole number", "UPDATE Koppel SET nNiveau = 1.5 WHERE ID_Child = 104"},
                          Case{"a level beyond the rows' numbers", "UPDATE Koppel SET nNiveau = 5000000000 WHERE "
                                                                   "ID_Child = 104"},
                          Case{"a code that is no text", "UPDATE Element SET sCode = x'00ff' WHERE ID_Element = 104"}}) {
        Ties plan;
        plan.Run("INSERT OR IGNORE INTO Element (ID_Element, nType, sCode) VALUES (1, -1, 'Begroting')");
        plan.Run(c.change);
        plan.OpenTables();
        EXPECT_FALSE(ReadPlanShapeRows(*plan.openElements, *plan.openLinks)) << c.name;
        clsElementen tree;
        tree.SetPlanData(&plan);
        tree.Refresh(true, false);
        EXPECT_GE(tree.Count(), 34) << c.name;  // read from the database instead
    }
    {
        // A row being edited is not what the database holds, and reading
        // past it must not write the edit.
        Ties plan;
        for (ado::Recordset* table : {plan.openElements.get(), plan.openLinks.get()}) {
            for (const bool last : {false, true}) {
                if (last) table->MoveLast(); else table->MoveFirst();
                table->Fields(table == plan.openElements.get() ? "sCode" : "nNiveau")
                    .SetValue(table == plan.openElements.get() ? ado::Variant("bewerkt") : ado::Variant(7L));
                EXPECT_FALSE(ReadPlanShapeRows(*plan.openElements, *plan.openLinks)) << "being edited, last " << last;
                EXPECT_EQ(table->EditMode(), ado::adEditInProgress) << "the edit is left as it is";
                table->CancelUpdate();
            }
        }
        EXPECT_EQ(testing_support::LinkRowTexts(*ReadPlanShapeRows(*plan.openElements, *plan.openLinks)),
                  plan.QueryRows()) << "nothing was written";
    }
    Ties plan;
    plan.openLinks->SetFilter("nNiveau = 1");
    EXPECT_FALSE(ReadPlanShapeRows(*plan.openElements, *plan.openLinks)) << "filtered";
}

}  // namespace
