// Plans under odd names and in odd places, reached through links or by a
// bare name, and files that are damaged, foreign or of another make: the
// plan's file is never mistaken for another, never changed by an open that
// refuses it, and saved where and as the user expects.
#include "frame/StorageMessages.h"
#include "plan/PlanDocumentFixture.h"
#include "support/HeldFile.h"

#include "plan/PlanCopy.h"
#include "QebFunc/Files.h"
#include "plan/PlanCopy.h"

#include <QDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <csignal>
#include <cstring>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::FilesIn;
using testing_support::PlanDocumentTest;

namespace fs = std::filesystem;

namespace {

class PlanFileSafetyTest : public PlanDocumentTest {
protected:
    // Changes element 10's code and saves; true when the save succeeded.
    static bool ChangeAndSave(clsPlan& document, const std::string& code)
    {
        ChangeCode(document, 10, code);
        document.SetEdited(true);
        ui::Script quiet;
        return document.SaveFile();
    }

    // The plan, opened with element 10's code changed and not yet saved.
    std::shared_ptr<clsPlan> OpenChanged(const std::string& path, const std::string& code)
    {
        auto document = Open(path);
        ChangeCode(*document, 10, code);
        document->SetEdited(true);
        return document;
    }

    // Makes the plan well beyond the size of the template: 2000 elements
    // with long descriptions.
    void MakePlanLarge()
    {
        plan.Run("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                 "INSERT INTO Element (ID_Element, nType, sCode, mOmschrijving) SELECT i, 1, 'v', ? FROM n",
                 {std::string(500, 'x')});
    }
};

std::string Code(const std::string& path, long id)
{
    return testing_support::Value(path, "SELECT sCode FROM Element WHERE ID_Element = ?", {id});
}

// A small disk of its own (a tmpfs in a mount namespace of this process
// alone) laid over a folder, with the folder's files copied onto it; the
// folder is as it was once it ends. Mounting needs the administrator.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder) : folder_(folder)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16m,mode=0700") != 0) {
            why_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        for (const auto& [name, content] : files) std::ofstream(folder + "/" + name, std::ios::binary) << content;
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

    // Takes every free byte of the disk, until Empty.
    void Fill() const
    {
        std::ofstream filler(Filler(), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size())).flush()) {
        }
    }
    // Takes the free bytes of the disk but about `free` of them.
    void FillLeaving(std::uintmax_t free) const
    {
        const auto available = fs::space(folder_).available;
        std::ofstream filler(Filler(), std::ios::binary);
        const std::string block(4096, 'x');
        for (std::uintmax_t left = available > free ? available - free : 0; left >= block.size(); left -= block.size())
            filler.write(block.data(), std::streamsize(block.size()));
    }
    void Empty() const { fs::remove(Filler()); }

private:
    std::string Filler() const { return folder_ + "/vol.bin"; }

    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};

// Restores the current folder when it ends.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

}  // namespace

TEST_F(PlanFileSafetyTest, NamesThatLookLikeAConnectionStringOpenAndSaveTheirOwnFile)
{
    // The working copies too live in a folder with such a name.
    const std::string odd = temp.Path() + "/t;DBQ=x {y}='z'";
    fs::create_directories(odd);
    qputenv("TMPDIR", QByteArray::fromStdString(odd));
    // A decoy where a name cut at ";" or "=" would lead.
    const std::string decoy = plan.File("x");
    fs::copy_file(plan.Path(), decoy);
    testing_support::Run(decoy, "UPDATE Element SET sCode = 'Lokaas' WHERE ID_Element = 10");

    for (const std::string name : {"x;y=z.mjp", "{a}.mjp", "it's \"q\".mjp", "a b;DBQ=x.mjp", "x;.mjp"}) {
        const std::string path = plan.File(name);
        fs::copy_file(plan.Path(), path);
        auto document = Open(path);
        ASSERT_TRUE(document->Loaded()) << name;
        EXPECT_EQ(document->WorkingDatabase().rfind(odd, 0), 0u) << name;
        EXPECT_EQ(Code(document->WorkingDatabase(), 10), Code(plan.Path(), 10)) << name;
        ASSERT_TRUE(ChangeAndSave(*document, "Nieuw")) << name;
        EXPECT_EQ(Code(path, 10), "Nieuw") << name;
        ui::Script quiet;
        EXPECT_TRUE(document->CloseFile()) << name;
    }
    EXPECT_EQ(Code(decoy, 10), "Lokaas");
}

