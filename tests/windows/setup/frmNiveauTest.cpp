// The levels window on the fixture plan (levels 1 "Complex" and 2 "Element"
// of kind object, 3 "Activiteit" of kind action and a defect level), with
// and without elements in the plan.
#include "SetupWindowFixture.h"

#include "grid/frmOpmaak.h"
#include "windows/setup/frmNiveau.h"

using namespace setup_test;

namespace {

// Drives the levels window through grid edits, tool clicks and buttons, and checks messages,
// dialog results and stored rows. Each test opens a plan, builds the window and hands Show the
// steps to run while it is open, with the answers that message boxes and child dialogs get in
// order. OpenActive alone gives a plan with elements, whose level structure is locked; OpenEmpty
// gives one in which levels can be added and deleted. Levels reads the outcome back from the
// database.
class frmNiveauTest : public SetupWindowTest {
protected:
    // The fixture plan without any element but the root.
    clsPlan& OpenEmpty()
    {
        return OpenActive({"DELETE FROM Koppel", "DELETE FROM Cyclus", "DELETE FROM Jaar", "DELETE FROM Gebrek",
                           "DELETE FROM Foto", "DELETE FROM Document", "DELETE FROM SorteerKoppel",
                           "DELETE FROM Element WHERE nType <> -1"});
    }
    // Puts the whole table in one string to compare at once. Sorting by nNiveau and then nType
    // fixes the order of Activiteit and Gebrek, which share level 3. The last entry also ends in
    // "; ", so an expected text needs that trailing space.
    std::string Levels()
    {
        std::string list;
        auto rs = document->DataBase().Recordset("SELECT nNiveau, sOmschrijving FROM Niveau ORDER BY nNiveau, nType",
                                                 ado::adOpenStatic, ado::adLockReadOnly);
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            list += rs->Fields("nNiveau").Value().ToText() + " " + rs->Fields("sOmschrijving").Value().ToText() + "; ";
        return list;
    }
};

TEST_F(frmNiveauTest, RenamingALevelIsStoredAndAnEmptyDescriptionIsRefused)
{
    OpenActive();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        s.Reply(ui::vbOK);
    };
    frmNiveau window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Niveaus");
    Show(window, script, answers, [&] {
        Grid& grid = window.vsNiveaus();
        EXPECT_EQ(Cell(grid, 1, "sOpmaak"), "AaBcGgMm");
        // Row 2 is "Element". The empty text is refused with the one scripted OK, and the same
        // cell then takes "Complex", which is why the stored list ends up with that name twice.
        EXPECT_FALSE(Edit(grid, 2, "sOmschrijving", ""));
        EXPECT_TRUE(Edit(grid, 2, "sOmschrijving", "Complex"));  // repeating a description is allowed
        Press(window, "cmdOK");
    });
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Een omschrijving is verplicht!");
    EXPECT_EQ(Global::DialogResult(), 1);
    // A new description alone leaves the dialog value false; an accepted appearance is what sets
    // it in a later test.
    EXPECT_FALSE(Global::DialogValue().ToBool());
    EXPECT_EQ(Levels(), "1 Complex; 2 Complex; 3 Activiteit; 3 Gebrek; ");
}

TEST_F(frmNiveauTest, APlanWithElementsKeepsItsStructureAndStaysUnchanged)
{
    OpenActive();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        // One OK each for New and Delete. Cancel must not ask anything, because the refused clicks
        // leave Changed false here; a question would raise the message count to three.
        s.Reply(ui::vbOK).Reply(ui::vbOK);
    };
    frmNiveau window;
    Show(window, script, answers, [&] {
        Grid& grid = window.vsNiveaus();
        grid.SetRow(1);
        Tool(grid, "New");
        Tool(grid, "Delete");
        EXPECT_EQ(DataRows(grid), 4);
        EXPECT_FALSE(window.Changed());
        Press(window, "cmdCancel");
    });
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text, "Er zijn al objecten toegevoegd. De niveaustructuur is niet meer te wijzigen!");
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical);
}

TEST_F(frmNiveauTest, NewAndDeleteRenumberTheLevelsWithoutGaps)
{
    OpenEmpty();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        s.Reply(ui::vbOK);
    };
    frmNiveau window;
    Show(window, script, answers, [&] {
        Grid& grid = window.vsNiveaus();
        Tool(grid, "New");
        ASSERT_EQ(DataRows(grid), 5);
        EXPECT_EQ(Cell(grid, 1, "sOmschrijving"), "Niveau 1");
        EXPECT_EQ(Cell(grid, 2, "nNiveau"), "2");
        EXPECT_EQ(Cell(grid, 2, "sOmschrijving"), "Complex");
        // Deleting "Complex" (now level 2) moves the levels below it up.
        grid.SetRow(2);
        EXPECT_TRUE(ToolEnabled(grid, "Delete"));
        Tool(grid, "Delete");
        // The action level cannot go.
        grid.SetRow(3);
        // With "Complex" gone, "Element" is level 2 and row 3 is "Activiteit". Moving to that row
        // is enough to switch the tool off.
        EXPECT_FALSE(ToolEnabled(grid, "Delete"));
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Levels(), "1 Niveau 1; 2 Element; 3 Activiteit; 3 Gebrek; ");
    // An added level starts with these two entries; a font entry such as [FNM= comes in once an
    // appearance is accepted.
    EXPECT_EQ(Stored("SELECT mOpmaak FROM Niveau WHERE nNiveau = 1", "mOpmaak"), "[CFR=0][CBK=16777215]");
}

