/*
 * Drives clsMenu's refresh methods against fake plans, a real main window and two settings
 * databases, one global and one belonging to the plan. The fixture registers these in Global. A
 * test then changes the fake plan, the settings or the busy lock, calls a refresh, and reads the
 * outcome from the toolbar, the panels and the fake plan's menus. What is registered in Global
 * outlives a fixture object, so SetUp has to fill it before the window loads and TearDown has to
 * empty it again.
 */
#include "frame/clsMenu.h"

#include "FakeProgramParts.h"
#include "QebCntrl/TextCntrl.h"
#include "support/TestDatabase.h"
#include "frame/Global.h"
#include "frame/ProgramNames.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using frame_test::FakeLibrary;
using frame_test::FakePlan;
using frame_test::FakePlanMenus;
using frame_test::FakePlans;

namespace {

using Keys = std::set<std::string>;
using Indices = std::set<int>;

// One layout serves both databases, since the global and the plan settings are read through the
// same class. The brackets let the reserved word User be a column name.
const char* const kSettingsTable = "CREATE TABLE INI ([User] TEXT(50), Section TEXT(50), Entry TEXT(100), Data MEMO)";

class clsMenuTest : public ::testing::Test {
public:  // the command cases arrange the fixture from outside
    // The order matters: the parts and the settings are registered before window.Load(), because
    // loading already shows the stored list of recent files.
    void SetUp() override
    {
        ProgramParts parts;
        parts.plans = &plans;
        parts.library = &library;
        // Both callbacks capture this and lead back to the fixture's own menu, so they must not be
        // called once the fixture is gone; the empty parts set in TearDown drop them.
        parts.refreshControls = [this] { menu.RefreshControls(); };
        parts.refreshRecentFiles = [this](const std::string& path) { menu.RefreshRecentFiles(path); };
        Global::SetParts(parts);
        Connect(globalDb, globalSettings, globalFile);
        Connect(planDb, planSettings, planFile);
        Global::SetSettings(&globalSettings);
        Global::SetMainWindow(&window);
        window.Load();
        // Qt reports a child widget as visible only while its window is shown, so the isVisible()
        // checks on the view frames depend on this.
        window.show();
    }

    // Releases the lock until IsBusy() turns false, however many locks are still held. The busy
    // case is the last in the command table and leaves its lock on, so without this loop it would
    // carry over into the next test. The window and settings are unregistered before these members
    // are destroyed.
    void TearDown() override
    {
        while (Global::IsBusy()) Global::SetBusy(false);
        Global::SetMainWindow(nullptr);
        Global::SetSettings(nullptr);
        Global::SetParts({});
    }

    // No plan, no lock, the panes shown and the library hidden.
    void StartAfresh()
    {
        while (Global::IsBusy()) Global::SetBusy(false);
        // The active pointer is cleared together with the list, so it cannot go on referring to a
        // plan of the previous case.
        plans.plans.clear(), plans.active = nullptr, plans.basisActive = false;
        planSettings.SetVariable(kSettingsUser, "Beeld", "Structuur", ado::Variant(true));
        planSettings.SetVariable(kSettingsUser, "Beeld", "JarenOverzicht", ado::Variant(true));
        globalSettings.SetVariable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(false));
        // Buttons left pressed by an earlier case are released here, so whatever PressedButtons()
        // finds afterwards was pressed by the refresh under test.
        for (const char* key : {"Structure", "Years", "Basis"}) window.Button(key)->setChecked(false);
    }

    // DBQ is the ODBC keyword for the database file. The settings object is bound to db by
    // address, so db has to outlive its use.
    static void Connect(clsDataBase& db, clsINI& settings, testing_support::TestDatabase& file)
    {
        db.SetConnectionString("DBQ=" + file.Path());
        settings.SetDataBase(&db);
    }

    // A plan window with its plan grid on an element row of level 1, its
    // settings and its levels; nothing to copy, paste, undo or redo.
    FakePlan& OpenPlan(const std::string& working = "/tmp/Kw40001.tmp")
    {
        FakePlan& plan = plans.AddActive(working);
        plan.ini = &planSettings;
        plan.database = &planDb;
        plan.canUndo = plan.canRedo = false;
        // Rows count from 1 and 0 means no current row: row 2 is the second entry, level 1, and
        // row 4 would be the last one, level 2.
        plan.planGrid.levels = {0, 1, 1, 2};
        plan.planGrid.row = 2;
        // The first number is the row's type, as in column nType of Niveau: 1 here, while the
        // resource row case uses 4. An empty key stands for no element.
        plan.key = {1, 17};
        return plan;
    }

