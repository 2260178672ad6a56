// Saving a plan: into its own file with a backup, under a new name, and what
// the user is told when it cannot be done.
#include "plan/PlanDocumentFixture.h"
#include "support/HeldFile.h"

#include "frame/Global.h"
#include "frame/frmMain.h"
#include "plan/PlanCopy.h"
#include "plan/PlanInUse.h"
#include "QebFunc/Files.h"

#include <QProgressBar>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::FilesIn;
using testing_support::PlanDocumentTest;
using testing_support::PlanFixture;

namespace {

class clsPlanSaveTest : public PlanDocumentTest {
protected:
    // A plan without a file of its own, as a recovered working copy is: a
    // copy of the fixture plan left in the temp folder.
    std::shared_ptr<clsPlan> LeftOverPlan()
    {
        const std::string leftOver = Files::DirInfo(Files::diTempFile, "Kw4");
        QFile::remove(QString::fromStdString(leftOver));
        QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(leftOver));
        auto document = NewPlan();
        document->SetWorkingDatabase(leftOver);
        return document;
    }
};

std::string Code(const std::string& path, long id)
{
    return testing_support::Value(path, "SELECT sCode FROM Element WHERE ID_Element = ?", {id});
}

void SetReadOnly(const std::string& path, bool readOnly)
{
    using std::filesystem::perms;
    std::filesystem::permissions(path, readOnly ? perms::owner_read | perms::owner_exec : perms::owner_all);
}

}  // namespace

TEST_F(clsPlanSaveTest, ASavedChangeReachesTheFileAndLeavesNothingBeside)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Gewijzigd");
    document->SetEdited(true);
    document->SetTreeChanged(true);
    document->NewID();
    ui::Script silent;
    EXPECT_TRUE(document->SaveFile());
    EXPECT_FALSE(document->Edited());
    EXPECT_FALSE(document->TreeChanged());
    EXPECT_EQ(host.window.caption, "Begroting Plan");
    EXPECT_EQ(host.window.columnChangedClears, 1);
    EXPECT_EQ(host.busy, 0);

    EXPECT_EQ(Code(plan.Path(), 10), "Gewijzigd");
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "MaximumID"), "49");
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Columns", "frmPlan.vsPlan.Bedragen"),
              "[KEY=sCode][CAP=Code][WID=1200]");
    EXPECT_NE(testing_support::Setting(plan.Path(), "Position", "frmPlan"), "<none>");
    EXPECT_EQ(testing_support::Value(plan.Path(), "SELECT COUNT(*) FROM INI WHERE Entry = 'Versie'"), "1");
    EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
    EXPECT_EQ(temp.Files(), std::vector<std::string>{document->WorkingDatabase().substr(
                                document->WorkingDatabase().rfind('/') + 1)});
    // The plan goes on working on the same copy.
    ChangeCode(*document, 10, "Nog eens");
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Nog eens");
}

// A save shows its progress in the main window's bar as a paste does: the
// bar stands and moves on at every step of the copy, and is gone after the
// save, also after one that failed on its way or was refused before it.
TEST_F(clsPlanSaveTest, ASaveShowsItsProgressAndEndsIt)
{
    frmMain window;
    Global::SetMainWindow(&window);
    window.show();
    QProgressBar& bar = *window.pgbProgress();
    std::vector<std::pair<std::string, int>> seen;
    PlanCopy::SetHook([&](std::string_view at) { seen.emplace_back(at, bar.isVisible() ? bar.value() : 0); });
    auto document = Open(plan.Path());
    seen.clear();
    ChangeCode(*document, 10, "Gewijzigd");
    document->SetEdited(true);
    ui::Script silent;
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"template", 1}, {"checked", 35}, {"copied", 65}, {"backup", 95}, {"placed", 100}}));
    EXPECT_FALSE(bar.isVisible());

    PlanCopy::SetHook([](std::string_view at) {
        if (at == "copied") throw std::runtime_error("De schijf is vol.");
    });
    ChangeCode(*document, 10, "Nogmaals");
    EXPECT_FALSE(document->SaveFile());
    EXPECT_FALSE(bar.isVisible()) << "a failed save leaves no bar behind";
    PlanCopy::SetHook({});
    SetReadOnly(plan.Folder(), true);
    ui::Script script;
    script.Reply(ui::vbNo);
    EXPECT_FALSE(document->SaveFile());
    SetReadOnly(plan.Folder(), false);
    EXPECT_FALSE(bar.isVisible());
    Global::SetMainWindow(nullptr);
}

