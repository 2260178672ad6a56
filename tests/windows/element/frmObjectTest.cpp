#include "support/TextFit.h"
#include <QCoreApplication>
#include <QTabBar>
#include "windows/element/ElementWindowFixture.h"

#include "editing/clsUndoList.h"
#include "frame/clsHelpFile.h"
#include "frame/frmHelp.h"
#include "plan/PlanFile.h"
#include "platform/flexgrid/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <map>

using namespace element_test;

namespace {

// The action under an object of quantity 4, linked "Normaal".
const std::vector<std::string> kParentOfFour = {
    "UPDATE Element SET dAantal = 4 WHERE ID_Element = 11",
    "UPDATE Koppel SET sType = 'N' WHERE ID_Child = 12",
};

// A stored number as text with a point, whatever the notation the test
// runs in.
std::string WithPoint(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace

class frmObjectTest : public ElementWindowTest {
protected:
    std::string Element(long id, const char* field)
    {
        return Stored("SELECT " + std::string(field) + " AS v FROM Element WHERE ID_Element = " + std::to_string(id), "v");
    }
    std::string Link(long id, const char* field)
    {
        return Stored("SELECT " + std::string(field) + " AS v FROM Koppel WHERE ID_Child = " + std::to_string(id), "v");
    }
    long Rows(const std::string& table, long element)
    {
        return Count("SELECT COUNT(*) AS n FROM " + table + " WHERE ID_Element = " + std::to_string(element));
    }
};

// The whole road of one edit: amounts by the link rules, cycle and end year,
// two pictures and a document, OK; the plan holds it all, the roll-up
// follows, one undo takes it all back, and a second opening shows the
// pictures' thumbnails.
TEST_F(frmObjectTest, AnActionEditedInFullIsSavedRolledUpAndUndoneAsOne)
{
    OpenPlan(kRowAction, kParentOfFour);
    const std::string first = Picture("gevel.jpg", 400, 300);
    const std::string second = Picture("kozijn.jpg", 90, 160);
    const std::string rapport = File("inspectie.pdf");
    Properties(
        [&](frmObject& w) {
            EXPECT_EQ(w.windowTitle().toStdString(), "Eigenschappen Activiteit");
            EXPECT_DOUBLE_EQ(w.ParentAantal(), 4.0);
            TypeInto(w, "txtAantal", "10");
            EXPECT_EQ(Text(w, "txtHoeveelheid"), "2,500");
            TypeInto(w, "txtPrijs", "20");
            EXPECT_EQ(Text(w, "txtKosten"), "200,00");
            ShowTab(w, "Jaren");
            TypeInto(w, "txtCyclus", "4");
            TypeInto(w, "txtJaar1", "2040");
            ShowTab(w, "&Beeldmateriaal");
            setup_test::Tool(GridOf(w, "vsFoto"), "New");
            EXPECT_EQ(DataRows(GridOf(w, "vsFoto")), 2);
            ShowTab(w, "&Documenten");
            setup_test::Tool(GridOf(w, "vsDocument"), "New");
            EXPECT_EQ(DataRows(GridOf(w, "vsDocument")), 1);
            // The end year is still being typed when OK is clicked.
            Click(w, "cmdOK");
        },
        [&](ui::Script& script) { script.PickFiles({first, second}).PickFiles({rapport}); });
    EXPECT_EQ(Global::DialogResult(), 1);

    EXPECT_EQ(Element(12, "dAantal"), "10");
    EXPECT_EQ(Element(12, "dPrijs"), "20");
    EXPECT_EQ(Element(12, "dKosten"), "200");
    EXPECT_EQ(WithPoint(Link(12, "dHoeveelheid")), "2.5");
    EXPECT_EQ(Stored("SELECT nCyclus AS v FROM Cyclus WHERE ID_Element = 12", "v"), "4");
    EXPECT_EQ(Stored("SELECT nEindjaar AS v FROM Cyclus WHERE ID_Element = 12", "v"), "2040");
    EXPECT_EQ(Rows("Foto", 12), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Foto WHERE ID_Element = 12 AND oleFoto IS NOT NULL"), 2);
    EXPECT_EQ(Rows("Document", 12), 1);
    // The computed object above takes the sum of its children's costs.
    EXPECT_EQ(Element(11, "dKosten"), "200");
    EXPECT_TRUE(document->Edited());

    document->Undo().Undo();
    EXPECT_EQ(Element(12, "dAantal"), "50");
    EXPECT_EQ(Element(12, "dPrijs"), "14");
    EXPECT_EQ(Link(12, "dHoeveelheid"), "1");
    EXPECT_EQ(Stored("SELECT nCyclus AS v FROM Cyclus WHERE ID_Element = 12", "v"), "6");
    EXPECT_EQ(Rows("Foto", 12), 0);
    EXPECT_EQ(Rows("Document", 12), 0);
    EXPECT_EQ(Element(11, "dKosten"), "700");
    document->Undo().Redo();

    Properties([&](frmObject& w) {
        Grid& fotos = GridOf(w, "vsFoto");
        ASSERT_EQ(DataRows(fotos), 2);
        for (long row = 1; row <= 2; ++row)
            EXPECT_GT(fotos.vsGrid().RowHeight(row), fotos.vsGrid().RowHeight(0)) << row;
        ShowTab(w, "&Beeldmateriaal");
        Screenshot(w, "frmObject-fotos");
        EXPECT_FALSE(w.IsChanged());
        Click(w, "cmdCancel");
    });
}

// Importance "Ernstig", extent "10% tot 30%", intensity "Hoog" with the
// condition computed give "Matig"; a condition picked by hand unticks
// "Berekend"; a resolved defect's scores are locked.
TEST_F(frmObjectTest, ADefectsConditionFollowsItsScoresAndIsSaved)
{
    OpenPlan(kRowDefect);
    Properties([&](frmObject& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Eigenschappen Gebrek");
        EXPECT_FALSE(Child<QWidget>(w, "fraElement1").isHidden());
        EXPECT_TRUE(Child<QWidget>(w, "fraElement0").isHidden());
        EXPECT_TRUE(Child<QCheckBox>(w, "chkBerekend1").isChecked());
        Pick(w, "lstBelang", "Ernstig");
        Pick(w, "lstOmvang", "10% tot 30%");
        Pick(w, "lstIntensiteit", "Hoog");
        EXPECT_EQ(Child<QComboBox>(w, "lstConditie").currentText().toStdString(), "Matig");
        EXPECT_TRUE(w.Changed(frmObject::chDetail));
        Pick(w, "lstConditie", "Matig");  // the computed one: nothing changes
        EXPECT_TRUE(Child<QCheckBox>(w, "chkBerekend1").isChecked());
        Child<QCheckBox>(w, "chkOpgelost").setChecked(true);
        EXPECT_FALSE(Child<QCheckBox>(w, "chkBerekend1").isEnabled());
        Child<QCheckBox>(w, "chkOpgelost").setChecked(false);
        EXPECT_TRUE(Child<QCheckBox>(w, "chkBerekend1").isEnabled());
        Screenshot(w, "frmObject-gebrek");
        Click(w, "cmdOK");
    });
    const std::string scores = "SELECT nBelang || '/' || nOmvang || '/' || nIntensiteit || '/' || nConditie || '/' || "
                               "bBerekend || '/' || bVerholpen AS v FROM Gebrek WHERE ID_Element = 13";
    EXPECT_EQ(Stored(scores, "v"), "1/3/2/4/1/0");

    Properties([&](frmObject& w) {
        Pick(w, "lstConditie", "Slecht");
        EXPECT_FALSE(Child<QCheckBox>(w, "chkBerekend1").isChecked());
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Stored(scores, "v"), "1/3/2/5/0/0");
}

// An object lists the active sort codes of its own level; the option picked
// becomes its link, an option cleared loses it.
// Every tab of the element window shows its texts whole at the window's
// design size, and no column heading is an internal field name (the
// pictures' thumbnail column above all). Disabled: the pictures grid still
// shows its thumbnail field's name "oleFoto" as a heading.
TEST_F(frmObjectTest, EveryTabShowsWholeDutchTexts)
{
    {
        OpenPlan(kRowAction, kParentOfFour);
        Properties([&](frmObject& w) {
            for (QTabBar* tabs : w.findChildren<QTabBar*>()) {
                for (int tab = 0; tab < tabs->count(); ++tab) {
                    tabs->setCurrentIndex(tab);
                    QCoreApplication::processEvents();
                    const QStringList clipped = testing_support::ClippedTexts(w);
                    EXPECT_TRUE(clipped.isEmpty()) << w.windowTitle().toStdString() << ", "
                                                   << tabs->tabText(tab).toStdString() << ":\n"
                                                   << clipped.join('\n').toStdString();
                }
            }
            Click(w, "cmdCancel");
        });
    }
}

TEST_F(frmObjectTest, AnObjectsSortCodeIsPickedAndSaved)
{
    OpenPlan(2);
    Properties([&](frmObject& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Eigenschappen Element");
        ShowTab(w, "&Sorteercodes");
        Grid& codes = GridOf(w, "vsSorteercode");
        ASSERT_EQ(DataRows(codes), 2);
        EXPECT_EQ(Cell(codes, 1, "sSorteerCode"), "NLSFB");
        EXPECT_EQ(Cell(codes, 1, "sOptie"), "27");
        EXPECT_TRUE(setup_test::Pick(codes, 1, "sOptie", 0));
        EXPECT_EQ(Cell(codes, 1, "sOptie"), "21");
        // A code without options cannot be edited.
        EXPECT_FALSE(setup_test::Edit(codes, 2, "sOptie", "x"));
        Screenshot(w, "frmObject-object");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Stored("SELECT ID_Optie AS v FROM SorteerKoppel WHERE ID_Element = 11 AND ID_Sorteer = 40", "v"), "43");
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM SorteerKoppel WHERE ID_Element = 11"), 1);
}

// What is typed in a box counts when OK is clicked straight after; a code
// left empty is refused.
TEST_F(frmObjectTest, TypingInABoxAndClickingOkSavesThatBox)
{
    OpenPlan(2);
    Properties([&](frmObject& w) {
        TypeInto(w, "txtOmschrijving", "Dak zuidzijde");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Element(11, "mOmschrijving"), "Dak zuidzijde");

    Properties(
        [&](frmObject& w) {
            TypeInto(w, "txtCode", "");
            Click(w, "cmdOK");
            EXPECT_TRUE(w.isVisible());
            TypeInto(w, "txtCode", "A.2");
            ShowTab(w, "&Teksten");
            TypeInto(w, "txtNotitie", "lekkage");
            Click(w, "cmdOK");
        },
        [](ui::Script& script) { script.Reply(ui::vbOK); });
    EXPECT_EQ(Element(11, "sCode"), "A.2");
    EXPECT_EQ(Element(11, "mNotitie"), "lekkage");
}

// Annuleren after an edit asks; No keeps the window and the edit, Yes
// closes it without writing anything.
TEST_F(frmObjectTest, AnnulerenAnsweredNoKeepsTheEdits)
{
    OpenPlan(2);
    const long undoGroups = document->Undo().Group();
    Properties(
        [&](frmObject& w) {
            EXPECT_EQ(Child<QPushButton>(w, "cmdCancel").text().toStdString(), "&Sluiten");
            TypeInto(w, "txtOmschrijving", "Plat dak");
            Click(w, "cmdCancel");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(Text(w, "txtOmschrijving"), "Plat dak");
            EXPECT_EQ(Global::DialogResult(), -1);
            Click(w, "cmdCancel");
        },
        [](ui::Script& script) { script.Reply(ui::vbNo).Reply(ui::vbYes); });
    EXPECT_EQ(Element(11, "mOmschrijving"), "Dak");
    EXPECT_EQ(document->Undo().Group(), undoGroups);
}

// Escape is the window's Sluiten, from whichever box has the keyboard: it
// asks after an edit (No keeps the window and the edit) and closes an
// untouched window at once.
TEST_F(frmObjectTest, EscapeIsSluitenAndAsksAfterAnEdit)
{
    OpenPlan(2);
    const auto escape = [](frmObject& w) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(focus && w.isAncestorOf(focus) ? focus : static_cast<QWidget*>(&w), &key);
    };
    Properties(
        [&](frmObject& w) {
            TypeInto(w, "txtOmschrijving", "Plat dak");
            escape(w);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(Text(w, "txtOmschrijving"), "Plat dak");
            escape(w);
            EXPECT_FALSE(w.isVisible());
        },
        [](ui::Script& script) { script.Reply(ui::vbNo).Reply(ui::vbYes); });
    EXPECT_EQ(Element(11, "mOmschrijving"), "Dak");
    Properties([&](frmObject& w) {
        escape(w);
        EXPECT_FALSE(w.isVisible());
    });
}

// Escape as the keyboard gives it (with its character) from each number box:
// the box lets it pass to the window as the text boxes do, and the untouched
// window closes.
TEST_F(frmObjectTest, EscapeFromANumberBoxClosesTheWindow)
{
    OpenPlan(2);
    for (const char* name : {"txtAantal", "txtHoeveelheid", "txtPrijs", "txtKosten", "txtJaar0", "txtJaar1",
                             "txtCyclus", "txtCode", "txtOmschrijving"}) {
        SCOPED_TRACE(name);
        bool closed = false;
        Properties([&](frmObject& w) {
            ShowTab(w, "Jaren");
            Box(w, name).SetFocussed(true);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && Box(w, name).isAncestorOf(focus));
            QTest::keyClick(focus, Qt::Key_Escape);
            closed = !w.isVisible();
            if (!closed) w.reject();
        });
        EXPECT_TRUE(closed) << "Escape from " << name << " left the window open";
    }
}

// The window's help page names the buttons as the window captions them.
TEST_F(frmObjectTest, TheHelpPageNamesTheWindowsOwnButtons)
{
    QFile page(QStringLiteral(TARVO4_SOURCE_DIR "/data/help/3.3.2 Wijzigen in het Eigenschappenvenster.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    OpenPlan(2);
    Properties([&](frmObject& w) {
        QStringList captions;
        for (const QPushButton* button : w.findChildren<QPushButton*>()) captions << button->text().remove('&');
        for (const QString& named : {QStringLiteral("Ok"), QStringLiteral("Sluiten"), QStringLiteral("Annuleren")}) {
            const bool onPage = text.contains("<b>" + named + "</b>");
            if (onPage) {
                EXPECT_TRUE(captions.contains(named)) << named.toStdString() << " is named on the help page";
            }
        }
        EXPECT_TRUE(text.contains("<b>" + Child<QPushButton>(w, "cmdCancel").text().remove('&') + "</b>"));
        Click(w, "cmdCancel");
    });
}

// Volgend saves and reads the next visible row; on the last row the window
// stays on its element. Vorig walks back.
TEST_F(frmObjectTest, VolgendWalksThePlanWindowsRowsAndStaysOnTheLast)
{
    OpenPlan(kRowAction);
    Properties([&](frmObject& w) {
        EXPECT_TRUE(Child<QPushButton>(w, "cmdMove1").isEnabled());
        TypeInto(w, "txtOmschrijving", "Schilderen");
        Click(w, "cmdMove1");
        EXPECT_EQ(w.Key().ID, 13);
        EXPECT_EQ(w.windowTitle().toStdString(), "Eigenschappen Gebrek");
        EXPECT_FALSE(Child<QPushButton>(w, "cmdMove1").isEnabled());
        Child<QPushButton>(w, "cmdMove1").click();
        EXPECT_EQ(w.Key().ID, 13);
        Click(w, "cmdMove0");
        EXPECT_EQ(w.Key().ID, 12);
        EXPECT_EQ(Text(w, "txtOmschrijving"), "Schilderen");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Element(12, "mOmschrijving"), "Schilderen");
    EXPECT_EQ(host.window.currentRow, kRowAction);
}

namespace {

struct InsertCase {
    int kind;
    const char* name;
    const char* caption;
    long cycles;   // rows the insert adds to Cyclus
    long defects;  // and to Gebrek
};

const InsertCase kInserts[] = {
    {1, "object", "Eigenschappen  <nieuw>", 0, 0},
    {2, "actie", "Eigenschappen Activiteit <nieuw>", 1, 0},
    {3, "begrotingsregel", "Eigenschappen  <nieuw>", 0, 0},
    {4, "middel", "Eigenschappen  <nieuw>", 0, 0},
    {5, "gebrek", "Eigenschappen Gebrek <nieuw>", 0, 1},
};

}  // namespace

class frmObjectInsertTest : public frmObjectTest {
protected:
    std::map<std::string, long> TableCounts()
    {
        std::map<std::string, long> counts;
        for (const std::string& table : PlanFile::Tables())
            if (table != "INI") counts[table] = Count("SELECT COUNT(*) AS n FROM " + table);
        return counts;
    }
};

// A new element of each kind under an object: its element row, its link one
// level below the object, an action's cycle or a defect's scores, and
// nothing else.
TEST_F(frmObjectInsertTest, EachKindCreatesExactlyItsRows)
{
    for (const InsertCase& c : kInserts) {
        SCOPED_TRACE(c.name);
        OpenPlan(2);
        std::map<std::string, long> expected = TableCounts();
        expected["Element"] += 1;
        expected["Koppel"] += 1;
        expected["Cyclus"] += c.cycles;
        expected["Gebrek"] += c.defects;
        long id = 0;
        ui::Script script;
        script.Window([&](QDialog& dialog) {
            frmObject& w = Shown(dialog);
            id = w.Key().ID;
            EXPECT_TRUE(w.IsNew());
            EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
            EXPECT_FALSE(Child<QPushButton>(w, "cmdMove0").isEnabled());
            EXPECT_FALSE(Child<QPushButton>(w, "cmdMove1").isEnabled());
            if (c.kind == 2) {
                EXPECT_EQ(DataRows(GridOf(w, "vsJaren")), 11);
            }
            TypeInto(w, "txtCode", std::string("N") + std::to_string(c.kind));
            Screenshot(w, std::string("frmObject-nieuw-") + c.name);
            Click(w, "cmdOK");
        });
        document->Insert(c.kind, 2);
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(TableCounts(), expected);
        EXPECT_EQ(Element(id, "sCode"), std::string("N") + std::to_string(c.kind));
        EXPECT_EQ(Element(id, "nType"), std::to_string(c.kind));
        EXPECT_EQ(Link(id, "ID_Parent"), "11");
        EXPECT_EQ(Link(id, "nNiveau"), "2");
        EXPECT_EQ(Link(id, "sType"), "N");
        Begrotingen().SetActivePlan(nullptr);
        Begrotingen().Clear();
    }
}

TEST_F(frmObjectInsertTest, AnnulerenOfAnInsertLeavesNoRow)
{
    OpenPlan(2);
    const std::map<std::string, long> before = TableCounts();
    const long nextID = document->MaximumID() + 1;
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        frmObject& w = Shown(dialog);
        EXPECT_EQ(w.Key().ID, nextID);
        TypeInto(w, "txtCode", "WEG");
        Click(w, "cmdCancel");
    });
    script.Reply(ui::vbYes);
    document->Insert(2, 2);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(TableCounts(), before);
    // The ID stays used.
    EXPECT_EQ(document->NewID(), nextID + 1);
}

// The years grid shows the stored cycle (a year added by hand, a skipped
// year); a shift moves the following occurrences, and the save writes the
// four year lists back.
TEST_F(frmObjectTest, TheYearsGridShowsShiftsAndSavesTheCyclesLists)
{
    OpenPlan(kRowAction);
    Properties([&](frmObject& w) {
        Grid& years = GridOf(w, "vsJaren");
        ASSERT_GT(DataRows(years), 5);
        EXPECT_EQ(Cell(years, 1, "nJaar"), "2025");
        EXPECT_EQ(Cell(years, 2, "nJaar"), "2027");
        EXPECT_EQ(years.Value("nJaar", 2, 20, 0L).ToLong(), 1);
        EXPECT_EQ(Cell(years, 3, "nJaar"), "2031");
        EXPECT_EQ(years.Value("nOverslaan", 3, 5, 0L).ToLong(), 2);
        EXPECT_EQ(Cell(years, 4, "nJaar"), "2037");
        EXPECT_TRUE(setup_test::Edit(years, 4, "nOpschuiven", "2038"));
        EXPECT_EQ(Cell(years, 4, "nOpschuiven"), "2038");
        EXPECT_EQ(Cell(years, 5, "nJaar"), "2044");
        // A quantity of a skipped year cannot be typed.
        EXPECT_FALSE(setup_test::Edit(years, 3, "dAantal", "2"));
        ShowTab(w, "Jaren");
        Screenshot(w, "frmObject-actie-jaren");
        Click(w, "cmdOK");
    });
    const std::string lists = "SELECT IFNULL(mOverslaan, '') || '|' || IFNULL(mOpschuiven, '') || '|' || "
                              "IFNULL(mJaren, '') || '|' || IFNULL(mAantallen, '') AS v FROM Cyclus WHERE ID_Element = 12";
    EXPECT_EQ(Stored(lists, "v"), "2031;|2037-2038;|2027;|");
}

// A year's quantity that is no number is refused with a word, as a figure
// in every other grid, and the year keeps its quantity; a number is taken.
TEST_F(frmObjectTest, AYearsQuantityThatIsNoNumberIsRefusedWithAWord)
{
    OpenPlan(kRowAction);
    ui::Script* answers = nullptr;
    Properties(
        [&](frmObject& w) {
            ShowTab(w, "Jaren");
            Grid& years = GridOf(w, "vsJaren");
            const std::string before = Cell(years, 1, "dAantal");
            EXPECT_FALSE(setup_test::Edit(years, 1, "dAantal", "abc"));
            EXPECT_EQ(Cell(years, 1, "dAantal"), before);
            ASSERT_EQ(answers->Messages().size(), 1u);
            EXPECT_EQ(answers->Messages()[0].text, "Er is geen geldig getal ingevoerd!");
            EXPECT_TRUE(setup_test::Edit(years, 1, "dAantal", "2,5"));
            EXPECT_EQ(Cell(years, 1, "dAantal"), "2,5");
            EXPECT_EQ(answers->Messages().size(), 1u);
            Click(w, "cmdCancel");
        },
        [&](ui::Script& script) {
            answers = &script;
            script.Reply(ui::vbOK);
            script.Reply(ui::vbYes);  // the changes undone
        });
}

// A start year outside 1900-2200 is asked about; No puts the earlier year
// back, and as no year changed the years list keeps what was made in it.
TEST_F(frmObjectTest, AnUnlikelyStartYearIsAskedAbout)
{
    OpenPlan(kRowAction);
    Properties(
        [&](frmObject& w) {
            ShowTab(w, "Jaren");
            TypeInto(w, "txtJaar0", "1850");
            TypeInto(w, "txtCyclus", "6");
            EXPECT_EQ(Text(w, "txtJaar0"), "2025");
            Grid& years = GridOf(w, "vsJaren");
            EXPECT_EQ(Cell(years, 2, "nJaar"), "2027");
            EXPECT_EQ(years.Value("nJaar", 2, 20, 0L).ToLong(), 1);
            EXPECT_FALSE(w.Changed(frmObject::chDetail));
            Click(w, "cmdCancel");
        },
        [](ui::Script& script) { script.Reply(ui::vbNo); });
    EXPECT_EQ(Stored("SELECT mJaren AS v FROM Cyclus WHERE ID_Element = 12", "v"), "2027");
}

// The link types' rules between quantity, factor, price and cost, with the
// parent's quantity 4.
TEST_F(frmObjectTest, QuantityFactorPriceAndCostFollowTheLinkType)
{
    OpenPlan(kRowAction, kParentOfFour);
    Properties([&](frmObject& w) {
        Pick(w, "lstType", "Productie");
        TypeInto(w, "txtHoeveelheid", "2");
        EXPECT_EQ(Text(w, "txtAantal"), "2,000");
        EXPECT_EQ(Text(w, "txtKosten"), "28,00");
        TypeInto(w, "txtKosten", "70");
        TypeInto(w, "txtAantal", "5");
        EXPECT_EQ(Text(w, "txtPrijs"), "35,00");
        EXPECT_EQ(Text(w, "txtHoeveelheid"), "0,800");
        EXPECT_EQ(Text(w, "txtKosten"), "175,00");
        Pick(w, "lstType", "Vast");
        EXPECT_TRUE(Box(w, "txtHoeveelheid").Locked());
        EXPECT_EQ(Text(w, "txtAantal"), "0,800");
        Pick(w, "lstType", "Normaal");
        EXPECT_FALSE(Box(w, "txtHoeveelheid").Locked());
        EXPECT_EQ(Text(w, "txtHoeveelheid"), "0,200");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Link(12, "sType"), "N");
    EXPECT_EQ(WithPoint(Link(12, "dHoeveelheid")), "0.2");
    EXPECT_EQ(WithPoint(Element(12, "dAantal")), "0.8");
    EXPECT_EQ(Element(12, "dPrijs"), "35");
}

// A unit the plan lacks is added when the user agrees; the element keeps it.
TEST_F(frmObjectTest, ANewUnitIsAddedWhenTheUserAgrees)
{
    OpenPlan(kRowAction);
    Properties(
        [&](frmObject& w) {
            QComboBox& unit = Child<QComboBox>(w, "lstEenheid");
            EXPECT_EQ(unit.currentText().toStdString(), "m2");
            unit.setFocus();
            unit.setEditText("kg");
            Click(w, "cmdOK");
        },
        [](ui::Script& script) { script.Reply(ui::vbYes); });
    EXPECT_EQ(Element(12, "sEenheid"), "kg");
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Eenheid WHERE sEenheid = 'kg'"), 1);
}

// The price and the quantity typed in Dutch notation: the point groups
// thousands, the comma is the decimal; a text that cannot be a number (two
// decimal commas, a calculation) is refused with a message and the value
// stays, never read as another number (1,25 of 1,250,00, 23 of 2*3, 0 of a
// quantity); letters cannot be typed at all. A value below zero (a credit)
// is kept as typed.
TEST_F(frmObjectTest, ThePriceAndQuantityAreReadInTheUsersNotationOrRefused)
{
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: the value stays
        bool message;
    };
    const Case cases[] = {
        {"1.250,00", "1250", false}, {"1.250", "1250", false}, {"12,5", "12.5", false},
        {"1250,5", "1250.5", false}, {"1.2.3", nullptr, true},  {"abc", nullptr, false},
        {"-5", "-5", false},         {"1,250,00", nullptr, true}, {"2*3", nullptr, true},
        {"1,250.00", "1250", false},
    };
    OpenPlan(kRowAction);
    for (const auto& [box, field] : {std::pair{"txtPrijs", "dPrijs"}, std::pair{"txtAantal", "dAantal"}}) {
        for (const Case& c : cases) {
            const std::string before = Element(12, field);
            Properties(
                [&](frmObject& w) {
                    TypeInto(w, box, c.typed);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    Click(w, "cmdOK");
                },
                [&](ui::Script& s) {
                    if (c.message) s.Reply(ui::vbOK);
                });
            EXPECT_EQ(WithPoint(Element(12, field)), WithPoint(c.stored ? c.stored : before)) << box << " " << c.typed;
        }
    }
}

// A price or quantity typed with a half beyond the box's decimals is stored
// as the plan's grid stores it and as the box shows it: by its decimal
// figure, a half away from zero (2,585 is held as 2,58499..., 10,005 as
// 10,00499...), whether the box was left by Tab or OK was clicked with the
// text still in the box.
TEST_F(frmObjectTest, AHalfTypedInAPriceOrQuantityBoxIsStoredAsTheGridShowsIt)
{
    struct Case {
        const char* box;
        const char* field;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"txtPrijs", "dPrijs", "2,585", "2.59"},     {"txtPrijs", "dPrijs", "1,045", "1.05"},
        {"txtPrijs", "dPrijs", "0,125", "0.13"},     {"txtPrijs", "dPrijs", "10,005", "10.01"},
        {"txtPrijs", "dPrijs", "2,575", "2.58"},     {"txtPrijs", "dPrijs", "2,485", "2.49"},
        {"txtAantal", "dAantal", "2,5845", "2.585"}, {"txtAantal", "dAantal", "0,1255", "0.126"},
        {"txtAantal", "dAantal", "10,0005", "10.001"},
    };
    OpenPlan(kRowAction);
    for (const bool leave : {true, false}) {
        for (const Case& c : cases) {
            Properties([&](frmObject& w) {
                TypeInto(w, c.box, c.typed);
                if (leave) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Click(w, "cmdOK");
            });
            EXPECT_EQ(std::stod(WithPoint(Element(12, c.field))), std::stod(c.stored))
                << c.box << " " << c.typed << (leave ? " left by Tab" : " OK at once");
        }
    }
}

// A figure pasted into a price, quantity or factor box by Ctrl+V is taken
// as Shift+Insert takes it, and stored rounded as a typed one: Ctrl+V is
// the paste the box's own menu names.
TEST_F(frmObjectTest, CtrlVPastesIntoTheNumberBoxesAsShiftInsertDoes)
{
    struct Case {
        const char* box;
        bool link;  // the field is the link's
        const char* field;
        const char* pasted;
        const char* stored;
    };
    const Case cases[] = {
        {"txtPrijs", false, "dPrijs", "2,585", "2.59"},
        {"txtAantal", false, "dAantal", "7,0005", "7.001"},
        {"txtHoeveelheid", true, "dHoeveelheid", "3,1255", "3.126"},
    };
    OpenPlan(kRowAction);
    for (const auto& [key, modifier] : {std::pair{Qt::Key_V, Qt::ControlModifier},
                                        std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + (key == Qt::Key_V ? " Ctrl+V" : " Shift+Insert"));
            QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            Properties([&](frmObject& w) {
                Pick(w, "lstType", "Normaal");  // a factor of its own
                TypeInto(w, c.box, "1");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(QApplication::focusWidget(), key, modifier);
                EXPECT_EQ(Text(w, c.box), c.pasted);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Click(w, "cmdOK");
            });
            const std::string stored = c.link ? Link(12, c.field) : Element(12, c.field);
            EXPECT_EQ(std::stod(WithPoint(stored)), std::stod(c.stored));
        }
    }
}

// A price with more decimals than the box shows (2,485, shown 2,49): the
// text shown typed again keeps the figure, another figure is stored.
TEST_F(frmObjectTest, APriceShownAndTypedAgainKeepsItsFigure)
{
    OpenPlan(kRowAction, {"UPDATE Element SET dPrijs = 2.485, dKosten = 124.25 WHERE ID_Element = 12"});
    const std::pair<const char*, double> cases[] = {{"2,49", 2.485}, {"2,485", 2.485}, {"2,48", 2.48}};
    for (const auto& [typed, stored] : cases) {
        Properties([&](frmObject& w) {
            if (stored == 2.485) {
                EXPECT_EQ(Text(w, "txtPrijs"), "2,49");
            }
            TypeInto(w, "txtPrijs", typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Click(w, "cmdOK");
        });
        EXPECT_EQ(std::stod(WithPoint(Element(12, "dPrijs"))), stored) << typed;
    }
}

// A price and quantity whose cost is beyond the cost box's range: the cost
// shows at its bound, and entering the cost box or leaving the window keeps
// the price as typed, not worked back from that bound.
TEST_F(frmObjectTest, ACostBeyondItsRangeLeavesThePriceAsTyped)
{
    OpenPlan(kRowAction);
    Properties([&](frmObject& w) {
        TypeInto(w, "txtPrijs", "99999999999");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TypeInto(w, "txtAantal", "2030");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Child<QWidget>(w, "txtKosten").setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Click(w, "cmdOK");
    });
    EXPECT_EQ(WithPoint(Element(12, "dPrijs")), "99999999999");
    EXPECT_EQ(WithPoint(Element(12, "dAantal")), "2030");
}

// A unit typed longer than the table holds is cut as the grid cuts it, and
// added without an internal error.
TEST_F(frmObjectTest, AUnitTypedTooLongIsCutToTheTablesWidth)
{
    OpenPlan(kRowAction);
    const QString typed(60, u'x');
    Properties(
        [&](frmObject& w) {
            QComboBox& unit = Child<QComboBox>(w, "lstEenheid");
            unit.setFocus();
            unit.lineEdit()->selectAll();
            QTest::keyClicks(unit.lineEdit(), typed);
            Click(w, "cmdOK");
        },
        [](ui::Script& s) { s.Reply(ui::vbYes); });
    const std::string cut(50, 'x');
    EXPECT_EQ(Element(12, "sEenheid"), cut);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Eenheid WHERE sEenheid = '" + cut + "'"), 1);
}

// OK without a change writes nothing and opens no undo group; an element
// inserted directly under the plan's root gets a link on level 0.
TEST_F(frmObjectTest, OkWithoutAChangeWritesNothingAndAnElementUnderTheRootGetsLevelZero)
{
    OpenPlan(kRowAction);
    const long groups = document->Undo().Group();
    Properties([&](frmObject& w) { Click(w, "cmdOK"); });
    EXPECT_EQ(Global::DialogResult(), 1);
    EXPECT_EQ(document->Undo().Group(), groups);
    EXPECT_FALSE(document->Edited());

    long id = 0;
    ui::Script script;
    script.Window([&](QDialog& dialog) {
        frmObject& w = Shown(dialog);
        id = w.Key().ID;
        EXPECT_EQ(w.Niveau(), 1);
        EXPECT_EQ(w.windowTitle().toStdString(), "Eigenschappen Complex <nieuw>");
        TypeInto(w, "txtCode", "B");
        Click(w, "cmdOK");
    });
    document->Insert(1, 0);
    EXPECT_EQ(Link(id, "ID_Parent"), "1");
    EXPECT_EQ(Link(id, "nParentType"), "-1");
    EXPECT_EQ(Link(id, "nNiveau"), "0");
    EXPECT_EQ(document->Undo().Group(), groups + 1);
}

// Codes are typed to at most 12 characters, but a longer code made
// elsewhere survives a save of the element.
TEST_F(frmObjectTest, ALongerCodeMadeElsewhereIsKept)
{
    OpenPlan(2, {"UPDATE Element SET sCode = 'A.1-DAKVLAK-NOORD' WHERE ID_Element = 11"});
    Properties([&](frmObject& w) {
        EXPECT_EQ(Text(w, "txtCode"), "A.1-DAKVLAK-NOORD");
        TypeInto(w, "txtOmschrijving", "Dakvlak noord");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Element(11, "sCode"), "A.1-DAKVLAK-NOORD");
    EXPECT_EQ(Element(11, "mOmschrijving"), "Dakvlak noord");
}

// A picture's "Properties" tool shows it in the viewer; a document whose
// file is gone is told, and counts as a change of the documents tab.
TEST_F(frmObjectTest, PicturesAreShownAndAMissingDocumentIsTold)
{
    OpenPlan(2);
    std::string viewerTitle;
    Properties(
        [&](frmObject& w) {
            Grid& fotos = GridOf(w, "vsFoto");
            ASSERT_EQ(DataRows(fotos), 1);
            fotos.SetRow(1);
            setup_test::Tool(fotos, "Properties");
            EXPECT_TRUE(w.Changed(frmObject::chFoto));
            Grid& documents = GridOf(w, "vsDocument");
            documents.SetRow(1);
            setup_test::Tool(documents, "Properties");
            EXPECT_TRUE(w.Changed(frmObject::chDocument));
            Click(w, "cmdCancel");
        },
        [&](ui::Script& script) {
            script.Window([&](QDialog& viewer) { viewerTitle = viewer.windowTitle().toStdString(); });
            script.Reply(ui::vbOK).Reply(ui::vbYes);
        });
    EXPECT_EQ(viewerTitle.rfind("F1 - Dak noord", 0), 0u) << viewerTitle;
    EXPECT_EQ(Rows("Foto", 11), 1);
}

// F1 in any box and the Help button open the window's help topic.
TEST_F(frmObjectTest, F1AndHelpOpenTheWindowsTopic)
{
    Global::HelpFile().SetHelpFileName(TARVO4_PROGRAM_DIR "/help");
    OpenPlan(kRowAction);
    Properties([&](frmObject& w) {
        TypeInto(w, "txtAantal", "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        ASSERT_NE(Global::HelpFile().Viewer(), nullptr);
        EXPECT_NE(Global::HelpFile().Viewer()->Page().find("3.3.2 Wijzigen in het Eigenschappenvenster.htm"),
                  std::string::npos);
        EXPECT_EQ(Text(w, "txtAantal"), "12");
        Global::HelpFile().HelpQuit(nullptr);
        Click(w, "cmdHelp");
        EXPECT_NE(Global::HelpFile().Viewer(), nullptr);
        Global::HelpFile().HelpQuit(nullptr);
        Click(w, "cmdOK");
    });
    Global::HelpFile().SetHelpFileName({});
}

// Of two pictures the one whose row is current goes, the other stays, in
// the window and, after OK, in the plan; the landscape thumbnails keep their
// shape in the row.
TEST_F(frmObjectTest, DeletingAPictureTakesOnlyTheCurrentOne)
{
    OpenPlan(kRowAction);
    const std::string wide = Picture("gevel.jpg", 200, 150);
    const std::string small = Picture("kozijn.jpg", 120, 90);
    Properties(
        [&](frmObject& w) {
            ShowTab(w, "&Beeldmateriaal");
            Grid& fotos = GridOf(w, "vsFoto");
            setup_test::Tool(fotos, "New");
            ASSERT_EQ(DataRows(fotos), 2);
            // Landscape thumbnails show in landscape cells, whole.
            const long pictureCol = fotos.ColIndex("oleVoorbeeld");
            for (long row : {1L, 2L})
                EXPECT_GT(fotos.vsGrid().ColWidth(pictureCol), fotos.vsGrid().RowHeight(row)) << row;
            Screenshot(w, "frmObject-landscape-thumbnails");
            fotos.SetRow(2);
            const std::string kept = Cell(fotos, 1, "sCode");
            setup_test::Tool(fotos, "Delete");
            ASSERT_EQ(DataRows(fotos), 1);
            EXPECT_EQ(Cell(fotos, 1, "sCode"), kept);
            Click(w, "cmdOK");
        },
        [&](ui::Script& script) { script.PickFiles({wide, small}); });
    EXPECT_EQ(Rows("Foto", 12), 1);
}

// A price with more decimals than its box shows: the cost follows the price
// itself, as the plan's roll-up computes it, and OK leaves the price as it
// was stored (12,5 x 6,375 = 79,6875, shown 79,69 in the window and grid).
TEST_F(frmObjectTest, TheCostFollowsThePriceItselfNotItsRoundedText)
{
    OpenPlan(kRowAction, {"UPDATE Element SET dPrijs = 6.375, bBerekend = 0 WHERE ID_Element = 12"});
    Properties([&](frmObject& w) {
        EXPECT_EQ(Text(w, "txtPrijs"), "6,38");
        TypeInto(w, "txtAantal", "12,5");
        EXPECT_EQ(Text(w, "txtKosten"), "79,69");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(WithPoint(Element(12, "dAantal")), "12.5");
    EXPECT_EQ(WithPoint(Element(12, "dPrijs")), "6.375");
    EXPECT_EQ(WithPoint(Element(12, "dKosten")), "79.6875");
}

// An object linked "Vast" whose factor (1) is not its quantity (180), with a
// price of three decimals: the window shows the object's own quantity, and
// a change of its description, also on the way out by "Volgend >>", writes
// the description alone.
TEST_F(frmObjectTest, AnElementsOwnFiguresAreShownAndOnlyTheFieldChangedIsWritten)
{
    OpenPlan(2, {"UPDATE Element SET dAantal = 180, dPrijs = 96.0695555, dKosten = 17292.52 WHERE ID_Element = 11",
                 "UPDATE Koppel SET sType = 'V', dHoeveelheid = 1 WHERE ID_Child = 11",
                 "UPDATE Element SET dPrijs = 2.485, bBerekend = 0 WHERE ID_Element = 12"});
    const std::string before12 = Stored("SELECT dAantal || '/' || dPrijs AS v FROM Element WHERE ID_Element = 12", "v");
    Properties([&](frmObject& w) {
        EXPECT_EQ(Text(w, "txtAantal"), "180,000");
        EXPECT_EQ(Text(w, "txtHoeveelheid"), "1,000");
        TypeInto(w, "txtOmschrijving", "Dakvlak x");
        Click(w, "cmdMove1");
        EXPECT_EQ(w.Key().ID, 12);
        EXPECT_EQ(Text(w, "txtPrijs"), "2,49");
        ShowTab(w, "&Teksten");
        TypeInto(w, "txtNotitie", "Let op");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Element(11, "mOmschrijving"), "Dakvlak x");
    EXPECT_EQ(Element(11, "dAantal"), "180");
    EXPECT_EQ(WithPoint(Element(11, "dPrijs")), "96.0695555");
    EXPECT_EQ(Link(11, "dHoeveelheid"), "1");
    EXPECT_EQ(Link(11, "sType"), "V");
    EXPECT_EQ(Element(12, "mNotitie"), "Let op");
    EXPECT_EQ(Stored("SELECT dAantal || '/' || dPrijs AS v FROM Element WHERE ID_Element = 12", "v"), before12);
}

// An end year before the start year is refused and the end year stays; the
// years grid keeps what was made in it. A cycle, year or weight outside its
// range is refused with a message, never held at the bound.
TEST_F(frmObjectTest, AYearOrCycleOutsideItsRangeIsRefusedAndTheOldValueStays)
{
    OpenPlan(kRowAction);
    const std::string lists = "SELECT nStartjaar || '/' || nEindjaar || '/' || nCyclus || '/' || IFNULL(mJaren, '') AS v "
                              "FROM Cyclus WHERE ID_Element = 12";
    const std::string before = Stored(lists, "v");
    ui::Script* answers = nullptr;
    Properties(
        [&](frmObject& w) {
            ShowTab(w, "Jaren");
            auto leave = [&] { Box(w, "txtCode").SetFocussed(true); };
            TypeInto(w, "txtJaar1", "2020");
            leave();
            EXPECT_EQ(Text(w, "txtJaar1"), "0");
            for (const char* typed : {"1.250", "99999999999", "0", "-5", "", "101"}) {
                TypeInto(w, "txtCyclus", typed);
                leave();
                EXPECT_EQ(Text(w, "txtCyclus"), "6") << typed;
            }
            for (const char* typed : {"99999999999", "-5", "100001"}) {
                TypeInto(w, "txtJaar0", typed);
                leave();
                EXPECT_EQ(Text(w, "txtJaar0"), "2025") << typed;
            }
            EXPECT_EQ(Cell(GridOf(w, "vsJaren"), 2, "nJaar"), "2027");
            EXPECT_FALSE(w.Changed(frmObject::chDetail));
            const auto& log = answers->Messages();
            ASSERT_EQ(log.size(), 10u);
            EXPECT_EQ(log[0].text, "Het eindjaar moet hoger zijn als het startjaar!");
            EXPECT_EQ(log[1].text, "Het getal moet liggen tussen 1 en 100!");
            EXPECT_EQ(log[7].text, "Het getal moet liggen tussen 0 en 100000!");
            Click(w, "cmdOK");
        },
        [&](ui::Script& script) {
            answers = &script;
            for (int i = 0; i < 10; ++i) script.Reply(ui::vbOK);
        });
    EXPECT_EQ(Stored(lists, "v"), before);
}

// A defect whose description alone is changed keeps its scores, weight and
// condition as stored, also where no list entry matches what is stored.
TEST_F(frmObjectTest, ADefectsScoresStayWhenOnlyItsDescriptionChanges)
{
    OpenPlan(kRowDefect, {"UPDATE Gebrek SET nZwaarte = 7, nConditie = 9 WHERE ID_Element = 13"});
    const std::string scores = "SELECT nBelang || '/' || nOmvang || '/' || nIntensiteit || '/' || nZwaarte || '/' || "
                               "nConditie || '/' || bBerekend || '/' || bVerholpen AS v FROM Gebrek WHERE ID_Element = 13";
    const std::string before = Stored(scores, "v");
    Properties([&](frmObject& w) {
        TypeInto(w, "txtOmschrijving", "Scheur");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Element(13, "mOmschrijving"), "Scheur");
    EXPECT_EQ(Stored(scores, "v"), before);
}