TEST_F(frmNiveauTest, DeletingTheActionLevelIsRefusedAndCountsAsAChange)
{
    OpenEmpty();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        // OK answers the refusal, Yes the question that Cancel then asks. The question comes
        // although nothing was deleted, since the attempt itself counts as a change; in a plan
        // with elements a refused click does not.
        s.Reply(ui::vbOK).Reply(ui::vbYes);
    };
    frmNiveau window;
    Show(window, script, answers, [&] {
        Grid& grid = window.vsNiveaus();
        grid.SetRow(3);
        grid.Tools().Item("Delete")->SetEnabled(true);  // as the Delete key reaches it
        Tool(grid, "Delete");
        EXPECT_EQ(DataRows(grid), 4);
        Press(window, "cmdCancel");
    });
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text, "De niveau's activiteit, begroting, middel en gebrek kunnen niet worden verwijderd!");
    EXPECT_EQ(Levels(), "1 Complex; 2 Element; 3 Activiteit; 3 Gebrek; ");
}

TEST_F(frmNiveauTest, AnAcceptedAppearanceIsStoredAndReportedInTheDialogValue)
{
    OpenActive();
    ui::Script script;
    auto answers = [](ui::Script& s) {
        s.Window([](QDialog& dialog) { dialog.findChild<QPushButton*>("cmdCancel")->click(); });
        s.Window([](QDialog& dialog) { dialog.findChild<QPushButton*>("cmdOK")->click(); });
    };
    frmNiveau window;
    Show(window, script, answers, [&] {
        Grid& grid = window.vsNiveaus();
        grid.On.ButtonClick(1, "sOpmaak");
        EXPECT_FALSE(Global::DialogValue().ToBool()) << "a cancelled appearance changes nothing";
        // Opening the dialog is enough to mark the window changed, even if it was cancelled,
        // whereas the dialog value waits for an accepted one.
        EXPECT_TRUE(window.Changed());
        grid.On.ButtonClick(1, "sOpmaak");
        EXPECT_TRUE(Global::DialogValue().ToBool());
        EXPECT_EQ(Global::DialogResult(), -1);
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_NE(Stored("SELECT mOpmaak FROM Niveau WHERE nNiveau = 1", "mOpmaak").find("[FNM="), std::string::npos);
}

// One level made red, bold and 12 pt: that level's string says so, and the
// other levels keep their own looks, bold included, as stored and as their
// samples show them.
TEST_F(frmNiveauTest, AnAppearanceChangesItsOwnLevelOnly)
{
    const std::string bold = "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=0][CBK=14737632][ALG=9]";
    const std::string plain = "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=N][FIT=N][FUN=N][FST=N][CFR=0][CBK=16777215][ALG=9]";
    OpenActive({"UPDATE Niveau SET mOpmaak = '" + bold + "' WHERE nNiveau IN (1, 2)",
                "UPDATE Niveau SET mOpmaak = '" + plain + "' WHERE nNiveau = 3"});
    ui::Script script;
    auto answers = [](ui::Script& s) {
        s.Window([](QDialog& dialog) {
            // The cast to a reference throws if the dialog that opened has another type. Settings
            // returns a reference, so the assignments below reach the dialog before OK is clicked.
            frmOpmaak::Style& style = dynamic_cast<frmOpmaak&>(dialog).Settings();
            style.FontBold = true;
            style.FontSize = 12;
            style.ForeColor = 255;
            dialog.findChild<QPushButton*>("cmdOK")->click();
        });
    };
    frmNiveau window;
    Show(window, script, answers, [&] {
        Grid& grid = window.vsNiveaus();
        grid.On.ButtonClick(3, "sOpmaak");
        for (long row : {1L, 2L})
            EXPECT_TRUE(grid.Value("sOpmaak", row, 13, false).ToBool()) << "sample of level " << row;
        Press(window, "cmdOK");
    });
    for (const char* level : {"1", "2"})
        EXPECT_EQ(Stored(std::string("SELECT mOpmaak FROM Niveau WHERE nNiveau = ") + level, "mOpmaak"), bold) << level;
    // nType = 2 picks Activiteit, the row that was changed, out of the two rows on level 3.
    const std::string third = Stored("SELECT mOpmaak FROM Niveau WHERE nNiveau = 3 AND nType = 2", "mOpmaak");
    EXPECT_NE(third.find("[FBD=Y]"), std::string::npos) << third;
    // Sizes are stored in hundredths of a point: 12 becomes 1200, as 825 stands for 8.25.
    EXPECT_NE(third.find("[FSZ=1200]"), std::string::npos) << third;
    EXPECT_NE(third.find("[CFR=255]"), std::string::npos) << third;
}

}  // namespace
