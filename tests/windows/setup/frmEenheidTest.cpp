// The units window as a user works it on the fixture plan (units "m2" and
// "st"): adding, renaming, refusing, deleting, saving and closing.
#include "SetupWindowFixture.h"

#include "windows/setup/frmEenheid.h"

using namespace setup_test;

namespace {

// Works the units grid through the fixture's helpers and compares three views of the result: the
// rows on screen, the questions the script logged, and the tables in the plan's working copy. Each
// test calls OpenActive first, since Stored and Count read through the document it sets. The
// lambda given to Show runs while the window is modal; checks placed after Show see the state once
// it has closed. Replies are queued in the order in which the window will ask.
class frmEenheidTest : public SetupWindowTest {
protected:
    // The alias n is required, as Count reads the field by that name. Count's fallback is -1, so a
    // query without a result can't pass for an empty table.
    long Units() { return Count("SELECT COUNT(*) AS n FROM Eenheid"); }
};

TEST_F(frmEenheidTest, ListsTheUnitsByNameAndClosesUntouchedWithoutAQuestion)
{
    OpenActive();
    ui::Script script;
    frmEenheid window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Eenheden");
    Show(window, script, [&] {
        // DataRows leaves out the heading row, so the data rows are numbered from 1. A failed
        // ASSERT in here leaves only the lambda, and the checks after Show still run.
        ASSERT_EQ(DataRows(window.vsEenheid()), 2);
        EXPECT_EQ(Cell(window.vsEenheid(), 1, "sEenheid"), "m2");
        EXPECT_EQ(Cell(window.vsEenheid(), 2, "sEenheid"), "st");
        Press(window, "cmdCancel");
    });
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(Global::DialogResult(), -1);
}

TEST_F(frmEenheidTest, ANewUnitIsNamedAndStoredOnOk)
{
    clsPlan& plan = OpenActive();
    // Read before the window opens, so that the new row can't influence it. The unit stored later
    // must get exactly the first number above the plan's highest ID.
    const long nextID = plan.MaximumID() + 1;
    ui::Script script;
    frmEenheid window;
    Show(window, script, [&] {
        Tool(window.vsEenheid(), "New");
        ASSERT_EQ(DataRows(window.vsEenheid()), 3);
        EXPECT_EQ(Cell(window.vsEenheid(), 3, "sEenheid"), "< Eenheid >");
        // The new name is open for typing over the placeholder.
        EXPECT_TRUE(window.vsEenheid().vsGrid().IsEditing());
        EXPECT_EQ(window.vsEenheid().Row(), 3);
        EXPECT_EQ(window.vsEenheid().vsGrid().EditText(), "< Eenheid >");
        // Edit opens the same cell again and replaces its whole text. True means that the name was
        // accepted and the editor is closed.
        EXPECT_TRUE(Edit(window.vsEenheid(), 3, "sEenheid", "kg"));
        // Units queries the database and not the grid, so it still gives 2 while the grid already
        // shows 3 rows.
        EXPECT_EQ(Units(), 2) << "nothing is written before OK";
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Global::DialogResult(), 1);
    // Stored returns text, hence to_string. Had "kg" not been stored, the result would be
    // "<geen>", which equals no ID.
    EXPECT_EQ(Stored("SELECT ID_Eenheid FROM Eenheid WHERE sEenheid = 'kg'", "ID_Eenheid"), std::to_string(nextID));
    EXPECT_EQ(Units(), 3);
}

// A new row left with its placeholder (its name refused as a duplicate and
// the edit given up) names no unit: OK stores the other rows, not it.
TEST_F(frmEenheidTest, ANewRowLeftWithItsPlaceholderIsNotStored)
{
    OpenActive();
    ui::Script script;
    frmEenheid window;
    // The single reply is for the duplicate message that "st" raises; "kg" is accepted without a
    // question.
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        Grid& grid = window.vsEenheid();
        Tool(grid, "New");
        EXPECT_FALSE(Edit(grid, 3, "sEenheid", "st"));
        // Edit has already given up a refused entry, so this acts only if the cell is open again.
        if (grid.vsGrid().IsEditing()) grid.vsGrid().FinishEditing(true);
        // Row 3 keeps its placeholder, so the second new row is row 4.
        Tool(grid, "New");
        EXPECT_TRUE(Edit(grid, 4, "sEenheid", "kg"));
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(Stored("SELECT COUNT(*) AS n FROM Eenheid WHERE sEenheid = '< Eenheid >'", "n"), "0");
    EXPECT_EQ(Stored("SELECT COUNT(*) AS n FROM Eenheid WHERE sEenheid = 'kg'", "n"), "1");
    // Two original units plus "kg" make 3; the placeholder row would have made it 4.
    EXPECT_EQ(Units(), 3);
}

TEST_F(frmEenheidTest, EmptyAndDuplicateNamesAreRefusedAlsoAgainstUnsavedRows)
{
    OpenActive();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        // One reply for each refused entry: the empty name, "ST", "kg" and "m'".
        s.Reply(ui::vbOK).Reply(ui::vbOK).Reply(ui::vbOK).Reply(ui::vbOK);
    };
    frmEenheid window;
    Show(window, script, answers, [&] {
        Grid& grid = window.vsEenheid();
        EXPECT_FALSE(Edit(grid, 1, "sEenheid", ""));
        EXPECT_FALSE(Edit(grid, 1, "sEenheid", "ST"));  // names compare without case
        Tool(grid, "New");
        EXPECT_TRUE(Edit(grid, 3, "sEenheid", "kg"));
        // "kg" exists only in row 3 of the grid and not yet in the table, so this refusal shows
        // that unsaved rows take part in the comparison.
        EXPECT_FALSE(Edit(grid, 1, "sEenheid", "kg"));
        // An apostrophe is part of the name, not the end of the criterion.
        EXPECT_TRUE(Edit(grid, 3, "sEenheid", "m'"));
        EXPECT_FALSE(Edit(grid, 1, "sEenheid", "m'"));
        EXPECT_TRUE(Edit(grid, 2, "sEenheid", "stuks"));
        Press(window, "cmdOK");
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, "Een code is verplicht!");
    EXPECT_EQ(messages[0].Icon(), ui::vbExclamation);
    for (int i : {1, 2, 3}) EXPECT_EQ(messages[std::size_t(i)].text, "Er moet een unieke code worden ingevoerd!");
    // In SQL a doubled apostrophe inside a literal is one apostrophe, so 'm''' is the name m'. The
    // three hits are row 1, unchanged after its refusals, row 2 renamed from "st", and the new
    // row, which went from "kg" to "m'".
    EXPECT_EQ(Stored("SELECT COUNT(*) AS n FROM Eenheid WHERE sEenheid IN ('m2', 'stuks', 'm''')", "n"), "3");
}

TEST_F(frmEenheidTest, TheLastUnitCannotBeDeletedAndAUsedUnitLeavesItsElementsAlone)
{
    OpenActive();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        // No and Yes answer the question about "m2" in two attempts; OK answers the refusal to
        // remove the last unit.
        s.Reply(ui::vbNo).Reply(ui::vbYes).Reply(ui::vbOK);
    };
    frmEenheid window;
    Show(window, script, answers, [&] {
        Grid& grid = window.vsEenheid();
        // The Delete tool takes no row, so the row is selected first. After No nothing has moved,
        // and the second Delete again concerns "m2".
        grid.SetRow(1);
        Tool(grid, "Delete");  // "m2", which elements use: asked, No
        EXPECT_EQ(DataRows(grid), 2);
        Tool(grid, "Delete");  // Yes
        ASSERT_EQ(DataRows(grid), 1);
        EXPECT_EQ(Cell(grid, 1, "sEenheid"), "st");
        Tool(grid, "Delete");
        EXPECT_EQ(DataRows(grid), 1);
        Press(window, "cmdOK");
    });
    ASSERT_EQ(script.Messages().size(), 3u);
    EXPECT_EQ(script.Messages()[0].text,
              "De eenheid 'm2' wordt nog gebruikt in de begroting en wordt verwijderd!\r\rWilt U doorgaan?");
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbExclamation);
    EXPECT_EQ(script.Messages()[2].text, "Er moet minimaal één eenheid aanwezig blijven in de begroting!");
    EXPECT_EQ(Stored("SELECT sEenheid FROM Eenheid", "sEenheid"), "st");
    EXPECT_EQ(Units(), 1);
    // An element holds the unit's name itself, so element 11 still reads "m2" after the unit's row
    // has gone.
    EXPECT_EQ(Stored("SELECT sEenheid FROM Element WHERE ID_Element = 11", "sEenheid"), "m2");
}

