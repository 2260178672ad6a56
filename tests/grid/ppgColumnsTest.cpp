// The "Columns" dialog as a user works it on a grid: the column list, the
// editors of the selected column, the tool bar's new, delete, up and down,
// and the grid's definitions and cells after OK or Annuleren.
#include "GridTestSupport.h"

#include "QebCntrl/TextCntrl.h"
#include "grid/ppgColumns.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The lookup helpers below dereference what findChild returns, so a name or key must exist in the
// dialog.
QListWidget& List(QDialog& d) { return *d.findChild<QListWidget*>("lstColumns"); }
QAction& Tool(QDialog& d, const char* key) { return *d.findChild<QAction*>(key); }
// The boxes differ only in the number at the end of their name. The tests use 1 for the caption, 2
// for the data field, 4 for the width and 5 for the format.
QebCntrl::TextCntrl& Box(QDialog& d, int index)
{
    return *d.findChild<QebCntrl::TextCntrl*>(QString("txtColumns%1").arg(index));
}
QComboBox& Combo(QDialog& d, const char* name) { return *d.findChild<QComboBox*>(name); }
QCheckBox& Check(QDialog& d, const char* name) { return *d.findChild<QCheckBox*>(name); }

std::vector<std::string> Items(QDialog& d)
{
    std::vector<std::string> items;
    for (int i = 0; i < List(d).count(); ++i) items.push_back(List(d).item(i)->text().toStdString());
    return items;
}

// Types a text into a box of the dialog as a user would and leaves the box.
void TypeInto(QDialog& d, int index, const QString& text)
{
    // Keyboard focus is tied to the active window, so the dialog is activated before the box is
    // given the focus.
    QApplication::setActiveWindow(&d);
    QebCntrl::TextCntrl& box = Box(d, index);
    box.SetFocussed(true);
    // The keys must go to the widget that really holds the focus, which is the box's inner editor
    // and not the box.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // Ctrl+A and Delete clear the old text, so that the typed text replaces it and is not added to
    // it.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(editor, &selectAll);
    grid_test::KeyClick(editor, Qt::Key_Delete);
    for (QChar c : text) {
        // Works out the key code from the character: '5' gives Key_0 + 5 and 't' gives Key_A + 19.
        // This holds for digits and the letters A to Z only, so keep the texts to those.
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A');
        grid_test::KeyClick(editor, key, {}, QString(c));
    }
    // Leaving the box is what makes the dialog take or refuse the text. Without this step the
    // column would not be updated by the typing.
    List(d).setFocus();
}

// A hosting window's grid with three columns.
class ColumnsPageTest : public ::testing::Test {
protected:
    ColumnsPageTest()
    {
        grid().Columns().SetPropertyBag(0,
            "{[CAP=Code][FLD=sCode][POS=1][WDT=1000][ALG=1][TYP=8][HID=N][EDT=Y]}"
            "{[CAP=Omschrijving][FLD=mOmschrijving][POS=2][WDT=2000][ALG=0][TYP=0][HID=N][EDT=N]}"
            "{[CAP=Prijs][FLD=dPrijs][POS=3][WDT=1200][ALG=7][FMT=#0.00][TYP=6][HID=N][EDT=Y][HYP=Y]}");
        grid().Init();
        // Hooked up after Init, so the notices hold only what the page causes and not the set-up
        // of the grid.
        grid().PropertyChanged = [this](const std::string& name) { notices.push_back(name); };
        // Gives the page its grid, as a selection in a designer would; the list and editors are
        // filled from here on.
        page.SelectionChanged({&grid()});
    }

    Grid& grid() { return *host.grid; }
    clsColumns& columns() { return grid().Columns(); }
    // Shows the dialog and lets `act` work it.
    void Show(std::function<void(QDialog&)> act)
    {
        // The script is queued first because ShowModal returns only after the dialog has closed,
        // so `act` must press OK or Annuleren. The page outlives the call and can still be
        // examined afterwards.
        ui::Script script;
        script.Window([&](QDialog& d) { act(d); });
        ui::ShowModal(page);
        EXPECT_EQ(script.Pending(), 0u);
    }

    // Declared before the page, so the page is destroyed first and never outlives the grid it
    // works on.
    grid_test::Host host;
    ppgColumns page;
    std::vector<std::string> notices;
};

}  // namespace