    // The toolbar buttons as the user sees them: enabled, and pressed.
    Keys EnabledButtons() const
    {
        // The tool button is asked and not its action. Disabling a toolbar disables the widgets on
        // it, but its actions go on reporting themselves enabled, so asking the actions would miss
        // the busy lock.
        Keys keys;
        for (QAction* button : window.Buttons())
            if (window.Toolbar()->widgetForAction(button)->isEnabled()) keys.insert(button->objectName().toStdString());
        return keys;
    }
    Keys PressedButtons() const
    {
        // Here the action itself is asked, so the lock does not disturb the answer: the busy case
        // expects no enabled button, yet Structure and Years still pressed.
        Keys keys;
        for (QAction* button : window.Buttons())
            if (button->isChecked()) keys.insert(button->objectName().toStdString());
        return keys;
    }
    // The enabled items among the given indices of a plan window's menu.
    static Indices EnabledItems(FakePlanMenus& menus, PlanMenus::eMenu menu, const Indices& among)
    {
        // Indices outside the given set are not looked at, so a wrong state of such an item goes
        // unnoticed here. A new item that follows the command state has to be added to the index
        // constants as well.
        Indices enabled;
        for (int index : among)
            if (menus.Item(menu, index)->isEnabled()) enabled.insert(index);
        return enabled;
    }

    std::string Panel2() const { return window.Panel(2)->text().toStdString(); }

    // Members are destroyed in reverse order of declaration: the window and the menu go first,
    // then the settings, each before its database, and the database files last. Keep the files
    // above the objects that have them open.
    testing_support::TestDatabase globalFile{std::initializer_list<const char*>{kSettingsTable}, "Tarvo4.mjd"};
    // The levels are inserted out of order, 4, 1, 3, 2, 5, 6, so a correct submenu order can come
    // only from sorting on nNiveau and not from the order of the rows in the table.
    testing_support::TestDatabase planFile{
        std::initializer_list<const char*>{kSettingsTable, "CREATE TABLE Niveau (nNiveau INTEGER, nType INTEGER, sOmschrijving TEXT(50))",
         "INSERT INTO Niveau VALUES (4, 3, 'Begrotingsregel')", "INSERT INTO Niveau VALUES (1, 1, 'Complex')",
         "INSERT INTO Niveau VALUES (3, 2, 'Activiteit')", "INSERT INTO Niveau VALUES (2, 1, 'Gebouw')",
         "INSERT INTO Niveau VALUES (5, 4, 'Middel')", "INSERT INTO Niveau VALUES (6, 5, 'Gebrek')"},
        "Plan.mjp"};
    clsDataBase globalDb;
    clsINI globalSettings;
    clsDataBase planDb;
    clsINI planSettings;
    FakePlans plans;
    FakeLibrary library;
    // Built without arguments: it finds the plans, the settings and the window through Global,
    // which is why SetUp must run before any refresh.
    clsMenu menu;
    frmMain window;
};

// Expected exactly when no plan is open. With the library window active, Find is added to it.
const Keys kPlanFree{"New", "Open", "Basis", "Help"};
// The common base of the cases in which a plan window is active and the lock is off; each of them
// adds the buttons its own situation enables.
const Keys kAlwaysWithPlan{"New", "Open", "Basis", "Help", "Find", "Save", "Print", "Preview", "Structure", "Years"};

// Takes the first set by value, so the shared constants stay as they are. A key present in both
// sets counts once.
Keys Plus(Keys keys, const Keys& more)
{
    keys.insert(more.begin(), more.end());
    return keys;
}

// The Edit menu's and the popup's items that the command state sets.
const Indices kEditItems{0, 1, 2, 3, 5, 6, 7, 9, 10, 12, 14, 15, 18};
const Indices kPopupItems{0, 1, 3, 4, 5, 7, 10, 12};

