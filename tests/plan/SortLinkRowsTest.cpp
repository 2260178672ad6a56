// The sort links taken from the plan's open tables must be the rows the
// sort-code columns' query gives, in its order, or none at all.
#include "plan/SortLinkRows.h"

#include "model/TreePlanFixture.h"
#include "platform/ado/Field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TreePlanFixture;
using Strings = std::vector<std::string>;

namespace {

// Elements of several kinds carrying options of two codes, linked in an
// order unlike their IDs', with links that the query's joins leave out.
struct Links : TreePlanFixture {
    Links()
    {
        Element(10, 1, "Gebouw", 1, -1, 0);
        Element(30, 2, "Dak", 10, 1, 1);
        Element(20, 3, "Post", 10, 1, 1);
        Element(25, 2, "Goot", 10, 1, 1);
        SortCode(7, "Fase", 2);
        SortCode(8, " Budget ", 2);
        SortCode(9, "Leeg", 2);
        Run("UPDATE SorteerCode SET sSorteerCode = NULL WHERE ID_Sorteer = 9");
        Option(71, 7, "Direct");
        Option(72, 7, "Later");
        Option(81, 8, "Groot");
        Option(91, 9, "Iets");
        Carries(30, 8, 81);
        Carries(20, 7, 72);
        Carries(30, 7, 71);
        Carries(10, 7, 72);
        Carries(30, 7, 72);  // a second option of the same code: the last read wins
        Carries(25, 9, 91);
        Carries(20, 8, 71);  // an option of another code
        Carries(20, 7, 79);  // no such option
        Carries(20, 6, 71);  // no such code
        Run("INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (50, NULL, 7, 71)");
        OpenTables();
    }

    void OpenTables()
    {
        TreePlanFixture::OpenTables();
        for (auto* table : {&links, &codes, &options}) table->reset();
        links = DataBase().Recordset("SELECT * FROM SorteerKoppel", ado::adOpenDynamic, ado::adLockOptimistic);
        codes = DataBase().Recordset("SELECT * FROM SorteerCode", ado::adOpenDynamic, ado::adLockOptimistic);
        options = DataBase().Recordset("SELECT * FROM SorteerOptie", ado::adOpenDynamic, ado::adLockOptimistic);
    }

    std::optional<SortLinkRows> FromTables()
    {
        return ReadSortLinkRows({*links, *codes, *options, *openElements});
    }

    // What the query gives, as "element kind code option".
    Strings QueryRows()
    {
        Strings rows;
        auto rs = DataBase().Recordset(
            "SELECT SorteerCode.sSorteerCode, SorteerOptie.ID_Optie, Element.ID_Element, Element.nType FROM "
            "(SorteerKoppel INNER JOIN (SorteerCode INNER JOIN SorteerOptie ON (SorteerCode.ID_Sorteer="
            "SorteerOptie.ID_Sorteer)) ON (SorteerCode.ID_Sorteer = SorteerKoppel.ID_Sorteer) AND (SorteerOptie.ID_Optie "
            "= SorteerKoppel.ID_Optie)) INNER JOIN Element ON (Element.ID_Element = SorteerKoppel.ID_Element) ORDER BY "
            "SorteerKoppel.ID_Element",
            ado::adOpenDynamic, ado::adLockReadOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            rows.push_back(Text(rs->Fields("ID_Element").Value()) + " " + Text(rs->Fields("nType").Value()) + " " +
                           Text(rs->Fields("sSorteerCode").Value()) + " " + Text(rs->Fields("ID_Optie").Value()));
        return rows;
    }

    static std::string Text(const ado::Variant& value) { return value.IsNull() ? "-" : value.ToText(); }

    ado::RecordsetPtr links, codes, options;
};

Strings Texts(const SortLinkRows& rows)
{
    Strings texts;
    for (const SortLinkRows::Link& link : rows.links)
        texts.push_back(std::to_string(link.element) + " " + (link.kind == 0 ? "-" : std::to_string(link.kind)) + " " +
                        Links::Text(rows.codes.at(link.code)) + " " + Links::Text(rows.options.at(link.option)));
    return texts;
}

TEST(SortLinkRowsTest, TheRowsAreTheQuerysInItsOrder)
{
    Links plan;
    const auto rows = plan.FromTables();
    ASSERT_TRUE(rows);
    EXPECT_EQ(Texts(*rows), plan.QueryRows());
    EXPECT_EQ(rows->links.size(), 6u);
}

// Where the tables could answer otherwise than the query, they do not answer.
TEST(SortLinkRowsTest, TablesThatMightDifferFromTheQueryGiveNoRows)
{
    struct Case {
        const char* name;
        const char* change;
    };
    for (const Case& c :
         {Case{"a link of the plan's own element",
               "INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (60, 1, 7, 71)"},
          Case{"a link of an element without a kind", "UPDATE Element SET nType = NULL WHERE ID_Element = 25"},
          Case{"a link of no element",
               "INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (60, 999, 7, 71)"},
          Case{"an ID that is no whole number", "UPDATE SorteerKoppel SET ID_Optie = 'x' WHERE ID_Koppel = 1"},
          Case{"a code that is no text", "UPDATE SorteerCode SET sSorteerCode = x'00ff' WHERE ID_Sorteer = 8"}}) {
        Links plan;
        plan.Run("INSERT OR IGNORE INTO Element (ID_Element, nType, sCode) VALUES (1, -1, 'Begroting')");
        plan.Run(c.change);
        plan.OpenTables();
        EXPECT_FALSE(plan.FromTables()) << c.name;
    }
    Links plan;
    plan.links->SetSort("ID_Optie");
    EXPECT_FALSE(plan.FromTables()) << "sorted";
}

}  // namespace
