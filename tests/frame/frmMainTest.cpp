/*
 * Drives the main window through its buttons, menus and view controls, with fakes in the place of
 * the plans, the library and the two tool windows. SetUp hands the fakes, a settings database and
 * the window to Global; a click then travels from the window to the active plan or the plan
 * collection, and the tests read the calls those fakes recorded. Other tests go the opposite way:
 * they call Global for the busy lock, the status text and the progress, and read the effect off
 * the window. Global outlives a test, so TearDown has to undo what SetUp registered.
 */
#include "frame/frmMain.h"

#include "FakeProgramParts.h"
#include "QebCntrl/TextCntrl.h"
#include "QebCntrl/UserAtKeyboard.h"
#include "support/TestDatabase.h"
#include "frame/Global.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "platform/ui/Script.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QLabel>
#include <QToolBar>
#include <QTest>
#include <gtest/gtest.h>

using frame_test::FakeLibrary;
using frame_test::FakePlan;
using frame_test::FakePlans;
using frame_test::FakeToolWindow;

namespace {

class frmMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything is registered with Global before Load runs, so what Load asks for there is
        // already in place.
        ProgramParts parts;
        parts.plans = &plans;
        parts.library = &library;
        parts.refreshControls = [this] { ++refreshed; };
        // The flag is ignored and the same fake is handed out each time, so a test can still read
        // it after the window was unloaded.
        parts.findWindow = [this](bool) { return &find; };
        parts.editWindow = [this](bool) { return &edit; };
        Global::SetParts(parts);
        db.SetConnectionString("DBQ=" + settingsFile.Path());
        settings.SetDataBase(&db);
        Global::SetSettings(&settings);
        Global::SetMainWindow(&window);
        window.Load();
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Releases any lock a failed test left behind while the window is still registered, then takes
    // back the pointers, which refer to members of this fixture and would dangle in the next test.
    void TearDown() override
    {
        while (Global::IsBusy()) Global::SetBusy(false);
        Global::SetMainWindow(nullptr);
        Global::SetSettings(nullptr);
        Global::SetParts({});
    }

    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (QAction* button : window.Buttons()) keys.push_back(button->objectName().toStdString());
        return keys;
    }

    // Types into a year box and leaves it for the view selector, as a user would.
    void EnterYear(int index, const QString& text)
    {
        window.txtJaar(index)->SetFocussed(true);
        // End before each Backspace clears from the back wherever the caret stands; six rounds are
        // enough for a four-digit year.
        for (int i = 0; i < 6; ++i) qebcntrl_test::Press(Qt::Key_End), qebcntrl_test::Press(Qt::Key_Backspace, "\b");
        qebcntrl_test::Type(text);
        // Leaving the box is what makes it check the year and pass it on.
        window.lstWeergave()->setFocus();
    }

    testing_support::TestDatabase settingsFile{
        {"CREATE TABLE INI ([User] TEXT(50), Section TEXT(50), Entry TEXT(100), Data MEMO)"}};
    clsDataBase db;
    clsINI settings;
    FakePlans plans;
    FakeLibrary library;
    FakeToolWindow find;
    FakeToolWindow edit;
    int refreshed = 0;
    // Declared last and so destroyed first, while the fakes and settings it works with still
    // exist.
    frmMain window;
};

}  // namespace

TEST_F(frmMainTest, TheToolbarHasItsKeyedButtonsInGroups)
{
    EXPECT_EQ(Keys(), (std::vector<std::string>{"New", "Open", "Save", "Print", "Preview", "Undo", "Redo", "Cut",
                                                "Copy", "Paste", "Find", "Properties", "Add", "AddChild", "Delete",
                                                "Structure", "Years", "Basis", "Help"}));
    int separators = 0;
    for (QAction* entry : window.Toolbar()->actions()) separators += entry->isSeparator();
    EXPECT_EQ(separators, 9);
    EXPECT_EQ(window.Button("New")->toolTip(), "Nieuwe meerjarenbegroting");
    EXPECT_EQ(window.Button("Copy")->toolTip(), "Kopiëren");
    EXPECT_EQ(window.Button("AddChild")->toolTip(), "Toevoegen aan samenstelling");
    for (const char* key : {"Structure", "Years", "Basis"}) EXPECT_TRUE(window.Button(key)->isCheckable()) << key;
    EXPECT_FALSE(window.Button("Save")->isCheckable());
    EXPECT_EQ(window.Button("Weergave"), nullptr);
    EXPECT_FALSE(window.Button("Help")->icon().isNull());
}

