// The sort views window on the fixture plan: levels 1 "Complex", 2 "Element"
// (objects), 3 "Activiteit" (actions) and 3 "Gebrek" (defects); codes "Leeg"
// and "NLSFB" (level 2) and "Uit" (level 3); one view "Per NL-SfB" (46) with
// NLSFB above level 2.
#include "SetupWindowFixture.h"

#include "editing/clsUndoList.h"
#include "windows/setup/SortOrderList.h"
#include "windows/setup/frmSorteerBeeld.h"

#include <QAction>
#include <QMenu>

using namespace setup_test;

namespace {

// Tests the window in which sort codes are placed between the levels of a sort view. The steps
// given to Show work on two linked parts: the grid of views, whose current row decides what the
// list shows, and the list with its own buttons. Changes to a list stay pending per view until OK
// stores the order as a level and a position for each code. Small helpers reduce the list, the
// menu and the stored result to strings, so one comparison covers content and order.
class frmSorteerBeeldTest : public SetupWindowTest {
protected:
    // A level's key is LVL with its number, a code's is SRT with its ID: the tests below show
    // NLSFB as SRT40, "Leeg" as SRT41 and "Uit" as SRT42.
    static std::vector<std::string> Keys(const SortOrderList& list)
    {
        std::vector<std::string> keys;
        for (int i = 0; i < list.Count(); ++i) keys.push_back(list.Key(i));
        return keys;
    }
    static std::vector<std::string> Popup(frmSorteerBeeld& window)
    {
        std::vector<std::string> items;
        for (QAction* item : window.hpopSorteercode().actions())
            if (item->isVisible()) items.push_back(item->text().toStdString());
        return items;
    }
    // Opens the popup with "New" and picks the code by its caption.
    static void AddCode(frmSorteerBeeld& window, const char* code)
    {
        window.Button("New").trigger();
        for (QAction* item : window.hpopSorteercode().actions())
            if (item->text() == code) item->trigger();
        window.hpopSorteercode().hide();
    }
    // Gives nBoven/nPositie: the level the code stands above and its place in the list, counted
    // from 1 with the levels included. In SRT42, LVL1, SRT41, SRT40, LVL2, LVL3 code 40 is fourth
    // and the next level down is 2, so it reads "2/4".
    std::string Setting(long view, long code)
    {
        const std::string where =
            " FROM SorteerInstelling WHERE ID_Beeld = " + std::to_string(view) + " AND ID_Sorteer = " + std::to_string(code);
        return Stored("SELECT nBoven" + where, "nBoven") + "/" + Stored("SELECT nPositie" + where, "nPositie");
    }
};

TEST_F(frmSorteerBeeldTest, ANewViewGetsCodesFromThePopupPlacedAboveTheirLevelAndOkWritesBoth)
{
    OpenActive();
    ui::Script script;
    frmSorteerBeeld window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Sorteercodes");
    long newView = 0;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        Grid& views = window.vsSorteerbeeld();
        SortOrderList& list = window.lvSortering();
        ASSERT_EQ(DataRows(views), 1);
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "SRT40", "LVL2", "LVL3"}));
        EXPECT_EQ(list.topLevelItem(3)->text(1).toStdString(), "Niveau 3");
        Tool(views, "Delete");
        EXPECT_EQ(DataRows(views), 1) << "the last view stays";

        Tool(views, "New");
        ASSERT_EQ(DataRows(views), 2);
        EXPECT_EQ(Cell(views, 2, "sOmschrijving"), "< Instelling >");
        newView = views.Value("ID_Beeld", 2, 0, 0L).ToLong();
        EXPECT_GT(newView, 47);
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "LVL2", "LVL3"}));
        EXPECT_TRUE(Edit(views, 2, "sOmschrijving", "Per 'type'"));

        window.Button("New").trigger();
        EXPECT_EQ(Popup(window), (std::vector<std::string>{"Uit", "Leeg", "NLSFB"}));
        window.hpopSorteercode().hide();
        AddCode(window, "Leeg");
        AddCode(window, "NLSFB");
        AddCode(window, "Uit");
        // Each code lands directly above its own level, below codes already there: "Leeg" goes
        // above LVL2, then NLSFB between the two, and "Uit" above LVL3, where it stays selected.
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "SRT41", "SRT40", "LVL2", "SRT42", "LVL3"}));
        EXPECT_FALSE(window.Button("Down").isEnabled()) << "directly above its own level";
        // "Uit" climbs from index 4 past LVL2 to 3 and past SRT40 to 2. Down is then off because a
        // code follows it; two more steps bring it to the top, where a level follows and Down is
        // on again.
        window.Button("Up").trigger();
        window.Button("Up").trigger();
        EXPECT_EQ(list.Key(list.Selected() + 1), "SRT40");
        EXPECT_FALSE(window.Button("Down").isEnabled()) << "never down past another code";
        window.Button("Up").trigger();
        window.Button("Up").trigger();
        EXPECT_EQ(list.Selected(), 0);
        EXPECT_FALSE(window.Button("Up").isEnabled());
        EXPECT_TRUE(window.Button("Down").isEnabled()) << "level 1 is above the code's own level 3";
        window.Button("New").trigger();
        EXPECT_EQ(Popup(window), (std::vector<std::string>{"< Geen sorteercodes >"}));
        window.hpopSorteercode().hide();

        // Leaving the view and returning shows another list in between, so the moves must have
        // been kept for the view.
        views.SetRow(1);
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "SRT40", "LVL2", "LVL3"}));
        views.SetRow(2);
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"SRT42", "LVL1", "SRT41", "SRT40", "LVL2", "LVL3"}))
            << "pending changes come back";
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_FALSE(Global::DialogValue().ToBool()) << "the plan shows no sort view";
    EXPECT_EQ(Stored("SELECT sOmschrijving FROM SorteerBeeld WHERE ID_Beeld = " + std::to_string(newView), "sOmschrijving"),
              "Per type");
    EXPECT_EQ(Setting(newView, 42), "1/1");
    EXPECT_EQ(Setting(newView, 41), "2/3");
    EXPECT_EQ(Setting(newView, 40), "2/4");
    // View 46 was shown but not changed, so OK leaves its position at 1, although NLSFB is second
    // in the list; renumbering would have made it "2/2".
    EXPECT_EQ(Setting(46, 40), "2/1");
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Er moet minimaal één instelling aanwezig blijven in de begroting!");
}