// One row of the command table. arrange runs after StartAfresh() and before the refresh. The two
// Keys sets are compared with the whole toolbar, the two Indices sets only with the items listed
// in the constants above.
struct CommandCase {
    const char* name;
    std::function<void(clsMenuTest&, FakePlans&)> arrange;
    Keys enabled;
    Keys pressed;
    Indices edit;   // enabled among kEditItems; unused without a plan
    Indices popup;  // enabled among kPopupItems
};

}  // namespace

TEST_F(clsMenuTest, TheCommandStateFollowsThePlanTheRowTheSelectionAndTheLock)
{
    // Comparing the rows shows what each fact switches on an element row: canCopy gives items 5
    // and 6 of the Edit menu and 3 and 4 of the popup, canPaste gives 7 and 5, canUndo gives Edit
    // item 9 and canRedo item 10. The remaining differences come from the row, the view and the
    // active window.
    const CommandCase cases[] = {
        {"no plan", [](auto&, auto&) {}, kPlanFree, {}, {}, {}},
        {"library window active over an open plan",
         [](clsMenuTest& t, FakePlans& p) { t.OpenPlan(), p.basisActive = true; }, Plus(kPlanFree, {"Find"}), {}, {}, {}},
        {"plan on an element row, no selection", [](clsMenuTest& t, auto&) { t.OpenPlan().canCopy = true; },
         Plus(kAlwaysWithPlan, {"Properties", "Add", "AddChild", "Delete", "Cut", "Copy"}), {"Structure", "Years"},
         {0, 1, 2, 3, 5, 6, 12, 14, 15, 18}, {0, 1, 3, 4, 7, 10, 12}},
        {"plan on an empty grid", [](clsMenuTest& t, auto&) {
             FakePlan& plan = t.OpenPlan();
             // Levels, row and key change together, because an empty grid has neither a current
             // row nor an element. Of the buttons that depend on the row, Add alone remains.
             plan.planGrid.levels.clear(), plan.planGrid.row = 0, plan.key = {};
         },
         // Shift+Ins adds the first element of an empty plan, as the Add button does.
         Plus(kAlwaysWithPlan, {"Add"}), {"Structure", "Years"}, {0, 2}, {0}},
        {"plan with three rows selected and the buffer full", [](clsMenuTest& t, auto&) {
             FakePlan& plan = t.OpenPlan();
             // Three selected rows leave adding and deleting as they are for a single row. What is
             // new against the element row case comes from the full buffer: the Paste button, Edit
             // item 7 and popup item 5.
             plan.planGrid.selected = 3, plan.canCopy = plan.canPaste = true;
         },
         Plus(kAlwaysWithPlan, {"Properties", "Add", "AddChild", "Delete", "Cut", "Copy", "Paste"}),
         {"Structure", "Years"}, {0, 1, 2, 3, 5, 6, 7, 12, 14, 15, 18}, {0, 1, 3, 4, 5, 7, 10, 12}},
        {"sort view: no adding, deleting or menu copying", [](clsMenuTest& t, auto&) {
             FakePlan& plan = t.OpenPlan();
             // Toolbar and menus part ways here: Cut, Copy and Paste stay enabled as buttons while
             // Edit items 5, 6 and 7 and popup items 3, 4 and 5 are off.
             plan.viewMode = 7, plan.canCopy = plan.canPaste = true;
         },
         Plus(kAlwaysWithPlan, {"Properties", "Cut", "Copy", "Paste"}), {"Structure", "Years"}, {12, 14, 15, 18},
         {7, 10, 12}},
        {"resource row: no adding to it from the Edit menu", [](clsMenuTest& t, auto&) { t.OpenPlan().key = {4, 9}; },
         Plus(kAlwaysWithPlan, {"Properties", "Add", "AddChild", "Delete"}), {"Structure", "Years"},
         {0, 2, 3, 12, 14, 15, 18}, {0, 1, 7, 10, 12}},
        {"undo and redo available", [](clsMenuTest& t, auto&) {
             FakePlan& plan = t.OpenPlan();
             plan.canUndo = plan.canRedo = true;
         },
         Plus(kAlwaysWithPlan, {"Properties", "Add", "AddChild", "Delete", "Undo", "Redo"}), {"Structure", "Years"},
         {0, 1, 2, 3, 9, 10, 12, 14, 15, 18}, {0, 1, 7, 10, 12}},
        {"panes off, library shown", [](clsMenuTest& t, auto&) {
             // The two panes are stored in the plan's settings, the library in the global ones.
             // All three are flipped against StartAfresh(), so Basis should be the one pressed
             // button. The next case gets the usual values back from StartAfresh().
             t.OpenPlan();
             t.planSettings.SetVariable(kSettingsUser, "Beeld", "Structuur", ado::Variant(false));
             t.planSettings.SetVariable(kSettingsUser, "Beeld", "JarenOverzicht", ado::Variant(false));
             t.globalSettings.SetVariable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(true));
         },
         Plus(kAlwaysWithPlan, {"Properties", "Add", "AddChild", "Delete"}), {"Basis"},
         {0, 1, 2, 3, 12, 14, 15, 18}, {0, 1, 7, 10, 12}},
        {"busy: the whole toolbar is out of reach", [](clsMenuTest& t, auto&) {
             // The lock takes the Undo button away but not Edit item 9, which the expected set
             // still contains.
             t.OpenPlan().canUndo = true;
             Global::SetBusy(true);
         },
         {}, {"Structure", "Years"}, {0, 1, 2, 3, 9, 12, 14, 15, 18}, {0, 1, 7, 10, 12}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window and one menu object, so without this reset a case would
        // inherit the plan, settings and lock of the one before.
        StartAfresh();
        c.arrange(*this, plans);

        menu.RefreshControls();

        EXPECT_EQ(EnabledButtons(), c.enabled);
        EXPECT_EQ(PressedButtons(), c.pressed);
        // Without a plan, active is null and must not be dereferenced. With the library window
        // active there is a plan, but its menus are not refreshed, so their state is no outcome of
        // this case.
        if (plans.active && !plans.basisActive) {
            EXPECT_EQ(EnabledItems(plans.active->menus, PlanMenus::mnuBewerken, kEditItems), c.edit);
            EXPECT_EQ(EnabledItems(plans.active->menus, PlanMenus::popBewerken, kPopupItems), c.popup);
        }
    }
}