TEST_F(frmMainTest, LoadShowsTheTitleTheViewsAndHidesTheYearRange)
{
    EXPECT_EQ(window.windowTitle(), "Tarvo4");
    ASSERT_EQ(window.lstWeergave()->count(), 2);
    EXPECT_EQ(window.lstWeergave()->itemText(0), "Bedragen");
    // The item data is the view mode that goes to the plan when the entry is chosen.
    EXPECT_EQ(window.lstWeergave()->itemData(0).toInt(), -2);
    EXPECT_EQ(window.lstWeergave()->itemText(1), "Aantallen");
    EXPECT_EQ(window.lstWeergave()->itemData(1).toInt(), -1);
    EXPECT_TRUE(window.fraView(0)->isVisible());
    EXPECT_FALSE(window.fraView(1)->isVisible());
    EXPECT_EQ(window.txtJaar(0)->Text(), "2004");
}

TEST_F(frmMainTest, WithoutAnActivePlanOnlyThePlanFreeCommandsAct)
{
    ui::Script script;
    for (const char* key : {"Save", "Print", "Undo", "Paste", "Delete", "Properties", "Years"})
        window.Button(key)->trigger();
    window.Button("New")->trigger();
    window.Button("Open")->trigger();
    // The blank after Open is followed by a file name when there is one; the toolbar button gives
    // none.
    EXPECT_EQ(plans.asked, (std::vector<std::string>{"New", "Open "}));
    // Seven plan commands that did nothing plus New and Open: a button refreshes the controls even
    // when no plan is active to act on.
    EXPECT_EQ(refreshed, 9);
    EXPECT_TRUE(script.Log().empty());
}

TEST_F(frmMainTest, EachPlanButtonReachesTheActivePlan)
{
    FakePlan& plan = plans.AddActive();
    const std::pair<const char*, const char*> cases[] = {
        {"Save", "SaveFile"}, {"Print", "Print"}, {"Preview", "Preview"}, {"Undo", "Undo"},
        {"Redo", "Redo"}, {"Cut", "Cut"}, {"Copy", "Copy"}, {"Paste", "Paste"},
        {"Properties", "Properties"}, {"Add", "InsertEx"}, {"AddChild", "VoegToeChild"},
        {"Delete", "Delete"}, {"Structure", "StructuurAanUit"}, {"Years", "JarenOverzichtAanUit"},
    };
    for (const auto& [key, call] : cases) {
        // Cleared for each button, so the list must hold exactly the one call, with no leftover
        // from the button before.
        plan.calls.clear();
        window.Button(key)->trigger();
        EXPECT_EQ(plan.calls, std::vector<std::string>{call}) << key;
    }
    plan.calls.clear();
    // Undo and Redo ask the plan first and call nothing when it has none to offer.
    plan.canUndo = plan.canRedo = false;
    window.Button("Undo")->trigger();
    window.Button("Redo")->trigger();
    EXPECT_TRUE(plan.calls.empty());
}

TEST_F(frmMainTest, APasteThatDoesNotFitIsRefusedWithAWarning)
{
    FakePlan& plan = plans.AddActive();
    plan.pasteFits = false;
    ui::Script script;
    script.Reply(ui::vbOK);
    window.Button("Paste")->trigger();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Ongeldig niveau om te plakken!");
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbExclamation);
}

// With no plan open the main window's own File menu is the one in the menu
// bar: its Nieuw answers Ctrl+N, as the plan window's does.
TEST_F(frmMainTest, CtrlNMakesANewPlanWithNoPlanOpen)
{
    EXPECT_EQ(window.MenuItem(0)->shortcut(), QKeySequence("Ctrl+N"));
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(plans.asked, (std::vector<std::string>{"New"}));
}