TEST_F(PlanFileSafetyTest, SavingThroughALinkWritesItsTargetAndKeepsModeAndGroup)
{
    const std::string shared = plan.Folder() + "/gedeeld";
    fs::create_directories(shared);
    const std::string target = shared + "/Plan.mjp";
    fs::copy_file(plan.Path(), target);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
    // Another group of this user's, where there is one.
    gid_t groups[64];
    const int count = ::getgroups(64, groups);
    const gid_t group = count > 1 ? groups[count - 1] : ::getegid();
    (void)!::chown(target.c_str(), static_cast<uid_t>(-1), group);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const std::string link = plan.File("Snelkoppeling.mjp");
    fs::create_symlink(target, link);

    auto document = Open(link);
    ASSERT_TRUE(ChangeAndSave(*document, "Via link"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(Code(target, 10), "Via link");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(FilesIn(shared), std::vector<std::string>{"Plan.mjp"});
    ui::Script quiet;
    EXPECT_TRUE(document->CloseFile());
}

// A plan made with Opslaan als in a shared folder (setgid, the group may
// write) is writable for that group whatever the user's umask, so that the
// other planners' saves are not refused; elsewhere it follows the umask.
TEST_F(PlanFileSafetyTest, ANewPlanInASharedFolderIsWritableForItsGroup)
{
    struct Case {
        const char* folder;
        mode_t folderMode;
        mode_t mask;
        mode_t planMode;
    };
    const Case cases[] = {{"gedeeld", 02770, 022, 0664},
                          {"gedeeld-strikt", 02770, 077, 0660},
                          {"eigen", 0755, 022, 0644},
                          {"groep-leest", 02750, 022, 0644}};
    auto document = Open(plan.Path());
    for (const Case& c : cases) {
        const std::string folder = plan.Folder() + "/" + c.folder;
        fs::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const mode_t previous = ::umask(c.mask);
        ui::Script script;
        script.PickFile(folder + "/Nieuw.mjp");
        document->SaveFileAs();
        ::umask(previous);
        struct stat made {};
        ASSERT_EQ(::stat((folder + "/Nieuw.mjp").c_str(), &made), 0) << c.folder;
        EXPECT_EQ(made.st_mode & 07777, c.planMode) << c.folder;
    }
    ui::Script quiet;
    EXPECT_TRUE(document->CloseFile());
}

TEST_F(PlanFileSafetyTest, TheCopyBesideAPrivatePlanIsPrivateFromItsFirstByte)
{
    ASSERT_EQ(::chmod(plan.Path().c_str(), 0600), 0);
    const std::string fresh = Files::NewTempBeside(plan.Path());
    struct stat made {};
    ASSERT_EQ(::stat(fresh.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0600u);
    fs::remove(fresh);

    auto document = Open(plan.Path());
    std::vector<unsigned> modes;  // of the copies beside the plan, once filled
    PlanCopy::SetHook([&](std::string_view at) {
        if (at != "copied") return;
        for (const auto& entry : fs::directory_iterator(plan.Folder())) {
            struct stat copy {};
            if (entry.path().filename().string().rfind(".Plan.mjp.", 0) == 0 &&
                entry.path().extension() != ".in-gebruik" && ::stat(entry.path().c_str(), &copy) == 0)
                modes.push_back(copy.st_mode & 0777);
        }
    });
    const bool saved = ChangeAndSave(*document, "Privé");
    PlanCopy::SetHook({});
    ASSERT_TRUE(saved);
    EXPECT_EQ(modes, std::vector<unsigned>{0600u});
    struct stat after {};
    ASSERT_EQ(::stat(plan.Path().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    EXPECT_EQ(Code(plan.Path(), 10), "Privé");
    ui::Script quiet;
    EXPECT_TRUE(document->CloseFile());
}

TEST_F(PlanFileSafetyTest, APlanOpenedByABareNameIsSavedInItsFolder)
{
    std::shared_ptr<clsPlan> document;
    {
        CurrentFolder in(plan.Folder());
        document = Open("Plan.mjp");
    }
    EXPECT_EQ(document->OriginalDatabase(), plan.Path());
    ASSERT_TRUE(ChangeAndSave(*document, "Relatief"));
    EXPECT_EQ(Code(plan.Path(), 10), "Relatief");
}

TEST_F(PlanFileSafetyTest, OpeningAndSavingRemoveWhatEndedRunsLeftBesideThePlan)
{
    const std::string folder = plan.Folder() + "/";
    // A file still being made by this process tells the names' form.
    const std::string own = fs::path(Files::NewTempBeside(plan.Path())).filename().string();
    const std::string pid = std::to_string(::getpid());
    const std::string ours = own.substr(0, own.find("." + pid + "-") + 1);  // ".Plan.mjp.<computer>."
    const std::string computer = ours.substr(std::string(".Plan.mjp.").size());
    // Nobody holds them: their makers ended, on this computer or another.
    const std::vector<std::string> stale = {ours + "999999999-0A0B.tmp", ours + "999999999-0A0B.tmp-journal",
                                            ours + "999999998-FFFF.tmp", ".Plan.mjp.elders.999999997-0A0B.tmp"};
    const std::vector<std::string> kept = {
        own,                                                  // still being made
        ".Ander.mjp." + computer + "999999999-0A0B.tmp",       // another file's
        ".Plan.mjp.elders.999999999-0A0B.tmp",                 // being made on another computer
        "Plan.mjp.999999999-0A0B.tmp",                         // not ours at all
    };
    const auto leave = [&](const std::vector<std::string>& names) {
        for (const std::string& name : names) std::ofstream(folder + name) << "x";
    };
    leave(stale);
    leave(kept);
    const testing_support::HeldFile elsewhere(folder + kept[2], testing_support::HeldFile::kMakerByte);
    auto document = Open(plan.Path());
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder + name)) << name;

    leave(stale);
    ASSERT_TRUE(ChangeAndSave(*document, "Opgeruimd"));
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder + name)) << name;
}

TEST_F(PlanFileSafetyTest, ASaveRefusedForAFullDiskLeavesNothingBesideThePlan)
{
    // A disk that takes files only up to half the size of a large plan.
    MakePlanLarge();
    auto document = OpenChanged(plan.Path(), "Vol");
    const std::string before = Text(plan.Path());
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit full = previous;
    full.rlim_cur = rlim_t(fs::file_size(plan.Path()) / 2);
    ASSERT_GT(full.rlim_cur, fs::file_size(plan.TemplatePath()));
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    ui::Script script;
    script.Reply(ui::vbOK);
    const bool saved = document->SaveFile();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text.rfind("Er is een fout opgetreden bij het kopi", 0), 0u)
        << script.Messages()[0].text;
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
}