TEST_F(clsMenuTest, AfterTheBusyLockTheNextRefreshSettlesTheButtons)
{
    FakePlan& plan = OpenPlan();
    menu.RefreshControls();
    // Undo becomes available while the lock is on. Refreshing it then must not make its button
    // usable ahead of the rest of the toolbar.
    Global::SetBusy(true);
    plan.canUndo = true;
    menu.RefreshUndo();
    EXPECT_FALSE(window.Toolbar()->widgetForAction(window.Button("Undo"))->isEnabled());

    // Releasing the lock is not expected to settle anything by itself; the button is checked after
    // the full refresh that follows.
    Global::SetBusy(false);
    menu.RefreshControls();
    EXPECT_TRUE(window.Toolbar()->widgetForAction(window.Button("Undo"))->isEnabled());
}

TEST_F(clsMenuTest, WhileTheLibraryWindowIsActiveThePlanMenusKeepTheirState)
{
    FakePlan& plan = OpenPlan();
    menu.RefreshControls();
    ASSERT_TRUE(plan.menus.Item(PlanMenus::mnuBewerken, 3)->isEnabled());

    plans.basisActive = true;
    // The empty key is the probe: a refresh that did reach the plan's menus would switch Edit item
    // 3 off, as on an empty grid. The item staying enabled shows that the menus were skipped,
    // while the toolbar did follow the library window.
    plan.key = {};
    menu.RefreshControls();

    EXPECT_TRUE(plan.menus.Item(PlanMenus::mnuBewerken, 3)->isEnabled());
    EXPECT_FALSE(window.Button("Delete")->isEnabled());
    EXPECT_EQ(Panel2(), "");
    EXPECT_FALSE(window.fraView(0)->isVisible());
}

TEST_F(clsMenuTest, TheSelectSubmenusFollowTheRowAndTheSelection)
{
    FakePlan& plan = OpenPlan();
    menu.RefreshControls();
    // Items 0 and 1 need a current element, item 4 needs a selection. The parentheses around
    // Indices{...} are required, since the macro would otherwise split its argument at the comma
    // inside the braces.
    for (auto submenu : {PlanMenus::mnuSelecteren, PlanMenus::popSelecteren})
        EXPECT_EQ(EnabledItems(plan.menus, submenu, {0, 1, 4}), (Indices{0, 1}));

    // Both conditions are reversed at once, so each of the three items is seen in both states.
    plan.key = {};
    plan.planGrid.selected = 2;
    menu.RefreshControls();
    for (auto submenu : {PlanMenus::mnuSelecteren, PlanMenus::popSelecteren})
        EXPECT_EQ(EnabledItems(plan.menus, submenu, {0, 1, 4}), (Indices{4}));
}