TEST_F(ColumnsPageTest, AGridOfThreeColumnsShowsItsFirstColumn)
{
    EXPECT_EQ(page.windowTitle(), "Columns");
    EXPECT_EQ(Items(page), (std::vector<std::string>{"Code", "Omschrijving", "Prijs"}));
    EXPECT_EQ(List(page).currentRow(), 0);
    EXPECT_EQ(Box(page, 1).Text(), "Code");
    EXPECT_EQ(Box(page, 2).Text(), "sCode");
    EXPECT_EQ(Box(page, 4).Text(), "1000");
    // The combo boxes show names for the stored numbers: TYP=8 reads as String and ALG=1 as
    // LeftCenter.
    EXPECT_EQ(Combo(page, "lstDataType").currentText(), "String");
    EXPECT_EQ(Combo(page, "lstAlignment").currentText(), "LeftCenter");
    EXPECT_TRUE(Check(page, "chkEditeable").isChecked());
    EXPECT_FALSE(Check(page, "chkHidden").isChecked());
    // The first row cannot go up, and the last one cannot go down.
    EXPECT_FALSE(Tool(page, "UP").isEnabled());
    EXPECT_TRUE(Tool(page, "DOWN").isEnabled());
    EXPECT_TRUE(Tool(page, "NEW").isEnabled());
    EXPECT_EQ(Combo(page, "lstAlignment").count(), 9);
    EXPECT_EQ(Combo(page, "lstDataType").count(), 14);

    // The next column: a data type of 0 shows no item; the last column
    // cannot go down.
    List(page).setCurrentRow(1);
    EXPECT_EQ(Box(page, 1).Text(), "Omschrijving");
    // TYP=0 matches none of the 14 items, so nothing is selected; the check at the end makes sure
    // that this empty choice is not written back.
    EXPECT_EQ(Combo(page, "lstDataType").currentIndex(), -1);
    EXPECT_FALSE(Check(page, "chkEditeable").isChecked());
    EXPECT_TRUE(Tool(page, "UP").isEnabled());
    List(page).setCurrentRow(2);
    EXPECT_EQ(Box(page, 5).Text(), "#0.00");
    EXPECT_EQ(Combo(page, "lstAlignment").currentText(), "RightCenter");
    EXPECT_EQ(Combo(page, "lstDataType").currentText(), "Currency");
    EXPECT_TRUE(Check(page, "chkHyperlink").isChecked());
    EXPECT_FALSE(Tool(page, "DOWN").isEnabled());
    // Showing columns changes none of them.
    EXPECT_EQ(columns().Item("mOmschrijving")->ColDataType, 0);
    EXPECT_EQ(columns().Item("sCode")->ColAlignment, 1);
}

// The page edits the columns of exactly one grid. With two grids or none it has no definitions,
// its list is empty and its tools are disabled, and selecting a single grid again brings
// everything back.
TEST_F(ColumnsPageTest, TwoGridsOrNoneGiveNothingToEdit)
{
    grid_test::Host other;
    page.SelectionChanged({&grid(), other.grid});
    EXPECT_EQ(List(page).count(), 0);
    EXPECT_FALSE(Tool(page, "NEW").isEnabled());
    EXPECT_FALSE(Tool(page, "DELETE").isEnabled());
    EXPECT_EQ(page.Definitions(), nullptr);
    Tool(page, "UP").trigger();  // nothing to move, nothing fails
    // Applying without definitions must not report a changed property.
    page.ApplyChanges();
    EXPECT_TRUE(notices.empty());
    page.SelectionChanged({});
    EXPECT_EQ(List(page).count(), 0);
    page.SelectionChanged({&grid()});
    EXPECT_TRUE(Tool(page, "NEW").isEnabled());
    EXPECT_EQ(List(page).count(), 3);
}

