/*
 * Runs the program's start-up and shut-down in a program folder made for the test, with fakes for
 * the plans and the library and ui::Script answering the message boxes and file dialogs. A test
 * first arranges files, settings and fakes, then queues its answers in the order the questions
 * will come, and calls Main. Afterwards it looks at the windows, the messages, what the fakes
 * recorded and which files are left. Main takes the lock before it opens the program database, and
 * needs a template before it opens the library. Closing the main window is what shuts the program
 * down, so settings written at shut-down are read back after that.
 */
#include "frame/Startup.h"
#include "support/HeldFile.h"

#include "FakeProgramParts.h"
#include "QebFunc/Files.h"
#include "frame/Global.h"
#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/SingleCopy.h"
#include "frame/clsDataBase.h"
#include "frame/frmMain.h"
#include "platform/ui/Script.h"
#include "support/ProgramFolderTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>
#include <vector>

using frame_test::FakeLibrary;
using frame_test::FakePlans;

namespace {

// A program folder of its own for each test, with the built databases, a
// private temp folder for working copies, and a registry store that is empty.
class StartupTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override { UseProgramFolder({"Tarvo4.mjd", "Template.mjd", "Biblio/Basis.mjb"}); }

    // Startup gets pointers to the fixture's own fakes, so a test can still change their behaviour
    // after Main, as with closeAllowed, and read what they recorded.
    ProgramParts Parts()
    {
        ProgramParts parts;
        parts.plans = &plans;
        parts.library = &library;
        // Counts the releases: the tests expect one for each run that got past the lock and then
        // ended, and none for a second copy that was refused.
        parts.release = [this] { ++released; };
        return parts;
    }


    // The name of a half-made copy of `file` that the process `pid` of this
    // computer began, in the form the program gives it.
    std::string HalfMadeCopy(const std::string& file, const std::string& pid)
    {
        // The program itself makes the name, so the test follows its form without spelling it out.
        // The file that comes with it is removed, as just the name is wanted.
        const std::string made = Files::NewTempBeside(temp.path().toStdString() + "/" + file);
        QFile::remove(QString::fromStdString(made));
        std::string name = made.substr(made.rfind('/') + 1);
        // The dot and the dash keep the number from matching inside a longer one: for process
        // 4242, ".4242-" becomes ".999999999-". If the name did not hold this part, find would
        // give npos and replace would throw, so a changed form shows up here.
        const std::string own = "." + std::to_string(::getpid()) + "-";
        name.replace(name.find(own), own.size(), "." + pid + "-");
        return name;
    }

    // A working copy left behind in the private temp folder.
    std::string LeaveWorkingCopy(const QString& name)
    {
        // The private folder carries the number of the effective user, and start-up has to look in
        // this same folder to find the copies.
        const QString dir = temp.path() + "/Tarvo4-" + QString::number(::geteuid());
        QDir().mkpath(dir);
        // Opening for writing is enough to create the file, which stays empty. Whether a copy
        // counts as unsound or unfilled is set in the fake plans, by the path returned here.
        QFile file(dir + "/" + name);
        file.open(QIODevice::WriteOnly);
        return (dir + "/" + name).toStdString();
    }

    // Starts the program with the left-behind copies in place and checks
    // that the only message is the one that tells a copy can't be recovered,
    // and that no recovery question came.
    void ExpectToldOnceThatACopyCannotBeRecovered()
    {
        ui::Script script;
        // A single answer for a single message; the size check below would show a second one.
        script.Reply(ui::vbOK);

        Startup startup(Parts(), Options());
        ASSERT_TRUE(startup.Main());

        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "De begroting kan niet worden hersteld!");
        EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical);
        EXPECT_TRUE(plans.asked.empty());
    }

    // A setting as the program database holds it after shut-down.
    std::string Stored(const std::string& section, const std::string& entry)
    {
        // Reads through a connection of its own, so it sees what was really stored and not what
        // Startup holds in memory.
        clsDataBase db;
        db.SetConnectionString("DBQ=" + Program("Tarvo4.mjd").toStdString());
        return db.TableValue("SELECT Data FROM INI WHERE [User] = 'Tarvo4' AND Section = ? AND Entry = ?",
                             "Data", ado::Variant(std::string("<none>")),
                             {ado::Variant(section), ado::Variant(entry)}).ToText();
    }

    FakePlans plans;
    FakeLibrary library;
    int released = 0;
};

}  // namespace