TEST_F(clsMenuTest, TheViewMenuIsCheckedFromTheSettingsAndAMissingSettingCountsAsShown)
{
    FakePlan& plan = OpenPlan();
    globalSettings.SetVariable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(true));
    planSettings.SetVariable(kSettingsUser, "Beeld", "JarenOverzicht", ado::Variant(false));
    menu.RefreshControls();
    // Nothing in this test stores a value for Structuur, so item 0 is checked by the default for a
    // missing setting. Item 1 follows the stored false, and item 5 follows the global store.
    EXPECT_TRUE(plan.menus.Item(PlanMenus::mnuBeeld, 0)->isChecked());
    EXPECT_FALSE(plan.menus.Item(PlanMenus::mnuBeeld, 1)->isChecked());
    EXPECT_TRUE(plan.menus.Item(PlanMenus::mnuBeeld, 5)->isChecked());
    EXPECT_TRUE(window.Button("Basis")->isChecked());

    plan.ini = nullptr;  // no settings store: both panes count as shown
    menu.RefreshControls();
    // The stored value for Years was false, so the button can be pressed now only through the
    // default.
    EXPECT_TRUE(window.Button("Years")->isChecked());
}

TEST_F(clsMenuTest, TheSecondPanelCountsRowsOrTheSelection)
{
    FakePlan& plan = OpenPlan();
    // The row count is the number of levels in the fake grid, here 119 rows on the top level.
    plan.planGrid.levels.assign(119, 0);
    menu.RefreshControls();
    EXPECT_EQ(Panel2(), "rijen : 119");

    plan.planGrid.selected = 3;
    menu.RefreshControls();
    // The two trailing blanks belong to the text.
    EXPECT_EQ(Panel2(), "selectie : 3 van 119  ");

    // An open plan without rows still reports a count of 0; the panel is blank only once there is
    // no active plan, as checked at the end.
    plan.planGrid.levels.clear();
    plan.planGrid.selected = 0;
    menu.RefreshControls();
    EXPECT_EQ(Panel2(), "rijen : 0");

    plans.active = nullptr;
    menu.RefreshControls();
    EXPECT_EQ(Panel2(), "");
}

TEST_F(clsMenuTest, TheViewSelectorAndYearRangeShowThePlansViewAndYears)
{
    FakePlan& plan = OpenPlan();
    plan.sortViews = {{"Per gebouw", 4}, {"Per onderdeel", 9}};
    plan.viewMode = 9;
    plan.startJaar = 2024, plan.eindJaar = 2033;
    menu.RefreshControls();

    QComboBox& list = *window.lstWeergave();
    // Two fixed views come first and the plan's own sort views follow, so two sort views make four
    // entries. View mode 9 belongs to the second sort view and therefore to index 2 + 1 = 3.
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.itemText(3), "Gesorteerd - Per onderdeel");
    EXPECT_EQ(list.currentIndex(), 3);
    EXPECT_EQ(window.txtJaar(0)->Text(), "2024");
    EXPECT_EQ(window.txtJaar(1)->Text(), "2033");
    EXPECT_TRUE(window.fraView(0)->isVisible());
    EXPECT_TRUE(window.fraView(1)->isVisible());
    // The fake plan records the calls it receives. Showing its view in the selector must not make
    // the plan window lay itself out again.
    EXPECT_TRUE(std::find(plan.calls.begin(), plan.calls.end(), "ResizeForm") == plan.calls.end());

    plan.viewMode = 12;  // a view the selector does not offer
    menu.RefreshControls();
    // Index -1 is a combo box without a current entry; otherwise the sort view chosen before would
    // still appear to be active.
    EXPECT_EQ(list.currentIndex(), -1);

    plan.viewMode = -3;  // defects: no years grid, so no year range
    menu.RefreshControls();
    EXPECT_TRUE(window.fraView(0)->isVisible());
    EXPECT_FALSE(window.fraView(1)->isVisible());

    plans.active = nullptr;
    menu.RefreshControls();
    EXPECT_FALSE(window.fraView(0)->isVisible());
    EXPECT_FALSE(window.fraView(1)->isVisible());
}

