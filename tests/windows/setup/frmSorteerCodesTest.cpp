// The sort codes window on the fixture plan: codes "Leeg", "NLSFB" (options
// "21" and "27", one element linked) and "Uit".
#include "SetupWindowFixture.h"

#include "editing/clsUndoList.h"
#include "platform/flexgrid/FlexGridModel.h"
#include "support/TextFit.h"
#include "windows/setup/frmSorteerCodes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace setup_test;

namespace {

// Tests the sort codes window, where the options grid shows the options of the code that is
// current in the codes grid. The steps run inside Show while the window is open: some use the grid
// helpers, others send mouse and key events so that focus, editors and check boxes take part.
// After Show the tables are read back, since OK keeps the changes and Cancel undoes them,
// including links deleted while the window was still open.
class frmSorteerCodesTest : public SetupWindowTest {
protected:
    // Queries the table directly, so it can be called from the steps to see what has been written
    // before OK or Cancel. Code 40 is NLSFB.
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
        // "Leeg" has no options, so the grid empties. The option added under NLSFB must survive
        // this switch and be stored with ID 40, not with the code that is current at OK.
        codes.SetRow(1);
        EXPECT_EQ(DataRows(window.vsOptie()), 0);
        Press(window, "cmdOK");
    });
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(Stored("SELECT ID_Sorteer FROM SorteerOptie WHERE sOptie = '31'", "ID_Sorteer"), "40");
}

// "Actief" shows a check box, not the stored "True"; every text of the window
// is whole at its design size and no heading is a column's internal name.
TEST_F(frmSorteerCodesTest, ActiveShowsACheckBoxAndEveryTextIsWhole)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        flex::FlexGrid& g = window.vsSorteercode().vsGrid();
        auto& model = static_cast<flex::FlexGridModel&>(*g.model());
        const long col = g.ColIndex("bActief");
        ASSERT_GE(col, 0);
        // Starts below the heading rows. A grid row is not used as a model row directly: ViewRow
        // converts it.
        for (long row = g.FixedRows(); row < g.Rows(); ++row) {
            const QModelIndex cell = model.index(model.ViewRow(row), int(col));
            // An empty display text with a valid check state makes the cell draw as a bare check
            // box. The grid itself still holds "True" or "False", which is what the other tests
            // read through Cell.
            EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), "") << g.TextMatrix(row, col);
            EXPECT_TRUE(model.data(cell, Qt::CheckStateRole).isValid());
        }
        EXPECT_TRUE(testing_support::ClippedTexts(window).isEmpty())
            << testing_support::ClippedTexts(window).join('\n').toStdString();
        Press(window, "cmdCancel");
    });
}

TEST_F(frmSorteerCodesTest, ALevelChangeDeletesTheLinksAndCancelBringsThemBack)
{
    clsPlan& plan = OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    // The replies go to the first pick, the second pick and the question that Cancel asks.
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbNo).Reply(ui::vbYes).Reply(ui::vbYes); }, [&] {
        Grid& codes = window.vsSorteercode();
        codes.SetRow(2);  // NLSFB on level 2, "Element"
        EXPECT_FALSE(Pick(codes, 2, "nNiveau", 0)) << "No keeps the level";
        EXPECT_EQ(Links(), 1);
        EXPECT_TRUE(Pick(codes, 2, "nNiveau", 0));
        EXPECT_EQ(Links(), 0) << "the links go at once";
        EXPECT_EQ(Cell(codes, 2, "nType"), "1");
        // The links are already gone from the table, so Cancel has to put them back and not merely
        // skip a save.
        Press(window, "cmdCancel");
    });
    const auto messages = script.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Als U doorgaat worden al toegekende sorteercodes verwijderd!");
    EXPECT_EQ(Links(), 1);
    EXPECT_EQ(Stored("SELECT nNiveau FROM SorteerCode WHERE ID_Sorteer = 40", "nNiveau"), "2");
    // This data set belongs to the plan, not to the window; a filter left on it would hide links
    // from whatever reads it next.
    EXPECT_TRUE(plan.DataSet(clsPlan::tkSorteerKoppel)->Filter().empty());
}

