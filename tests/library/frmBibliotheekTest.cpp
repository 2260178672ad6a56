#include "library/frmBibliotheek.h"

#include "grid/Grid.h"
#include "library/FakeBasisHost.h"
#include "library/LibraryFixture.h"
#include "library/clsBasis.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Script.h"
#include "support/LocaleAmounts.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <gtest/gtest.h>

using testing_support::FakeBasisHost;
using testing_support::LibraryFixture;

namespace {

// The program around the library, but with the real library window.
class WindowHost : public FakeBasisHost {
public:
    std::unique_ptr<LibraryWindow> CreateBasisWindow() override { return std::make_unique<frmBibliotheek>(); }
};

// A small library of our own in a copy of the sample library:
//   actions  01 (folder, level 0) > 0101 (level 1, 3 links), 0102 (no level); 02 (level 0)
//            1 and 10 (both level 0)
//   budget line B1 with the actions 0101 (2.5, production) and 02 under it;
//   0101 has the resource R1 under it, which has no links of its own
//   objects  O1 (folder) > O101 (with a unit)
class frmBibliotheekTest : public ::testing::Test {
protected:
    frmBibliotheekTest()
    {
        for (const char* table : {"Element", "Koppel", "WwwKoppel", "WwwAdres", "Cyclus"})
            library.Run(std::string("DELETE FROM ") + table);
        AddElement(11, 2, "01", "Metselwerk", "", "0");
        AddElement(12, 2, "0101", "Voegen uithakken", "m2", "1", 10.5);
        AddElement(13, 2, "0102", "Reinigen gevel", "m2", "NULL", 4);
        AddElement(14, 2, "02", "Schilderwerk", "m2", "0", 7);
        AddElement(15, 2, "1", "Een", "st", "0", 1);
        AddElement(16, 2, "10", "Tien", "st", "0", 1);
        AddElement(30, 3, "B1", "Gevelonderhoud", "m2", "0", 20);
        AddElement(40, 4, "R1", "Steiger", "dag", "0", 99);
        AddElement(50, 1, "O1", "Gebouw", "", "0");
        AddElement(51, 1, "O101", "Gevel", "m2", "1", 3);
        AddLink(30, 3, 12, 2, "2.5", "'R'");
        AddLink(30, 3, 14, 2, "NULL", "NULL");
        AddLink(12, 2, 40, 4, "1", "'N'");
        AddLink(50, 1, 30, 3, "1", "'N'");
        library.Run("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus) VALUES (1, 12, 6)");
        for (int i = 1; i <= 3; ++i) {
            library.Run("INSERT INTO WwwAdres (WWWID, Bedrijf, Vrijetekst, WWWAdres) VALUES (?, ?, ?, ?)",
                        {i, i == 3 ? "" : "Firma" + std::to_string(i), "tekst", "https://x" + std::to_string(i)});
            library.Run("INSERT INTO WwwKoppel (WWWID, ID) VALUES (?, '0101')", {i});
        }
        ui::Script quiet;
        EXPECT_TRUE(basis.OpenFile(library.Path(), false));
        window = dynamic_cast<frmBibliotheek*>(basis.BasisWindow());
    }

    void AddElement(int id, int kind, const std::string& code, const std::string& text, const std::string& unit,
                    const std::string& level, double price = 0)
    {
        library.Run("INSERT INTO Element (ID_Element, nType, sCode, mOmschrijving, sEenheid, dPrijs, nNiveau) "
                    "VALUES (?, ?, ?, ?, ?, ?, " + level + ")",
                    {id, kind, code, text, unit.empty() ? ado::Variant::Null() : ado::Variant(unit), price});
    }
    void AddLink(int parent, int parentKind, int child, int childKind, const std::string& amount,
                 const std::string& type)
    {
        library.Run("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, dHoeveelheid, dKosten, sType) "
                    "VALUES (" + std::to_string(parent) + ", " + std::to_string(parentKind) + ", " +
                    std::to_string(child) + ", " + std::to_string(childKind) + ", " + amount + ", 5, " + type + ")");
    }

    Grid& Overview() { return *window->BasisGrid(); }
    Grid& Lower() { return *window->OnderbouwingGrid(); }

    // The rows as "code" or "+" for a placeholder, with their outline levels.
    static std::vector<std::string> Rows(Grid& grid)
    {
        std::vector<std::string> rows;
        for (long row = 1; row < grid.Rows(); ++row) {
            const std::string data = grid.RowData(row);
            rows.push_back(std::to_string(grid.RowOutlineLevel(row)) + ":" +
                           (data == "+" ? "+" : grid.Value("sCode", row).ToText()));
        }
        return rows;
    }