// The disk fills up once the new file is made beside the plan, the backup
// not yet begun, or part-way through the backup (a plan larger than the room
// left): still a full disk, and where, not an input/output error. Nothing is
// lost.
TEST_F(PlanFileSafetyTest, ABackupThatFindsTheDiskFullSaysSoAndKeepsThePlan)
{
    struct Case {
        const char* when;
        bool large;  // the plan is larger than the room the backup finds
        std::function<void(const SmallDisk& disk, std::uintmax_t planSize)> fill;
    };
    const Case cases[] = {
        {"full before the backup", false, [](const SmallDisk& disk, std::uintmax_t) { disk.Fill(); }},
        {"full part-way through the backup", true,
         [](const SmallDisk& disk, std::uintmax_t planSize) { disk.FillLeaving(planSize / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.large) MakePlanLarge();
        SmallDisk disk(plan.Folder());
        if (!disk.Mounted()) GTEST_SKIP() << "geen eigen schijf: " << disk.Why();
        auto document = OpenChanged(plan.Path(), "Vol");
        const std::string before = Text(plan.Path());
        PlanCopy::SetHook([&](std::string_view at) {
            if (at == "copied") c.fill(disk, fs::file_size(plan.Path()));
        });
        ui::Script script;
        script.Reply(ui::vbOK);
        const bool saved = document->SaveFile();
        PlanCopy::SetHook({});
        disk.Empty();
        EXPECT_FALSE(saved);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "Kan geen backup maken van de originele database!\r\rMELDING : De schijf is "
                                             "vol: er is geen ruimte meer in de map '" + plan.Folder() + "/'.");
        EXPECT_TRUE(document->Edited());
        EXPECT_EQ(Text(plan.Path()), before);
        EXPECT_EQ(FilesIn(plan.Folder()), (std::vector<std::string>{"Plan.mjp", "Template.mjd"}));
        ui::Script quiet;
        Begrotingen().Clear();
    }
}

// A disk that turns read-only during a save: the message names the cause and
// the place in Dutch, and nothing is lost. A disk of its own needs root.
TEST_F(PlanFileSafetyTest, ADiskTurnedReadOnlyDuringASaveNamesTheCause)
{
    SmallDisk disk(plan.Folder());
    if (!disk.Mounted()) GTEST_SKIP() << "geen eigen schijf: " << disk.Why();
    auto document = OpenChanged(plan.Path(), "Alleen-lezen");
    const std::string before = Text(plan.Path());
    PlanCopy::SetHook([&](std::string_view at) {
        if (at == "template")
            ::mount(nullptr, plan.Folder().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
    });
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_FALSE(document->SaveFile());
    PlanCopy::SetHook({});
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Er is een fout opgetreden bij het kopiëren van de database!\r\r"
                                         "MELDING : De map '" + plan.Folder() +
                                             "/' staat op een schijf waarop niet kan worden geschreven.");
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_TRUE(document->Edited());
    ui::Script quiet;
    Begrotingen().Clear();
}

// A folder removed while its plan is open, a folder at the plan's name and a
// named pipe as a plan: each message names the cause and the place in Dutch.
// Nothing is lost.
TEST_F(PlanFileSafetyTest, AFailingSaveOrOpenNamesTheCause)
{
    {
        const std::string gone = plan.Folder() + "/weg";
        fs::create_directories(gone);
        fs::copy_file(plan.Path(), gone + "/Plan.mjp");
        auto document = OpenChanged(gone + "/Plan.mjp", "Weg");
        fs::remove_all(gone);
        ui::Script script;
        script.Reply(ui::vbNo);
        EXPECT_FALSE(document->SaveFile());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text.rfind("De begroting '" + gone + "/Plan.mjp' kan niet worden opgeslagen: "
                                                  "de map '" + gone + "/' bestaat niet (meer).", 0), 0u)
            << script.Messages()[0].text;
        EXPECT_TRUE(document->Edited());
        ui::Script quiet;
        Begrotingen().Clear();
    }
    {
        auto document = Open(plan.Path());
        const std::string folderAtName = plan.File("Map.mjp");
        fs::create_directories(folderAtName);
        ui::Script script;
        script.PickFile(folderAtName).Reply(ui::vbYes).Reply(ui::vbOK);
        document->SaveFileAs();
        const auto messages = script.Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text, "Kan het doelbestand niet verwijderen!\r\rMELDING : '" + folderAtName +
                                            "' is een map, geen bestand: kies een andere naam.");
        EXPECT_TRUE(fs::is_directory(folderAtName));
        ui::Script quiet;
        Begrotingen().Clear();
    }
    {
        const std::string pipe = plan.File("Pijp.mjp");
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        ui::Script script;
        script.Reply(ui::vbOK);
        std::string file = pipe;
        EXPECT_FALSE(NewPlan()->OpenFile(file, true));
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "Kan de brondatabase niet openen!\r\rMELDING : '" + pipe +
                                                 "' is een named pipe (FIFO) en geen Tarvo4 begroting.");
    }
}

