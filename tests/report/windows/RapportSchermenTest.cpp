// A whole preview run of a plan through the program's entry point with the
// program's own report windows: the chooser confirmed, the progress window
// gone afterwards, and the preview window showing the document under the
// plan's name until Esc.
#include "report/RapportRunFixture.h"
#include "report/mRapportPrinten.h"
#include "report/windows/RapportSchermen.h"
#include "report/windows/frmRapport.h"
#include "report/windows/frmRapportXPrev.h"

#include "RapportDef/uReportDef.h"
#include "model/clsBegrotingen.h"
#include "plan/ProgramPlanHost.h"
#include "platform/printer/PreviewView.h"
#include "platform/ui/Script.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

using rapport_test::RapportRunTest;

namespace {

class RapportSchermenTest : public RapportRunTest {
protected:
    RapportSchermenTest() : schermen(Map())
    {
        document = Open(plan.Path());
        Begrotingen().SetActivePlan(document);
        device.SetVoorbeeld(&schermen);
        mRapportPrinten::Installeer(&schermen, &device, Map());
    }
    ~RapportSchermenTest() override
    {
        mRapportPrinten::Installeer(nullptr, nullptr);
        device.SetVoorbeeld(nullptr);
        LaatsteRapportApparaat().clear();
    }

    RapportSchermen schermen;
};

TEST_F(RapportSchermenTest, APreviewRunShowsThePlansReportUntilEsc)
{
    ui::Script script;
    QString caption;
    int paginas = 0, getoond = 0;
    bool voortgangWeg = false;
    script.Window([](QDialog& kiezer) { dynamic_cast<frmRapport&>(kiezer).uReportDef1().CmdOK().click(); });
    script.Window([&](QDialog& venster) {
        auto& voorbeeld = dynamic_cast<frmRapportXPrev&>(venster);
        caption = voorbeeld.windowTitle();
        paginas = voorbeeld.VSPrint().PageCount();
        getoond = voorbeeld.VSPrint().PreviewPage();
        voortgangWeg = schermen.Voortgang() == nullptr;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&voorbeeld.VSPrint(), &esc);
        EXPECT_FALSE(voorbeeld.isVisible());
    });

    mRapportPrinten::RapportAfdrukken(true);

    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(caption, "Afdrukvoorbeeld Plan");
    EXPECT_GE(paginas, 1);
    EXPECT_EQ(getoond, 1);
    EXPECT_TRUE(voortgangWeg);
    EXPECT_EQ(device.Surface().PageCount(), 0);  // the document goes with the run
}

TEST_F(RapportSchermenTest, ACancelledChooserRunsNothing)
{
    ui::Script script;
    script.Window([](QDialog& kiezer) { dynamic_cast<frmRapport&>(kiezer).uReportDef1().CmdCancel().click(); });
    mRapportPrinten::RapportAfdrukken(true);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(script.Log().size(), 1u);  // no preview window
}

}  // namespace

// The plan's print command reaches the report through the program's host, as
// the program's entry wires it.
TEST_F(RapportSchermenTest, ThePlansPrintCommandPreviewsThroughTheProgramsHost)
{
    ProgramPlanHost host;
    host.printReport = &mRapportPrinten::RapportAfdrukken;
    ui::Script script;
    bool voorbeeldGetoond = false;
    script.Window([](QDialog& kiezer) { dynamic_cast<frmRapport&>(kiezer).uReportDef1().CmdOK().click(); });
    script.Window([&](QDialog& venster) {
        voorbeeldGetoond = dynamic_cast<frmRapportXPrev*>(&venster) != nullptr;
        venster.close();
    });
    static_cast<PlanHost&>(host).PrintReport(true);
    EXPECT_TRUE(voorbeeldGetoond);
    EXPECT_EQ(script.Pending(), 0u);
}