    long RowOf(Grid& grid, const std::string& code)
    {
        for (long row = 1; row < grid.Rows(); ++row)
            if (grid.RowData(row) != "+" && grid.Value("sCode", row).ToText() == code) return row;
        return 0;
    }

    void PressEnterInSearch(const std::string& text)
    {
        window->SearchBox().setText(QString::fromStdString(text));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&window->SearchBox(), &press);
    }

    LibraryFixture library;
    WindowHost host;
    clsBasis basis{host};
    frmBibliotheek* window = nullptr;
};

TEST_F(frmBibliotheekTest, OpensOnTheTopLevelOfObjectsAndReadsTheChosenEntryLevel)
{
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EntryList().count(), 4);
    EXPECT_EQ(window->EntryList().currentText().toStdString(), "Objecten");
    EXPECT_EQ(Rows(Overview()), (std::vector<std::string>{"0:O1", "1:+"}));
    EXPECT_EQ(Overview().IsCollapsed(1), 2);

    window->SetEntryKind(2);
    // 0101 and 0102 hide under 01; 10 extends 1 and hides under it.
    EXPECT_EQ(Rows(Overview()), (std::vector<std::string>{"0:01", "1:+", "0:02", "0:1", "1:+"}));
    EXPECT_EQ(Overview().Value("sTree", 1, flex::cellData).ToText(), "+");  // a folder action
    EXPECT_EQ(Overview().Value("dPrijs", 1).ToText(), "");
    EXPECT_EQ(Overview().Value("sTree", 3, flex::cellData).ToText(), "-");
    EXPECT_EQ(Overview().RowData(3), "ACT14|0");
}

TEST_F(frmBibliotheekTest, ExpandingReadsTheLevelOnceAndWritesMissingLevels)
{
    window->SetEntryKind(2);
    EXPECT_EQ(library.Value("SELECT nNiveau FROM Element WHERE ID_Element = 13"), "<null>");
    int key = 39;  // Ctrl+Right, as the user opens a node
    int shift = 2;
    Overview().SetRow(1);
    Overview().On.KeyDown(key, shift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Rows(Overview()), (std::vector<std::string>{"0:01", "1:0101", "1:0102", "0:02", "0:1", "1:+"}));
    EXPECT_EQ(library.Value("SELECT nNiveau FROM Element WHERE ID_Element = 13"), "1");
    EXPECT_EQ(Overview().Value("nCyclus", 2).ToText(), "6");

    // Closing and opening again reads nothing more.
    Overview().SetIsCollapsed(1, 2);
    Overview().SetIsCollapsed(1, 0);
    EXPECT_EQ(Overview().Rows(), 7);

    // 10 is on level 0, so expanding 1 (levels 1 and 2) shows nothing of it.
    Overview().SetIsCollapsed(5, 0);
    EXPECT_EQ(Rows(Overview()).back(), "0:1");
}

TEST_F(frmBibliotheekTest, WebLinksShowTheirCountAndBecomeADropDownList)
{
    window->SetEntryKind(2);
    Overview().SetIsCollapsed(1, 0);
    EXPECT_EQ(Overview().Value("sWWW", 2).ToText(), "3");
    const std::string links = Overview().Value("sWWW", 2, flex::cellData).ToText();
    EXPECT_EQ(links, "1|Firma1|tekst|https://x1|2|Firma2|tekst|https://x2|3||tekst|https://x3");
    EXPECT_EQ(clsBasis::GetWWWCombo(links),
              "#1;Firma1     \ttekst     \thttps://x1|#2;Firma2     \ttekst     \thttps://x2|#3;\t\thttps://x3|");
    // A "|" inside a field shifts the rest; a link running past the end ends the list.
    EXPECT_EQ(clsBasis::GetWWWCombo("1|A|b|c|2|X|Y"), "#1;A     \tb     \tc|");
    EXPECT_EQ(clsBasis::GetWWWCombo(""), "");

    // The list exists only in the WWW cell of a row with links.
    bool cancel = false;
    Overview().On.BeforeRowColChange(nullptr, 2, "sWWW", 1, "sCode", cancel);
    EXPECT_TRUE(Overview().Button());
    EXPECT_EQ(Overview().vsGrid().ComboList().substr(0, 3), "#1;");
    Overview().On.BeforeRowColChange(nullptr, 3, "sWWW", 2, "sWWW", cancel);
    EXPECT_FALSE(Overview().Button());
    EXPECT_EQ(Overview().vsGrid().ComboList(), "");
    // The cell never takes a text: in a row without links it opens no
    // editor to type one into, which would stay on screen and be kept nowhere.
    Overview().SetRow(3);
    Overview().SetCol(Overview().ColIndex("sWWW"));
    Overview().vsGrid().EditCell();
    EXPECT_FALSE(Overview().vsGrid().IsEditing());
    EXPECT_EQ(Overview().Value("sWWW", 3).ToText(), "");
}

