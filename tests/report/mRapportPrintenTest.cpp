// The report entry points over the active plan: preview, printing and the
// exports, each through a fresh engine, with fake report windows.
#include "report/RapportRunFixture.h"
#include "report/mRapportPrinten.h"

#include "platform/printer/RecordingSpooler.h"
#include "platform/ui/Script.h"

#include <QFile>

#include <algorithm>

using rapport_test::FakeVensters;
using rapport_test::RapportRunTest;

namespace {

// Windows that also remember the action the chooser was asked for and can
// press the progress window's cancel button.
struct Vensters : FakeVensters {
    // One entry per opening of the chooser, in order, also when the chooser is then cancelled.
    std::vector<enumAfdrukPlan> acties;
    bool annuleerVoortgang = false;

    // Notes the action first and leaves the choice itself to the base class, whose log line "kies"
    // and cancel flag the tests rely on.
    enumAfdrukPlan KiesRapport(cAfdrDef& store, clsPlan& plan, enumAfdrukPlan actie, int& nummer) override
    {
        acties.push_back(actie);
        return FakeVensters::KiesRapport(store, plan, actie, nummer);
    }
    bool Geannuleerd() override { return annuleerVoortgang; }
};

// Fixture that makes a plan file the active plan and installs its own windows and the recording
// device, so a test only has to call an entry point and look at the log, the pages, the print jobs
// or the file.
class EntryPointTest : public RapportRunTest {
protected:
    EntryPointTest()
    {
        eigen.map = Map();
        document = Open(plan.Path());
        Begrotingen().SetActivePlan(document);
        // From here on the entry points work through pointers to members of this fixture. The
        // destructor withdraws them in its body, before the members are destroyed.
        mRapportPrinten::Installeer(&eigen, &device, Map());
    }
    ~EntryPointTest() override { mRapportPrinten::Installeer(nullptr, nullptr); }

    // Looks for a whole log line, not a part of one, at any place in the log.
    bool Gelogd(const std::string& regel) const
    {
        return std::find(eigen.log.begin(), eigen.log.end(), regel) != eigen.log.end();
    }

    // Judges by the first bytes, not the extension; a file that cannot be opened, such as a
    // missing one, counts as no PDF.
    static bool IsPdf(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) && file.read(5).startsWith("%PDF");
    }

    Vensters eigen;
};

}  // namespace

TEST_F(EntryPointTest, APreviewShowsThePlanUnderItsFileNameAndDiscardsTheDocumentAfterwards)
{
    // An empty list means a computer without printers: the preview has to work there too.
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    mRapportPrinten::RapportAfdrukken(true);

    EXPECT_EQ(eigen.acties, std::vector<enumAfdrukPlan>{AfdrukPlan_Voorbeeld});
    EXPECT_EQ(voorbeeld.getoond, 1);
    EXPECT_EQ(voorbeeld.paginas, 2);  // the rows, then the totals
    EXPECT_EQ(voorbeeld.caption, "Afdrukvoorbeeld Plan");  // the file's name without folder and extension
    EXPECT_TRUE(Gelogd("status Afdrukken van Plan"));
    EXPECT_EQ(eigen.log.back(), "status Gereed...");
    // The run reads from the plan's own working database and leaves that connection set
    // afterwards.
    EXPECT_EQ(mRapportPrinten::WerkDatabase(), document->WorkingDatabase());
    // The preview window goes with its document: nothing is left to print.
    EXPECT_EQ(device.Surface().PageCount(), 0);
}

TEST_F(EntryPointTest, PrintingSendsOneCopyOfAllPagesToThePrinter)
{
    printer::RecordingSpooler printers(std::vector<std::string>{"Kantoor"});
    mRapportPrinten::RapportAfdrukken(false);

    EXPECT_EQ(eigen.acties, std::vector<enumAfdrukPlan>{AfdrukPlan_Afdrukken});
    ASSERT_EQ(printers.Jobs().size(), 1u);
    // Both pages travel in a single job, so the printer is not given one job per page.
    EXPECT_EQ(printers.Jobs().at(0).pages.PageCount(), 2);
    EXPECT_EQ(printers.Jobs().at(0).job.title, "Plan");
    EXPECT_EQ(printers.Jobs().at(0).job.copies, 1);
    EXPECT_EQ(voorbeeld.getoond, 0);
}