TEST_F(StartupTest, StartsWithTheMainWindowAndTheLibraryOpenedHidden)
{
    ui::Script script;
    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());

    ASSERT_NE(startup.MainWindow(), nullptr);
    EXPECT_TRUE(startup.MainWindow()->isVisible());
    EXPECT_EQ(startup.MainWindow()->windowTitle(), "Tarvo4");
    EXPECT_EQ(startup.Splash(), nullptr);
    // Compares the whole list, so the library must be opened exactly once, and with this path.
    EXPECT_EQ(library.opened, std::vector<std::string>{Program("Biblio/Basis.mjb").toStdString()});
    EXPECT_FALSE(library.visible);
    EXPECT_EQ(Global::TemplatePath(), Program("Template.mjd").toStdString());
    EXPECT_EQ(startup.MainWindow()->Panel(1)->text(), "Gereed...");
    // An empty log means that a sound program folder starts without a message or a file dialog.
    EXPECT_TRUE(script.Log().empty());

    // Closing the window shuts down in one go: the library closes, the parts are released and the
    // settings are written. The two Stored checks would be too early before this.
    startup.MainWindow()->close();
    EXPECT_TRUE(startup.Terminated());
    EXPECT_EQ(library.closed, 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Stored("Beeld", "Basisbestand"), "False");
    // Where the window stands depends on the desktop, so the test asks just that some position was
    // stored.
    EXPECT_NE(Stored("Position", "frmMain"), "<none>");
}

TEST_F(StartupTest, TheCommandStateIsSetOnceTheMainWindowShows)
{
    ui::Script script;
    ProgramParts parts = Parts();
    bool shownWhenRefreshed = false;
    int refreshes = 0;
    // May be called more than once, also before there is a main window, hence the null check. The
    // flag keeps the state at the last call, and that one has to find the window visible.
    parts.refreshControls = [&] {
        ++refreshes;
        shownWhenRefreshed = Global::MainWindow() && Global::MainWindow()->isVisible();
    };
    Startup startup(parts, Options());
    ASSERT_TRUE(startup.Main());
    EXPECT_GE(refreshes, 1);
    EXPECT_TRUE(shownWhenRefreshed);
    startup.MainWindow()->close();
}

TEST_F(StartupTest, ASecondCopyIsToldAndMakesNothing)
{
    // Holds the lock from within the test process, as a running copy would, and lives until the
    // test ends, so Main finds it taken.
    SingleCopy running(Program("tarvo4.lock").toStdString());
    ASSERT_TRUE(running.Acquire());
    ui::Script script;
    script.Reply(ui::vbOK);

    Startup startup(Parts(), Options());
    EXPECT_FALSE(startup.Main());

    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Er kan maar één Tarvo4 per computer actief zijn!");
    EXPECT_EQ(script.Messages()[0].caption, "Tarvo4");
    EXPECT_EQ(startup.DataBase(), nullptr);
    EXPECT_EQ(startup.MainWindow(), nullptr);
    EXPECT_TRUE(library.opened.empty());
    // The refusal comes before anything is taken up, so there is nothing to release; the failures
    // further on in start-up expect 1 here.
    EXPECT_EQ(released, 0);
}

