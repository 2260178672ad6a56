// The sort order dialog on the fixture plan: levels 1 "Complex", 2 "Element"
// (objects), 3 "Activiteit" (actions) and 3 "Gebrek" (defects); codes "Leeg"
// and "NLSFB" (level 2) and "Uit" (level 3).
#include "SetupWindowFixture.h"

#include "windows/setup/SortOrderList.h"
#include "windows/setup/frmSortering.h"

#include <QAction>
#include <QComboBox>

using namespace setup_test;

namespace {

// Drives the sort order dialog through its list, code combo and tool actions, checking which rows
// may move and what is handed back on closing. Each test opens the plan, with extra SQL rows where
// needed, then builds the window and passes Show a callback that works the dialog and ends by
// pressing OK or Cancel. The static helpers reduce the dialog's state to comparable values: row
// keys in list order, and the enabled state of actions. The dialog's outcome is read from Global
// after Show returns.
class frmSorteringTest : public SetupWindowTest {
protected:
    static std::vector<std::string> Keys(const SortOrderList& list)
    {
        std::vector<std::string> keys;
        for (int i = 0; i < list.Count(); ++i) keys.push_back(list.Key(i));
        return keys;
    }
    // Chooses a code by its text and clicks "Sorteercode toevoegen".
    static void AddCode(frmSortering& window, const char* code)
    {
        QComboBox& combo = window.lstSorteercode();
        // The code must still be in the combo: findText gives -1 for a missing text, which clears
        // the choice instead of selecting something.
        combo.setCurrentIndex(combo.findText(code));
        window.Button("SORTEERCODE").trigger();
    }
    static bool Enabled(frmSortering& window, const char* key) { return window.Button(key).isEnabled(); }
    // Packs the three row actions into one string, a digit each in the order up, down, delete;
    // "101" means the row can go up or be deleted but not down.
    static std::string Tools(frmSortering& window)
    {
        std::string state;
        for (const char* key : {"UP", "DOWN", "DELETE"}) state += Enabled(window, key) ? "1" : "0";
        return state;
    }
};

TEST_F(frmSorteringTest, LevelsOnlyAtFirstAndCodesPlacedAboveTheirLevelThenHandedBackOnOk)
{
    OpenActive();
    ui::Script script;
    frmSortering window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Sortering");
    Show(window, script, [&] {
        SortOrderList& list = window.lvSortering();
        // Level 3 has two names in the plan, yet the list holds one row for it, labelled with the
        // action name.
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "LVL2", "LVL3"}));
        EXPECT_EQ(list.topLevelItem(2)->text(0).toStdString(), "Activiteit");
        EXPECT_EQ(list.topLevelItem(2)->text(1).toStdString(), "Niveau 3");
        EXPECT_EQ(window.lstSorteercode().count(), 3);
        EXPECT_EQ(window.lstSorteercode().itemText(0).toStdString(), "Leeg");
        EXPECT_EQ(Tools(window), "000");
        EXPECT_FALSE(Enabled(window, "SORTEERCODE"));

        AddCode(window, "NLSFB");
        // The new row lands directly above LVL2, the level of the code, and becomes the selected
        // row that the next checks rely on.
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "SRT40", "LVL2", "LVL3"}));
        EXPECT_EQ(list.topLevelItem(1)->text(1).toStdString(), "Sorteercode");
        EXPECT_EQ(Tools(window), "101") << "up, not down past its own level";
        window.Button("UP").trigger();
        EXPECT_EQ(list.Selected(), 0);
        EXPECT_EQ(Tools(window), "011") << "down past level 1, above its own level 2";

        AddCode(window, "Leeg");
        AddCode(window, "Uit");
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"SRT40", "LVL1", "SRT41", "LVL2", "SRT42", "LVL3"}));
        EXPECT_EQ(window.lstSorteercode().count(), 0);
        EXPECT_FALSE(Enabled(window, "SORTEERCODE"));
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Global::DialogResult(), 1);
    // Rows are written top to bottom, so SRT40 becomes SRC40|0 and LVL1 becomes NIV0|1.
    EXPECT_EQ(Global::DialogValue().ToText(), "SRC40|0,NIV0|1,SRC41|0,NIV0|2,SRC42|0,NIV0|3");
    // An assert, because the checks below index into the vector and must not run on a shorter one.
    ASSERT_EQ(window.Sortering().size(), 6u);
    // A level entry carries its number in Data, while a code entry carries its own id in ID.
    EXPECT_EQ(window.Sortering()[1].Kind, 35);
    EXPECT_EQ(window.Sortering()[1].Data, 1);
    EXPECT_EQ(window.Sortering()[2].Kind, 31);
    EXPECT_EQ(window.Sortering()[2].ID, 41);
}