TEST_F(frmEenheidTest, CancelAfterChangesAsksAndKeepsThePlanAsItWas)
{
    clsPlan& plan = OpenActive();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        s.Reply(ui::vbNo).Reply(ui::vbYes);
    };
    frmEenheid window;
    Show(window, script, answers, [&] {
        Tool(window.vsEenheid(), "New");
        Press(window, "cmdCancel");
        EXPECT_TRUE(window.isVisible()) << "No keeps the window open";
        Press(window, "cmdCancel");
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "U heeft wijzigingen aangebracht. Als U doorgaat worden deze ongedaan gemaakt.\r\rWilt U doorgaan?");
    EXPECT_EQ(messages[0].Icon(), ui::vbExclamation);
    EXPECT_EQ(Global::DialogResult(), -1);
    EXPECT_EQ(Units(), 2);
    // Giving up the changes must not leave the plan marked as edited either.
    EXPECT_FALSE(plan.Edited());
}

TEST_F(frmEenheidTest, AResizedColumnComesBackAtTheNextOpening)
{
    OpenActive();
    {
        ui::Script script;
        frmEenheid window;
        Show(window, script, [&] {
            Grid& grid = window.vsEenheid();
            // What dragging the column's edge leaves behind.
            grid.Columns().Item("sEenheid")->Width = 4200;
            // The width is assigned in code and not dragged, so the flag that reports a changed
            // column is set by hand as well.
            grid.Columns().ColumnChanged = true;
            Press(window, "cmdCancel");
        });
    }
    EXPECT_NE(MainSetting("Columns", "frmEenheid.vsEenheid").find("[FLD=sEenheid]"), std::string::npos);
    ui::Script script;
    frmEenheid window;
    Grid& grid = window.vsEenheid();
    // Checked before Show, so the stored width must already be back when the window is
    // constructed.
    EXPECT_NE(grid.Columns().PropertyBag(0).find("[WDT=4200]"), std::string::npos);
    Show(window, script, [&] { Press(window, "cmdCancel"); });
}

}  // namespace