TEST_F(clsMenuTest, UndoAndRedoCarryTheGroupsText)
{
    FakePlan& plan = OpenPlan();
    // With nothing to undo or redo, the menu items fall back to their plain captions with an
    // access key, and the tooltips say that there is nothing to do.
    menu.RefreshUndo();
    EXPECT_EQ(window.Button("Undo")->toolTip(), "Kan niets ongedaan maken");
    EXPECT_EQ(window.Button("Redo")->toolTip(), "Kan niets opnieuw doen");
    EXPECT_EQ(plan.menus.Item(PlanMenus::mnuBewerken, 9)->text(), "&Ongedaan maken");
    EXPECT_EQ(plan.menus.Item(PlanMenus::mnuBewerken, 10)->text(), "Opnie&uw");

    plan.canUndo = plan.canRedo = true;
    plan.undoText = "Wijzigen element";
    plan.redoText = "Verwijderen selectie";
    menu.RefreshUndo();
    // The group's text is put in front of the command, and button and menu item carry the same
    // words. The access key is absent from this longer caption.
    EXPECT_EQ(window.Button("Undo")->toolTip(), "Wijzigen element ongedaan maken");
    EXPECT_EQ(plan.menus.Item(PlanMenus::mnuBewerken, 9)->text(), "Wijzigen element ongedaan maken");
    EXPECT_EQ(window.Button("Redo")->toolTip(), "Verwijderen selectie opnieuw doen");
    EXPECT_EQ(plan.menus.Item(PlanMenus::mnuBewerken, 10)->text(), "Verwijderen selectie opnieuw doen");
    // RefreshUndo() alone has to enable the item, as no full refresh runs in this test.
    EXPECT_TRUE(plan.menus.Item(PlanMenus::mnuBewerken, 10)->isEnabled());
}

TEST_F(clsMenuTest, TheAddSubmenusListTheLevelsDownToJustBelowTheCurrentRow)
{
    FakePlan& plan = OpenPlan();  // current row 2 is on outline level 1
    menu.RefreshAdd();
    for (auto submenu : {PlanMenus::mnuToevoegen, PlanMenus::popToevoegen}) {
        EXPECT_EQ(plan.menus.VisibleCaptions(submenu),
                  (std::vector<std::string>{"Complex", "Gebouw", "Activiteit"}));
        // The first part of the data is the level's nType, the second the current outline level
        // minus the offered one. From level 1 that gives 1 - 0 = 1 for Complex, 1 - 1 = 0 for
        // Gebouw and 1 - 2 = -1 for Activiteit, which goes below the current row.
        EXPECT_EQ(plan.menus.Item(submenu, 0)->data().toString(), "1/1/0");
        EXPECT_EQ(plan.menus.Item(submenu, 1)->data().toString(), "1/0/0");
        EXPECT_EQ(plan.menus.Item(submenu, 2)->data().toString(), "2/-1/0");
    }

    plan.planGrid.row = 0;  // no current row: only the top level, under the root
    menu.RefreshAdd();
    EXPECT_EQ(plan.menus.VisibleCaptions(PlanMenus::mnuToevoegen), (std::vector<std::string>{"Complex"}));
    // The items left from the longer list are gone and item 0 remains. Its -1 says one level down,
    // seen from the root.
    EXPECT_EQ(plan.menus.UBound(PlanMenus::popToevoegen), 0);
    EXPECT_EQ(plan.menus.Item(PlanMenus::popToevoegen, 0)->data().toString(), "1/-1/0");

    plan.planGrid.row = 4;  // level 2, in the defects view: objects and defects only
    plan.viewMode = -3;
    menu.RefreshAdd();
    EXPECT_EQ(plan.menus.VisibleCaptions(PlanMenus::popToevoegen),
              (std::vector<std::string>{"Complex", "Gebouw", "Gebrek"}));
    // Gebrek is the third level offered in this view, outline level 2, and the current row is on
    // level 2 as well, hence 2 - 2 = 0.
    EXPECT_EQ(plan.menus.Item(PlanMenus::popToevoegen, 2)->data().toString(), "5/0/0");
    // Item 0 is reused through every change of length: the fake's count of unloaded first items
    // has to stay zero.
    EXPECT_EQ(plan.menus.firstUnloads, 0);
}

