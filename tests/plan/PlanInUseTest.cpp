// The marks that tell planners of each other, the files beside a plan that
// other programs make, the turn saves of one folder take, and a save whose
// file name leads elsewhere than the window read.
#include "plan/PlanDocumentFixture.h"
#include "support/HeldFile.h"

#include "plan/PlanCopy.h"
#include "plan/PlanInUse.h"
#include "plan/PlanSaveLock.h"
#include "QebFunc/Files.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using testing_support::HeldFile;
using testing_support::PlanDocumentTest;

namespace {

// Another computer's tag: a machine id that is not this computer's.
std::string OtherComputer()
{
    return Files::ComputerTag() == "0123456789abcdef0123456789abcdef" ? "fedcba9876543210fedcba9876543210"
                                                                       : "0123456789abcdef0123456789abcdef";
}

long long EndedProcess()
{
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    return ended;
}

bool ReadyWithin(int fd, int milliseconds)
{
    pollfd wait{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&wait, 1, milliseconds) == 1 && ::read(fd, &byte, 1) == 1;
}

// A process that holds the folder's save lock, as a program that hangs in
// the middle of a save does, until `release` is closed.
class LockHolder {
public:
    explicit LockHolder(const std::string& folder)
    {
        int ready[2];
        int release[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
            char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) _exit(1);
            ::close(release[1]);
            while (::read(release[0], &byte, 1) > 0) {}
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        EXPECT_TRUE(ReadyWithin(ready[0], 10000)) << "the lock holder did not take the lock";
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        Release();
        waitpid(pid_, nullptr, 0);
    }
    void Release()
    {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// Should the test's step read the pipe, a writer that comes after ten
// seconds lets it on, and says so.
class PipeWatch {
public:
    explicit PipeWatch(const std::string& pipe)
        : watchdog_([this, pipe] {
              for (int i = 0; i < 1000 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (done_) return;
              unblocked_ = true;
              const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
              if (writer >= 0) ::close(writer);
          })
    {
    }
    ~PipeWatch() { Stop(); }
    bool Unblocked()
    {
        Stop();
        return unblocked_;
    }

private:
    void Stop()
    {
        done_ = true;
        if (watchdog_.joinable()) watchdog_.join();
    }
    std::atomic<bool> done_{false};
    std::atomic<bool> unblocked_{false};
    std::thread watchdog_;
};

class PlanInUseTest : public PlanDocumentTest {
protected:
    std::string Mark(const std::string& computer, long long process, const std::string& text)
    {
        const std::string path =
            plan.File(".Plan.mjp." + computer + "." + std::to_string(process) + ".in-gebruik");
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> NamesEndingIn(const std::string& suffix)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(plan.Folder())) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        return names;
    }
};

std::string Code(const std::string& path, long id)
{
    return testing_support::Value(path, "SELECT sCode FROM Element WHERE ID_Element = ?", {id});
}

}  // namespace

// A pipe, a link or a folder named like a mark is no mark: the open reads
// none of them, so none holds it up or counts as a planner.
TEST_F(PlanInUseTest, WhatIsNoRegularFileIsNoMarkAndHoldsNothingUp)
{
    const std::string pipe = plan.File(".Plan.mjp." + Files::ComputerTag() + ".4242.in-gebruik");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string elsewhere = plan.File("ergens");
    std::ofstream(elsewhere) << "gebruiker=gelinkt\n";
    fs::create_symlink(elsewhere, plan.File(".Plan.mjp." + OtherComputer() + ".17.in-gebruik"));
    fs::create_directory(plan.File(".Plan.mjp." + OtherComputer() + ".18.in-gebruik"));

    ui::Script script;
    {
        PipeWatch watch(pipe);
        auto document = Open(plan.Path());
        EXPECT_FALSE(watch.Unblocked()) << "the open waited on a pipe named like a mark";
    }
    EXPECT_TRUE(script.Messages().empty()) << script.Messages().front().text;
    EXPECT_TRUE(fs::exists(fs::symlink_status(pipe)));
}

// A journal beside the plan that is a pipe or a link is not read: the plan
// is refused with the reason, and nothing beside it changes.
TEST_F(PlanInUseTest, AJournalThatIsNoRegularFileRefusesThePlanWithoutWaiting)
{
    const std::string journal = plan.Path() + "-journal";
    for (const bool asPipe : {true, false}) {
        SCOPED_TRACE(asPipe ? "pipe" : "link");
        if (asPipe) ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
        else fs::create_symlink(plan.File("Template.mjd"), journal);
        const std::string before = Text(plan.Path());
        ui::Script script;
        script.Reply(ui::vbOK);
        {
            PipeWatch watch(journal);
            std::string file = plan.Path();
            EXPECT_FALSE(NewPlan()->OpenFile(file, true));
            EXPECT_FALSE(watch.Unblocked()) << "the open waited on a journal that is a pipe";
        }
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "Kan de brondatabase niet openen!\r\rMELDING : Naast het bestand '" +
                                                 plan.Path() + "' staat 'Plan.mjp-journal', dat geen gewoon bestand is.");
        EXPECT_EQ(Text(plan.Path()), before);
        EXPECT_TRUE(fs::exists(fs::symlink_status(journal)));
        EXPECT_TRUE(NamesEndingIn(".in-gebruik").empty());
        fs::remove(journal);
    }
}

// Two programs on one plan each find the other's mark, whichever marked
// first: each holds its own with its lock while it runs.
TEST_F(PlanInUseTest, TwoProgramsFindEachOther)
{
    int marked[2];
    int looked[2];
    ASSERT_EQ(::pipe(marked), 0);
    ASSERT_EQ(::pipe(looked), 0);
    const pid_t other = fork();
    if (other == 0) {
        PlanInUse::Claim(plan.Path());
        char byte = 1;
        if (::write(marked[1], &byte, 1) != 1) _exit(2);
        if (!ReadyWithin(looked[0], 10000)) _exit(3);
        const auto others = PlanInUse::Others(plan.Path());
        _exit(others.size() == 1 && others[0].process == ::getppid() ? 0 : 1);
    }
    ASSERT_TRUE(ReadyWithin(marked[0], 10000)) << "the other program did not mark the plan";
    const auto seen = PlanInUse::Claim(plan.Path());
    char byte = 1;
    EXPECT_EQ(::write(looked[1], &byte, 1), 1);
    int status = 0;
    waitpid(other, &status, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].process, other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the later program's mark was not found by the earlier one (" << status << ")";
    PlanInUse::Release(plan.Path());
}

// A program that ended with the plan open, however it ended, or while it
// wrote its mark or a copy beside the plan, leaves files that nobody holds:
// the next open removes them and tells of no one.
TEST_F(PlanInUseTest, WhatAnEndedProgramLeftGoesAtTheNextOpen)
{
    const pid_t ended = fork();
    if (ended == 0) {
        PlanInUse::Claim(plan.Path());
        Files::NewTempBeside(plan.Path());
        Files::NewTempBeside(plan.Path(), ".bck");
        ::kill(::getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(ended, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_EQ(NamesEndingIn(".in-gebruik").size(), 1u);
    ASSERT_EQ(NamesEndingIn(".tmp").size(), 1u);
    ui::Script script;
    auto document = Open(plan.Path());
    EXPECT_TRUE(script.Messages().empty()) << script.Messages().front().text;
    EXPECT_TRUE(NamesEndingIn(".tmp").empty()) << NamesEndingIn(".tmp").front();
    EXPECT_EQ(NamesEndingIn(".in-gebruik"),
              std::vector<std::string>{fs::path(PlanInUse::MarkPath(plan.Path())).filename().string()});
    EXPECT_TRUE(document->SaveFile());
    EXPECT_TRUE(NamesEndingIn(".bck").empty()) << NamesEndingIn(".bck").front();
}

// A mark and the files beside the plan count while a program holds them,
// whatever computer or process their names give; unheld, they go, whatever
// their names give: a mark of the program's earlier version, of a process
// that ended on this computer, of a process number now given to another
// process, of another computer. A held mark tells its user and host name.
TEST_F(PlanInUseTest, OnlyHeldMarksAndFilesCount)
{
    const std::string other = OtherComputer();
    const std::string host = Files::HostName();
    const std::string clone = Mark(other, 1, "gebruiker=planner2\ncomputer=" + host + "\ngestart=5\n");
    const HeldFile holdsClone(clone, 0);
    const std::vector<std::string> clonesFiles = {".Plan.mjp." + other + ".1-00AB.tmp",
                                                  ".Plan.mjp." + other + ".1-00CD.bck"};
    std::vector<std::unique_ptr<HeldFile>> holdsFiles;
    for (const std::string& name : clonesFiles) {
        fs::copy_file(plan.Path(), plan.File(name));
        holdsFiles.push_back(std::make_unique<HeldFile>(plan.File(name), HeldFile::kMakerByte));
    }
    const std::vector<std::string> unheld = {
        Mark("vm", 4242, "gebruiker=oud\n"),
        Mark(Files::ComputerTag(), EndedProcess(), "gebruiker=planner3\ncomputer=" + host + "\n"),
        Mark(Files::ComputerTag(), getppid(), "gebruiker=planner4\ncomputer=" + host + "\ngestart=1\n"),
        Mark(other, 2, "gebruiker=planner5\ncomputer=elders\n"),
        plan.File(".Plan.mjp." + other + ".2-00EF.tmp")};
    std::ofstream(unheld.back()) << "x";
    ui::Script script;
    script.Reply(ui::vbOK);
    std::string file = plan.Path();
    ASSERT_TRUE(NewPlan()->OpenFile(file, true));
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text,
              "De begroting 'Plan' is al geopend door planner2 op computer " + host +
                  ".\r\rWordt de begroting daar opgeslagen, dan vraagt Tarvo4 u bij het opslaan eerst of u die "
                  "wijzigingen wilt overschrijven.");
    EXPECT_TRUE(fs::exists(clone));
    for (const std::string& name : clonesFiles) EXPECT_TRUE(fs::exists(plan.File(name))) << name;
    for (const std::string& path : unheld) EXPECT_FALSE(fs::exists(path)) << path << " nobody holds still counts";
    const std::string mine = fs::path(PlanInUse::MarkPath(plan.Path())).filename().string();
    const std::string head = ".Plan.mjp." + Files::ComputerTag() + "." + std::to_string(getpid()) + "-";
    EXPECT_EQ(mine.substr(0, head.size()), head);
    EXPECT_EQ(mine.size(), head.size() + 8 + std::string(".in-gebruik").size()) << mine;
    EXPECT_EQ(Files::ComputerTag().size(), 32u);
}

// Two programs of one computer under the same process number (a clone that
// shares the machine id, a sandbox with process numbers of its own) each
// have a mark of their own, and neither's open takes the other's files.
TEST_F(PlanInUseTest, ProgramsUnderOneProcessNumberKeepTheirOwnMarks)
{
    int marked[2];
    int done[2];
    ASSERT_EQ(::pipe(marked), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t other = fork();
    if (other == 0) {
        PlanInUse::Claim(plan.Path());
        Files::NewTempBeside(plan.Path());
        char byte = 1;
        if (::write(marked[1], &byte, 1) != 1) _exit(2);
        ReadyWithin(done[0], 20000);
        _exit(0);
    }
    ASSERT_TRUE(ReadyWithin(marked[0], 10000));
    // The other's files, named as if this process had made them.
    const std::string ownNumber = "." + std::to_string(getpid());
    for (const std::string& suffix : {std::string(".in-gebruik"), std::string(".tmp")}) {
        const auto names = NamesEndingIn(suffix);
        ASSERT_EQ(names.size(), 1u) << suffix;
        std::string renamed = names[0];
        renamed.replace(renamed.find("." + std::to_string(other)), std::to_string(other).size() + 1, ownNumber);
        fs::rename(plan.File(names[0]), plan.File(renamed));
    }
    const auto theirs = NamesEndingIn(".in-gebruik");
    const auto theirCopy = NamesEndingIn(".tmp");
    const auto seen = PlanInUse::Claim(plan.Path());
    EXPECT_EQ(seen.size(), 1u) << "the other program under this process number was not told";
    EXPECT_TRUE(fs::exists(plan.File(theirs[0])));
    ui::Script script;
    script.Reply(ui::vbOK);
    std::string file = plan.Path();
    auto document = NewPlan();
    ASSERT_TRUE(document->OpenFile(file, true));
    EXPECT_TRUE(fs::exists(plan.File(theirCopy[0]))) << "an open took the other program's copy";
    EXPECT_TRUE(fs::exists(plan.File(theirs[0]))) << "an open took the other program's mark";
    PlanInUse::Release(plan.Path());
    EXPECT_TRUE(fs::exists(plan.File(theirs[0])));
    char byte = 1;
    EXPECT_EQ(::write(done[1], &byte, 1), 1);
    waitpid(other, nullptr, 0);
}

// A running program's mark counts, and this program's own mark records its
// host name and its start.
TEST_F(PlanInUseTest, ARunningProgramsMarkCounts)
{
    const std::string host = Files::HostName();
    const HeldFile running(Mark(Files::ComputerTag(), getppid(),
                                "gebruiker=planner4\ncomputer=" + host + "\ngestart=" +
                                    std::to_string(Files::ProcessStart(getppid())) + "\n"),
                           0);
    const auto others = PlanInUse::Claim(plan.Path());
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].user, "planner4");
    EXPECT_EQ(others[0].computer, host);
    const std::string mine = Text(PlanInUse::MarkPath(plan.Path()));
    EXPECT_NE(mine.find("\ncomputer=" + host + "\n"), std::string::npos) << mine;
    EXPECT_NE(mine.find("\ngestart=" + std::to_string(Files::ProcessStart(getpid())) + "\n"), std::string::npos)
        << mine;
    EXPECT_NE(Files::ProcessStart(getpid()), 0u);
    PlanInUse::Release(plan.Path());
}

// A save that finds another program in the middle of a save in the folder
// waits a moment, then lets the planner wait on or cancel.
TEST_F(PlanInUseTest, ASaveLockHeldLongAsksToWaitOrCancel)
{
    const PlanSaveLock::Waits quick{std::chrono::milliseconds(100), std::chrono::milliseconds(100)};
    {
        LockHolder holder(plan.Folder());
        std::vector<std::string> asked;
        PlanSaveLock lock(plan.Path(), [&](const std::string& folder) {
            asked.push_back(folder);
            return asked.size() < 3;
        }, quick);
        EXPECT_FALSE(lock.Taken());
        EXPECT_EQ(asked, std::vector<std::string>(3, plan.Folder() + "/"));
    }
    {
        LockHolder holder(plan.Folder());
        int asked = 0;
        PlanSaveLock lock(plan.Path(), [&](const std::string&) {
            ++asked;
            holder.Release();  // the other program's save ends while the planner waits
            return true;
        }, PlanSaveLock::Waits{std::chrono::milliseconds(100), std::chrono::milliseconds(10000)});
        EXPECT_TRUE(lock.Taken());
        EXPECT_EQ(asked, 1);
    }
    {
        int asked = 0;
        PlanSaveLock lock(plan.Path(), [&](const std::string&) { return ++asked, false; }, quick);
        EXPECT_TRUE(lock.Taken());
        EXPECT_EQ(asked, 0);
    }
}

TEST_F(PlanInUseTest, ACancelledWaitForTheFolderKeepsTheWorkUnsaved)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Gewacht");
    LockHolder holder(plan.Folder());
    ui::Script script;
    script.Reply(ui::vbCancel);
    EXPECT_FALSE(document->SaveFile());
    ASSERT_EQ(script.Messages().size(), 1u);
    const ui::MessageRequest asked = script.Messages()[0];
    EXPECT_EQ(asked.text,
              "Een ander programma is bezig een begroting op te slaan in de map '" + plan.Folder() +
                  "/' en is daar nog niet mee klaar.\r\rKies Opnieuw om te wachten tot dat opslaan klaar is, of "
                  "Annuleren om nu niet op te slaan: uw wijzigingen blijven dan in dit venster.");
    EXPECT_EQ(asked.Offered(), (std::vector<ui::MsgBoxResult>{ui::vbRetry, ui::vbCancel}));
    EXPECT_EQ(asked.caption, "Tarvo4");
    EXPECT_NE(Code(plan.Path(), 10), "Gewacht");
    EXPECT_TRUE(document->Edited());
    holder.Release();
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Gewacht");
    EXPECT_EQ(script.Messages().size(), 1u);
}

// The further wait that the planner chose shows a window that paints and
// takes Escape as Annuleren while it lasts: cancelled, the save stops there
// and the work stays in the window. Waited on, the wait ends by itself once
// the other program's save is done, and the save goes on.
TEST_F(PlanInUseTest, TheChosenWaitForTheFolderShowsItselfAndCanBeCancelled)
{
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Gewacht");
    LockHolder holder(plan.Folder());
    ui::Script script;
    std::string shown;
    bool painted = false;
    script.Reply(ui::vbRetry).Window([&](QDialog& window) {
        // The window goes on answering while it waits.
        QTimer::singleShot(0, &window, [&] { painted = window.isVisible(); });
        QTest::qWait(300);
        ASSERT_TRUE(window.isVisible());
        const auto* text = window.findChild<QLabel*>("WaitText");
        shown = text ? text->text().toStdString() : std::string("<geen tekst>");
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "Escape did not end the wait";
    });
    EXPECT_FALSE(document->SaveFile());
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(painted);
    EXPECT_EQ(shown, "Tarvo4 wacht tot het andere programma klaar is met opslaan in de map '" + plan.Folder() +
                         "/'.\n\nKies Annuleren om nu niet op te slaan: uw wijzigingen blijven dan in dit venster.");
    EXPECT_NE(Code(plan.Path(), 10), "Gewacht");
    EXPECT_TRUE(document->Edited());

    script.Reply(ui::vbRetry).Window([&](QDialog& window) {
        holder.Release();
        for (int i = 0; i < 200 && window.isVisible(); ++i) QTest::qWait(50);
        EXPECT_FALSE(window.isVisible()) << "the wait did not end with the other save";
    });
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Code(plan.Path(), 10), "Gewacht");
}

