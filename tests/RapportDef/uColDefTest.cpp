// The column layout editor as the column window hosts it: widths shown and
// converted in the chosen unit, refused widths put back, the years overview
// question, columns moved and switched, and OK writing order, widths and unit
// into the store.
#include "support/TextFit.h"
#include "platform/flexgrid/FlexGridModel.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uColDef.h"
#include "RapportFolder.h"
#include "UserAtScreen.h"

#include "platform/ui/Script.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace rapport_test;

namespace {

// Gives a test its own folder and a store with definition 1, its columns and its options loaded.
// Members are destroyed in reverse order of declaration, so the editors go before the store they
// were initialised with, and the store goes before its folder.
class uColDefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed clock gives the store the same moment on each run.
        store.Klok = [] { return QDateTime(QDate(2009, 4, 14), QTime(14, 37, 52)); };
        ASSERT_TRUE(store.OpenDefinitie(folder.File(), folder.Template()));
        store.LeesDef(1);
        store.LeesDefKolommen(1);
        store.LeesDefOpties(1, true);
        // Unit 1 is centimetres. Writing it here lets the tests type widths in cm without choosing
        // a unit first.
        store.RsDef()->Fields("InvoerEenheid").SetValue(1);
        store.RsDef()->Update();
    }

    // Opens an editor on definition 1 and keeps it until the test ends. The vector holds pointers,
    // so a reference returned earlier stays valid when a second editor is added.
    uColDef& Open()
    {
        editors.push_back(std::make_unique<uColDef>());
        uColDef& editor = *editors.back();
        editor.SaveDef = [this] { ++saved; };
        editor.show();
        QApplication::setActiveWindow(&editor);
        // Reads definition 1 again just before Init, so that a second Open in the same test also
        // starts from that definition.
        store.LeesDef(1);
        editor.Init(store);
        return editor;
    }

    static long RowOf(const uColDef& editor, int kolId)
    {
        // Column 0 holds the KOL_ID as text. The search starts at row 1 to pass over the heading,
        // and looking up by ID keeps the tests independent of the display order.
        return editor.Grid().FindRow(std::to_string(kolId), 1, 0);
    }

    // Types a width into a cell as the user does.
    static void EnterWidth(uColDef& editor, long row, const std::string& text)
    {
        flex::FlexGrid& g = editor.Grid();
        // Column 4 is the width. The cell must be current before EditCell opens it, and
        // FinishEditing is what hands the typed text over for checking.
        g.Select(row, 4);
        g.EditCell();
        g.SetEditText(text);
        g.FinishEditing();
    }

    static void ChooseUnit(uColDef& editor, int code)
    {
        // Unit codes start at 1 and list positions at 0, so code 2 (mm) is position 1. Setting the
        // index from code does not raise activated in Qt, which is why the signal is emitted by
        // hand.
        editor.CboEenheid().setCurrentIndex(code - 1);
        emit editor.CboEenheid().activated(code - 1);
    }

    ScopedLocale dutch{Dutch()};
    RapportFolder folder;
    cAfdrDef store;
    std::vector<std::unique_ptr<uColDef>> editors;
    int saved = 0;
};

}  // namespace

TEST_F(uColDefTest, TheColumnsShowInTheirOrderWithTheirStandardNames)
{
    uColDef& editor = Open();
    flex::FlexGrid& g = editor.Grid();
    ASSERT_GT(g.Rows(), 7);
    EXPECT_EQ(g.TextMatrix(0, 1), "Aan");
    EXPECT_EQ(g.TextMatrix(RowOf(editor, 7), 2), "Jarenoverzicht");
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    // The first row is current, so there is nothing above it to change places with.
    EXPECT_FALSE(editor.CmdUp().isEnabled());
    EXPECT_TRUE(editor.CmdDown().isEnabled());
    EXPECT_EQ(editor.CboEenheid().currentText(), "cm");
    // The definition's page less its margins, in centimetres.
    printer::PrintSurface& page = editor.Printer();
    // A centimetre is 1440 / 2.54 = 566.92914 twips; the page and margin sizes are in twips.
    const double available = (page.PageWidth() - page.MarginLeft() - page.MarginRight()) / 566.92914;
    // Rounds to two decimals first; the 'g' format then drops trailing zeros and the locale
    // supplies the comma.
    EXPECT_EQ(editor.TxtBeschikbaar().text(), QLocale().toString(std::round(available * 100) / 100, 'g', 15));

    // "Waarde" is never edited.
    g.Select(1, 2);
    // The edit is refused at the start, so no editor opens in column 2.
    g.EditCell();
    EXPECT_FALSE(g.IsEditing());
}

// "Aan" is a yes/no column: a planner sees a check box, never "-1" or "0".
TEST_F(uColDefTest, TheOnColumnShowsCheckBoxesWithoutTheRawValues)
{
    uColDef& editor = Open();
    flex::FlexGrid& g = editor.Grid();
    // The rows reach the view when the event loop comes round, as on screen.
    QApplication::processEvents();
    auto& model = static_cast<flex::FlexGridModel&>(*g.model());
    int checked = 0;
    for (long row = g.FixedRows(); row < g.Rows(); ++row) {
        // ViewRow translates a grid row into the model's row; the two numberings must not be mixed
        // when building an index.
        const QModelIndex cell = model.index(model.ViewRow(row), 1);
        EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), "") << "row " << row;
        const bool on = g.TextMatrix(row, 1) == "-1";
        EXPECT_EQ(model.data(cell, Qt::CheckStateRole).toInt(), int(on ? Qt::Checked : Qt::Unchecked)) << "row " << row;
        checked += on;
    }
    // Guards the loop: if no column were on, the ticked state would never have been tested.
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(testing_support::ClippedTexts(editor).isEmpty())
        << testing_support::ClippedTexts(editor).join('\n').toStdString();
}

TEST_F(uColDefTest, SwitchingUnitsConvertsThroughWholeTwips)
{
    uColDef& editor = Open();
    const long row = RowOf(editor, 1);
    // 2,5 cm is 1417.3 twips, kept as 1417. In millimetres that is 1417 / 56.692914 = 24.994,
    // shown as 24,99, and back in centimetres it is 2.4994, shown as 2,5.
    EnterWidth(editor, row, "2,5");
    ChooseUnit(editor, 2);
    EXPECT_EQ(editor.Grid().TextMatrix(row, 4), "24,99");
    ChooseUnit(editor, 1);
    EXPECT_EQ(editor.Grid().TextMatrix(row, 4), "2,5");
    ChooseUnit(editor, 4);
    // 100 in unit 4 comes to 2000 twips, 20 for each, and 2000 / 566.92914 = 3.528 shows as 3,53.
    EnterWidth(editor, row, "100");
    ChooseUnit(editor, 1);
    EXPECT_EQ(editor.Grid().TextMatrix(row, 4), "3,53");
}

TEST_F(uColDefTest, AWidthThatIsNoPositiveNumberIsPutBack)
{
    uColDef& editor = Open();
    const long row = RowOf(editor, 2);
    // Puts a known good width in the cell first, so the loop can tell that a refused entry brings
    // back the old value.
    EnterWidth(editor, row, "3");
    for (const char* refused : {"0", "-2", "breed"}) {
        EnterWidth(editor, row, refused);
        EXPECT_EQ(editor.Grid().TextMatrix(row, 4), "3") << refused;
    }
    // An accepted width is written back in the standard notation, so the trailing zero disappears.
    EnterWidth(editor, row, "2,50");
    EXPECT_EQ(editor.Grid().TextMatrix(row, 4), "2,5");
}