TEST_F(clsMenuTest, WithoutLevelsTheAddSubmenusOfferNothingOfAnEarlierPlan)
{
    FakePlan& plan = OpenPlan();
    menu.RefreshAdd();
    ASSERT_EQ(plan.menus.VisibleCaptions(PlanMenus::mnuToevoegen).size(), 3u);

    // Emptying the table under the same plan leaves the submenus filled from the previous refresh,
    // which is what the next one has to clear.
    planDb.Execute("DELETE FROM Niveau");
    menu.RefreshAdd();
    for (auto submenu : {PlanMenus::mnuToevoegen, PlanMenus::popToevoegen}) {
        EXPECT_TRUE(plan.menus.VisibleCaptions(submenu).empty());
        // Item 0 still exists when there are no levels, so it has to be disabled as well as
        // hidden.
        EXPECT_FALSE(plan.menus.Item(submenu, 0)->isEnabled());
    }

    planDb.Execute("INSERT INTO Niveau VALUES (1, 1, 'Complex')");
    plan.planGrid.row = 0;
    menu.RefreshAdd();
    EXPECT_EQ(plan.menus.VisibleCaptions(PlanMenus::mnuToevoegen), (std::vector<std::string>{"Complex"}));
    // The item disabled a moment ago must be enabled again when it is reused, not just given a new
    // caption.
    EXPECT_TRUE(plan.menus.Item(PlanMenus::mnuToevoegen, 0)->isEnabled());
}

TEST_F(clsMenuTest, WithoutAnActivePlanTheAddSubmenusAreLeftAlone)
{
    plans.active = nullptr;
    // No plan means no submenus to inspect, so the absence of an exception is all that can be
    // checked.
    EXPECT_NO_THROW(menu.RefreshAdd());
}

namespace {

// Hidden slots are skipped, so the result can hold fewer than four captions. The number inside a
// caption still tells which slot it came from.
std::vector<std::string> RecentCaptions(const frmMain& window)
{
    std::vector<std::string> captions;
    for (int index = frmMain::miRecent1; index <= frmMain::miRecent4; ++index)
        if (window.MenuItem(index)->isVisible()) captions.push_back(window.MenuItem(index)->text().toStdString());
    return captions;
}

}  // namespace

TEST_F(clsMenuTest, WithoutRecentFilesTheirItemsAndSeparatorAreHiddenEverywhere)
{
    FakePlan& plan = OpenPlan();
    // An empty path asks for a refresh of the list without adding a file to it.
    menu.RefreshRecentFiles({});
    EXPECT_TRUE(RecentCaptions(window).empty());
    EXPECT_FALSE(window.MenuItem(frmMain::miRecentSeparator)->isVisible());
    EXPECT_EQ(plan.menus.VisibleCaptions(PlanMenus::mnuBestand).back(), "&Afsluiten");
    // Items 11 to 14 are the four recent files and 15 is their separator, which would otherwise be
    // left standing on its own.
    for (int index = 11; index <= 15; ++index) EXPECT_FALSE(plan.menus.Item(PlanMenus::mnuBestand, index)->isVisible());
}

TEST_F(clsMenuTest, ANewPathGoesFirstAndTheFifthDropsTheOldest)
{
    // After four paths the list reads D, C, B, A; the fifth goes in front and pushes A out.
    // Captions drop the folder and the extension, the full path is kept in the item's data.
    for (const char* path : {"/data/A.mjp", "/data/B.mjp", "/data/C.mji", "/data/D.mjp", "/data/E.mjp"})
        menu.RefreshRecentFiles(path);
    EXPECT_EQ(RecentCaptions(window), (std::vector<std::string>{"&1 E", "&2 D", "&3 C", "&4 B"}));
    EXPECT_EQ(window.MenuItem(frmMain::miRecent1)->data().toString(), "/data/E.mjp");
    EXPECT_TRUE(window.MenuItem(frmMain::miRecentSeparator)->isVisible());
    // The list is also written to the global settings during the refresh, with the newest file in
    // slot 1.
    EXPECT_EQ(globalSettings.Variable(kSettingsUser, "Recent", "Begroting_1").ToText(), "/data/E.mjp");
    EXPECT_EQ(globalSettings.Variable(kSettingsUser, "Recent", "Begroting_4").ToText(), "/data/B.mjp");

    menu.RefreshRecentFiles("/data/C.mji");  // listed already: the order stays
    EXPECT_EQ(RecentCaptions(window), (std::vector<std::string>{"&1 E", "&2 D", "&3 C", "&4 B"}));
    // Treated as a new file, it takes the first place and B, now the fifth, falls out.
    menu.RefreshRecentFiles("/data/e.mjp");  // another letter case is another file
    EXPECT_EQ(RecentCaptions(window), (std::vector<std::string>{"&1 e", "&2 E", "&3 D", "&4 C"}));
}

