// The sort codes window on the fixture plan: codes "Leeg", "NLSFB" (options
// "21" and "27", one element linked) and "Uit".
#include "SetupWindowFixture.h"

#include "editing/clsUndoList.h"
#include "windows/setup/frmSorteerCodes.h"

using namespace setup_test;

namespace {

class frmSorteerCodesTest : public SetupWindowTest {
protected:
    long Links() { return Count("SELECT COUNT(*) AS n FROM SorteerKoppel WHERE ID_Sorteer = 40"); }
};

TEST_F(frmSorteerCodesTest, TheOptionsFollowTheCurrentCodeAndANewOptionIsStored)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Sorteercodes");
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        Grid& codes = window.vsSorteercode();
        ASSERT_EQ(DataRows(codes), 3);
        EXPECT_EQ(Cell(codes, 2, "sSorteerCode"), "NLSFB");
        codes.SetRow(2);
        ASSERT_EQ(DataRows(window.vsOptie()), 2);
        Tool(window.vsOptie(), "New");
        EXPECT_EQ(Cell(window.vsOptie(), 3, "sOptie"), "< Optie >");
        EXPECT_FALSE(Edit(window.vsOptie(), 3, "sOptie", "21"));
        EXPECT_TRUE(Edit(window.vsOptie(), 3, "sOptie", "31"));
        codes.SetRow(1);
        EXPECT_EQ(DataRows(window.vsOptie()), 0);
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(Stored("SELECT ID_Sorteer FROM SorteerOptie WHERE sOptie = '31'", "ID_Sorteer"), "40");
}

TEST_F(frmSorteerCodesTest, ALevelChangeDeletesTheLinksAndCancelBringsThemBack)
{
    clsPlan& plan = OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbNo).Reply(ui::vbYes).Reply(ui::vbYes); }, [&] {
        Grid& codes = window.vsSorteercode();
        codes.SetRow(2);  // NLSFB on level 2, "Element"
        EXPECT_FALSE(Pick(codes, 2, "nNiveau", 0)) << "No keeps the level";
        EXPECT_EQ(Links(), 1);
        EXPECT_TRUE(Pick(codes, 2, "nNiveau", 0));
        EXPECT_EQ(Links(), 0) << "the links go at once";
        EXPECT_EQ(Cell(codes, 2, "nType"), "1");
        Press(window, "cmdCancel");
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Als U doorgaat worden al toegekende sorteercodes verwijderd!");
    EXPECT_EQ(Links(), 1);
    EXPECT_EQ(Stored("SELECT nNiveau FROM SorteerCode WHERE ID_Sorteer = 40", "nNiveau"), "2");
    EXPECT_TRUE(plan.DataSet(clsPlan::tkSorteerKoppel)->Filter().empty());
}

TEST_F(frmSorteerCodesTest, DeletingACodeAsksAndTheLastCodeStays)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbNo).Reply(ui::vbYes).Reply(ui::vbYes).Reply(ui::vbOK); }, [&] {
        Grid& codes = window.vsSorteercode();
        codes.SetRow(2);
        Tool(codes, "Delete");  // NLSFB, in use: No
        EXPECT_EQ(DataRows(codes), 3);
        Tool(codes, "Delete");
        Tool(codes, "Delete");
        ASSERT_EQ(DataRows(codes), 1);
        Tool(codes, "Delete");
        EXPECT_EQ(DataRows(codes), 1);
        Press(window, "cmdOK");
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, "De sorteercode 'NLSFB' wordt verwijderd!\r\rWilt U doorgaan?");
    EXPECT_EQ(messages[3].text, "Er moet minimaal één sorteercode aanwezig blijven in de begroting!");
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerCode"), 1);
}

// Typed into the "Actief" cell: the words of yes and no are taken, anything
// else is refused with a word and never reaches the record.
TEST_F(frmSorteerCodesTest, ATypedYesOrNoIsTakenAndOtherTextRefused)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        Grid& codes = window.vsSorteercode();
        EXPECT_TRUE(Edit(codes, 1, "bActief", "Nee"));
        EXPECT_EQ(Cell(codes, 1, "bActief"), "False");
        EXPECT_TRUE(Edit(codes, 1, "bActief", "Ja"));
        EXPECT_EQ(Cell(codes, 1, "bActief"), "True");
        EXPECT_FALSE(Edit(codes, 3, "bActief", "Misschien"));
        EXPECT_TRUE(Edit(codes, 3, "bActief", "waar"));
        Press(window, "cmdOK");
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Er is geen geldige waarde ingevoerd! Vul Ja of Nee in.");
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerCode WHERE bActief <> 0"), 3);
}

// A new code is active, and its first level costs it nothing: no question.
TEST_F(frmSorteerCodesTest, ANewCodeIsActiveAndTakesItsFirstLevelWithoutAQuestion)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    Show(window, script, [&] {
        Grid& codes = window.vsSorteercode();
        Tool(codes, "New");
        const long row = codes.Rows() - 1;
        EXPECT_EQ(Cell(codes, row, "bActief"), "True");
        EXPECT_TRUE(Pick(codes, row, "nNiveau", 0));
        EXPECT_TRUE(Edit(codes, row, "sSorteerCode", "Nieuw"));
        Press(window, "cmdOK");
    });
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerCode WHERE sSorteerCode = 'Nieuw' AND bActief <> 0"), 1);
}

}  // namespace
