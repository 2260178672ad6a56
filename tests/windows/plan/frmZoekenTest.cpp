// The find and select-special window over a grid of its own, without an
// active plan: levels are then the rows' outline levels + 1 and every pass
// starts at the first row.
#include "support/TextFit.h"

#include <QCoreApplication>
#include "windows/plan/frmZoeken.h"

#include "QebCntrl/TextCntrl.h"
#include "grid/Grid.h"
#include "platform/ui/Script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The tests choose a search column by its CAP text and fill cells by its FLD name, so changing
// either here breaks them.
constexpr const char* kColumns =
    "{[CAP=][FLD=sTree][POS=1][WDT=300][TYP=8][EDT=N]}"
    "{[CAP=Code][FLD=sCode][POS=2][WDT=900][TYP=8][EDT=Y]}"
    "{[CAP=Omschrijving][FLD=mOmschrijving][POS=3][WDT=900][TYP=8][EDT=Y]}"
    "{[CAP=Prijs][FLD=dPrijs][POS=4][WDT=900][TYP=5][EDT=Y]}"
    "{[CAP=Type][FLD=sKoppelType][POS=5][WDT=900][TYP=8][EDT=Y]}";

struct Row {
    const char* code;
    const char* text;
    const char* price;
    long level;
};

class frmZoekenTest : public ::testing::Test {
protected:
    frmZoekenTest()
    {
        // Must come before the prices are searched: under the Dutch locale "99,5" reads as 99.5.
        // The default locale is process-wide, so the destructor puts the system's back for the
        // tests that follow.
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        grid.Columns().SetPropertyBag(0, kColumns);
        grid.RefreshColumns();
        // Leaves just the header row, so the five rows added below become rows 1 to 5, the numbers
        // the tests expect.
        grid.SetRows(1);
        // A cell stores the number and shows the text after it: "3" shows as "Vast".
        grid.vsGrid().SetColComboList(grid.ColIndex("sKoppelType"), "#1;Normaal|#2;Productie|#3;Vast");
        // Two trees: A (1) holds A.1 (2), which holds SCH (3); B (4) holds B.1 (5). The spaces and
        // capitals around "dak" are deliberate, and inserting or reordering rows shifts every
        // expected row number.
        const Row rows[] = {{"A", "Woning", "10", 0},          {"A.1", "  Dak  ", "250", 1},
                            {"SCH", "Schilderwerk dak", "14", 2}, {"B", "Berging", "99,5", 0},
                            {"B.1", "Plat DAK", "100", 1}};
        for (const Row& r : rows) {
            const long row = grid.AddRow();
            grid.SetRowData(row, ado::Variant("OBJ" + std::to_string(row) + "|0"));
            grid.SetRowOutlineLevel(row, r.level);
            grid.SetIsSubtotal(row, true);
            grid.SetValue("sCode", row, ado::Variant(r.code));
            grid.SetValue("mOmschrijving", row, ado::Variant(r.text));
            grid.SetValue("dPrijs", row, ado::Variant(r.price));
        }
        grid.SetRow(1);
        window.SetActiveGrid(&grid);
        // With this box off, rows in collapsed branches are searched too; a test that wants them
        // skipped ticks it again.
        window.Form().findChild<QCheckBox*>("chkOpen")->setChecked(false);
    }
    ~frmZoekenTest() override { QLocale::setDefault(QLocale::system()); }

    // Gives null when no child has both this name and this type, and the callers use the result
    // unchecked.
    template <class T>
    T* Control(const char* name) { return window.Form().findChild<T*>(name); }

    void Column(const char* header)
    {
        auto* list = Control<QComboBox>("lstColumn");
        list->setCurrentIndex(list->findText(header));
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand to make the window react to the new column.
        emit list->activated(list->currentIndex());
    }

    // Presses the search button; answers the message shown, if any.
    std::string Press()
    {
        // The script has to exist before the click, so that a message is answered instead of
        // waiting for a user. An empty result means nothing was said.
        ui::Script script;
        script.Reply(ui::vbOK);
        Control<QPushButton>("cmdOK")->click();
        if (script.Log().empty()) return {};
        return std::get<ui::MessageRequest>(script.Log().at(0)).text;
    }

    // Declared before the window, and therefore destroyed after it: the window holds a pointer to
    // this grid.
    Grid grid;
    frmZoeken window;
};

}  // namespace