TEST_F(clsMenuTest, TheStoredListIsReadTrimmedAndShownInEveryPlanWindow)
{
    // The surrounding blanks must disappear from the path. The ampersand is doubled in the
    // caption, because Qt reads a single one as the mark of an access key, but stays single in the
    // data.
    globalSettings.SetVariable(kSettingsUser, "Recent", "Begroting_1", ado::Variant("  /data/Kantoor & co.mjp "));
    // An empty slot is left as a gap: the third file keeps its number 3 and does not move up.
    globalSettings.SetVariable(kSettingsUser, "Recent", "Begroting_2", ado::Variant(""));
    globalSettings.SetVariable(kSettingsUser, "Recent", "Begroting_3", ado::Variant("/data/School.mjp"));
    // Two plan windows are open and the second is the active one, so the first shows whether
    // inactive windows are updated too.
    FakePlan& first = OpenPlan("/tmp/Kw40001.tmp");
    FakePlan& second = OpenPlan("/tmp/Kw40002.tmp");

    menu.RefreshRecentFiles({});

    EXPECT_EQ(RecentCaptions(window), (std::vector<std::string>{"&1 Kantoor && co", "&3 School"}));
    EXPECT_EQ(window.MenuItem(frmMain::miRecent1)->data().toString(), "/data/Kantoor & co.mjp");
    for (FakePlan* plan : {&first, &second}) {
        const std::vector<std::string> captions = plan->menus.VisibleCaptions(PlanMenus::mnuBestand);
        // Compares the tail of the File menu: two files, the separator with its empty caption, and
        // the exit item. Stepping back four needs at least four visible captions.
        EXPECT_EQ(std::vector<std::string>(captions.end() - 4, captions.end()),
                  (std::vector<std::string>{"&1 Kantoor && co", "&3 School", "", "&Afsluiten"}));
        EXPECT_FALSE(plan->menus.Item(PlanMenus::mnuBestand, 12)->isVisible());
        EXPECT_EQ(plan->menus.Item(PlanMenus::mnuBestand, 13)->data().toString(), "/data/School.mjp");
        EXPECT_TRUE(plan->menus.Item(PlanMenus::mnuBestand, 15)->isVisible());
    }
}

TEST_F(clsMenuTest, ARecentFileOpensFromTheFileMenuAndAPlanWithoutFileLeavesTheList)
{
    menu.RefreshRecentFiles("/data/Flat 12.mjp");
    menu.RefreshRecentFiles({});  // a new or recovered plan has no file of its own
    EXPECT_EQ(RecentCaptions(window), (std::vector<std::string>{"&1 Flat 12"}));

    // The caption holds neither folder nor extension, so the full path that reaches the plans has
    // to come from the item's data.
    window.MenuItem(frmMain::miRecent1)->trigger();
    EXPECT_EQ(plans.asked, (std::vector<std::string>{"Open /data/Flat 12.mjp"}));
}

TEST_F(clsMenuTest, TheMainWindowShowsTheStoredListWhenItLoads)
{
    globalSettings.SetVariable(kSettingsUser, "Recent", "Begroting_2", ado::Variant("/data/Hal.mjp"));
    frmMain another;
    // Registered before Load(), since the refresh started by loading fills the main window known
    // to Global. Otherwise the captions would end up in the fixture's window.
    Global::SetMainWindow(&another);
    another.Load();
    EXPECT_EQ(RecentCaptions(another), (std::vector<std::string>{"&2 Hal"}));
    EXPECT_TRUE(another.MenuItem(frmMain::miRecentSeparator)->isVisible());
    // The local window is destroyed at the end of this test, so Global must refer to the fixture's
    // window again before that.
    Global::SetMainWindow(&window);
}