// A cleaner of the temporary folder removes the working copy with its folder
// while the plan is open: a save makes it again from the open plan, says so,
// and writes the work; later saves and Opslaan als work as well.
TEST_F(PlanFileSafetyTest, AWorkingCopyRemovedWhileOpenIsMadeAgainAndTheWorkSaved)
{
    auto document = OpenChanged(plan.Path(), "Verdwenen");
    const std::string working = document->WorkingDatabase();
    fs::remove_all(Files::ExtractPath(working, true));
    {
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_TRUE(document->SaveFile());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_NE(script.Messages()[0].text.find("is opnieuw gemaakt uit de geopende begroting"), std::string::npos)
            << script.Messages()[0].text;
    }
    EXPECT_EQ(Code(plan.Path(), 10), "Verdwenen");
    EXPECT_TRUE(fs::exists(working));
    struct stat folder {};
    ASSERT_EQ(::stat(Files::ExtractPath(working, false).c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    ASSERT_TRUE(ChangeAndSave(*document, "Daarna"));
    EXPECT_EQ(Code(plan.Path(), 10), "Daarna");

    ChangeCode(*document, 10, "Als");
    fs::remove(working);
    ui::Script script;
    script.PickFile(plan.File("Kopie.mjp")).Reply(ui::vbOK);
    document->SaveFileAs();
    EXPECT_EQ(Code(plan.File("Kopie.mjp"), 10), "Als");
    ui::Script quiet;
    EXPECT_TRUE(document->CloseFile());
}

// A full disk says so and where, whichever step finds it full: a save with
// 60 KB left beside the plan, an open whose temporary folder cannot take the
// template, or takes the template but not the plan (where the engine's own
// text said only "database or disk is full"). Nothing is lost.
TEST_F(PlanFileSafetyTest, AFullDiskIsToldWithItsFolder)
{
    const auto full = [](const std::string& folder) {
        return "De schijf is vol: er is geen ruimte meer in de map '" + folder + "/'.";
    };
    {
        SmallDisk disk(plan.Folder());
        if (!disk.Mounted()) GTEST_SKIP() << "geen eigen schijf: " << disk.Why();
        auto document = Open(plan.Path());
        ChangeCode(*document, 10, "Vol");
        const std::string before = Text(plan.Path());
        disk.FillLeaving(60 * 1024);
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_FALSE(document->SaveFile());
        disk.Empty();
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "Kan de database-template niet kopiëren!\r\rMELDING : " + full(plan.Folder()));
        EXPECT_TRUE(document->Edited());
        EXPECT_EQ(Text(plan.Path()), before);
        Begrotingen().Clear();
    }
    MakePlanLarge();
    const std::string folder = Files::DirInfo(Files::diTempDir, "");
    const std::string shown = folder.substr(0, folder.size() - 1);
    struct Case {
        std::uintmax_t free;
        std::string said;
    };
    const Case opens[] = {
        {16 * 1024, "Kan de database-template niet kopiëren!\r\rMELDING : " + full(shown)},
        {fs::file_size(plan.TemplatePath()) + 64 * 1024,
         "Er is een fout opgetreden bij het kopiëren van de database!\r\rMELDING : " + full(shown)},
    };
    for (const Case& c : opens) {
        SCOPED_TRACE(c.free);
        SmallDisk disk(shown);
        if (!disk.Mounted()) GTEST_SKIP() << "geen eigen schijf: " << disk.Why();
        disk.FillLeaving(c.free);
        ui::Script script;
        script.Reply(ui::vbOK);
        std::string file = plan.Path();
        EXPECT_FALSE(NewPlan()->OpenFile(file, true));
        disk.Empty();
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, c.said);
    }
}