TEST_F(StartupTest, WithoutALockEveryCopySaysThatASecondOneGoesUnnoticed)
{
    StartupOptions options = Options();
    // The lock cannot be made in a folder that does not exist. That differs from a lock held by
    // another copy: the user is warned and the program goes on.
    options.lockFile = Program("weg/tarvo4.lock").toStdString();  // a folder that is not there
    ui::Script script;
    script.Reply(ui::vbOK);

    Startup startup(Parts(), options);
    EXPECT_TRUE(startup.Main());

    ASSERT_EQ(script.Messages().size(), 1u);
    // rfind with position 0 asks whether the text starts with this, so the message may go on with
    // more after it.
    EXPECT_EQ(script.Messages()[0].text.rfind("Er kan niet worden nagegaan of Tarvo4 al actief is: het bestand '" +
                                                  options.lockFile + "' kan niet worden aangemaakt!",
                                              0),
              0u);
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbExclamation);
    EXPECT_NE(startup.MainWindow(), nullptr);
    startup.MainWindow()->close();
}

TEST_F(StartupTest, AProgramDatabaseWithoutItsTablesStopsTheStartUpAsAFailedConnection)
{
    clsDataBase db;
    db.SetConnectionString("DBQ=" + Program("Tarvo4.mjd").toStdString());
    // Zero counts as success, since dropping a table need not report any rows; a negative number
    // is a failure.
    ASSERT_GE(db.Execute("DROP TABLE INI"), 0);
    ui::Script script;
    // Two answers, for two messages: the first names the table that is missing, the second says
    // that the program database was not found.
    script.Reply(ui::vbOK).Reply(ui::vbOK);

    Startup startup(Parts(), Options());
    EXPECT_FALSE(startup.Main());

    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text,
              "Fout bij het verbinden!\r\rMELDING : De database bevat de tabellen van Tarvo4 niet (ontbreekt: INI).");
    EXPECT_EQ(script.Messages()[1].text, "Kan de Tarvo4 database niet vinden!");
    EXPECT_EQ(startup.MainWindow(), nullptr);
    EXPECT_EQ(released, 1);
}

TEST_F(StartupTest, WithoutTheProgramDatabaseTheRegistryDataSourceIsTriedThenStartUpStops)
{
    // Without the file the connection falls back on the data source from the registry, which does
    // not exist here either, so connecting fails and two messages follow.
    QFile::remove(Program("Tarvo4.mjd"));
    ui::Script script;
    script.Reply(ui::vbOK).Reply(ui::vbOK);

    Startup startup(Parts(), Options());
    EXPECT_FALSE(startup.Main());

    ASSERT_EQ(script.Messages().size(), 2u);
    // Just the start is compared, because the reason after it comes from the failed connection and
    // may differ.
    EXPECT_EQ(script.Messages()[0].text.rfind("Fout bij het verbinden!", 0), 0u);
    EXPECT_EQ(script.Messages()[1].text, "Kan de Tarvo4 database niet vinden!");
    EXPECT_EQ(script.Messages()[1].Icon(), ui::vbCritical);
    EXPECT_EQ(startup.MainWindow(), nullptr);
    // A start-up that fails counts as terminated too, though there was no main window to close.
    EXPECT_TRUE(startup.Terminated());
    EXPECT_EQ(released, 1);
}

TEST_F(StartupTest, TheDataSourceComesFromTheRegistryValue)
{
    // A value that already begins with DSN=, in capitals or not and with blanks before it or not,
    // is used unchanged. Any other gets the prefix: Onderhoud becomes DSN=Onderhoud, while "
    // DSN=Onderhoud" keeps its two blanks.
    struct Case {
        const char* value;
        const char* connection;
    } cases[] = {
        {"Tarvo4", "DSN=Tarvo4"},
        {"dsn=Onderhoud", "dsn=Onderhoud"},
        {"  DSN=Onderhoud", "  DSN=Onderhoud"},
        {"Onderhoud", "DSN=Onderhoud"},
        {"", "DSN="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Startup::DataSourceConnection(c.value), c.connection) << c.value;

    // With the file gone and nothing in the registry store, the data source falls back on the name
    // Tarvo4.
    QFile::remove(Program("Tarvo4.mjd"));
    EXPECT_EQ(Startup::ProgramDatabaseConnection(), "DSN=Tarvo4");
}

TEST_F(StartupTest, AMissingTemplateIsChosenInTheDialogAndStored)
{
    const QString other = Program("elders/Sjabloon.mjd");
    // The folder must exist first, because a rename does not make it.
    QDir().mkpath(QFileInfo(other).absolutePath());
    QFile::rename(Program("Template.mjd"), other);
    ui::Script script;
    script.PickFile(other.toStdString());

    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());

    // std::get throws if the first entry is anything but a file request, so this also checks that
    // the dialog came before any message.
    const auto& request = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Selecteer de database-template");
    EXPECT_EQ(request.filter, "Tarvo4 template(*.mjd)|*.mjd");
    EXPECT_EQ(request.initDir, folder.path().toStdString());
    EXPECT_EQ(Global::TemplatePath(), other.toStdString());
    startup.MainWindow()->close();
    // Inside the program folder, kept relative to it.
    EXPECT_EQ(Stored("Database", "Template"), "%PROGRAMMAMAP%/elders/Sjabloon.mjd");
}