TEST_F(uColDefTest, TheYearsOverviewWidthMayCountPerYear)
{
    // The number of years must be in the store before the editor opens; it is both the multiplier
    // and the number quoted in the question.
    store.RsDefOpties()->Fields("nAantalJaar").SetValue(10);
    store.RsDefOpties()->Update();
    uColDef& editor = Open();
    const long row = RowOf(editor, 7);
    ui::Script script;
    // The replies are used in order: Yes makes 1,5 a width per year, giving 1,5 x 10 = 15, and No
    // keeps 1,5 as the total.
    script.Reply(ui::vbYes).Reply(ui::vbNo);
    EnterWidth(editor, row, "1,5");
    EXPECT_EQ(editor.Grid().TextMatrix(row, 4), "15");
    EnterWidth(editor, row, "1,5");
    EXPECT_EQ(editor.Grid().TextMatrix(row, 4), "1,5");
    const ui::MessageRequest asked = script.Messages().at(0);
    EXPECT_EQ(asked.caption, "Instellen breedte van jarenoverzicht");
    // The second button is the default, so a plain Enter answers No and leaves the width as typed.
    EXPECT_EQ(asked.style, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
    EXPECT_EQ(asked.text, "Het aantal af te drukken jaren ingesteld in de opties is 10.\rGeldt de zojuist ingestelde "
                          "breedte voor 1 jaar/kolom?\rKies 'Ja' voor kolombreedte of kies 'Nee' voor totale breedte");
}

TEST_F(uColDefTest, OkStoresOrderSwitchesWidthsAndUnit)
{
    uColDef& editor = Open();
    flex::FlexGrid& g = editor.Grid();
    const std::string firstId = g.TextMatrix(1, 0);
    const std::string secondId = g.TextMatrix(2, 0);
    // Moving down swaps rows 1 and 2 and the selection travels with the moved column, so repeated
    // clicks would keep moving the same one.
    g.Select(1, 3);
    editor.CmdDown().click();
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TextMatrix(2, 0), firstId);
    EXPECT_EQ(g.TextMatrix(1, 0), secondId);
    EXPECT_TRUE(editor.CmdUp().isEnabled());
    // On the last row there is no place further down.
    g.Select(g.Rows() - 1, 1);
    EXPECT_FALSE(editor.CmdDown().isEnabled());

    // Switching a column on counts its width in at once.
    const long row = RowOf(editor, 7);
    ui::Script script;
    script.Reply(ui::vbNo);  // the years overview asks after every width
    EnterWidth(editor, row, "4");
    const bool wasOn = g.TextMatrix(row, 1) == "-1";
    const std::string usedBefore = editor.TxtGebruikt().text().toStdString();
    g.Select(row, 1);
    // In the "Aan" column EditCell switches the value straight away; no FinishEditing is needed.
    g.EditCell();
    EXPECT_NE(g.TextMatrix(row, 1) == "-1", wasOn);
    EXPECT_NE(editor.TxtGebruikt().text().toStdString(), usedBefore);
    // The unit changes after the width was typed, so OK has to store the same twips whichever unit
    // is on show.
    ChooseUnit(editor, 2);
    editor.CmdOK().click();
    EXPECT_EQ(saved, 1);

    auto rows = store.RsDefKolommen();
    // Find searches onward from the current record, so without MoveFirst an earlier row could be
    // missed.
    rows->MoveFirst();
    rows->Find("KOL_ID=7");
    EXPECT_EQ(rows->Fields("Selected").Value().ToBool(), !wasOn);
    // Widths are stored in whole twips: 4 cm x 566.92914 = 2267.7, rounded to 2268.
    EXPECT_EQ(rows->Fields("Breedte").Value().ToLong(), 2268);
    EXPECT_EQ(store.RsDef()->Fields("InvoerEenheid").Value().ToLong(), 2);

    // A second editor on the same store shows what OK wrote, not what the first editor still has
    // in its grid.
    uColDef& again = Open();
    EXPECT_EQ(again.CboEenheid().currentText(), "mm");
    EXPECT_EQ(again.Grid().TextMatrix(1, 0), secondId);
    EXPECT_EQ(again.Grid().TextMatrix(2, 0), firstId);
    for (long r = 1; r < again.Grid().Rows(); ++r) {
        rows->MoveFirst();
        rows->Find("KOL_ID=" + again.Grid().TextMatrix(r, 0));
        // The stored order equals the grid row: it starts at 1 and runs on without gaps.
        EXPECT_EQ(rows->Fields("Volgorde").Value().ToLong(), r);
    }
}