// The new name is "Col" with the number of columns plus one, here Col4, and the column goes to the
// end with a width of 1000.
TEST_F(ColumnsPageTest, NewAddsANumberedColumnAndShowsIt)
{
    Tool(page, "NEW").trigger();
    EXPECT_EQ(Items(page), (std::vector<std::string>{"Code", "Omschrijving", "Prijs", "Col4"}));
    auto added = columns().Item("Col4");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Caption, "Col4");
    EXPECT_EQ(added->Position, 4);
    EXPECT_EQ(added->Width, 1000);
    EXPECT_FALSE(added->Hidden);
    EXPECT_EQ(List(page).currentRow(), 3);
    EXPECT_EQ(Box(page, 2).Text(), "Col4");
    EXPECT_TRUE(page.Changed());

    // A name that is taken already moves on to the next number.
    List(page).setCurrentRow(0);
    Tool(page, "DELETE").trigger();
    // After the delete three columns are left, so the first name tried is again Col4. That one
    // exists, and Col5 is used, at position 4: the number in a name need not equal the position.
    Tool(page, "NEW").trigger();
    EXPECT_EQ(Items(page), (std::vector<std::string>{"Omschrijving", "Prijs", "Col4", "Col5"}));
    EXPECT_EQ(columns().Count(), 4);
    EXPECT_EQ(columns().Item("Col5")->Position, 4);
}

TEST_F(ColumnsPageTest, DeleteRemovesTheSelectedColumnAndSelectsTheLast)
{
    List(page).setCurrentRow(1);
    Tool(page, "DELETE").trigger();
    EXPECT_EQ(Items(page), (std::vector<std::string>{"Code", "Prijs"}));
    EXPECT_EQ(columns().Item("mOmschrijving"), nullptr);
    // Positions close up after a delete, so Prijs moves from 3 to 2.
    EXPECT_EQ(columns().Item("dPrijs")->Position, 2);
    EXPECT_EQ(List(page).currentRow(), 1);
    EXPECT_EQ(page.CurrentColumn(), columns().Item("dPrijs"));
    // Two more deletes work without selecting anew, because each one leaves the last remaining
    // column selected, until none is left.
    Tool(page, "DELETE").trigger();
    Tool(page, "DELETE").trigger();
    EXPECT_EQ(columns().Count(), 0);
    EXPECT_EQ(page.CurrentColumn(), nullptr);
    // With an empty list there is no current column, and the click must simply do nothing.
    Check(page, "chkHidden").click();  // no column left to take it
}

TEST_F(ColumnsPageTest, UpAndDownSwapNeighboursAndKeepTheMovedColumnSelected)
{
    List(page).setCurrentRow(1);
    Tool(page, "UP").trigger();
    EXPECT_EQ(Items(page), (std::vector<std::string>{"Omschrijving", "Code", "Prijs"}));
    EXPECT_EQ(columns().Item("mOmschrijving")->Position, 1);
    EXPECT_EQ(columns().Item("sCode")->Position, 2);
    EXPECT_EQ(List(page).currentRow(), 0);
    // The selection follows the column and not the row, so pressing UP again would keep moving the
    // same one.
    EXPECT_EQ(page.CurrentColumn()->DataField, "mOmschrijving");
    EXPECT_FALSE(Tool(page, "UP").isEnabled());

    List(page).setCurrentRow(1);
    // Row 1 is now Code, which trades places with Prijs and ends up last.
    Tool(page, "DOWN").trigger();
    EXPECT_EQ(Items(page), (std::vector<std::string>{"Omschrijving", "Prijs", "Code"}));
    EXPECT_EQ(List(page).currentRow(), 2);

    // Past either end nothing moves, but the page counts as changed.
    ppgColumns fresh;
    fresh.SelectionChanged({&grid()});
    // UP is disabled on the first row, so it is enabled by hand to reach the end of the range; the
    // same goes for DOWN on the last row.
    Tool(fresh, "UP").setEnabled(true);
    Tool(fresh, "UP").trigger();
    List(fresh).setCurrentRow(2);
    Tool(fresh, "DOWN").setEnabled(true);
    Tool(fresh, "DOWN").trigger();
    EXPECT_EQ(Items(fresh), (std::vector<std::string>{"Omschrijving", "Prijs", "Code"}));
    EXPECT_TRUE(fresh.Changed());
}