// A temporary folder that fills up while a plan is open stops its save at
// the plan's own settings, which go into the working copy there: the message
// says that the plan's working copy could not be written and the plan is not
// saved, where it said only that the settings could not be stored. Nothing
// is lost: once there is room again, the save writes the work.
TEST_F(PlanFileSafetyTest, AFullTemporaryFolderAtASaveIsToldAsThePlansWorkingCopy)
{
    const std::string folder = Files::DirInfo(Files::diTempDir, "");
    const std::string shown = folder.substr(0, folder.size() - 1);
    SmallDisk disk(shown);
    if (!disk.Mounted()) GTEST_SKIP() << "geen eigen schijf: " << disk.Why();
    // The data layer's errors in the program's words, as the program starts.
    StorageMessages::Install();
    const std::shared_ptr<void> engineWordsAfter(nullptr, [](void*) { ado::StorageFailure::SetWording(nullptr); });
    auto document = Open(plan.Path());
    ChangeCode(*document, 10, "Vol");
    const std::string before = Text(plan.Path());
    disk.Fill();
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_FALSE(document->SaveFile());
    disk.Empty();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text,
              "Kan de werkkopie van de begroting '" + plan.Path() +
                  "' niet bijwerken: de begroting is niet opgeslagen!\r\rMELDING : De schijf is vol: er is geen "
                  "ruimte meer in de map '" + shown + "/'.");
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical);
    EXPECT_TRUE(document->Edited());
    EXPECT_EQ(Text(plan.Path()), before);
    EXPECT_TRUE(document->SaveFile());
    EXPECT_EQ(Code(plan.Path(), 10), "Vol");
    EXPECT_EQ(script.Messages().size(), 1u);
    EXPECT_TRUE(document->CloseFile());
}