TEST_F(uColDefTest, SortCodeColumnsOfferTheSortCodesAsHeadings)
{
    // Must be set before the editor opens and a heading cell is selected.
    store.PickListSorteringen = "|Bouwdeel|Ruimte";
    uColDef& editor = Open();
    flex::FlexGrid& g = editor.Grid();
    g.Select(RowOf(editor, 12), 3);
    EXPECT_EQ(g.ComboList(), "|Bouwdeel|Ruimte");
    // Moving to an ordinary column has to clear the list again, or its heading would offer sort
    // codes too.
    g.Select(RowOf(editor, 2), 3);
    EXPECT_EQ(g.ComboList(), "");
}

TEST_F(uColDefTest, NoColumnsIsAnInternalErrorAndEscapeCancels)
{
    // No loaded row belongs to definition 99, so the filter leaves the column recordset empty.
    store.RsDefKolommen()->SetFilter("DEF_ID = 99");
    ui::Script script;
    // The reply has to be ready before Open, because the message appears while the editor is being
    // set up.
    script.Reply(ui::vbOK);
    uColDef& editor = Open();
    EXPECT_EQ(script.Messages().at(0).text, "Interne fout: Geen kolommen gedefinieerd");
    // The heading row is all that remains; the editor stays usable and still shows the available
    // width.
    EXPECT_EQ(editor.Grid().Rows(), 1);
    EXPECT_FALSE(editor.TxtBeschikbaar().text().isEmpty());
    int cancelled = 0, help = 0;
    editor.CancelDef = [&] { ++cancelled; };
    editor.Help = [&] { ++help; };
    // The keys go to child controls, the unit list and the grid's viewport, and must still reach
    // the editor's own callbacks.
    Press(&editor.CboEenheid(), Qt::Key_Escape);
    Press(editor.Grid().viewport(), Qt::Key_F1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(help, 1);
}

// A single click on an "Aan" box ticks it and a second one clears it, as the
// Space key does; the used width follows each.
TEST_F(uColDefTest, ASingleClickOnAnOnBoxTicksIt)
{
    uColDef& editor = Open();
    flex::FlexGrid& g = editor.Grid();
    QApplication::processEvents();
    auto& model = static_cast<flex::FlexGridModel&>(*g.model());
    const long row = RowOf(editor, 12);  // "sorteercode #1", off in a new definition
    ASSERT_EQ(g.TextMatrix(row, 1), "0");
    // Worked out afresh for each click, so the position stays right if the view has moved in
    // between.
    const auto box = [&] { return g.visualRect(model.index(model.ViewRow(row), 1)).center(); };
    const auto aan = [&] { return model.data(model.index(model.ViewRow(row), 1), Qt::CheckStateRole).toInt(); };
    const QString gebruikt = editor.TxtGebruikt().text();
    // The click goes to viewport coordinates, so the row must be scrolled into sight before it can
    // be hit.
    g.scrollTo(model.index(model.ViewRow(row), 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box());
    EXPECT_EQ(g.TextMatrix(row, 1), "-1");
    EXPECT_EQ(aan(), int(Qt::Checked));
    EXPECT_NE(editor.TxtGebruikt().text(), gebruikt);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box());
    EXPECT_EQ(g.TextMatrix(row, 1), "0");
    EXPECT_EQ(aan(), int(Qt::Unchecked));
    // Switching off takes out exactly the width that switching on added, so the text is back at
    // its starting value.
    EXPECT_EQ(editor.TxtGebruikt().text(), gebruikt);
    Press(&g, Qt::Key_Space, " ");
    EXPECT_EQ(g.TextMatrix(row, 1), "-1");
    EXPECT_EQ(aan(), int(Qt::Checked));
}