TEST_F(frmZoekenTest, OpensOnGreaterThanZeroWithoutTheUpperBound)
{
    Column("Prijs");
    EXPECT_EQ(window.SearchKind(), frmZoeken::skNumber);
    EXPECT_EQ(Control<QComboBox>("lstGetal")->currentText(), ">");
    // The form is never shown here, so isVisible would be false for every control; isVisibleTo
    // tells whether it would show along with the form.
    EXPECT_FALSE(Control<QebCntrl::TextCntrl>("txtNumber1")->isVisibleTo(&window.Form()));
    EXPECT_EQ(Press(), "");
    EXPECT_EQ(grid.Row(), 1);  // the first row after the start whose price is above 0
    EXPECT_EQ(grid.vsGrid().BackColorSel(), 255);
}

// Every label, box entry and button of the find window is whole at its
// design size, in each of its three input frames.
TEST_F(frmZoekenTest, EveryTextIsWholeAtTheDesignSize)
{
    window.Form().show();
    for (const char* column : {"Prijs", "Omschrijving"}) {
        Column(column);
        // Lets the pending layout and paint events run, so that the texts are measured at their
        // final sizes.
        QCoreApplication::processEvents();
        EXPECT_TRUE(testing_support::ClippedTexts(window.Form()).isEmpty())
            << column << ":\n" << testing_support::ClippedTexts(window.Form()).join('\n').toStdString();
    }
}

TEST_F(frmZoekenTest, BetweenIncludesBothBounds)
{
    Column("Prijs");
    Control<QComboBox>("lstGetal")->setCurrentIndex(5);
    EXPECT_TRUE(Control<QebCntrl::TextCntrl>("txtNumber1")->isVisibleTo(&window.Form()));
    // The bounds are exactly the prices of rows 4 and 5, so a strict comparison at either end
    // would lose a hit; 10, 250 and 14 fall outside.
    Control<QebCntrl::TextCntrl>("txtNumber0")->SetText("99,5");
    Control<QebCntrl::TextCntrl>("txtNumber1")->SetText("100");
    std::vector<long> hits;
    for (int i = 0; i < 2; ++i) {
        Press();
        hits.push_back(grid.Row());
    }
    EXPECT_EQ(hits, (std::vector<long>{4, 5}));
}

TEST_F(frmZoekenTest, TextIsFoundInsideLongerTextsInAnyCaseAndThenNotFoundOnce)
{
    Column("Omschrijving");
    EXPECT_EQ(window.SearchKind(), frmZoeken::skText);
    // The typed spaces must not count: rows 3 and 5 end in "dak" without a space after it, and
    // would be missed if they did.
    Control<QebCntrl::TextCntrl>("txtText")->SetText(" dak ");
    std::vector<long> hits;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Press(), "");
        hits.push_back(grid.Row());
    }
    EXPECT_EQ(hits, (std::vector<long>{2, 3, 5}));
    // Without a plan to take the start from, the search goes round again.
    EXPECT_EQ(Press(), "");
    EXPECT_EQ(grid.Row(), 2);
    Control<QebCntrl::TextCntrl>("txtText")->SetText("kelder");
    EXPECT_EQ(Press(), "Niet gevonden!");
    // A failed search leaves the current row where the last hit put it.
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(frmZoekenTest, AHitInACollapsedBranchOpensItsAncestors)
{
    // 2 collapses a row and 0 is open. SCH lies two levels deep, so both row 1 and row 2 have to
    // open before it can be seen.
    grid.SetIsCollapsed(1, 2);
    grid.SetIsCollapsed(2, 2);
    Column("Code");
    Control<QebCntrl::TextCntrl>("txtText")->SetText("SCH");
    Press();
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.IsCollapsed(1), 0);
    EXPECT_EQ(grid.IsCollapsed(2), 0);
}

TEST_F(frmZoekenTest, OnlyOpenBranchesSkipsHiddenRows)
{
    grid.SetIsCollapsed(1, 2);
    Control<QCheckBox>("chkOpen")->setChecked(true);
    Column("Code");
    // Occurs in A.1 (row 2) and B.1 (row 5); row 2 is hidden under the collapsed row 1, which
    // leaves row 5.
    Control<QebCntrl::TextCntrl>("txtText")->SetText(".1");
    Press();
    EXPECT_EQ(grid.Row(), 5);
}