TEST_F(PlanFileSafetyTest, DamagedForeignAndNewerFilesAreRefusedUntouched)
{
    const auto Version = [](std::string text) {
        return [text](const std::string& path) {
            testing_support::Run(path, "UPDATE INI SET Data = ? WHERE [User] = 'Tarvo4' AND Section = 'Database' "
                                       "AND Entry = 'Versie'", {text});
        };
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::string message;  // a part of the first message
    };
    const Case cases[] = {
        {"damaged page", [](const std::string& path) { testing_support::DamagePage(path, "Element"); },
         "is beschadigd"},
        {"foreign file with the plan's table names",
         [](const std::string& path) {
             fs::remove(path);
             ado::Connection::CreateDatabase(path);
             for (const char* table : {"INI", "Element", "Koppel", "Niveau", "SorteerCode"})
                 testing_support::Run(path, std::string("CREATE TABLE ") + table + " (Iets TEXT)");
         },
         "Er is een fout opgetreden bij het kopi"},
        {"write-ahead log", [](const std::string& path) { testing_support::Run(path, "PRAGMA journal_mode = WAL"); },
         "WAL"},
        {"newer version",
         [](const std::string& path) {
             testing_support::Run(path, "UPDATE INI SET Data = '7' WHERE [User] = 'Tarvo4' AND Section = 'Database' "
                                        "AND Entry = 'Versie'");
         },
         "nieuwere versie"},
        {"version that is no number", Version("abc"), "is beschadigd"},
        {"version with text after its number", Version("5abc"), "is beschadigd"},
        {"version below nought", Version("-1"), "is beschadigd"},
    };
    for (const Case& c : cases) {
        const std::string path = plan.File(std::string("Slecht ") + c.what + ".mjp");
        fs::copy_file(plan.Path(), path);
        c.make(path);
        const std::string before = Text(path);
        const std::vector<std::string> filesBefore = FilesIn(plan.Folder());
        ui::Script script;
        script.Reply(ui::vbOK).Reply(ui::vbOK);
        auto document = NewPlan();
        std::string file = path;
        EXPECT_FALSE(document->OpenFile(file, true)) << c.what;
        ASSERT_FALSE(script.Messages().empty()) << c.what;
        EXPECT_NE(script.Messages()[0].text.find(c.message), std::string::npos)
            << c.what << ": " << script.Messages()[0].text;
        EXPECT_EQ(Text(path), before) << c.what;
        EXPECT_EQ(FilesIn(plan.Folder()), filesBefore) << c.what;
        EXPECT_TRUE(temp.Files().empty()) << c.what;
    }
}