TEST_F(frmSorteerCodesTest, DeletingACodeAsksAndTheLastCodeStays)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    // No keeps NLSFB, the two Yes answers take the codes from three to two to one, and OK closes
    // the refusal for the last one.
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbNo).Reply(ui::vbYes).Reply(ui::vbYes).Reply(ui::vbOK); }, [&] {
        Grid& codes = window.vsSorteercode();
        codes.SetRow(2);
        Tool(codes, "Delete");  // NLSFB, in use: No
        EXPECT_EQ(DataRows(codes), 3);
        Tool(codes, "Delete");
        // No SetRow between the deletions: after each one another row is current and takes the
        // next click.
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

// The "Actief" check box is ticked and cleared by a click, by Space and by
// F2, without an editor and without a message; a letter changes nothing, and
// Alt with a letter (a command) starts no edit of a text cell either. What
// was ticked reaches the record.
TEST_F(frmSorteerCodesTest, TheActiveCheckBoxTogglesByClickSpaceAndF2AndAnAltChordNeverTypes)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        Grid& codes = window.vsSorteercode();
        flex::FlexGrid& g = codes.vsGrid();
        auto& model = static_cast<flex::FlexGridModel&>(*g.model());
        // visualRect gives viewport coordinates, which is why the clicks go to the viewport while
        // the keys go to the grid.
        const auto middle = [&](long row, const char* key) {
            return g.visualRect(model.index(model.ViewRow(row), int(g.ColIndex(key)))).center();
        };
        ASSERT_EQ(Cell(codes, 1, "bActief"), "True");
        // Row 1 starts at True and goes False by the click, True by Space, False by F2 and stays
        // False on J. The click also makes the row current, which the keys depend on.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, middle(1, "bActief"));
        EXPECT_EQ(Cell(codes, 1, "bActief"), "False");
        EXPECT_EQ(g.Row(), 1);
        EXPECT_FALSE(g.IsEditing());
        QTest::keyClick(&g, Qt::Key_Space);
        EXPECT_EQ(Cell(codes, 1, "bActief"), "True");
        EXPECT_FALSE(g.IsEditing());
        QTest::keyClick(&g, Qt::Key_F2);
        EXPECT_EQ(Cell(codes, 1, "bActief"), "False");
        QTest::keyClick(&g, Qt::Key_J);
        EXPECT_EQ(Cell(codes, 1, "bActief"), "False");
        EXPECT_FALSE(g.IsEditing());
        ASSERT_EQ(Cell(codes, 3, "bActief"), "False");  // "Uit"
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, middle(3, "bActief"));
        EXPECT_EQ(Cell(codes, 3, "bActief"), "True");

        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, middle(2, "sSorteerCode"));
        QTest::keyClick(&g, Qt::Key_N, Qt::AltModifier);
        EXPECT_FALSE(g.IsEditing()) << "Alt+N started an edit";
        QTest::keyClick(&g, Qt::Key_F2);
        ASSERT_TRUE(g.IsEditing());
        auto* editor = g.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // End drops the selection and puts the cursor after the text, so a letter that got through
        // would be appended and show in EditText.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(g.EditText(), "NLSFB") << "Alt+N typed into the editor";
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(Cell(codes, 2, "sSorteerCode"), "NLSFB");
        Press(window, "cmdOK");
    });
    // front() is not called on an empty list: what follows << is evaluated only when the
    // expectation fails.
    EXPECT_TRUE(script.Messages().empty()) << script.Messages().front().text;
    EXPECT_EQ(Global::DialogResult(), 1);
    // NLSFB and "Uit" make two active codes without "Leeg"; the second count is also two, which
    // shows that "Leeg" was stored as inactive.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerCode WHERE bActief <> 0 AND sSorteerCode <> 'Leeg'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerCode WHERE bActief <> 0"), 2);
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

// "+" of either grid puts the keyboard in the new row's name, whichever
// grid had it: what is typed next names the new option (or code) and never
// reaches the code the keyboard was on before.
TEST_F(frmSorteerCodesTest, PlusPutsTheKeyboardInTheNewRowsName)
{
    OpenActive();
    ui::Script script;
    frmSorteerCodes window;
    Show(window, script, [](ui::Script& s) { s.Reply(ui::vbOK); }, [&] {
        Grid& codes = window.vsSorteercode();
        Grid& options = window.vsOptie();
        // Key by key to whatever has the keyboard then: a key that opens an
        // editor hands the next ones to it.
        const auto typeAtKeyboard = [](const QString& keys) {
            for (const QChar c : keys) {
                QWidget* focus = QApplication::focusWidget();
                // On failure ASSERT leaves the lambda, not the test, and it needs the lambda to
                // return void.
                ASSERT_NE(focus, nullptr);
                QTest::keyClicks(focus, QString(c));
            }
        };

        const auto pressAtKeyboard = [](Qt::Key key) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key);
        };
        QApplication::setActiveWindow(&window);  // the keyboard's window
        codes.SetRow(2);
        // The focus starts in the other grid, so New has to move it; if it did not, the letters
        // would land in NLSFB, the current code.
        codes.vsGrid().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &codes.vsGrid());
        Tool(options, "New");
        ASSERT_TRUE(options.vsGrid().IsEditing());
        // The cast gives null both without a focus widget and for one that is no line edit, so the
        // next check covers both.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the keyboard is not in an editor";
        EXPECT_EQ(editor->parentWidget(), options.vsGrid().viewport());
        EXPECT_EQ(editor->selectedText(), "< Optie >");  // to be typed over
        // The letter replaces the selected placeholder, Tab goes on to sOmschrijving, and Return
        // ends the edit.
        typeAtKeyboard("S");
        pressAtKeyboard(Qt::Key_Tab);
        typeAtKeyboard("Schilderwerk");
        pressAtKeyboard(Qt::Key_Return);
        EXPECT_EQ(Cell(codes, 2, "sSorteerCode"), "NLSFB");
        ASSERT_EQ(DataRows(options), 3);
        EXPECT_EQ(Cell(options, 3, "sOptie"), "S");
        EXPECT_EQ(Cell(options, 3, "sOmschrijving"), "Schilderwerk");

        options.vsGrid().setFocus();
        Tool(codes, "New");
        ASSERT_TRUE(codes.vsGrid().IsEditing());
        typeAtKeyboard("Fase");
        pressAtKeyboard(Qt::Key_Return);
        EXPECT_EQ(Cell(codes, codes.Rows() - 1, "sSorteerCode"), "Fase");
        EXPECT_EQ(Cell(codes, 2, "sSorteerCode"), "NLSFB");
        Press(window, "cmdOK");
    });
    // Reports each message by its text, where a count would say only that some came.
    for (const auto& message : script.Messages()) ADD_FAILURE() << "asked: " << message.text;
    EXPECT_EQ(Stored("SELECT sOmschrijving FROM SorteerOptie WHERE sOptie = 'S' AND ID_Sorteer = 40", "sOmschrijving"),
              "Schilderwerk");
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerCode WHERE sSorteerCode = 'Fase'"), 1);
    // Still one NLSFB: the typing named new rows and overwrote nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerCode WHERE sSorteerCode = 'NLSFB'"), 1);
}

}  // namespace