TEST_F(frmBibliotheekTest, TheCurrentOverviewRowFillsTheSubstantiation)
{
    window->SetEntryKind(3);
    Overview().SetRow(1);
    EXPECT_EQ(Rows(Lower()), (std::vector<std::string>{"0:0101", "1:+", "0:02"}));
    // The cell holds the quantity as the user's notation shows it.
    EXPECT_EQ(testing_support::AmountOf(QString::fromStdString(Lower().Value("dAantal", 1).ToText())), 2.5);
    EXPECT_EQ(Lower().Value("sKoppelType", 1).ToText(), "Productie");
    EXPECT_EQ(Lower().Value("sKoppelType", 3).ToText(), "Normaal");
    // Opening a substantiation node reads its links below it.
    Lower().SetIsCollapsed(1, 0);
    EXPECT_EQ(Rows(Lower()), (std::vector<std::string>{"0:0101", "1:R1", "0:02"}));
}

TEST_F(frmBibliotheekTest, SelectionAndDragCarryTheLibraryDragText)
{
    // A folder action can never be selected; an object folder can.
    window->SetEntryKind(2);
    Overview().SelectRows(0, 1, 3);
    EXPECT_FALSE(Overview().Selections().Exists(1L));
    EXPECT_TRUE(Overview().Selections().Exists(3L));
    window->SetEntryKind(1);
    Overview().SelectRows(0, 1, 1);
    ASSERT_TRUE(Overview().Selections().Exists(1L));

    std::string dragged;
    flex::FlexGrid::SetDragRunner([&](QDrag& drag) {
        dragged = drag.mimeData()->text().toStdString();
        return Qt::CopyAction;
    });
    Overview().vsGrid().OLEDrag();
    EXPECT_EQ(dragged, "BASOVZ\t" + library.Path() + "\tOBJ50|0\t1");

    // The substantiation holds rows of one kind only, and always writes 0.
    window->SetEntryKind(3);
    Overview().SetRow(1);
    Lower().SetIsCollapsed(1, 0);
    Lower().SelectRows(0, 1, 1);
    Lower().SelectRows(0, 2, 2);  // a resource after an action: refused
    EXPECT_EQ(Lower().Selections().Count(), 1);
    dragged.clear();
    Lower().vsGrid().OLEDrag();
    EXPECT_EQ(dragged, "BASOND\t" + library.Path() + "\tACT12|0\t0");
    Lower().Selections().Clear();
    Lower().SelectRows(0, 2, 2);
    EXPECT_EQ(Lower().Selections().Count(), 1);
    flex::FlexGrid::SetDragRunner(nullptr);
}

TEST_F(frmBibliotheekTest, PropertiesAskForTheCurrentRowUnderItsParent)
{
    window->SetEntryKind(2);
    Overview().SetIsCollapsed(1, 0);
    Overview().SetRow(3);
    basis.Properties();
    ASSERT_EQ(host.properties.size(), 1u);
    EXPECT_EQ(host.properties[0].key.ToString(), "ACT13|0");
    EXPECT_EQ(host.properties[0].parentKey.ToString(), "ACT11|0");
}

TEST_F(frmBibliotheekTest, SearchOpensTheBranchOfTheHitAndContinuesAfterIt)
{
    window->SetEntryKind(3);
    // Budget lines with a resource under them whose description holds the text.
    AddElement(31, 3, "B2", "Dakonderhoud", "", "0");
    AddElement(32, 3, "B201", "Dakgoten", "m", "1");
    AddLink(32, 3, 40, 4, "1", "'N'");
    AddLink(30, 3, 40, 4, "1", "'N'");
    window->SetEntryKind(3);
    EXPECT_EQ(Rows(Overview()), (std::vector<std::string>{"0:B1", "0:B2", "1:+"}));
    Overview().SetRow(1);
    PressEnterInSearch("steiger");
    // B1 is passed over as the current element's own branch; B201 is read into view.
    EXPECT_EQ(Rows(Overview()), (std::vector<std::string>{"0:B1", "0:B2", "1:B201"}));
    EXPECT_EQ(Overview().Row(), 3);
    EXPECT_EQ(Overview().ColKey(Overview().Col()), "mOmschrijving");
    // Nothing after the last hit: the cursor stays.
    PressEnterInSearch("steiger");
    EXPECT_EQ(Overview().Row(), 3);
    // Quotes and percent signs never break the query.
    Overview().SetRow(1);
    PressEnterInSearch("it's 100%");
    EXPECT_EQ(Overview().Row(), 1);
}