TEST_F(frmSorteerBeeldTest, NamesAreRequiredAndUniqueAlsoAgainstUnsavedViewsAndWithoutApostrophes)
{
    OpenActive();
    ui::Script script;
    frmSorteerBeeld window;
    // Four refusals are expected, with an OK for each: the empty name, the existing name, the same
    // name once its apostrophe is dropped, and "Nieuw" in row 3, which row 2 holds without being
    // saved yet.
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK).Reply(ui::vbOK).Reply(ui::vbOK).Reply(ui::vbOK); }, [&] {
        Grid& views = window.vsSorteerbeeld();
        Tool(views, "New");
        Tool(views, "New");
        ASSERT_EQ(DataRows(views), 3);
        EXPECT_EQ(Cell(views, 3, "sOmschrijving"), "< Instelling >") << "the check runs only on an edit";
        EXPECT_FALSE(Edit(views, 2, "sOmschrijving", ""));
        EXPECT_FALSE(Edit(views, 2, "sOmschrijving", "Per NL-SfB"));
        EXPECT_FALSE(Edit(views, 2, "sOmschrijving", "Per NL-'SfB"));
        EXPECT_TRUE(Edit(views, 2, "sOmschrijving", "Nieuw"));
        EXPECT_FALSE(Edit(views, 3, "sOmschrijving", "Nieuw"));
        // Row 3 still has the default name after its refused edit, and OK accepts it: one existing
        // view and two new ones make three.
        Press(window, "cmdOK");
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, "Een code is verplicht!");
    EXPECT_EQ(messages[1].text, "Er moet een unieke Omschrijving worden ingevoerd!");
    EXPECT_EQ(messages[3].text, "Er moet een unieke Omschrijving worden ingevoerd!");
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerBeeld"), 3);
}

TEST_F(frmSorteerBeeldTest, ListChangesToTheShownViewSetTheDialogValueAndADeletedViewTakesItsSettings)
{
    // Makes view 46 the one the plan shows; this record is why the dialog value is true at the
    // end, unlike in the first test.
    OpenActive({"INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'Weergave', '46')"});
    ui::Script script;
    frmSorteerBeeld window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbNo).Reply(ui::vbYes); }, [&] {
        Grid& views = window.vsSorteerbeeld();
        SortOrderList& list = window.lvSortering();
        list.Select(1);
        window.Button("Delete").trigger();
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "LVL2", "LVL3"}));
        EXPECT_EQ(list.Selected(), 0);
        // A second view is needed first, because the last one cannot be deleted. "Uit" then gives
        // view 46 a pending setting that has to vanish with the view.
        Tool(views, "New");
        views.SetRow(1);
        AddCode(window, "Uit");
        Tool(views, "Delete");  // No
        EXPECT_EQ(DataRows(views), 2);
        Tool(views, "Delete");
        EXPECT_EQ(DataRows(views), 1);
        Press(window, "cmdOK");
    });
    EXPECT_EQ(script.Messages()[0].text, "De instelling 'Per NL-SfB' wordt verwijderd!\r\rWilt U doorgaan?");
    EXPECT_TRUE(Global::DialogValue().ToBool());
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerBeeld WHERE ID_Beeld = 46"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerInstelling"), 0);
}

