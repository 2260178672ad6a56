// The grid settings dialog as a user works it: the other grid's columns are
// listed, captions, visibility and widths are edited in the list, and OK
// leaves them in the other grid's definitions and cell grid.
#include "GridTestSupport.h"

#include "grid/frmGridOpties.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

using grid_test::KeyClick;
using grid_test::Type;

namespace {

// Replaces the process-wide default locale for as long as the object lives and then puts the
// earlier one back, so later tests do not inherit the decimal comma. The expected "1,76" and the
// typed "2,5" both rely on it.
class DutchNumbers {
public:
    // The member initialiser runs before the body, so before_ holds the old default and not the
    // Dutch one.
    DutchNumbers() : before_(QLocale()) { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
    ~DutchNumbers() { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

// Returns the line edit in which a cell is being edited, or nullptr when none is visible. A hidden
// line edit does not count, because one may exist without an edit going on.
QLineEdit* OpenEditor(Grid& list)
{
    for (auto* editor : list.vsGrid().viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) return editor;
    return nullptr;
}

// Types a text into a cell of the dialog's list and presses Enter.
void EditCell(frmGridOpties& dialog, long row, const char* key, const QString& text)
{
    Grid& list = dialog.List();
    list.SetRow(row);
    list.SetCol(list.ColIndex(key));
    // The first character goes to the grid itself, which opens the editor; the rest must go to
    // that editor. "Tekst" is sent as "T" to the grid and "ekst" to the line edit.
    Type(&list.vsGrid(), text.left(1));
    QLineEdit* editor = OpenEditor(list);
    // A failed ASSERT leaves only this helper, so the calling test still runs on to its button
    // press.
    ASSERT_NE(editor, nullptr);
    Type(editor, text.mid(1));
    KeyClick(editor, Qt::Key_Return);
}

// The name must be that of a button in the dialog, since the result of findChild is used
// unchecked.
void Press(QDialog& dialog, const char* name)
{
    dialog.findChild<QPushButton*>(name)->click();
}

// A host window's grid with three shown columns of 1000, 2000 and 1500 twips
// and one hidden column.
class GridOptiesTest : public ::testing::Test {
protected:
    GridOptiesTest()
    {
        target().Columns().SetPropertyBag(0,
            "{[CAP=Code][FLD=sCode][POS=1][WDT=1000][HID=N][EDT=Y]}"
            "{[CAP=Omschrijving][FLD=mOmschrijving][POS=2][WDT=2000][HID=N][EDT=Y]}"
            "{[CAP=Eenheid][FLD=sEenheid][POS=3][WDT=1500][HID=N][EDT=Y]}"
            "{[CAP=Sleutel][FLD=ID_Element][POS=4][WDT=800][HID=Y][EDT=N]}");
        target().Init();
    }

    Grid& target() { return *host.grid; }
    std::string Cell(frmGridOpties& dialog, long row, const char* key)
    {
        return dialog.List().Value(key, row, 0, std::string()).ToText();
    }
    // Shows the dialog on the target and lets `act` work it.
    void ShowOn(std::function<void(frmGridOpties&)> act)
    {
        // The dialog is gone when ShowOn returns, so what was saved has to be checked on the
        // target grid, and the list only inside `act`.
        frmGridOpties dialog;
        dialog.SetGrid(&target());
        ui::Script script;
        // Queued before ShowModal, because that call does not return until the dialog closes.
        // `act` therefore has to end with a button that closes it.
        script.Window([&](QDialog&) { act(dialog); });
        ui::ShowModal(dialog);
        EXPECT_EQ(script.Pending(), 0u);
    }

    // Declared before the host, so the Dutch locale is in force before the grid is built and stays
    // until the grid is gone.
    DutchNumbers dutch;
    grid_test::Host host;
};

}  // namespace

// Widths are shown as twips divided by 566,9 with two decimals: 1000 gives 1,76, 2000 gives 3,53,
// 1500 gives 2,65 and 800 gives 1,41. The hidden column is listed too, with "N".
TEST_F(GridOptiesTest, ListsTheColumnsInPositionOrderWithWidthsInCentimetres)
{
    frmGridOpties dialog;
    EXPECT_EQ(dialog.windowTitle(), "Instellingen grid");
    dialog.SetGrid(&target());
    EXPECT_EQ(dialog.Grid(), &target());
    Grid& list = dialog.List();
    ASSERT_EQ(list.Rows(), list.FixedRows() + 4);
    const long first = list.FixedRows();
    const std::vector<std::vector<std::string>> expected = {
        {"Code", "J", "1,76"}, {"Omschrijving", "J", "3,53"}, {"Eenheid", "J", "2,65"}, {"Sleutel", "N", "1,41"}};
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(Cell(dialog, first + i, "sName"), expected[i][0]);
        EXPECT_EQ(Cell(dialog, first + i, "bVisible"), expected[i][1]);
        EXPECT_EQ(Cell(dialog, first + i, "lWidth"), expected[i][2]);
    }
    // What the user sees in the width column is the text itself.
    EXPECT_EQ(list.vsGrid().Cell(flex::cellTextDisplay, first, list.ColIndex("lWidth")).ToText(), "1,76");

    // Assigning again lists afresh; a position without a definition gives no row.
    target().Columns().Item("sEenheid")->Position = 2;
    // The positions are now 1, 2, 2 and 4. Position 2 yields Omschrijving, position 3 yields
    // nothing, and so Eenheid drops out and three rows remain.
    dialog.SetGrid(&target());
    ASSERT_EQ(list.Rows(), list.FixedRows() + 3);
    EXPECT_EQ(Cell(dialog, first + 1, "sName"), "Omschrijving");
    EXPECT_EQ(Cell(dialog, first + 2, "sName"), "Sleutel");
}

TEST_F(GridOptiesTest, OkWritesCaptionsVisibilityAndWidthsIntoTheGrid)
{
    ShowOn([&](frmGridOpties& dialog) {
        const long first = dialog.List().FixedRows();
        EditCell(dialog, first + 1, "sName", "Tekst");
        EditCell(dialog, first + 2, "lWidth", "2,5");
        EXPECT_EQ(Cell(dialog, first + 2, "lWidth"), "2,50");  // reformatted when taken
        // Set directly in the list, without an editor, unlike the two typed edits above.
        dialog.List().SetValue("bVisible", first, std::string("N"));
        Press(dialog, "cmdOk");
        EXPECT_FALSE(dialog.isVisible());
    });
    clsColumns& columns = target().Columns();
    EXPECT_TRUE(columns.ColumnChanged);
    EXPECT_EQ(columns.Item("mOmschrijving")->Caption, "Tekst");
    // 2,5 x 566,9 is 1417,25, which is stored as 1417.
    EXPECT_EQ(columns.Item("sEenheid")->Width, 1417);  // 2,5 x 566,9
    EXPECT_EQ(columns.Item("mOmschrijving")->Width, 2001);  // 3,53 cm written back
    // OK writes every row back, also those nobody touched: 800 was listed as 1,41 and 1,41 x 566,9
    // is 799,3.
    EXPECT_EQ(columns.Item("ID_Element")->Width, 799);
    EXPECT_TRUE(columns.Item("sCode")->Hidden);
    EXPECT_TRUE(columns.Item("ID_Element")->Hidden);
    // The grid shows the new definitions at once.
    auto& cells = target().vsGrid();
    EXPECT_EQ(cells.TextMatrix(0, cells.ColIndex("mOmschrijving")), "Tekst");
    EXPECT_TRUE(target().ColHidden(cells.ColIndex("sCode")));
    EXPECT_EQ(cells.ColWidth(cells.ColIndex("sEenheid")), 1417);
}

// Pins the loss from two decimals: 1000 twips is listed as 1,76, and 1,76 x 566,9 is 997,7,
// rounded to 998.
TEST_F(GridOptiesTest, AColumnOf1000TwipsSavedUnchangedBecomes998)
{
    ShowOn([&](frmGridOpties& dialog) {
        // The same caption is typed again on another row, because OK saves nothing when there was
        // no edit.
        EditCell(dialog, dialog.List().FixedRows() + 1, "sName", "Omschrijving");
        Press(dialog, "cmdOk");
    });
    EXPECT_EQ(target().Columns().Item("sCode")->Width, 998);
    EXPECT_FALSE(target().Columns().Item("sCode")->Hidden);
}

// The whole text counts, in either case: "n" and "N" hide the column, but "nee" does not, and an
// empty cell leaves it shown.
TEST_F(GridOptiesTest, OnlyNHidesAColumn)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"j", false}, {"ja", false}, {"", false}, {"n", true}, {"N", true}, {"nee", false}};
    target().Columns().Clear();
    for (std::size_t i = 0; i < cases.size(); ++i) target().Columns().add("Kolom", "k" + std::to_string(i));
    ShowOn([&](frmGridOpties& dialog) {
        const long first = dialog.List().FixedRows();
        // A typed edit makes sure that OK has something to save; the text itself stays the same.
        EditCell(dialog, first, "sName", "Kolom");
        for (std::size_t i = 0; i < cases.size(); ++i)
            dialog.List().SetValue("bVisible", first + long(i), cases[i].first);
        Press(dialog, "cmdOk");
    });
    // The keys k0 to k5 follow the order of the cases, so each column is matched with the value
    // set in its row.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(target().Columns().Item("k" + std::to_string(i))->Hidden, cases[i].second) << cases[i].first;
}