TEST_F(ColumnsPageTest, EditorsWriteIntoTheSelectedColumn)
{
    Show([&](QDialog& d) {
        // The row is chosen first, since every editor writes into the column that is selected at
        // that moment.
        List(d).setCurrentRow(1);
        TypeInto(d, 1, "Tekst");
        TypeInto(d, 4, "1500");
        TypeInto(d, 5, "x");
        Check(d, "chkHidden").click();
        Check(d, "chkButton").click();
        Combo(d, "lstAlignment").setCurrentIndex(8);
        Combo(d, "lstDataType").setCurrentIndex(1);
        // The list shows the new caption as soon as the box is left, before OK.
        EXPECT_EQ(List(d).item(1)->text(), "Tekst");
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    auto column = columns().Item("mOmschrijving");
    EXPECT_EQ(column->Caption, "Tekst");
    EXPECT_EQ(column->Width, 1500);
    EXPECT_EQ(column->ColFormat, "x");
    EXPECT_TRUE(column->Hidden);
    EXPECT_TRUE(column->Button);
    // For alignment the place in the list equals the stored value, 8.
    EXPECT_EQ(column->ColAlignment, 8);
    // For data types it does not: item 1 stands for the value 3, so the value has to be looked up
    // and not taken from the index.
    EXPECT_EQ(column->ColDataType, 3);
    // OK hands the definitions to the grid, which shows them and reports the setting.
    EXPECT_EQ(notices, (std::vector<std::string>{"Columns"}));
    EXPECT_TRUE(grid().ColHidden(grid().ColIndex("mOmschrijving")));
    EXPECT_EQ(grid().vsGrid().TextMatrix(0, grid().ColIndex("mOmschrijving")), "Tekst");
}

TEST_F(ColumnsPageTest, ADataFieldOfAnotherColumnIsRefused)
{
    // Builds its own script instead of using Show, because the refusal brings up a message that
    // needs a queued reply.
    ui::Script script;
    script.Window([&](QDialog& d) {
        List(d).setCurrentRow(1);
        // "SCODE" clashes with sCode, so keys are compared without regard to case.
        TypeInto(d, 2, "SCODE");
        // The focus proxy is the inner editor of the box, the widget that holds the focus while
        // the user types.
        EXPECT_EQ(QApplication::focusWidget(), Box(d, 2).focusProxy());  // the focus stays in the box
        // The column's own key in other letters is the same column.
        TypeInto(d, 2, "MOMSCHRIJVING");
        EXPECT_NE(QApplication::focusWidget(), Box(d, 2).focusProxy());
        // A fresh key keeps the column's place and settings.
        TypeInto(d, 2, "sTekst");
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    script.Reply(ui::vbOK);
    ui::ShowModal(page);
    EXPECT_EQ(script.Pending(), 0u);
    // Exactly one message: the column's own key in capitals and the fresh key raised none.
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages().at(0).text, "Key already exists in collection!");
    EXPECT_EQ(script.Messages().at(0).style, ui::vbOKOnly + ui::vbCritical);
    EXPECT_EQ(Items(page), (std::vector<std::string>{"Code", "Omschrijving", "Prijs"}));
    auto renamed = columns().Item("sTekst");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->DataField, "sTekst");
    // The renamed column is still second with its width of 2000, and its neighbours below keep
    // positions 1 and 3.
    EXPECT_EQ(renamed->Position, 2);
    EXPECT_EQ(renamed->Width, 2000);
    EXPECT_EQ(columns().Item(1)->DataField, "sCode");
    EXPECT_EQ(columns().Item(3)->DataField, "dPrijs");
    // The grid and its cell grid must agree on the new key, and it must be found at all.
    EXPECT_EQ(grid().ColIndex("sTekst"), grid().vsGrid().ColIndex("sTekst"));
    EXPECT_GE(grid().ColIndex("sTekst"), 0);
}

TEST_F(ColumnsPageTest, AnnulerenPutsTheDefinitionsBack)
{
    // The full text of all definitions is compared afterwards, so a setting that is not put back
    // shows up whichever it is.
    const std::string before = columns().PropertyBag(clsColumn::cmFull);
    // Kept to check identity and not just equal content: a restored copy would leave others
    // holding the old object.
    auto code = columns().Item("sCode");
    Show([&](QDialog& d) {
        Tool(d, "NEW").trigger();
        List(d).setCurrentRow(0);
        Check(d, "chkHidden").click();
        // Code moves to second place, giving Omschrijving, Code, Prijs, Col4. Row 2 is then Prijs,
        // so the cancel has to undo an added, a hidden, a moved and a deleted column together.
        Tool(d, "DOWN").trigger();
        List(d).setCurrentRow(2);
        Tool(d, "DELETE").trigger();
        d.findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_EQ(columns().PropertyBag(clsColumn::cmFull), before);
    EXPECT_EQ(columns().Item("sCode"), code);  // the same definition, shared with the grid
    EXPECT_FALSE(columns().ColumnChanged);
    EXPECT_TRUE(notices.empty());
}