TEST_F(frmSorteerBeeldTest, CancelDropsListChangesWithoutAQuestionAndAsksAfterAnyToolClick)
{
    clsPlan& plan = OpenActive();
    ChangeCode(plan, 11, "A.9");
    ASSERT_TRUE(plan.Undo().CanUndo());
    ui::Script script;
    {
        // The first window has no answers scripted: a list change alone is dropped by Cancel in
        // silence. Each window has its own block, so the first is destroyed before the second
        // opens.
        frmSorteerBeeld window;
        Show(window, script, [&] {
            AddCode(window, "Uit");
            Press(window, "cmdCancel");
        });
    }
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerInstelling"), 1);
    {
        frmSorteerBeeld window;
        Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK).Reply(ui::vbNo).Reply(ui::vbYes); }, [&] {
            // Even a refused tool click makes Cancel ask, so the three replies go to the refusal,
            // the first Cancel and the second.
            Tool(window.vsSorteerbeeld(), "Delete");  // refused: the last view
            Press(window, "cmdCancel");                // No: stays open
            EXPECT_TRUE(window.isVisible());
            Press(window, "cmdCancel");
        });
    }
    ASSERT_EQ(script.Messages().size(), 3u);
    EXPECT_EQ(script.Messages()[1].text,
              "U heeft wijzigingen aangebracht. Als U doorgaat worden deze ongedaan gemaakt.\r\rWilt U doorgaan?");
    EXPECT_EQ(Global::DialogResult(), -1);
    EXPECT_TRUE(plan.Undo().CanUndo()) << "the edit made before the window stays undoable";
    EXPECT_EQ(Stored("SELECT sCode FROM Element WHERE ID_Element = 11", "sCode"), "A.9");
}

TEST_F(frmSorteerBeeldTest, TheSplitterMovesOnlyAwayFromTheEdgesAndABadRatioGivesATinyGrid)
{
    OpenActive();
    mainSettings.SetVariable("Tarvo4", "SorteerCode", "Verhouding", std::string("veel"));
    ui::Script script;
    frmSorteerBeeld window;
    Show(window, script, [&] {
        EXPECT_EQ(window.vsSorteerbeeld().height(), 0) << "1 percent of the height less 50 twips";
        const int top = window.picSizeVert().y();
        // The offset is in twips, 15 to a pixel. This one would leave the splitter 500 twips,
        // about 33 pixels, from the top and is ignored; the next, 1500, moves it down 100 pixels.
        window.DragSplitter(-top * 15 + 500);
        EXPECT_EQ(window.picSizeVert().y(), top);
        window.DragSplitter(1500);
        EXPECT_EQ(window.picSizeVert().y(), top + 100);
        Press(window, "cmdCancel");
    });
    EXPECT_NE(MainSetting("SorteerCode", "Verhouding"), "veel");
}

TEST_F(frmSorteerBeeldTest, APlanWithoutViewsStartsEmptyAndANewViewShowsTheLevels)
{
    OpenActive({"DELETE FROM SorteerInstelling", "DELETE FROM SorteerBeeld"});
    ui::Script script;
    frmSorteerBeeld window;
    Show(window, script, [&] {
        Grid& views = window.vsSorteerbeeld();
        EXPECT_EQ(DataRows(views), 0);
        EXPECT_EQ(window.lvSortering().Count(), 0);
        EXPECT_FALSE(ToolEnabled(views, "Delete"));
        // Without a view there is nothing to attach a code to, so the button is off until a view
        // has been added.
        EXPECT_FALSE(window.Button("New").isEnabled());
        Tool(views, "New");
        ASSERT_EQ(DataRows(views), 1);
        EXPECT_EQ(Keys(window.lvSortering()), (std::vector<std::string>{"LVL1", "LVL2", "LVL3"}));
        EXPECT_TRUE(window.Button("New").isEnabled());
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerBeeld WHERE sOmschrijving = '< Instelling >'"), 1);
}

// A code of a level that is not listed stands at the end; renumbering keeps
// its own level rather than putting it before every level.
TEST_F(frmSorteerBeeldTest, ACodeOfAnUnlistedLevelStandsAtTheEndAndKeepsItsOwnLevel)
{
    OpenActive({"INSERT INTO SorteerCode VALUES (60, 'Zwevend', 1, 9, 1, 4, NULL)",
                "INSERT INTO SorteerInstelling VALUES (61, 46, 60, 9, 2)"});
    ui::Script script;
    frmSorteerBeeld window;
    Show(window, script, [&] {
        SortOrderList& list = window.lvSortering();
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "SRT40", "LVL2", "LVL3", "SRT60"}));
        EXPECT_EQ(list.Selected(), 4) << "the last code read";
        EXPECT_EQ(list.Text(4), "Zwevend");
        // Up swaps SRT60 with LVL3 and Down swaps it back. The order ends as it began, but the
        // moves mark the view as changed, so OK renumbers it: NLSFB goes from position 1 to 2 and
        // code 60 to 5, still with level 9.
        window.Button("Up").trigger();
        window.Button("Down").trigger();
        EXPECT_EQ(list.Key(4), "SRT60");
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Setting(46, 60), "9/5");
    EXPECT_EQ(Setting(46, 40), "2/2");
}

}  // namespace