TEST_F(StartupTest, NoTemplateChosenEndsStartUpWithoutAMainWindow)
{
    QFile::remove(Program("Template.mjd"));
    ui::Script script;
    // Cancel answers the file dialog and OK the message that follows it; the answers must be
    // queued in that order.
    script.Cancel().Reply(ui::vbOK);

    Startup startup(Parts(), Options());
    EXPECT_FALSE(startup.Main());

    EXPECT_EQ(script.Messages().at(0).text, "Kan de database-template niet vinden!");
    EXPECT_EQ(startup.MainWindow(), nullptr);
    EXPECT_EQ(startup.Splash(), nullptr);
    EXPECT_TRUE(library.opened.empty());
    EXPECT_EQ(released, 1);
    // A cancelled choice leaves no template path in use, while the stored setting below still
    // names the usual place, so the next start looks there again.
    EXPECT_EQ(Global::TemplatePath(), "");
    EXPECT_EQ(Stored("Database", "Template"), "%PROGRAMMAMAP%/Template.mjd");
}

TEST_F(StartupTest, AMissingLibraryIsChosenAndStoredBeforeItOpens)
{
    const QString other = Program("Bibliotheek.mjb");
    QFile::rename(Program("Biblio/Basis.mjb"), other);
    ui::Script script;
    // The file was only moved, so the dialog can point at a library that exists, and that path is
    // the one that must be opened.
    script.PickFile(other.toStdString());

    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());

    const auto& request = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Selecteer het basisbestand");
    EXPECT_EQ(request.filter, "Tarvo4 meerjarenbibliotheek(*.mjb)|*.mjb");
    EXPECT_EQ(library.opened, std::vector<std::string>{other.toStdString()});
    startup.MainWindow()->close();
    // The library is kept relative to %GEGEVENSMAP%, where the template uses %PROGRAMMAMAP%. The
    // chosen file lies directly in that folder, so just its name follows.
    EXPECT_EQ(Stored("Database", "Basisbestand"), "%GEGEVENSMAP%/Bibliotheek.mjb");
}

TEST_F(StartupTest, NoLibraryChosenEndsStartUp)
{
    QFile::remove(Program("Biblio/Basis.mjb"));
    ui::Script script;
    // Same order as with the template: the cancelled dialog first, then the message that ends
    // start-up.
    script.Cancel().Reply(ui::vbOK);

    Startup startup(Parts(), Options());
    EXPECT_FALSE(startup.Main());

    EXPECT_EQ(script.Messages().at(0).text, "Kan het basisbestand niet vinden!");
    EXPECT_EQ(startup.MainWindow(), nullptr);
    EXPECT_EQ(released, 1);
}

// A folder where the library should be is no library: the planner chooses
// one, and without a choice hears what stands there, not only that it was
// not found.
TEST_F(StartupTest, ALibraryThatIsAFolderIsChosenOrNamedAsAFolder)
{
    const QString library = Program("Biblio/Basis.mjb");
    // The file has to go first, as a folder cannot be made under a name that is taken.
    QFile::remove(library);
    QDir().mkpath(library);
    const QString other = Program("Bibliotheek.mjb");
    {
        ui::Script script;
        script.Cancel().Reply(ui::vbOK);
        Startup startup(Parts(), Options());
        EXPECT_FALSE(startup.Main());
        ASSERT_EQ(script.Messages().size(), 1u);
        // The usual text comes first and the reason after it, with the full path, so the planner
        // can tell a folder in the way from a file that is missing.
        EXPECT_EQ(script.Messages()[0].text, "Kan het basisbestand niet vinden!\r\rMELDING : '" +
                                                 library.toStdString() + "' is een map, geen bestand.");
        EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical);
    }
}

TEST_F(StartupTest, ALibraryThatDoesNotOpenLeavesTheProgramRunning)
{
    // The file is there but the fake refuses to open it. Unlike a missing library this does not
    // stop start-up: Main still succeeds, with no library loaded.
    library.opens = false;
    ui::Script script;
    Startup startup(Parts(), Options());
    EXPECT_TRUE(startup.Main());
    EXPECT_FALSE(library.loaded);
}

TEST_F(StartupTest, LeftOverWorkingCopiesAreRecoveredOrDeletedAsAnswered)
{
    // The two names differ in the case of prefix and extension, and both must be recognised as
    // working copies of a plan.
    const std::string first = LeaveWorkingCopy("Kw4A1B2.tmp");
    const std::string second = LeaveWorkingCopy("kw4ZZ01.TMP");
    LeaveWorkingCopy("Kw4A1B2.tmp-journal");
    LeaveWorkingCopy("kw4ZZ01.TMP-journal");
    LeaveWorkingCopy("PC00AA.tmp");  // a picture's thumbnail is no plan
    ui::Script script;
    // Yes for the first copy offered and No for the second, whichever they are.
    script.Reply(ui::vbYes).Reply(ui::vbNo);

    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());

    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text,
              "Er is een reservekopie van een Tarvo4 begroting aangetroffen!\r\rWilt U dit bestand herstellen?");
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbInformation);
    ASSERT_EQ(plans.plans.size(), 1u);
    // The order in which the copies are offered is not fixed, so the recovered plan tells which
    // copy got the Yes, and the other one must be the declined copy.
    const std::string recovered = plans.plans[0]->WorkingDatabase();
    const std::string declined = recovered == first ? second : first;
    EXPECT_TRUE(recovered == first || recovered == second);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(recovered)));
    // A journal shares the fate of its copy: it stays beside the recovered one and is deleted with
    // the declined one.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(recovered + "-journal")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(declined)));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(declined + "-journal")));  // goes with its copy
    EXPECT_EQ(startup.MainWindow()->Panel(1)->text(), "Gereed...");
}

TEST_F(StartupTest, AWorkingCopyThatCannotBeRecoveredStaysForTheNextStart)
{
    const std::string copy = LeaveWorkingCopy("Kw40F0F.tmp");
    // The copy is sound and is offered, but recovering it fails after the Yes. It must then stay
    // on disk, unlike an unsound copy, which is removed.
    plans.recoverSucceeds = false;
    ui::Script script;
    script.Reply(ui::vbYes).Reply(ui::vbOK);

    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());

    EXPECT_EQ(script.Messages().at(1).text, "De begroting kan niet worden hersteld!");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(copy)));
}

TEST_F(StartupTest, TheWorkingCopyOfAnOpenPlanIsNotOffered)
{
    const std::string copy = LeaveWorkingCopy("Kw41234.tmp");
    // An open plan already works in this copy. No answer is queued, and the empty message list
    // shows that no question came.
    plans.AddActive(copy);
    ui::Script script;
    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(StartupTest, TheCommandLineOpensAnExistingPlanFileOnly)
{
    // The blanks need the quotes on the command line, which must be gone from the path that is
    // opened, and the extension .MjP must be taken for a plan in spite of its capitals.
    const QString plan = Program("met spaties/Mijn Plan.MjP");
    QDir().mkpath(QFileInfo(plan).absolutePath());
    QFile(plan).open(QIODevice::WriteOnly);
    // This file exists, yet it must not be opened: .mji is not the extension of a plan.
    const QString initial = Program("Start.mji");
    QFile(initial).open(QIODevice::WriteOnly);
    QDir().mkpath(folder.path() + "/Map.mjp");

    struct Case {
        std::string commandLine;
        std::vector<std::string> asked;
    } cases[] = {
        {"\"" + plan.toStdString() + "\"", {"Open " + plan.toStdString()}},
        {initial.toStdString(), {}},
        {folder.path().toStdString(), {}},
        {Program("weg.mjp").toStdString(), {}},
        // A folder under a plan's name is handed to the open, which says
        // what stands there: the planner is never left without a word.
        {folder.path().toStdString() + "/Map.mjp", {"Open " + folder.path().toStdString() + "/Map.mjp"}},
    };
    for (const Case& c : cases) {
        // All cases share the fixture's plans, so the requests of the case before must be cleared
        // first.
        plans.asked.clear();
        Startup startup(Parts(), Options(c.commandLine));
        // Called without Main, so no request can come from the rest of start-up.
        startup.App_OpenCommandLine();
        EXPECT_EQ(plans.asked, c.asked) << c.commandLine;
    }
}

TEST_F(StartupTest, ClosingIsRefusedByAPlanAndThenAllowed)
{
    ui::Script script;
    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());

    // Set after Main, which works because Startup holds a pointer to this fake.
    plans.closeAllowed = false;
    startup.MainWindow()->close();
    // A refusal must come before anything is shut down: the window stays, the program is not
    // terminated and the library remains open, so the same close can be tried again.
    EXPECT_TRUE(startup.MainWindow()->isVisible());
    EXPECT_FALSE(startup.Terminated());
    EXPECT_EQ(library.closed, 0);

    plans.closeAllowed = true;
    startup.MainWindow()->close();
    EXPECT_FALSE(startup.MainWindow()->isVisible());
    EXPECT_TRUE(startup.Terminated());
    EXPECT_EQ(library.closed, 1);
}

TEST_F(StartupTest, AStartUpLeftInTheSettingsShowsTheLibraryHidden)
{
    {
        clsDataBase db;
        db.SetConnectionString("DBQ=" + Program("Tarvo4.mjd").toStdString());
        // Stands for an earlier run that left the library marked as visible. The block ends before
        // Startup is made, so db is gone by then.
        db.Execute("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Beeld', 'Basisbestand', 'True')");
    }
    ui::Script script;
    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());
    // Start-up opens the library hidden, so the True that was left must have given way to False.
    EXPECT_FALSE(Global::BasisVisibleSetting());
}

TEST_F(StartupTest, UnsoundWorkingCopiesAreNotOfferedButToldAndRemoved)
{
    const std::string unsound = LeaveWorkingCopy("Kw4AAA2.tmp");
    const std::string journal = LeaveWorkingCopy("Kw4AAA2.tmp-journal");
    // The fake now reports this copy as damaged, so it is not worth a question: the user is told,
    // and the copy goes together with its journal.
    plans.unsound.insert(unsound);

    ExpectToldOnceThatACopyCannotBeRecovered();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(unsound)));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(journal)));
}

TEST_F(StartupTest, AWorkingCopyWhoseMakingWasCutOffIsRemovedWithoutAlarm)
{
    const std::string unfilled = LeaveWorkingCopy("Kw4AAA3.tmp");
    const std::string damaged = LeaveWorkingCopy("Kw4AAA4.tmp");
    // Both copies are unsound, but one is also unfilled: it never held any work, so it goes
    // without a word. The helper accepts a single message, which must therefore be for the damaged
    // one.
    plans.unsound = {unfilled, damaged};
    plans.unfilled.insert(unfilled);

    // Only the copy that held work is told of.
    ExpectToldOnceThatACopyCannotBeRecovered();
    for (const std::string& copy : {unfilled, damaged}) EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(copy)));
}

TEST_F(StartupTest, StartUpRemovesWhatEndedRunsLeftInThePrivateFolder)
{
    // This copy belongs to a plan that is made active below, so both it and its journal must
    // survive the clean-up.
    const std::string working = LeaveWorkingCopy("Kw4BBB1.tmp");
    const std::string hotJournal = LeaveWorkingCopy("Kw4BBB1.tmp-journal");
    // Four kinds of remains that must go without a message. The number 999999999 is higher than
    // Linux gives to any process, so no running program can be the maker of the half-made copies.
    const std::string orphans[] = {
        LeaveWorkingCopy("Kw4BBB2.tmp-journal"),            // its working copy is gone
        LeaveWorkingCopy("KwoABCD.tmp"),                     // a scratch copy of an upgrade
        // a half-made copy that nobody holds: its process ended
        LeaveWorkingCopy(QString::fromStdString(HalfMadeCopy("Kw4BBB3.tmp", "999999999"))),
        LeaveWorkingCopy(QString::fromStdString(HalfMadeCopy("Kw4BBB3.tmp", "999999999") + "-journal")),
    };
    // Carries the number of this very process, so HalfMadeCopy leaves the name as the program made
    // it. The hold below lasts until the test ends and so covers Main.
    const std::string mine = LeaveWorkingCopy(QString::fromStdString(HalfMadeCopy("Kw4BBB4.tmp", std::to_string(::getpid()))));
    // Being made: its maker holds it.
    const testing_support::HeldFile making(mine, testing_support::HeldFile::kMakerByte);
    // A name of another kind, which the clean-up must leave alone.
    const std::string other = LeaveWorkingCopy("PC00AA.tmp");
    plans.AddActive(working);  // the command line's plan: not offered, its journal in use
    ui::Script script;

    Startup startup(Parts(), Options());
    ASSERT_TRUE(startup.Main());

    for (const std::string& orphan : orphans) EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(orphan))) << orphan;
    for (const std::string& kept : {working, hotJournal, mine, other})
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(kept))) << kept;
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(StartupTest, TheProgramStartsInAFolderWhoseNameLooksLikeAConnectionString)
{
    // Put into a connection string unquoted, the first name would end at the semicolon and go on
    // as a second DBQ. The others try braces, an equals sign, blanks and both kinds of quotes.
    for (const QString& name : {QString("p;DBQ=elders"), QString("{a}=b;c"), QString("it's \"x\" y")}) {
        const QString odd = folder.path() + "/" + name;
        for (const char* file : {"Tarvo4.mjd", "Template.mjd", "Biblio/Basis.mjb"}) {
            // Makes the odd folder itself, and the Biblio folder in it for the library, since
            // copying a file makes no folders.
            QDir().mkpath(QFileInfo(odd + "/" + file).absolutePath());
            ASSERT_TRUE(QFile::copy(QString(TARVO4_PROGRAM_DIR) + "/" + file, odd + "/" + file));
        }
        // A decoy where a broken-up connection string would lead.
        QDir().mkpath(folder.path() + "/p");
        // Moves both folders to the odd one, and has to come before Startup and its options are
        // made.
        ProgramPaths::SetFolders(odd.toStdString(), odd.toStdString());
        ui::Script script;
        Startup startup(Parts(), Options());
        ASSERT_TRUE(startup.Main()) << name.toStdString();
        ASSERT_NE(startup.DataBase(), nullptr);
        // That Main succeeds is not enough: the path of the open database shows that the name came
        // through whole.
        EXPECT_EQ(startup.DataBase()->Connection()->FilePath(), (odd + "/Tarvo4.mjd").toStdString());
        EXPECT_EQ(startup.DataBase()->DatabaseType(), clsDataBase::dbAccess);
        // Ends this run before the next name is tried, so each turn starts with no program
        // running.
        startup.MainWindow()->close();
    }
}