TEST_F(frmBibliotheekTest, SearchTakesUnderscoreAsItselfAndFoldsEveryLetter)
{
    AddElement(31, 3, "B2", "Dak", "", "0");
    AddElement(32, 3, "B3", "Goot", "", "0");
    AddElement(41, 4, "R2", "Maat axb en Änderung", "st", "0");
    AddElement(42, 4, "R3", "Maat a_b", "st", "0");
    AddLink(31, 3, 41, 4, "1", "'N'");
    AddLink(32, 3, 42, 4, "1", "'N'");
    window->SetEntryKind(3);
    struct Case {
        const char* text;
        const char* hit;  // "" for none: the cursor stays on B1
    };
    for (const Case& c : {Case{"a_b", "B3"}, Case{"A_B", "B3"}, Case{"änderung", "B2"}, Case{"ÄNDERUNG", "B2"},
                          Case{"a?b", "B2"}, Case{"x_y", ""}}) {
        Overview().SetRow(RowOf(Overview(), "B1"));
        PressEnterInSearch(c.text);
        EXPECT_EQ(Overview().Row(), RowOf(Overview(), *c.hit ? c.hit : "B1")) << c.text;
    }
}

TEST_F(frmBibliotheekTest, KeySetFindsReadRowsOnlyAndTheLockNests)
{
    window->SetEntryKind(2);
    clsKey hidden;
    hidden.InitKey(2, 12, 0);
    const long before = Overview().Row();
    window->SetKey(hidden);  // not read yet
    EXPECT_EQ(Overview().Row(), before);
    clsKey folder;
    folder.InitKey(2, 14, 0);
    window->SetKey(folder);
    EXPECT_EQ(Overview().Row(), 3);
    long row = 0;
    EXPECT_EQ(window->KeyOf(row).ToString(), "ACT14|0");
    EXPECT_EQ(row, 3);

    window->SetLocked(true);
    window->SetLocked(true);
    window->SetLocked(false);
    EXPECT_TRUE(window->Locked());
    EXPECT_TRUE(Overview().Updating());
    window->SetLocked(false);
    window->SetLocked(false);
    EXPECT_FALSE(window->Locked());
    EXPECT_FALSE(Lower().Updating());
}

}  // namespace

// The tool bar shows the entry level list and the search box beside the
// "Structuur" button, each wide enough to read and type in.
// Shown on the user's command over the main window, the library has the
// keyboard at once: first on the overview grid, later where the user left
// it when the window was hidden.
TEST_F(frmBibliotheekTest, ShownOnCommandItTakesTheKeyboardWhereTheUserLeftIt)
{
    QWidget owner;
    owner.resize(1000, 700);
    owner.show();
    owner.activateWindow();
    QWidget& form = window->Form();
    form.setParent(&owner, Qt::Tool);
    auto showByCommand = [&] {
        window->Show();
        window->TakeKeyboard();
        QCoreApplication::processEvents();
    };
    showByCommand();
    EXPECT_EQ(QApplication::activeWindow(), &form);
    EXPECT_EQ(QApplication::focusWidget(), &Overview().vsGrid());

    window->SearchBox().setFocus();
    form.hide();
    owner.activateWindow();
    QCoreApplication::processEvents();
    showByCommand();
    EXPECT_EQ(QApplication::activeWindow(), &form);
    EXPECT_EQ(QApplication::focusWidget(), &window->SearchBox());
    form.hide();
    form.setParent(nullptr, Qt::Tool);
}

TEST_F(frmBibliotheekTest, TheToolBarShowsTheLevelListAndTheSearchBox)
{
    QWidget& form = window->Form();
    // The width it opens at on a screen with room (the test's screen has none):
    // every heading of both grids in sight.
    form.resize(1100, 600);
    form.show();
    QCoreApplication::processEvents();
    auto* levels = form.findChild<QComboBox*>("lstInstap");
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->isVisible());
    EXPECT_GE(levels->width(), 150);
    EXPECT_TRUE(window->SearchBox().isVisible());
    EXPECT_GE(window->SearchBox().width(), 200);
    const QPoint levelAt = levels->mapTo(&form, QPoint(0, 0));
    const QPoint searchAt = window->SearchBox().mapTo(&form, QPoint(0, 0));
    EXPECT_GT(searchAt.x(), levelAt.x() + levels->width());
    EXPECT_TRUE(testing_support::ClippedTexts(form).isEmpty())
        << testing_support::ClippedTexts(form).join('\n').toStdString();
    form.grab().save(QString(TARVO4_ARTEFACTS_DIR) + "/frmBibliotheek.png");
    form.hide();
}
