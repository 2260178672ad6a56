// Drop-down lists, cell buttons and field lists as the library and plan
// windows build them on their grids.
#include "GridTestSupport.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using grid_test::Host;
using testing_support::TestDatabase;

namespace {

// Checks that a list built through the grid reaches three places alike: the returned text, the
// column of the cell grid and the column definition. Each test gets its own host window and grid,
// on which the constructor sets three column definitions and refreshes. From there the tests fill
// lists from texts or from a query, replace the definitions by a field list, or switch the
// grid-wide button, and read the result back through both the wrapper and the cell grid under it.
class GridListsTest : public ::testing::Test {
protected:
    GridListsTest()
    {
        grid().Columns().SetPropertyBag(0,
            "{[CAP=Type][FLD=sKoppelType][POS=1][WDT=1000][HID=N][EDT=Y]}"
            "{[CAP=Eenheid][FLD=sEenheid][POS=2][WDT=1000][HID=N][EDT=Y]}"
            "{[CAP=Belang][FLD=nBelang][POS=3][WDT=1000][HID=N][EDT=Y]}");
        // Definitions become columns of the cell grid only here; until then looking up a key there
        // gives a negative index.
        grid().RefreshColumns();
    }
    Grid& grid() { return *host.grid; }
    flex::FlexGrid& g() { return host.grid->vsGrid(); }
    Host host;
};

const std::vector<std::string> kTypes{"Normaal", "Productie", "Vast"};

}  // namespace

TEST_F(GridListsTest, ListTextsForColumnsAndTheirDefinitions)
{
    EXPECT_EQ(grid().ComboList("sKoppelType", kTypes), "Normaal|Productie|Vast|");
    EXPECT_EQ(g().ColComboList(g().ColIndex("sKoppelType")), "Normaal|Productie|Vast|");
    EXPECT_EQ(grid().Columns().Item("sKoppelType")->ComboList, "Normaal|Productie|Vast|");

    // Ids pair with texts by position, and a text beyond the last id goes in without one: two ids
    // for three texts leave "Gering" plain.
    EXPECT_EQ(grid().ComboList("nBelang", {"Ernstig", "Serieus", "Gering"}, {1, 2}),
              "#1;Ernstig|#2;Serieus|Gering|");
    // The last argument, 1, puts an empty entry in front, hence the leading bar. With an empty key
    // the text is only returned, so the list of sKoppelType must stay as it was.
    EXPECT_EQ(grid().ComboList("", kTypes, {}, 1), "|Normaal|Productie|Vast|");
    EXPECT_EQ(grid().Columns().Item("sKoppelType")->ComboList, "Normaal|Productie|Vast|");

    // A definition without a column yet gets its list at the next refresh.
    grid().Columns().add("Jaar", "nJaarType");
    // Zero counts as a real id and is written as "#0;", not dropped.
    EXPECT_EQ(grid().ComboList("nJaarType", {"jaar", "per jaar"}, {0, 1}), "#0;jaar|#1;per jaar|");
    EXPECT_LT(g().ColIndex("nJaarType"), 0);
    grid().RefreshColumns();
    EXPECT_EQ(g().ColComboList(g().ColIndex("nJaarType")), "#0;jaar|#1;per jaar|");
    // The refresh must also keep the lists of columns that had one already.
    EXPECT_EQ(g().ColComboList(g().ColIndex("sKoppelType")), "Normaal|Productie|Vast|");
}

TEST_F(GridListsTest, ListsFromAQuery)
{
    TestDatabase file({"CREATE TABLE Eenheid (sEenheid TEXT)", "INSERT INTO Eenheid VALUES ('st')",
                       "INSERT INTO Eenheid VALUES ('m2')",
                       "CREATE TABLE SorteerOptie (ID_Optie INTEGER, sOptie TEXT, sOmschrijving TEXT)",
                       "INSERT INTO SorteerOptie VALUES (7, 'A', 'Eerste')"});
    EXPECT_EQ(grid().DataComboList(file.Connection(), "sEenheid", "SELECT sEenheid FROM Eenheid ORDER BY sEenheid",
                                   "sEenheid", "", 1),
              "|m2|st|");
    EXPECT_EQ(grid().Columns().Item("sEenheid")->ComboList, "|m2|st|");
    // The id comes from its own field, and the two text fields share one entry, parted by a TAB.
    // The asterisk does not reach the result.
    EXPECT_EQ(grid().DataComboList(file.Connection(), "", "SELECT ID_Optie, sOptie, sOmschrijving FROM SorteerOptie",
                                   "*sOptie, sOmschrijving", "ID_Optie", 0, 0),
              "#7;A\tEerste|");
    // The table does not exist: a failed query returns an empty text and leaves the column's
    // earlier list in place.
    EXPECT_EQ(grid().DataComboList(file.Connection(), "sEenheid", "SELECT x FROM Onbekend", "x", "", 1), "");
    EXPECT_EQ(g().ColComboList(g().ColIndex("sEenheid")), "|m2|st|");
}

TEST_F(GridListsTest, FieldListSharesTheWidthAmongVisibleColumns)
{
    grid().resize(300, 200);
    grid().SetFieldList({"ID_Element", "sCode|Code", "sOmschrijving|Omschrijving", "nNiveau|Niveau|N"});
    clsColumns& columns = grid().Columns();
    ASSERT_EQ(columns.Count(), 4);
    // Two of the four columns are visible, so what is left after 400 twips is halved; at 15 twips
    // a pixel that is (4500 - 400) / 2 = 2050. The hidden columns get the same width.
    const long share = std::lrint((g().ToTwipsX(300) - 400) / 2.0);
    for (long i = 1; i <= 4; ++i) {
        EXPECT_EQ(columns.Item(i)->Position, i);
        EXPECT_EQ(columns.Item(i)->Width, share);
        EXPECT_EQ(columns.Item(i)->Hidden, i == 1 || i == 4);
    }
    EXPECT_EQ(columns.Item(2)->Caption, "Code");
    EXPECT_EQ(columns.Item(1)->Caption, "ID_Element");
    EXPECT_EQ(g().Cols(), 4);

    // An empty caption between bars stays empty, whereas a field given without bars takes its name
    // as caption.
    grid().SetFieldList({"ID_A", "x||N", "y|Y|n"});
    EXPECT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns.Item(2)->Caption, "");
    EXPECT_FALSE(columns.Item(3)->Hidden);  // only "N" hides
    // Both columns are hidden here, so there is no visible column to divide by and the width falls
    // back to 1000.
    grid().SetFieldList({"ID_A", "x|X|N"});
    EXPECT_EQ(columns.Item(1)->Width, 1000);
    EXPECT_EQ(columns.Item(2)->Width, 1000);
}

TEST_F(GridListsTest, ButtonKeepsAGridWideListAndClearsItWhenSwitchedOff)
{
    EXPECT_FALSE(grid().Button());
    grid().SetButton(true);
    EXPECT_EQ(g().ComboList(), "...");
    // Switching the button on again must not overwrite a list set meanwhile with "...", but
    // switching it off clears that list too.
    g().SetComboList("a|b|");
    grid().SetButton(true);
    EXPECT_EQ(g().ComboList(), "a|b|");
    EXPECT_TRUE(grid().Button());
    grid().SetButton(false);
    EXPECT_EQ(g().ComboList(), "");
}
