// The columns window as the chooser opens it for the current definition: the
// window's look, Annuleren leaving the column rows alone while OK keeps the
// edits, and F1 showing the help topic once wherever the keyboard is.
#include "report/RapportRunFixture.h"
#include "report/windows/RapportSchermen.h"
#include "report/windows/frmRapport.h"
#include "report/windows/frmRapportKolommen.h"

#include "QebFunc/Twips.h"
#include "RapportDef/uColDef.h"
#include "RapportDef/uReportDef.h"
#include "frame/Global.h"
#include "frame/clsHelpFile.h"
#include "frame/frmHelp.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Script.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

using rapport_test::RapportRunTest;

namespace {

// Counts the F1 presses that reach the window itself.
class TelF1 : public QObject {
public:
    // Watches only the window object. A key sent to a child counts only if the child and the
    // parents in between leave it unaccepted, so that Qt passes it up. The count belongs to the
    // caller and must outlive the filter.
    TelF1(QWidget& venster, int& keer) : keer_(keer) { venster.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) ++keer_;
        // Counting must not consume the key, or the window's own F1 handling would never run.
        return false;
    }

private:
    int& keer_;
};

class frmRapportKolommenTest : public RapportRunTest {
protected:
    frmRapportKolommenTest() : schermen(Map()) { document = Open(plan.Path()); }
    ~frmRapportKolommenTest() override { LaatsteRapportApparaat().clear(); }

    // Opens the columns window from the chooser once per action, in order.
    void Kolommen(std::vector<std::function<void(frmRapportKolommen&)>> bedieningen)
    {
        const std::size_t aantal = bedieningen.size();
        // The chooser's handler is queued first, since its window opens first. Each click on
        // CmdColDef then opens a columns window that takes the next queued action, so two actions
        // need two clicks before the chooser is cancelled.
        script.Window([aantal](QDialog& venster) {
            auto& kiezer = dynamic_cast<frmRapport&>(venster);
            for (std::size_t i = 0; i < aantal; ++i) kiezer.uReportDef1().CmdColDef().click();
            kiezer.uReportDef1().CmdCancel().click();
        });
        for (auto& bediening : bedieningen)
            script.Window([bediening](QDialog& venster) { bediening(dynamic_cast<frmRapportKolommen&>(venster)); });
        schermen.KiesRapport(store, *document, AfdrukPlan_Afdrukken, nummer);
        // A columns window that failed to open would leave its action waiting here.
        EXPECT_EQ(script.Pending(), 0u);
    }

    // Row 1 exists only when the definition has columns; the first test checks this with Rows() >
    // 1.
    static constexpr long kRij = 1;
    static constexpr long kBreedte = 4;

    static std::string Breedte(const frmRapportKolommen& venster)
    {
        return venster.uColDef1().Grid().TextMatrix(kRij, kBreedte);
    }

    // Goes through the grid's cell editor, as a user would, instead of writing the cell text
    // directly. The grid may show the entry differently from what was typed, so callers read it
    // back with Breedte.
    static void TypBreedte(frmRapportKolommen& venster, const std::string& tekst)
    {
        flex::FlexGrid& g = venster.uColDef1().Grid();
        g.Select(kRij, kBreedte);
        g.EditCell();
        g.SetEditText(tekst);
        g.FinishEditing();
    }

    // Delivery is synchronous, so the result is known on return: true when the target or a parent
    // that Qt passed the key on to accepted it.
    static bool Druk(QWidget* doel, int toets)
    {
        QKeyEvent druk(QEvent::KeyPress, toets, Qt::NoModifier);
        QCoreApplication::sendEvent(doel, &druk);
        return druk.isAccepted();
    }

    ui::Script script;
    RapportSchermen schermen;
    cAfdrDef store;
    int nummer = 0;
};

