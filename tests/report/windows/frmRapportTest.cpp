// The report chooser as the user meets it at the start of a run: the
// definitions of the report file listed, OK giving the chosen one and the
// action unchanged, every other way out giving -1, the delete question, and
// a report file that can be neither opened nor made.
#include "report/RapportRunFixture.h"
#include "report/windows/RapportSchermen.h"
#include "report/windows/frmRapport.h"

#include "RapportDef/uReportDef.h"
#include "frame/clsINI.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Script.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <filesystem>

using rapport_test::RapportRunTest;

namespace {

// Calls KiesRapport and plays the user inside the modal chooser. Kies queues a handler in script,
// KiesRapport opens the window, and the handler must end by closing it. The result is the action
// returned plus the definition number left in nummer. What the handler needs from the window is
// copied to locals, since the checks come after it has closed.
class frmRapportTest : public RapportRunTest {
protected:
    frmRapportTest() : schermen(Map()) { document = Open(plan.Path()); }
    // The last device is kept outside the fixture, so it is cleared here; otherwise "Kantoor"
    // would still be there for the test that expects it empty.
    ~frmRapportTest() override { LaatsteRapportApparaat().clear(); }

    enumAfdrukPlan Kies(enumAfdrukPlan actie, std::function<void(frmRapport&)> bediening)
    {
        script.Window([bediening](QDialog& venster) { bediening(dynamic_cast<frmRapport&>(venster)); });
        return schermen.KiesRapport(store, *document, actie, nummer);
    }

    static std::vector<std::string> Omschrijvingen(const frmRapport& kiezer)
    {
        const flex::FlexGrid& grid = kiezer.uReportDef1().Grid();
        std::vector<std::string> lijst;
        // Starts after the fixed heading rows. Column 1 holds the description, and column 0 the
        // number that OK hands back.
        for (long rij = grid.FixedRows(); rij < grid.Rows(); ++rij) lijst.push_back(grid.TextMatrix(rij, 1));
        return lijst;
    }

    ui::Script script;
    RapportSchermen schermen;
    cAfdrDef store;
    int nummer = 0;
};

TEST_F(frmRapportTest, ListsTheDefinitionsAndOkGivesTheChosenOne)
{
    // Set on the store before the run, because OK must pass it on as the last used device.
    store.Device = "Kantoor";
    std::vector<std::string> getoond;
    std::string gekozen;
    std::string caption;
    const enumAfdrukPlan actie = Kies(AfdrukPlan_Voorbeeld, [&](frmRapport& kiezer) {
        caption = kiezer.windowTitle().toStdString();
        kiezer.uReportDef1().CmdAdd().click();
        getoond = Omschrijvingen(kiezer);
        flex::FlexGrid& grid = kiezer.uReportDef1().Grid();
        // The added definition is the last row. Choosing it, and not the template's own, shows
        // that nummer follows the selected row.
        grid.SetRow(grid.Rows() - 1);
        gekozen = grid.TextMatrix(grid.Row(), 0);
        EXPECT_EQ(kiezer.uReportDef1().CmdOK().text(), "&Voorbeeld");
        kiezer.uReportDef1().CmdOK().click();
    });

    EXPECT_EQ(caption, "Rapporten");
    ASSERT_EQ(getoond.size(), 2u);  // the template's definition and the one added
    EXPECT_FALSE(getoond.front().empty());
    EXPECT_EQ(getoond.back(), "<nieuwe definitie>");
    EXPECT_EQ(actie, AfdrukPlan_Voorbeeld);
    EXPECT_EQ(std::to_string(nummer), gekozen);
    EXPECT_EQ(LaatsteRapportApparaat(), "Kantoor");
    EXPECT_TRUE(std::filesystem::exists(Map() + "/rapport/rapport.zqr"));
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(frmRapportTest, CancelEscAndTheCloseBoxAllGiveMinusOne)
{
    const std::vector<std::function<void(frmRapport&)>> uitwegen = {
        [](frmRapport& kiezer) { kiezer.uReportDef1().CmdCancel().click(); },
        [](frmRapport& kiezer) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Esc goes to the grid and not to the window, so the key has to work while the list
            // has the keyboard.
            QCoreApplication::sendEvent(&kiezer.uReportDef1().Grid(), &esc);
        },
        [](frmRapport& kiezer) { kiezer.close(); },
    };
    for (std::size_t i = 0; i < uitwegen.size(); ++i) {
        // A value that no run gives by itself: still finding -7 afterwards shows that leaving
        // without a choice does not touch nummer.
        nummer = -7;
        EXPECT_EQ(Kies(AfdrukPlan_Afdrukken, uitwegen[i]), AfdrukPlan_Annuleren) << i;
        EXPECT_EQ(nummer, -7) << i;
    }
    EXPECT_TRUE(LaatsteRapportApparaat().empty());
}

TEST_F(frmRapportTest, AnsweringNoToTheDeleteQuestionKeepsTheDefinition)
{
    std::size_t voor = 0, na = 0;
    Kies(AfdrukPlan_Afdrukken, [&](frmRapport& kiezer) {
        kiezer.uReportDef1().CmdAdd().click();
        voor = Omschrijvingen(kiezer).size();
        // Queued before the delete click, because the question is asked within that click.
        script.Reply(ui::vbNo);
        kiezer.uReportDef1().CmdDelete().click();
        na = Omschrijvingen(kiezer).size();
        kiezer.uReportDef1().CmdCancel().click();
    });
    EXPECT_EQ(voor, 2u);
    EXPECT_EQ(na, voor);
    const auto vragen = script.Messages();
    ASSERT_EQ(vragen.size(), 1u);
    EXPECT_EQ(vragen[0].text, "Rapport [<nieuwe definitie>] verwijderen?");
}

TEST_F(frmRapportTest, TheReportHeadersGetThePlansProjectData)
{
    clsINI& ini = *document->INI();
    // Must be in the plan's settings before the chooser runs, as that run copies them to the
    // store.
    ini.SetVariable("Tarvo4", "Eigenschappen", "Nummer", std::string("P-17"));
    // The chooser is cancelled, so the project data has to arrive whether or not a report is
    // chosen.
    Kies(AfdrukPlan_Afdrukken, [](frmRapport& kiezer) { kiezer.uReportDef1().CmdCancel().click(); });
    EXPECT_EQ(store.ProjectInfo().ProjectNaam, ini.Variable("Tarvo4", "Eigenschappen", "Project").ToText());
    EXPECT_EQ(store.ProjectInfo().ProjectNr, "P-17");
    EXPECT_EQ(store.ProjectInfo().Valuta, ini.Variable("Tarvo4", "Eigenschappen", "Valuta").ToText());
}

TEST_F(frmRapportTest, AReportFileThatCannotBeMadeIsToldAndCancels)
{
    // Without the template no report file can be made, and none exists yet.
    std::filesystem::remove(Map() + "/rapport.zqt");
    script.Reply(ui::vbOK);
    // Called directly and not through Kies: no chooser appears, so a queued window step would stay
    // behind and Pending would not be 0.
    EXPECT_EQ(schermen.KiesRapport(store, *document, AfdrukPlan_Afdrukken, nummer), AfdrukPlan_Annuleren);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text,
              "Probleem bij het openen of aanmaken van het bestand " + Map() + "/rapport/rapport.zqr");
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace
