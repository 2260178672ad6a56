// Ends the program abruptly, again and again, while it opens, edits and
// saves a plan, and checks after every end what a planner would find:
//   - the plan file opens, passes the integrity check and holds either the
//     content it had or content the ended run was saving, never a mix;
//   - the next start offers the work of the ended run for recovery, and
//     closing the recovered plan asks to save; it never tells of a working
//     copy that cannot be recovered, since none held work that is lost;
//   - the next open of the plan leaves no backup of an ended save beside it;
//   - after the next open and save nothing of the ended runs is left beside
//     the plan or in the private temp folder.
//
// The program is a child process (this program started again with
// "--child"), killed with SIGKILL at a random moment. Run:
//     tests/plan_kill_test [kills] [seed]
// It takes about a second per kill and prints its figures at the end; the
// exit code is 0 when every check held, 77 (a skip) when no kill fell in a
// save.
#include "frame/Global.h"
#include "frame/ProgramParts.h"
#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/Startup.h"
#include "frame/frmMain.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanFile.h"
#include "plan/ProgramPlans.h"
#include "plan/clsPlan.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Backend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kElements = 3000;

// Answers the program's questions as a planner after a crash would: recover
// what is offered, do not save the recovered plan, acknowledge messages.
class Planner : public ui::Backend {
public:
    ui::MsgBoxResult ShowMessage(const ui::MessageRequest& request) override
    {
        messages.push_back(request.text);
        if (request.text.find("reservekopie") != std::string::npos) return ui::vbYes;
        if (request.text.find("is gewijzigd") != std::string::npos) return ui::vbNo;
        return ui::vbOK;
    }
    std::optional<std::string> AskText(const ui::InputRequest&) override { return std::nullopt; }
    std::optional<ui::FileChoice> AskFiles(const ui::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> AskFolder(const ui::FolderRequest&) override { return std::nullopt; }
    std::optional<std::uint32_t> AskColor(const ui::ColorRequest&) override { return std::nullopt; }
    std::optional<ui::Font> AskFont(const ui::FontRequest&) override { return std::nullopt; }
    std::optional<ui::PageSetup> AskPrintSetup(const ui::PrintDialogRequest&) override { return std::nullopt; }
    int ShowModal(QDialog&) override { return 0; }

    int Count(const char* part) const
    {
        int count = 0;
        for (const std::string& text : messages) count += text.find(part) != std::string::npos;
        return count;
    }
    std::vector<std::string> messages;
};

struct Folders {
    std::string root;
    std::string program;
    std::string plans;
    std::string temp;
    std::string Plan() const { return plans + "/Plan.mjp"; }
    std::string Private() const { return temp + "/Tarvo4-" + std::to_string(::geteuid()); }
};

Folders FoldersUnder(const std::string& root)
{
    return {root, root + "/programma", root + "/begrotingen", root + "/tmp"};
}

void UseFolders(const Folders& folders)
{
    qputenv("TMPDIR", QByteArray::fromStdString(folders.temp));
    ProgramPaths::SetFolders(folders.program, folders.program);
    Registry::SetStoreFile(folders.program + "/Tarvo4.conf");
}

StartupOptions Options(const Folders& folders, const std::string& commandLine = {})
{
    StartupOptions options;
    options.findProgramFolder = false;
    options.lockFile = folders.root + "/tarvo4.lock";
    options.splashInterval = 1;
    options.commandLine = commandLine;
    return options;
}

ProgramParts Parts(ProgramPlans& plans)
{
    ProgramParts parts;
    parts.plans = &plans;
    return parts;
}

std::shared_ptr<clsPlan> OpenDocument()
{
    for (const auto& document : Begrotingen())
        if (auto plan = std::dynamic_pointer_cast<clsPlan>(document)) return plan;
    return nullptr;
}

void Say(const std::string& line)
{
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

// --- The child: the program at work --------------------------------------

int RunChild(const Folders& folders, int run)
{
    UseFolders(folders);
    ProgramPlans plans;
    Planner planner;
    ui::Backend::Install(&planner);
    Say("start");
    Startup startup(Parts(plans), Options(folders, folders.Plan()));
    if (!startup.Main()) return 2;
    auto plan = OpenDocument();
    if (!plan) return 3;
    Say("open");
    for (int save = 1;; ++save) {
        const std::string marker = "r" + std::to_string(run) + "s" + std::to_string(save);
        plan->DataBase().Execute("UPDATE Element SET sCode = ? WHERE nType = 1", {marker});
        plan->SetEdited(true);
        Say("saving " + marker);
        if (!plan->SaveFile()) return 4;
        Say("saved " + marker);
    }
}

// --- The parent: ends the child and checks --------------------------------

std::string Quoted(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void MakePlan(const Folders& folders)
{
    fs::copy_file(folders.program + "/Template.mjd", folders.Plan());
    ado::Connection plan;
    plan.OpenFile(folders.Plan());
    plan.BeginTrans();
    for (int id = 1; id <= kElements; ++id) {
        plan.Execute("INSERT INTO Element (ID_Element, nType, sCode, mOmschrijving, dAantal, dPrijs, dKosten) "
                     "VALUES (?, 1, 'begin', ?, 1, 10, 10)",
                     {id, "Element " + std::to_string(id) + std::string(200, 'x')});
        plan.Execute("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, sType) VALUES (1, -1, ?, 1, 'N')",
                     {id});
    }
    plan.CommitTrans();
}

// The one code all objects carry, "" when the file fails a check.
std::string CheckedContent(const std::string& path, std::string& failure)
{
    try {
        ado::Connection plan;
        plan.OpenFile(path);
        if (!PlanFile::IsPlan(plan)) return failure = "geen begroting", "";
        if (!PlanFile::Intact(plan)) return failure = "beschadigd", "";
        ado::Recordset codes;
        codes.Open("SELECT DISTINCT sCode FROM Element WHERE nType = 1", plan, ado::adOpenForwardOnly,
                   ado::adLockReadOnly, ado::adCmdText);
        std::vector<std::string> found;
        for (; !codes.IsEOF(); codes.MoveNext()) found.push_back(codes.Fields(0).Value().ToText());
        if (found.size() != 1) return failure = "gemengde inhoud: " + Quoted(found), "";
        return found[0];
    } catch (const std::exception& error) {
        failure = error.what();
        return "";
    }
}

struct Child {
    pid_t pid = -1;
    int output = -1;
};

Child StartChild(const std::string& self, const Folders& folders, int run)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    const std::string runText = std::to_string(run);
    char* arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--child"),
                         const_cast<char*>(folders.root.c_str()), const_cast<char*>(runText.c_str()), nullptr};
    Child child;
    if (::posix_spawn(&child.pid, self.c_str(), &actions, nullptr, arguments, environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    child.output = pipe[0];
    return child;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    return text;
}

// What the child says until it says `line` (or ends).
std::string ReadUntil(int fd, const std::string& line)
{
    std::string text;
    char buffer[256];
    while (text.find("\n" + line + "\n") == std::string::npos && text.rfind(line + "\n", 0) != 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
    }
    return text;
}

// The last thing the child said, and every marker it began to save.
std::string LastLine(const std::string& output, std::set<std::string>& saving)
{
    std::string last = "niets";
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.rfind("saving ", 0) == 0) saving.insert(line.substr(7));
        if (!line.empty()) last = line;
        start = end + 1;
    }
    return last;
}

// The next start: offers left-over working copies, recovers them, closes
// them (asked to save: no), then opens and saves the plan.
bool NextStart(const Folders& folders, std::string& failure, int& recovered, int& refused)
{
    ProgramPlans plans;
    Planner planner;
    ui::Backend* previous = ui::Backend::Install(&planner);
    bool ok = true;
    {
        Startup startup(Parts(plans), Options(folders));
        if (!startup.Main()) {
            ui::Backend::Install(previous);
            failure = "start mislukt: " + Quoted(planner.messages);
            return false;
        }
        const int offered = planner.Count("reservekopie");
        recovered += int(plans.Plans().size());
        // Every kill leaves the planner's work in the plan file or in a
        // sound working copy, so no start alarms about lost work.
        if (const int told = planner.Count("kan niet worden hersteld")) {
            refused += told;
            ok = false, failure = "gemeld als onherstelbaar";
        }
        if (offered != int(plans.Plans().size())) ok = false, failure = "aangeboden maar niet hersteld";
        for (const auto& document : Begrotingen())
            if (auto plan = std::dynamic_pointer_cast<clsPlan>(document); plan && !plan->Edited())
                ok = false, failure = "hersteld plan telt niet als gewijzigd";
        const int asked = planner.Count("is gewijzigd");
        plans.CloseAll();
        if (planner.Count("is gewijzigd") - asked != offered) ok = false, failure = "sluiten vroeg niet om opslaan";

        if (!plans.OpenPlan(folders.Plan())) {
            ok = false;
            failure = "begroting opent niet: " + Quoted(planner.messages);
        } else if (auto plan = OpenDocument()) {
            for (const auto& entry : fs::directory_iterator(folders.plans))
                if (entry.path().extension() == ".bck") ok = false, failure = "backup blijft na het openen";
            plan->SetEdited(true);
            if (!plan->SaveFile()) ok = false, failure = "opslaan mislukt: " + Quoted(planner.messages);
            plans.CloseAll();
        }
        startup.MainWindow()->close();
    }
    ui::Backend::Install(previous);
    return ok;
}

int RunParent(const std::string& self, int kills, unsigned seed)
{
    QTemporaryDir scratch;
    const Folders folders = FoldersUnder(scratch.path().toStdString());
    for (const std::string& folder : {folders.program + "/Biblio", folders.plans, folders.temp})
        fs::create_directories(folder);
    for (const char* file : {"Tarvo4.mjd", "Template.mjd", "Biblio/Basis.mjb"})
        fs::copy_file(std::string(TARVO4_PROGRAM_DIR) + "/" + file, folders.program + "/" + file);
    UseFolders(folders);
    MakePlan(folders);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 1500);
    std::map<std::string, int> killedIn;
    int recovered = 0;
    int refused = 0;
    int unfilled = 0;  // working copies whose making the kill cut off
    int failures = 0;
    std::string content = "begin";
    const auto started = std::chrono::steady_clock::now();