TEST_F(clsPlanSaveTest, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Gewijzigd");
    document->SetEdited(true);
    const std::string before = Text(plan.Path());
    SetReadOnly(plan.Folder(), true);
    ui::Script script;
    script.Reply(ui::vbNo);
    EXPECT_FALSE(document->SaveFile());
    SetReadOnly(plan.Folder(), false);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text,
              "De begroting '" + plan.Path() +
                  "' kan niet worden opgeslagen: u heeft geen schrijfrechten op het bestand of op de map, of het "
                  "bestand is alleen-lezen.\r\rWilt U de begroting onder een andere naam opslaan?");
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(host.window.caption, "Begroting Plan *");
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
}

TEST_F(clsPlanSaveTest, AFailedCopyIsToldAndMarksThePlanChanged)
{
    auto document = Open(plan.Path());
    const std::string before = Text(plan.Path());
    QFile::remove(QString::fromStdString(plan.TemplatePath()));
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_FALSE(document->SaveFile());
    EXPECT_EQ(script.Messages().at(0).text, "Kan de database-template niet kopiëren!");
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_EQ(FilesIn(plan.Folder()), std::vector<std::string>{"Plan.mjp"});
}

TEST_F(clsPlanSaveTest, APlanFileDeletedMeanwhileIsWrittenAnew)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Terug");
    QFile::remove(QString::fromStdString(plan.Path()));
    ui::Script silent;
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Terug");
    EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
}

TEST_F(clsPlanSaveTest, APlanWithoutAFileAsksForOne)
{
    auto document = LeftOverPlan();
    ui::Script script;
    ASSERT_TRUE(document->InitBegroting(true));
    document->SetEdited(true);

    script.Cancel();
    EXPECT_FALSE(document->SaveFile());
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(document->OriginalDatabase(), "");
    const auto& request = std::get<ui::FileRequest>(script.Log().back());
    EXPECT_EQ(request.title, "Selecteer een begroting");
    EXPECT_TRUE(request.save);

    // A name typed without its extension gets the chosen type's.
    script.PickFile(plan.File("Nieuw"), 2);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(document->OriginalDatabase(), plan.File("Nieuw.mji"));
    EXPECT_EQ(Code(plan.File("Nieuw.mji"), 10), "A");
    EXPECT_EQ(MainSetting("Paden", "Begroting"), plan.Folder());
    EXPECT_EQ(host.window.caption, "Begroting Nieuw");
}

TEST_F(clsPlanSaveTest, ANewPlanSavedOverAnExistingFileReplacesItSafely)
{
    PlanFixture other(6, "Ander.mjp");
    other.Run("UPDATE Element SET sCode = 'ANDER' WHERE ID_Element = 10");
    auto document = LeftOverPlan();
    ui::Script script;
    ASSERT_TRUE(document->InitBegroting(true));
    script.PickFile(other.Path()).Reply(ui::vbYes);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(other.Path(), 10), "A");
    EXPECT_EQ(FilesIn(other.Folder()), (std::vector<std::string>{"Ander.mjp", "Template.mjd"}));
}

// The name is asked about as it is written, after its type's extension is
// added: "Ander" typed with the plan type chosen is "Ander.mjp". No keeps
// the file and shows the dialog again on that name.
TEST_F(clsPlanSaveTest, AnExistingFileIsReplacedOnlyAfterTheQuestionHoweverItsNameWasTyped)
{
    PlanFixture other(6, "Ander.mjp");
    other.Run("UPDATE Element SET sCode = 'ANDER' WHERE ID_Element = 10");
    auto document = LeftOverPlan();
    ui::Script script;
    ASSERT_TRUE(document->InitBegroting(true));
    document->SetEdited(true);

    for (const std::string& typed : {other.File("Ander"), other.Path()}) {
        script.PickFile(typed, 1).Reply(ui::vbNo).Cancel();
        EXPECT_FALSE(document->SaveFile()) << typed;
        EXPECT_EQ(Code(other.Path(), 10), "ANDER") << typed;
        EXPECT_TRUE(document->Edited());
        EXPECT_EQ(document->OriginalDatabase(), "");
        const auto& question = std::get<ui::MessageRequest>(script.Log().at(script.Log().size() - 2));
        EXPECT_EQ(question.text, "Ander.mjp bestaat al.\rWilt u het bestand vervangen?");
        EXPECT_EQ(question.DefaultAnswer(), ui::vbNo);
        const auto& again = std::get<ui::FileRequest>(script.Log().back());
        EXPECT_EQ(again.fileName, "Ander.mjp");
    }

    script.PickFile(other.File("Ander"), 1).Reply(ui::vbYes);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(other.Path(), 10), "A");
    EXPECT_EQ(document->OriginalDatabase(), other.Path());
}