TEST_F(EntryPointTest, APdfExportWritesTheChosenFileExactlyAndKeepsTheDocument)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    // Blanks at both ends of the name, a semicolon and an equals sign: the path must reach the
    // file system unchanged, neither trimmed nor split at those signs.
    const std::string pdf = Map() + "/ plan; naam=1 .pdf";
    mRapportPrinten::RapportExporteren(0, pdf);

    EXPECT_EQ(eigen.acties, std::vector<enumAfdrukPlan>{AfdrukPlan_Export_PDF});
    EXPECT_TRUE(IsPdf(pdf));
    EXPECT_TRUE(Gelogd("Aanmaken PDF-bestand"));
    EXPECT_EQ(voorbeeld.getoond, 0);
    // An export leaves the hidden preview window with its document.
    EXPECT_EQ(device.Surface().PageCount(), 2);
}

TEST_F(EntryPointTest, CancellingTheChooserOrTheProgressWritesNothing)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    const std::string pdf = Map() + "/plan.pdf";

    eigen.annuleren = true;
    mRapportPrinten::RapportExporteren(0, pdf);
    // Cancelling the chooser ends the run at once: nothing is logged after its opening, not even
    // the closing status.
    EXPECT_EQ(eigen.log, std::vector<std::string>{"kies"});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));

    // Cancelled while printing: the run still ends and says so, but converts nothing.
    eigen.annuleren = false;
    eigen.annuleerVoortgang = true;
    // Emptied so that the checks below see only the second run's lines.
    eigen.log.clear();
    mRapportPrinten::RapportExporteren(0, pdf);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_FALSE(Gelogd("100"));
    EXPECT_EQ(eigen.log.back(), "status Gereed...");

    // A cancelled preview shows no window.
    eigen.log.clear();
    // The progress window's cancel flag is still on from the step above, which is what cancels
    // this preview.
    mRapportPrinten::RapportAfdrukken(true);
    EXPECT_EQ(voorbeeld.getoond, 0);
    EXPECT_EQ(eigen.log.back(), "status Gereed...");
}

TEST_F(EntryPointTest, AnUnknownExportKindBuildsTheDocumentWithoutOutput)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    const std::string bestand = Map() + "/plan.pdf";
    // 7 is no known kind of export. The chooser is then opened for managing definitions, and the
    // two pages are built, but no file is written under the given name.
    mRapportPrinten::RapportExporteren(7, bestand);

    EXPECT_EQ(eigen.acties, std::vector<enumAfdrukPlan>{AfdrukPlan_Definitie});
    EXPECT_TRUE(Gelogd("Voorbereiden van de afdruk"));
    EXPECT_EQ(device.Surface().PageCount(), 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(bestand)));
}

TEST_F(EntryPointTest, NothingRunsWithoutWindowsOrWithoutAnActivePlan)
{
    printer::RecordingSpooler printers(std::vector<std::string>{"Kantoor"});
    // With no active plan both entry points return before they reach the windows, so not even the
    // chooser shows up in the log.
    Begrotingen().SetActivePlan(nullptr);
    mRapportPrinten::RapportAfdrukken(true);
    mRapportPrinten::RapportExporteren(0, Map() + "/plan.pdf");
    EXPECT_TRUE(eigen.log.empty());

    // The plan is put back so that the missing windows are the only reason left for the next call
    // to do nothing.
    Begrotingen().SetActivePlan(document);
    mRapportPrinten::Installeer(nullptr, nullptr);
    mRapportPrinten::RapportAfdrukken(false);
    EXPECT_TRUE(eigen.log.empty());
    EXPECT_TRUE(printers.Jobs().empty());
}

TEST_F(EntryPointTest, APlanWithoutWorkingCopyOnlyOpensTheChooserToManageDefinitions)
{
    printer::RecordingSpooler printers(std::vector<std::string>{"Kantoor"});
    // A new plan that has no working copy yet. It replaces the fixture's plan as the active one,
    // while that plan stays open.
    auto zonder = NewPlan();
    Begrotingen().SetActivePlan(zonder);
    mRapportPrinten::RapportAfdrukken(false);

    // Printing was asked for, yet the chooser gets the action for definitions. The run ends after
    // it, without a status line or a print job.
    EXPECT_EQ(eigen.acties, std::vector<enumAfdrukPlan>{AfdrukPlan_Definitie});
    EXPECT_EQ(eigen.log, std::vector<std::string>{"kies"});
    EXPECT_TRUE(printers.Jobs().empty());
}