TEST_F(frmMainTest, TheFileMenuOpensNewRecentAndEnds)
{
    EXPECT_EQ(window.FileMenu()->title(), "&Bestand");
    EXPECT_EQ(window.MenuItem(0)->text(), "&Nieuw...");
    EXPECT_EQ(window.MenuItem(1)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(window.MenuItem(8)->text(), "&Afsluiten");
    // Separators are lines, without a caption beside them.
    for (int index : {2, 7}) {
        EXPECT_TRUE(window.MenuItem(index)->isSeparator()) << index;
        EXPECT_EQ(window.MenuItem(index)->text(), "") << index;
    }
    // Entries 3 to 6 are for recent files and 7 is the line below them; with no recent files
    // stored they stay hidden.
    for (int index = 3; index <= 7; ++index) EXPECT_FALSE(window.MenuItem(index)->isVisible()) << index;

    window.MenuItem(4)->setData(QString(" /plannen/Kantoor.mjp"));
    window.MenuItem(4)->trigger();
    window.MenuItem(0)->trigger();
    // Two blanks: one from the fake's own text, one leading the entry's data, which is passed on
    // unchanged.
    EXPECT_EQ(plans.asked, (std::vector<std::string>{"Open  /plannen/Kantoor.mjp", "New"}));
    // Unlike the toolbar buttons, the menu entries do not ask for a refresh of the controls.
    EXPECT_EQ(refreshed, 0);

    plans.closeAllowed = false;
    window.MenuItem(8)->trigger();
    EXPECT_EQ(plans.asked.back(), "CloseAll");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(frmMainTest, AClosedMinimizedWindowIsStoredMaximized)
{
    window.setWindowState(Qt::WindowMinimized);
    window.close();
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(settings.Variable("Tarvo4", "Position", "frmMain").ToText().substr(0, 0), "");
    EXPECT_EQ(settings.Variable("Tarvo4", "Position", "frmMain").ToText().back(), '2');
}

TEST_F(frmMainTest, TheViewSelectorSetsThePlansViewAndTheYearRange)
{
    FakePlan& plan = plans.AddActive();
    window.lstWeergave()->addItem("Gebreken", -3);
    window.lstWeergave()->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand.
    emit window.lstWeergave()->activated(1);
    EXPECT_EQ(plan.calls, (std::vector<std::string>{"ViewMode -1", "ResizeForm"}));
    EXPECT_TRUE(window.fraView(1)->isVisible());

    window.lstWeergave()->setCurrentIndex(2);
    window.lstWeergave_Click();
    EXPECT_EQ(plan.viewMode, -3);
    EXPECT_FALSE(window.fraView(1)->isVisible());

    // No selection falls back to the first entry, whose mode is -2.
    window.lstWeergave()->setCurrentIndex(-1);
    window.lstWeergave_Click();
    EXPECT_EQ(window.lstWeergave()->currentIndex(), 0);
    EXPECT_EQ(plan.viewMode, -2);
}

TEST_F(frmMainTest, TheYearRangeTakesYearsFrom1500To2500AndPutsOthersBackWithAMessage)
{
    FakePlan& plan = plans.AddActive();
    // Wide enough for the year boxes to stand in the toolbar, not in its overflow.
    window.resize(1600, 600);
    // The default view hides the year range, so it is shown by hand.
    window.fraView(1)->show();
    // start and end are the plan's years after the entry, shown is the text left in the box. Both
    // limits count as valid: 1500 and 2500 are taken, 1499 and 2501 are not. A refusal leaves the
    // plan's range as it was and puts the old year back: with 2020 to 2030, typing 2019 in box 1
    // leaves 2030.
    struct Case {
        int box;
        const char* typed;
        long start;
        long end;
        const char* shown;
        bool refused;
    } cases[] = {
        {0, "1500", 1500, 2030, "1500", false},
        {1, "2500", 2020, 2500, "2500", false},
        {0, "1499", 2020, 2030, "2020", true},
        {1, "2501", 2020, 2030, "2030", true},
        {0, "", 2020, 2030, "2020", true},
        {1, "2019", 2020, 2030, "2030", true},  // the last below the first
        {0, "2031", 2020, 2030, "2020", true},  // the first above the last
    };
    for (const Case& c : cases) {
        plan.startJaar = 2020, plan.eindJaar = 2030;
        window.txtJaar(0)->SetValue(2020);
        window.txtJaar(1)->SetValue(2030);
        ui::Script script;
        if (c.refused) script.Reply(ui::vbOK);
        EnterYear(c.box, c.typed);
        EXPECT_EQ(plan.startJaar, c.start) << c.typed;
        EXPECT_EQ(plan.eindJaar, c.end) << c.typed;
        EXPECT_EQ(window.txtJaar(c.box)->Text(), c.shown) << c.typed;
        EXPECT_FALSE(window.txtJaar(c.box)->Focussed()) << "the focus is not held: " << c.typed;
        // Nothing pending means the queued answer was used, so the message did come up.
        EXPECT_EQ(script.Pending(), 0u) << c.typed;
        ASSERT_EQ(script.Messages().size(), c.refused ? 1u : 0u) << c.typed;
        if (c.refused) {
            EXPECT_EQ(script.Messages()[0].text, "Er is geen geldig jaartal ingevoerd!") << c.typed;
        }
    }
}

TEST_F(frmMainTest, TheBusyLockNestsAndRestoresEachButton)
{
    FakePlan& shown = plans.AddActive("/tmp/Kw40001.tmp");
    FakePlan& hidden = plans.AddActive("/tmp/Kw40002.tmp");
    hidden.visible = false;
    // Save is off before the lock, to tell restoring each button's own state from switching them
    // all on.
    window.Button("Save")->setEnabled(false);

    Global::SetBusy(true);
    // The second lock only raises the depth; the visible plan still hears a single Lock and a
    // single Unlock.
    Global::SetBusy(true);
    EXPECT_TRUE(Global::IsBusy());
    EXPECT_FALSE(window.Toolbar()->isEnabled());
    EXPECT_FALSE(window.Button("New")->isEnabled());
    EXPECT_FALSE(window.FileMenu()->isEnabled());
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    // This change does not survive the lock: the last release puts back the state from before it,
    // so Save ends up disabled.
    window.Button("Save")->setEnabled(true);  // a refresh while the lock is held

    Global::SetBusy(false);
    EXPECT_TRUE(Global::IsBusy());
    EXPECT_FALSE(window.Toolbar()->isEnabled());

    Global::SetBusy(false);
    Global::SetBusy(false);  // one release too many
    EXPECT_FALSE(Global::IsBusy());
    EXPECT_TRUE(window.Toolbar()->isEnabled());
    EXPECT_TRUE(window.Button("New")->isEnabled());
    EXPECT_FALSE(window.Button("Save")->isEnabled());
    EXPECT_TRUE(window.FileMenu()->isEnabled());
    EXPECT_NE(window.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(shown.calls, (std::vector<std::string>{"Lock", "Unlock"}));
    EXPECT_TRUE(hidden.calls.empty());

    // Had the surplus release taken the count to -1, this lock would only bring it back to 0 and
    // leave the program free.
    Global::SetBusy(true);
    EXPECT_TRUE(Global::IsBusy()) << "a surplus release does not leave a debt";
}

// Greying out the toolbar takes the keyboard from the year box that has it;
// once the lock ends it goes back there, unless the step gave it to another
// control or the box can no longer take it.
TEST_F(frmMainTest, TheKeyboardGoesBackToTheControlThatHadItWhenTheBusyLockEnds)
{
    plans.AddActive();
    window.resize(1600, 600);
    window.fraView(1)->show();
    QebCntrl::TextCntrl& box = *window.txtJaar(0);

    box.SetFocussed(true);
    ASSERT_TRUE(box.Focussed());
    Global::SetBusy(true);
    Global::SetBusy(true);
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the greyed out box lost the keyboard";
    Global::SetBusy(false);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "not given back while a lock is still held";
    Global::SetBusy(false);
    // The keyboard is given back from the event loop, not inside the release, so events have to
    // run before the check.
    QApplication::processEvents();
    EXPECT_TRUE(box.Focussed()) << "the box has the keyboard again";

    Global::SetBusy(true);
    Global::SetBusy(false);
    // Set between the release and the event loop's turn, so the pending return to the box finds
    // the keyboard taken and leaves it there.
    window.lstWeergave()->setFocus();  // the step's own choice
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.lstWeergave());

    box.SetFocussed(true);
    Global::SetBusy(true);
    // Hidden while the lock is held, so at the release the remembered box can no longer take the
    // keyboard.
    window.fraView(1)->hide();
    Global::SetBusy(false);
    QApplication::processEvents();
    EXPECT_FALSE(box.Focussed()) << "a hidden box is not given the keyboard";
}

TEST_F(frmMainTest, StatusAndProgressWriteTheStatusBar)
{
    Global::Status("Bezig...", 2);
    EXPECT_EQ(window.Panel(2)->text(), "Bezig...");
    // These numbers name no panel of their own, and the text goes to panel 1. Differing texts show
    // that each call did write.
    for (int panel : {0, -1, 11}) {
        Global::Status("Paneel " + std::to_string(panel), panel);
        EXPECT_EQ(window.Panel(1)->text().toStdString(), "Paneel " + std::to_string(panel));
    }

    Global::Progress(50);
    EXPECT_TRUE(window.pgbProgress()->isVisible());
    EXPECT_EQ(window.pgbProgress()->value(), 50);
    // A value beyond the range is ignored: the bar neither moves to its end nor disappears. The 0
    // below hides it.
    Global::Progress(150);
    EXPECT_TRUE(window.pgbProgress()->isVisible());
    EXPECT_EQ(window.pgbProgress()->value(), 50);
    Global::Progress(0);
    EXPECT_FALSE(window.pgbProgress()->isVisible());
}

// A word about the user's last step (a refused cell) goes with the next
// command and before the plans' save questions at the program's end; a text
// written over it meanwhile is not the word's to take away.
namespace {

// Counts paint events on the widget it is installed on. Returning false lets the event through, so
// the widget still paints.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// A new word in the status bar is painted at once only during a long task
// (the busy lock held, or the progress bar showing), to show during the work
// it names; else the event loop paints it. Painting at once paints all of
// the window that waits for paint, also a plan window that is being laid out
// while its grid sets the row count again. The word it shows already is
// never painted again.
TEST_F(frmMainTest, ANewWordInTheStatusBarIsPaintedAtOnceOnlyDuringALongTask)
{
    PaintCount count;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    window.Panel(2)->installEventFilter(&count);
    enum Task { kNone, kBusy, kProgress };
    // The order matters, since each case starts from the word the one before left in the panel.
    // "Inlezen begroting..." is painted at once the first time and not the second, as it is
    // already there; the same goes for the empty word, which counts as new after "Actualiseren
    // prijzen...".
    const struct {
        Task task;
        const char* word;
        bool paintedAtOnce;
    } cases[] = {{kNone, "rijen : 511", false}, {kNone, "rijen : 512", false}, {kNone, "", false},
                 {kBusy, "Inlezen begroting...", true}, {kBusy, "Inlezen begroting...", false},
                 {kProgress, "Actualiseren prijzen...", true}, {kProgress, "", true}, {kProgress, "", false}};
    for (const auto& c : cases) {
        if (c.task == kBusy) Global::SetBusy(true);
        if (c.task == kProgress) Global::Progress(10);
        // Paints caused by starting the lock or the bar are worked off here, so the count below
        // sees those of Status alone.
        QApplication::processEvents();
        const int before = count.paints;
        Global::Status(c.word, 2);
        EXPECT_EQ(window.Panel(2)->text().toStdString(), c.word);
        EXPECT_EQ(count.paints > before, c.paintedAtOnce) << "'" << c.word << "' during task " << c.task;
        if (c.task == kBusy) Global::SetBusy(false);
        if (c.task == kProgress) Global::Progress(0);
        // What was not painted at once is painted by the event loop.
        QApplication::processEvents();
    }
    window.Panel(2)->removeEventFilter(&count);
}

// The first value of a task's progress is painted before Progress returns:
// a save of a large plan moves the bar a few times in seconds, and a bar
// first painted at its second value showed most of a second late.
TEST_F(frmMainTest, AProgressBarIsPaintedAsItAppears)
{
    PaintCount count;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QProgressBar* bar = window.pgbProgress();
    bar->installEventFilter(&count);
    for (const long first : {1L, 35L}) {
        // Just after another task's bar: the pace of its paints does not hold up the first.
        Global::Progress(50);
        Global::Progress(0);
        QApplication::processEvents();
        const int before = count.paints;
        Global::Progress(first);
        EXPECT_TRUE(bar->isVisible());
        // No events were processed since the count was taken, so the paint must have happened
        // inside Progress.
        EXPECT_GT(count.paints, before) << "first value " << first;
        EXPECT_GT(bar->width(), 0);
        Global::Progress(0);
    }
    bar->removeEventFilter(&count);
}

TEST_F(frmMainTest, APassingWordGoesWithTheNextCommandAndBeforeTheSaveQuestions)
{
    const std::string word = "Deze cel kan niet worden gewijzigd.";
    auto panel = [this] { return window.Panel(1)->text().toStdString(); };
    plans.AddActive();
    Global::PassingStatus(word);
    EXPECT_EQ(panel(), word);
    window.Button("Copy")->trigger();
    EXPECT_EQ(panel(), "");

    Global::PassingStatus(word);
    Global::Status("Opslaan...");
    Global::ForgetPassingStatus();
    EXPECT_EQ(panel(), "Opslaan...");
    Global::Status(word);
    Global::ForgetPassingStatus();
    EXPECT_EQ(panel(), word) << "forgotten once, the word is not forgotten again";

    // Starts with a text the panel never holds, to tell a question that did not come from one
    // asked with an empty panel.
    std::string duringQuestion = "<not asked>";
    plans.onCloseAll = [&] { duringQuestion = panel(); };
    // Refusing keeps the window open, so window.close can be tried after the menu entry.
    plans.closeAllowed = false;
    Global::PassingStatus(word);
    window.MenuItem(8)->trigger();
    EXPECT_EQ(duringQuestion, "");
    Global::PassingStatus(word);
    window.close();
    EXPECT_EQ(duringQuestion, "");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(frmMainTest, TheBasisButtonShowsAndHidesTheLibraryAndStoresWhatItBecame)
{
    // The click itself flips the check mark of the button, even when there is no library to show,
    // hence the reset below.
    window.Button("Basis")->trigger();
    EXPECT_FALSE(library.visible) << "no library loaded: nothing happens";
    EXPECT_FALSE(Global::BasisVisibleSetting());
    window.Button("Basis")->setChecked(false);  // as the next command-state refresh does

    library.loaded = true;
    window.Button("Basis")->trigger();
    EXPECT_TRUE(library.visible);
    EXPECT_TRUE(window.Button("Basis")->isChecked());
    EXPECT_TRUE(Global::BasisVisibleSetting());

    window.Button("Basis")->trigger();
    EXPECT_FALSE(library.visible);
    EXPECT_FALSE(window.Button("Basis")->isChecked());
    EXPECT_FALSE(Global::BasisVisibleSetting());

    // The button and the setting follow what the library window became, not what was asked for.
    library.showable = false;  // the window would not come up
    window.Button("Basis")->trigger();
    EXPECT_FALSE(window.Button("Basis")->isChecked());
    EXPECT_FALSE(Global::BasisVisibleSetting());
}

TEST_F(frmMainTest, TheToolWindowsWorkOnTheActiveGrid)
{
    FakePlan& plan = plans.AddActive();
    window.Button("Find")->trigger();
    EXPECT_TRUE(find.shown);
    EXPECT_FALSE(find.selecteren);
    EXPECT_EQ(find.grid, &plan.planGrid);
    EXPECT_TRUE(plan.planGrid.focussed);

    plans.basisActive = true;
    Global::ShowZoeken(true);
    EXPECT_EQ(find.grid, &library.grid);

    // Selecting takes the plan's grid even though the library is still marked active.
    Global::ShowSelecteren(true);
    EXPECT_TRUE(find.selecteren);
    EXPECT_EQ(find.caption, "Selecteren speciaal");
    EXPECT_EQ(find.grid, &plan.planGrid);

    // Without the keyboard in the plan grid, editing turns to the plan's other grid.
    plan.planGrid.focussed = false;
    Global::ShowEdit(true);
    EXPECT_EQ(edit.grid, &plan.takenGrid);
    Global::ShowEdit(false);
    Global::ShowZoeken(false);
    EXPECT_EQ(edit.unloaded, 1);
    EXPECT_EQ(find.unloaded, 1);
}

TEST_F(frmMainTest, AnActivePlanWindowsMenusReplaceTheFileMenu)
{
    QMenu bestand("&Bestand"), bewerken("B&ewerken");
    window.SetChildMenus({&bestand, &bewerken});
    ASSERT_EQ(window.menuBar()->actions().size(), 2);
    EXPECT_EQ(window.menuBar()->actions()[1]->text(), "B&ewerken");
    // An empty list brings the window's own File menu back, here also before the two local menus
    // are destroyed.
    window.SetChildMenus({});
    ASSERT_EQ(window.menuBar()->actions().size(), 1);
    EXPECT_EQ(window.menuBar()->actions()[0]->menu(), window.FileMenu());
}