TEST_F(clsPlanSaveTest, SaveAsExportsReportsOrSavesUnderTheNewName)
{
    auto document = Open(plan.Path());
    struct Case {
        std::string name;
        int filterIndex;
        int kind;
    };
    // A typed ".xlsx" is kept as it is; a bare name gets the workbook's ".xlsx".
    const Case exports[] = {{"Rapport.pdf", 3, 0}, {"plan.xlsx", 4, 1}, {"Rapport", 4, 1}, {"Rapport", 5, 2}};
    for (const Case& c : exports) {
        ui::Script script;
        script.PickFile(plan.File(c.name), c.filterIndex);
        EXPECT_FALSE(document->SaveFileAs());
        ASSERT_FALSE(host.exports.empty());
        EXPECT_EQ(host.exports.back().first, c.kind) << c.name;
        if (c.kind == 1) {
            EXPECT_EQ(host.exports.back().second, plan.File(c.name == "Rapport" ? "Rapport.xlsx" : c.name));
        }
    }
    EXPECT_EQ(host.exports.back().second, plan.File("Rapport.XML"));
    EXPECT_EQ(document->OriginalDatabase(), plan.Path());
    EXPECT_TRUE(host.recentFiles.empty());

    ui::Script script;
    script.PickFile(plan.File("Kopie.mjp"));
    EXPECT_FALSE(document->SaveFileAs());
    const auto& request = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_EQ(request.title, "Opslaan als");
    EXPECT_EQ(request.fileName, "Plan");
    EXPECT_EQ(document->OriginalDatabase(), plan.File("Kopie.mjp"));
    EXPECT_EQ(host.recentFiles, std::vector<std::string>{plan.File("Kopie.mjp")});
    EXPECT_EQ(Code(plan.File("Kopie.mjp"), 10), "A");

    // A name typed with another extension takes the chosen type's in place
    // of its own.
    ui::Script typed;
    typed.PickFile(plan.File("Anders.txt"), 1);
    EXPECT_FALSE(document->SaveFileAs());
    EXPECT_EQ(document->OriginalDatabase(), plan.File("Anders.mjp"));
}

TEST_F(clsPlanSaveTest, SavingRefusesWhileBusy)
{
    auto document = Open(plan.Path());
    host.busy = 1;
    EXPECT_FALSE(document->SaveFile());
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "MaximumID"), "<none>");
}

// The program ended in the middle of a save, at each point of it: the plan
// file, or else its backup, is a sound plan, and the plan opens again.
TEST_F(clsPlanSaveTest, APlanSurvivesTheProgramEndingDuringASave)
{
    // The child is forked, so that it works on this test's own files.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const char* point : {"copied", "backup", "placed"}) {
        SCOPED_TRACE(point);
        EXPECT_EXIT(
            {
                auto document = Open(plan.Path());
                ChangeCode(*document, 10, "Half");
                PlanCopy::SetHook([point](std::string_view at) {
                    if (at == point) std::raise(SIGKILL);
                });
                document->SaveFile();
                std::exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        std::string backup = plan.File("Plan.bck");  // none: only the save's own name is used
        for (const std::string& name : FilesIn(plan.Folder()))
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bck") == 0) backup = plan.File(name);
        const std::string code = Code(plan.Path(), 10);
        const bool replaced = std::string(point) == "placed";
        EXPECT_EQ(code, replaced ? "Half" : "A");
        EXPECT_EQ(std::filesystem::exists(backup), std::string(point) != "copied");
        if (std::filesystem::exists(backup)) {
            EXPECT_EQ(Code(backup, 10), "A");
        }
        auto again = Open(plan.Path());
        EXPECT_TRUE(again->Loaded());
        EXPECT_FALSE(std::filesystem::exists(backup));  // the plan file proved sound
        ui::Script silent;
        EXPECT_TRUE(again->CloseFile());
    }
}

// A backup beside a plan file that does not open may be all the planner has.
TEST_F(clsPlanSaveTest, ABackupStaysBesideAPlanFileThatIsRefused)
{
    const std::string backup = plan.File("Plan.bck");
    std::filesystem::copy_file(plan.Path(), backup);
    testing_support::DamagePage(plan.Path(), "Element");
    const std::string before = Text(backup);
    ui::Script script;
    script.Reply(ui::vbOK);
    std::string file = plan.Path();
    EXPECT_FALSE(NewPlan()->OpenFile(file, true));
    EXPECT_EQ(Text(backup), before);
}

// A plan file this user may not replace (a read-only file, or a folder
// closed for writing) is told as such at the save, and another name offered:
// Ja with a name saves there, and the plan goes on under that name.
TEST_F(clsPlanSaveTest, APlanThatCannotBeWrittenOffersAnotherName)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Elders");
    document->SetEdited(true);
    const std::string before = Text(plan.Path());
    QTemporaryDir elsewhere;
    const std::string other = elsewhere.path().toStdString() + "/Elders.mjp";
    for (const bool folderClosed : {false, true}) {
        SCOPED_TRACE(folderClosed ? "folder" : "file");
        std::filesystem::permissions(folderClosed ? plan.Folder() : plan.Path(),
                                     std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        ui::Script script;
        script.Reply(ui::vbYes).Cancel();
        EXPECT_FALSE(document->SaveFile());
        EXPECT_EQ(script.Messages().at(0).text.rfind("De begroting '" + plan.Path() + "' kan niet worden opgeslagen", 0), 0u);
        EXPECT_EQ(std::get<ui::FileRequest>(script.Log().at(1)).title, "Opslaan als");
        EXPECT_TRUE(document->Edited());
        EXPECT_EQ(Text(plan.Path()), before);
        std::filesystem::permissions(folderClosed ? plan.Folder() : plan.Path(),
                                     std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
    std::filesystem::permissions(plan.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    ui::Script script;
    script.Reply(ui::vbYes).PickFile(other);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_FALSE(document->Edited());
    EXPECT_EQ(document->OriginalDatabase(), other);
    EXPECT_EQ(Code(other, 10), "Elders");
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_EQ(host.recentFiles, std::vector<std::string>{other});
    // The mark of use went with the plan to its new name.
    EXPECT_FALSE(std::filesystem::exists(PlanInUse::MarkPath(plan.Path())));
    EXPECT_TRUE(std::filesystem::exists(PlanInUse::MarkPath(other)));
}

// The same plan in two windows: each save that would write over what the
// other saved since asks first. Nee keeps the file and this window's work;
// Ja writes over it.
TEST_F(clsPlanSaveTest, ASaveOverWhatAnotherWindowSavedAsksFirst)
{
    auto first = Open(plan.Path());
    auto second = Open(plan.Path());
    ChangeCode(*second, 10, "Tweede");
    ChangeCode(*first, 10, "Eerste");
    ui::Script quiet;
    ASSERT_TRUE(second->SaveFile());
    ASSERT_EQ(Code(plan.Path(), 10), "Tweede");

    first->SetEdited(true);
    ui::Script script;
    script.Reply(ui::vbNo);
    EXPECT_FALSE(first->SaveFile());
    const ui::MessageRequest question = script.Messages().at(0);
    EXPECT_EQ(question.text.rfind("De begroting '" + plan.Path() + "' is gewijzigd sinds dit venster deze heeft geopend", 0), 0u);
    EXPECT_EQ(question.DefaultAnswer(), ui::vbNo);
    EXPECT_EQ(Code(plan.Path(), 10), "Tweede");
    EXPECT_TRUE(first->Edited());

    script.Reply(ui::vbYes);
    EXPECT_TRUE(first->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Eerste");
    EXPECT_EQ(script.Messages().size(), 2u);
    // Once written, this window's own next save asks nothing.
    ChangeCode(*first, 10, "Weer");
    EXPECT_TRUE(first->SaveFile());
    EXPECT_EQ(script.Messages().size(), 2u);
    // The other window now holds an old plan, and is asked in its turn.
    second->SetEdited(true);
    script.Reply(ui::vbNo);
    EXPECT_FALSE(second->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Weer");
    EXPECT_EQ(script.Pending(), 0u);
}

// "Opslaan als" onto a file that another window has open says so; Nee
// shows the dialog again, and Ja replaces it.
TEST_F(clsPlanSaveTest, SaveAsOntoAPlanOpenInAnotherWindowSaysSo)
{
    PlanFixture other(6, "Ander.mjp");
    other.Run("UPDATE Element SET sCode = 'ANDER' WHERE ID_Element = 10");
    auto holder = Open(other.Path());
    auto document = Open(plan.Path());
    ui::Script script;
    script.PickFile(other.Path()).Reply(ui::vbYes).Reply(ui::vbNo).Cancel();
    document->SaveFileAs();
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[1].text.rfind("De begroting '" + other.Path() + "' is geopend in een ander venster.", 0), 0u);
    EXPECT_EQ(Code(other.Path(), 10), "ANDER");
    EXPECT_EQ(document->OriginalDatabase(), plan.Path());

    script.PickFile(other.Path()).Reply(ui::vbYes).Reply(ui::vbYes);
    document->SaveFileAs();
    EXPECT_EQ(Code(other.Path(), 10), "A");
    // The window that had it asks before it writes its own plan there.
    holder->SetEdited(true);
    script.Reply(ui::vbNo);
    EXPECT_FALSE(holder->SaveFile());
    EXPECT_EQ(Code(other.Path(), 10), "A");
    EXPECT_EQ(script.Pending(), 0u);
}

// Only the backups of saves that nobody holds any more are removed at an
// open: a file of the planner's named like the old backup stays, and so does
// the backup of a save that runs.
TEST_F(clsPlanSaveTest, AnOpenRemovesOnlyTheBackupsOfEndedSaves)
{
    std::filesystem::copy_file(plan.Path(), plan.File("Plan.bck"));
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string host = Files::ComputerTag();
    const std::string leftOver = ".Plan.mjp." + host + "." + std::to_string(ended) + "-00AB.bck";
    const std::string running = ".Plan.mjp." + host + "." + std::to_string(getppid()) + "-00CD.bck";
    for (const std::string& name : {leftOver, running}) std::filesystem::copy_file(plan.Path(), plan.File(name));
    const testing_support::HeldFile saving(plan.File(running), testing_support::HeldFile::kMakerByte);
    auto document = Open(plan.Path());
    EXPECT_TRUE(std::filesystem::exists(plan.File("Plan.bck")));
    EXPECT_FALSE(std::filesystem::exists(plan.File(leftOver)));
    EXPECT_TRUE(std::filesystem::exists(plan.File(running)));
}

// A plan that another planner has open is told at the open, with that
// planner's name; a mark that no program holds goes without a word, and
// closing the plan removes this program's own mark.
TEST_F(clsPlanSaveTest, APlanInUseElsewhereIsToldAtTheOpen)
{
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string mine = PlanInUse::MarkPath(plan.Path());
    const std::string head = plan.File(".Plan.mjp." + Files::ComputerTag() + "." + std::to_string(getpid()) + "-");
    EXPECT_EQ(mine.substr(0, head.size()), head);
    auto markOf = [&](const std::string& computer, long long process, const std::string& user) {
        const std::string path = plan.File(".Plan.mjp." + computer + "." + std::to_string(process) + ".in-gebruik");
        std::ofstream(path) << "gebruiker=" << user << "\n";
        return path;
    };
    const std::string stale = markOf(Files::ComputerTag(), ended, "planner3");
    const std::string alive = markOf(Files::ComputerTag(), getppid(), "planner2");
    const std::string remote = markOf("werkplek2", 1, "planner4");
    const testing_support::HeldFile holdsAlive(alive);
    const testing_support::HeldFile holdsRemote(remote);
    // Another plan whose name begins alike is not this plan.
    const std::string otherPlan = plan.File(".Plan.mjp.oud.mjp.werkplek2.1.in-gebruik");
    std::ofstream(otherPlan) << "gebruiker=planner5\n";

    ui::Script script;
    script.Reply(ui::vbOK);
    std::string file = plan.Path();
    auto document = NewPlan();
    ASSERT_TRUE(document->OpenFile(file, true));
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text,
              "De begroting 'Plan' is al geopend door planner2 op computer " + Files::ComputerTag() +
                  " en planner4 op computer werkplek2.\r\rWordt de begroting daar opgeslagen, dan vraagt Tarvo4 u "
                  "bij het opslaan eerst of u die wijzigingen wilt overschrijven.");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(mine));
    EXPECT_NE(Text(mine).find("gebruiker="), std::string::npos);
    EXPECT_TRUE(document->CloseFile());
    EXPECT_FALSE(std::filesystem::exists(mine));
    for (const std::string& kept : {alive, remote, otherPlan}) EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
}

// A plan "file" that is a folder is told as no plan.
TEST_F(clsPlanSaveTest, AFolderNamedAsAPlanIsNoPlan)
{
    const std::string folder = plan.File("Map.mjp");
    std::filesystem::create_directory(folder);
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        std::string file = folder;
        EXPECT_FALSE(NewPlan()->OpenFile(file, true));
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text,
                  "Kan de brondatabase niet openen!\r\rMELDING : '" + folder + "' is een map en geen Tarvo4 begroting.");
    }
}