    for (int run = 1; run <= kills; ++run) {
        Child child = StartChild(self, folders, run);
        if (child.pid < 0) {
            std::cerr << "kan het kindproces niet starten\n";
            return 2;
        }
        // Every other run is ended once the plan is open, whatever the
        // machine's speed: then it is saving nearly all the time.
        const std::string early = run % 2 == 0 ? ReadUntil(child.output, "open") : std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        std::set<std::string> saving;
        const std::string last = LastLine(early + ReadAll(child.output), saving);
        ::close(child.output);
        const bool killed = WIFSIGNALED(status);
        const std::string phase = !killed          ? "beëindigd vóór de kill"
                                  : last == "niets" || last == "start" ? "starten/openen"
                                  : last == "open"                     ? "bewerken"
                                  : last.rfind("saving", 0) == 0       ? "opslaan"
                                                                       : "bewerken";
        ++killedIn[phase];

        std::string failure;
        const std::string now = CheckedContent(folders.Plan(), failure);
        if (now.empty()) {
            ++failures;
            std::cerr << "kill " << run << " (" << phase << "): " << failure << "\n";
        } else if (now != content && !saving.contains(now)) {
            ++failures;
            std::cerr << "kill " << run << ": onbekende inhoud " << now << "\n";
        }
        if (!now.empty()) content = now;

        for (const std::string& name : Entries(folders.Private()))
            unfilled += name.ends_with(".tmp") && fs::file_size(folders.Private() + "/" + name) == 0;
        if (!NextStart(folders, failure, recovered, refused)) {
            ++failures;
            std::cerr << "kill " << run << " (" << phase << "): " << failure << "\n";
        }
        const std::vector<std::string> beside = Entries(folders.plans);
        const std::vector<std::string> inPrivate = Entries(folders.Private());
        if (beside != std::vector<std::string>{"Plan.mjp"} || !inPrivate.empty()) {
            ++failures;
            std::cerr << "kill " << run << " (" << phase << "): achtergebleven: [" << Quoted(beside) << "] ["
                      << Quoted(inPrivate) << "]\n";
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "kills: " << kills << " (seed " << seed << ", " << seconds << " s)\n";
    for (const auto& [phase, count] : killedIn) std::cout << "  tijdens " << phase << ": " << count << "\n";
    std::cout << "herstelde werkkopieën: " << recovered << ", onherstelbare (gemeld en verwijderd): " << refused
              << ", onvoltooide zonder werk (stil verwijderd): " << unfilled << "\n";
    std::cout << "mislukte controles: " << failures << "\n";
    if (failures > 0) return 1;
    // A run that never ended a save has not tried what it is for: a skip.
    if (killedIn["opslaan"] == 0) {
        std::cout << "geen kill tijdens het opslaan: niet getest\n";
        return 77;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        const Folders folders = FoldersUnder(argv[2]);
        qputenv("TMPDIR", QByteArray::fromStdString(folders.temp));
        QApplication app(argc, argv);
        return RunChild(folders, std::atoi(argv[3]));
    }
    const int kills = argc >= 2 ? std::atoi(argv[1]) : 200;
    const unsigned seed = argc >= 3 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
    QApplication app(argc, argv);
    return RunParent(fs::canonical("/proc/self/exe").string(), kills, seed);
}