TEST_F(frmZoekenTest, ListColumnsSearchTheShownText)
{
    // The cell holds "3" while the search goes by "Vast", the third entry of the list, at index 2.
    grid.SetValue("sKoppelType", 3, ado::Variant("3"));
    Column("Type");
    EXPECT_EQ(window.SearchKind(), frmZoeken::skList);
    auto* list = Control<QComboBox>("lstZoeken");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), "Vast");
    list->setCurrentIndex(2);
    Press();
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(frmZoekenTest, SelectSpecialReplacesTheSelectionByTheMatchingRowsOfTheLevel)
{
    window.SetSelecteren(true);
    EXPECT_EQ(window.Form().windowTitle(), "Selecteren speciaal");
    EXPECT_EQ(Control<QPushButton>("cmdOK")->text(), "Selecteren");
    auto* levels = Control<QComboBox>("lstNiveau");
    EXPECT_EQ(levels->findText("< Alle niveau's >"), -1);
    // Without a plan's levels: level 2 by hand.
    levels->addItem("Element", 2);
    levels->setCurrentIndex(levels->count() - 1);
    // Selected beforehand and without "dak" in its text, so it shows that the old selection is
    // replaced, not added to.
    grid.Selections().add(ado::Variant(1L));
    Column("Omschrijving");
    Control<QebCntrl::TextCntrl>("txtText")->SetText("dak");
    Press();
    ASSERT_EQ(grid.Selections().Count(), 2);
    EXPECT_EQ(grid.Selections().Item(1L)->Row(), 2);
    EXPECT_EQ(grid.Selections().Item(2L)->Row(), 5);

    // Searching in the selection narrows it.
    Control<QCheckBox>("chkSelectie")->setChecked(true);
    Control<QebCntrl::TextCntrl>("txtText")->SetText("plat");
    Press();
    ASSERT_EQ(grid.Selections().Count(), 1);
    EXPECT_EQ(grid.Selections().Item(1L)->Row(), 5);
}

TEST_F(frmZoekenTest, UnloadGivesTheGridItsSelectionColourBackAndDetaches)
{
    window.Unload();
    EXPECT_NE(grid.vsGrid().BackColorSel(), 255);
    EXPECT_FALSE(frmZoeken::ZoekenLoaded());
    EXPECT_EQ(window.ActiveGrid(), nullptr);
}

// While a message of the search shows, the window manager hands the keyboard
// to the main window, whose plan grid, taking it, takes the find window over
// (as a click on it would): the window comes back to the grid it searched,
// the library's overview among them.
TEST_F(frmZoekenTest, AMessageOfTheSearchLeavesItOnTheGridItSearched)
{
    // Runs the callback before the reply is given, so the grid changes while the search is still
    // waiting on its message. The callback must be set first, as calling an empty std::function
    // throws.
    class FocusWhileTold : public ui::Script {
    public:
        std::function<void()> meanwhile;
        ui::MsgBoxResult ShowMessage(const ui::MessageRequest& request) override
        {
            meanwhile();
            return Script::ShowMessage(request);
        }
    };
    Grid plan;
    plan.Columns().SetPropertyBag(0, kColumns);
    plan.RefreshColumns();
    Column("Omschrijving");
    Control<QebCntrl::TextCntrl>("txtText")->SetText("kelder");
    FocusWhileTold script;
    script.meanwhile = [&] { window.SetActiveGrid(&plan); };
    script.Reply(ui::vbOK);
    // Clicked directly, because Press would put a script of its own in place of this one.
    Control<QPushButton>("cmdOK")->click();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages().at(0).text, "Niet gevonden!");
    // The plan grid is local and goes before the fixture's window does, so the window must have
    // let go of it by the end of the test.
    EXPECT_EQ(window.ActiveGrid(), &grid);
    EXPECT_EQ(grid.vsGrid().BackColorSel(), 255);
    EXPECT_NE(plan.vsGrid().BackColorSel(), 255);
    EXPECT_EQ(Control<QComboBox>("lstColumn")->currentText(), "Omschrijving") << "the column chosen stays";
    EXPECT_EQ(Control<QebCntrl::TextCntrl>("txtText")->Text(), "kelder");
}