// A save asks before it writes a file other than the one the window read:
// a link put in the plan's place, or the plan's folder reached through a
// link that now points elsewhere. Nee writes nothing; Ja writes there.
TEST_F(PlanInUseTest, ASaveAsksBeforeWritingAFileTheWindowDidNotRead)
{
    struct Case {
        const char* what;
        bool throughFolderLink;
    };
    for (const Case& c : {Case{"a link in the plan's place", false}, Case{"a re-pointed folder link", true}}) {
        SCOPED_TRACE(c.what);
        const fs::path root = fs::path(plan.Folder()) / (c.throughFolderLink ? "map" : "bestand");
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        fs::copy_file(plan.Path(), root / "a" / "Plan.mjp");
        fs::copy_file(plan.Path(), root / "b" / "Plan.mjp");
        fs::copy_file(plan.Path(), root / "a" / "Plan2019.mjp");
        fs::create_directory_symlink("a", root / "gedeeld");
        const std::string opened = (root / "gedeeld" / "Plan.mjp").string();
        const std::string other = c.throughFolderLink ? (root / "b" / "Plan.mjp").string()
                                                      : (root / "a" / "Plan2019.mjp").string();
        const std::string before = Code(other, 10);
        auto document = Open(opened);
        ChangeCode(*document, 10, "Venster");
        if (c.throughFolderLink) {
            fs::remove(root / "gedeeld");
            fs::create_directory_symlink("b", root / "gedeeld");
        } else {
            fs::remove(root / "a" / "Plan.mjp");
            fs::create_symlink("Plan2019.mjp", root / "a" / "Plan.mjp");
        }
        ui::Script script;
        script.Reply(ui::vbNo);
        EXPECT_FALSE(document->SaveFile());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text,
                  "De begroting '" + opened + "' leidt nu naar een ander bestand dan dit venster heeft geopend of "
                  "opgeslagen: '" + other + "'.\r\rWilt U de begroting uit dit venster in dat bestand opslaan? Wat "
                  "daarin staat gaat dan verloren.\r\rKies Nee om niets te overschrijven: uw wijzigingen blijven in "
                  "dit venster en kunnen met Opslaan als onder een andere naam worden bewaard.");
        EXPECT_EQ(script.Messages()[0].DefaultAnswer(), ui::vbNo);
        EXPECT_EQ(Code(other, 10), before);
        EXPECT_TRUE(document->Edited());

        script.Reply(ui::vbYes);
        EXPECT_TRUE(document->SaveFile());
        EXPECT_EQ(Code(other, 10), "Venster");
        // Written there, the next save asks nothing.
        ChangeCode(*document, 10, "Weer");
        EXPECT_TRUE(document->SaveFile());
        EXPECT_EQ(Code(other, 10), "Weer");
        EXPECT_EQ(script.Messages().size(), 2u);
        EXPECT_TRUE(document->CloseFile());
    }
}