TEST_F(frmRapportKolommenTest, ShowsTheEditorUnderItsCaptionAtItsFixedSize)
{
    Kolommen({[](frmRapportKolommen& venster) {
        EXPECT_EQ(venster.windowTitle(), "Kolomindeling");
        EXPECT_EQ(venster.size(), QSize(Twips::ToPixels(8895), Twips::ToPixels(5760)));
        EXPECT_FALSE(venster.windowFlags() & Qt::WindowMinMaxButtonsHint);
        // The editor starts at the top left and fills the full width, but stays 105 twips short of
        // the window's height.
        EXPECT_EQ(venster.uColDef1().geometry(), QRect(0, 0, Twips::ToPixels(8895), Twips::ToPixels(5655)));
        EXPECT_GT(venster.uColDef1().Grid().Rows(), 1) << "the current definition's columns";
        venster.uColDef1().CmdOK().click();
        EXPECT_FALSE(venster.isVisible());
    }});
}

TEST_F(frmRapportKolommenTest, AnnulerenLeavesTheColumnRowsAndOkKeepsTheEdit)
{
    // The four readings come from three openings within one chooser session: before and after the
    // first edit, after Annuleren, and after OK.
    std::string oud, getypt, naAnnuleren, naOK;
    Kolommen({
        [&](frmRapportKolommen& venster) {
            oud = Breedte(venster);
            TypBreedte(venster, "3");
            getypt = Breedte(venster);
            venster.uColDef1().CmdCancel().click();
            EXPECT_FALSE(venster.isVisible());
        },
        [&](frmRapportKolommen& venster) {
            naAnnuleren = Breedte(venster);
            TypBreedte(venster, "3");
            venster.uColDef1().CmdOK().click();
            EXPECT_FALSE(venster.isVisible());
        },
        [&](frmRapportKolommen& venster) {
            naOK = Breedte(venster);
            venster.uColDef1().CmdCancel().click();
        },
    });
    // If the width already read the same as the typed one, the two checks below could not tell a
    // kept edit from a dropped one.
    ASSERT_NE(oud, getypt);
    EXPECT_EQ(naAnnuleren, oud);
    EXPECT_EQ(naOK, getypt);
}

TEST_F(frmRapportKolommenTest, F1ShowsTheTopicOnceFromTheEditorAndFromTheWindow)
{
    QTemporaryDir hulp;
    QFile pagina(hulp.filePath("5.2.2 Kolomindeling.htm"));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html><body>Kolomindeling</body></html>");
    pagina.close();
    clsHelpFile& help = Global::HelpFile();
    // The help object is shared by the whole program, so the temporary folder set here has to be
    // taken out again before the test ends.
    help.SetHelpFileName(hulp.path().toStdString());

    // The window's own handler must not see a key the editor dealt with.
    std::vector<int> bijVenster;
    Kolommen({[&](frmRapportKolommen& venster) {
        int keer = 0;
        TelF1 teller(venster, keer);
        // The grid's viewport stands for the keyboard being in the editor; the window itself
        // stands for the focus being outside it.
        for (QWidget* doel : {static_cast<QWidget*>(venster.uColDef1().Grid().viewport()),
                              static_cast<QWidget*>(&venster)}) {
            // Reset for each target, so that the recorded numbers are separate and not a running
            // total.
            keer = 0;
            EXPECT_TRUE(Druk(doel, Qt::Key_F1));
            ASSERT_NE(help.Viewer(), nullptr);
            EXPECT_EQ(help.Viewer()->Page(), hulp.filePath("5.2.2 Kolomindeling.htm").toStdString());
            bijVenster.push_back(keer);
        }
        venster.uColDef1().CmdCancel().click();
    }});
    // The viewer is shut and the folder name cleared while the temporary folder still exists; it
    // is removed when the test returns.
    help.HelpQuit(nullptr);
    help.SetHelpFileName({});
    // 0 for the press in the grid, which was handled before reaching the window, and 1 for the
    // press sent to the window. A 1 in the first place would mean that both handlers saw the same
    // key.
    EXPECT_EQ(bijVenster, (std::vector<int>{0, 1}));
}

}  // namespace