TEST_F(GridOptiesTest, AWidthThatIsNoNumberIsRefusedAndKeepsTheDialogOpen)
{
    ShowOn([&](frmGridOpties& dialog) {
        const long first = dialog.List().FixedRows();
        EditCell(dialog, first, "lWidth", "breed");
        ASSERT_NE(OpenEditor(dialog.List()), nullptr);  // the cell is still being edited
        Press(dialog, "cmdOk");
        EXPECT_TRUE(dialog.isVisible());
        // A width beyond what a column holds is no better.
        OpenEditor(dialog.List())->setText("9999999999");
        // As a width in centimetres this would be about 5,67 million million twips. The editor
        // staying open shows the refusal.
        KeyClick(OpenEditor(dialog.List()), Qt::Key_Return);
        EXPECT_NE(OpenEditor(dialog.List()), nullptr);
        // OK is held back while the width is refused, so Cancel is what ends the modal dialog
        // here.
        Press(dialog, "cmdCancel");
    });
    EXPECT_EQ(target().Columns().Item("sCode")->Width, 1000);
    EXPECT_FALSE(target().Columns().ColumnChanged);
}

// Unchanged widths prove that nothing was written: a save would have turned 1000 into 998 and 2000
// into 2001.
TEST_F(GridOptiesTest, OkWithoutEditsAndCancelAfterEditsSaveNothing)
{
    ShowOn([&](frmGridOpties& dialog) { Press(dialog, "cmdOk"); });
    ShowOn([&](frmGridOpties& dialog) {
        EditCell(dialog, dialog.List().FixedRows(), "sName", "Anders");
        Press(dialog, "cmdCancel");
    });
    EXPECT_EQ(target().Columns().Item("sCode")->Caption, "Code");
    EXPECT_EQ(target().Columns().Item("sCode")->Width, 1000);
    EXPECT_EQ(target().Columns().Item("mOmschrijving")->Width, 2000);
    EXPECT_FALSE(target().Columns().ColumnChanged);
}

TEST_F(GridOptiesTest, WithoutATargetTheDialogListsAndSavesNothing)
{
    frmGridOpties dialog;
    dialog.SetGrid(nullptr);
    // Only the fixed heading rows remain when there is no grid to list.
    EXPECT_EQ(dialog.List().Rows(), dialog.List().FixedRows());
    ui::Script script;
    script.Window([](QDialog& d) { Press(d, "cmdOk"); });
    ui::ShowModal(dialog);
    EXPECT_EQ(script.Pending(), 0u);
}