TEST_F(frmSorteringTest, CodesOfOneLevelKeepTheirOrderAndDeletedOrUnplaceableCodesLeaveTheChoice)
{
    // Code 60 belongs to level 9, while the fixture's levels stop at 3, so there is no row to
    // place it above.
    OpenActive({"INSERT INTO SorteerCode VALUES (60, 'Zwevend', 1, 9, 1, 4, NULL)"});
    ui::Script script;
    frmSortering window;
    Show(window, script, [&] {
        SortOrderList& list = window.lvSortering();
        AddCode(window, "Leeg");
        AddCode(window, "NLSFB");
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "SRT41", "SRT40", "LVL2", "LVL3"}));
        EXPECT_EQ(Tools(window), "101") << "the lower one moves up past the upper one";
        list.Select(1);
        EXPECT_EQ(Tools(window), "101") << "the upper one cannot move down past the lower one";

        AddCode(window, "Zwevend");
        EXPECT_EQ(list.Count(), 5) << "level 9 is not listed";
        EXPECT_EQ(window.lstSorteercode().findText("Zwevend"), -1);

        // Row 2 is SRT40, the lower of the two codes of level 2.
        list.Select(2);
        window.Button("DELETE").trigger();
        EXPECT_EQ(Keys(list), (std::vector<std::string>{"LVL1", "SRT41", "LVL2", "LVL3"}));
        // After the delete the selection falls on LVL1, and a level row can be neither moved nor
        // deleted, hence "000".
        EXPECT_EQ(list.Selected(), 0);
        EXPECT_EQ(Tools(window), "000");
        EXPECT_EQ(window.lstSorteercode().findText("NLSFB"), -1) << "a removed code does not come back";
        Press(window, "cmdCancel");
    });
    EXPECT_EQ(Global::DialogResult(), -1);
    EXPECT_TRUE(Global::DialogValue().IsEmpty());
}

// Level numbers compare as numbers: a code of level 10 above level 9 may
// move down again, and a code directly above its own level 12 may not.
TEST_F(frmSorteringTest, MovingDownComparesLevelNumbersAsNumbers)
{
    // Adds levels 4 to 12, so that one-digit and two-digit numbers meet in the list.
    std::vector<std::string> extra;
    for (int level = 4; level <= 12; ++level)
        extra.push_back("INSERT INTO Niveau VALUES (" + std::to_string(100 + level) + ", " + std::to_string(level) +
                        ", 1, 'N" + std::to_string(level) + "', NULL)");
    extra.push_back("INSERT INTO SorteerCode VALUES (61, 'Tien', 1, 10, 1, 5, NULL)");
    extra.push_back("INSERT INTO SorteerCode VALUES (62, 'Twaalf', 1, 12, 1, 6, NULL)");
    OpenActive(extra);
    ui::Script script;
    frmSortering window;
    Show(window, script, [&] {
        SortOrderList& list = window.lvSortering();
        AddCode(window, "Twaalf");
        EXPECT_FALSE(Enabled(window, "DOWN"));
        window.Button("UP").trigger();
        EXPECT_EQ(list.Key(list.Selected() + 1), "LVL11");
        EXPECT_TRUE(Enabled(window, "DOWN"));
        AddCode(window, "Tien");
        window.Button("UP").trigger();
        // The deciding case: 9 is below 10 as a number, but "9" sorts after "10" as text, so a
        // text comparison would block the move down.
        EXPECT_EQ(list.Key(list.Selected() + 1), "LVL9");
        EXPECT_TRUE(Enabled(window, "DOWN"));
        window.Button("DOWN").trigger();
        EXPECT_EQ(list.Key(list.Selected() + 1), "LVL10");
        EXPECT_FALSE(Enabled(window, "DOWN"));
        Press(window, "cmdCancel");
    });
}

}  // namespace
