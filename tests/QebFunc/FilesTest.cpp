/*
 * Tests the file helpers against a real scratch folder, and the name helpers on text alone. The
 * fixture points TMPDIR at that folder for the length of each test, so temp files land there and
 * disappear with it. Dialogs and messages go to the fixture's script: answers are queued before
 * the call, and its log shows whether anything was asked. Several helpers change the path passed
 * to them, so the tests check the variable as well as the result.
 */
#include "QebFunc/Files.h"

#include "platform/ui/Script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

// A scratch folder that is also the system temp folder while the test runs;
// a script stands in for the user, so any unexpected message fails the test.
class FilesTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so scratch_ itself is made in the earlier temp
    // folder, and only then does TMPDIR point into it.
    FilesTest() : previousTmp_(qgetenv("TMPDIR")) { qputenv("TMPDIR", scratch_.path().toUtf8()); }
    ~FilesTest() override
    {
        // A null array means that the variable was not set, which differs from set but empty, so
        // it is removed again and not put back as empty text.
        if (previousTmp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTmp_);
    }

    // Only joins the names; nothing is created, so it also serves for files that must be missing.
    std::string Path(const QString& name) const { return scratch_.filePath(name).toStdString(); }

    // The content reaches the disk when the QFile closes at the end of the function. EXPECT is
    // used because ASSERT does not compile in a function that returns a value.
    std::string MakeFile(const QString& name, const QByteArray& content = "x") const
    {
        QFile file(scratch_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName().toStdString();
    }

    std::string MakeDir(const QString& name) const
    {
        EXPECT_TRUE(QDir(scratch_.path()).mkpath(name));
        return Path(name);
    }

    // Removes itself and its contents after the destructor body has restored TMPDIR.
    QTemporaryDir scratch_;
    QByteArray previousTmp_;
    ui::Script user_;
};

TEST_F(FilesTest, TheTempFolderIsPrivateAndClosed)
{
    const std::string dir = Files::DirInfo(Files::diTempDir);
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // The closing slash comes off first; with it, absolutePath would give the folder itself and
    // not its parent.
    EXPECT_EQ(QFileInfo(QString::fromStdString(dir).chopped(1)).absolutePath(),
              QFileInfo(scratch_.path()).absoluteFilePath());
    struct stat info {};
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    // The mask keeps the permission bits only: full rights for the owner, none for group and
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Files::CheckDirName(dir), dir);
}

TEST_F(FilesTest, ALinkInPlaceOfTheTempFolderIsNotUsed)
{
    // The first call makes the folder and gives its name. A link to a real folder is then put
    // under that name, without the slash, and must be refused although it leads to a usable place.
    // Temp files are refused along with it.
    const std::string dir = Files::DirInfo(Files::diTempDir);
    ASSERT_TRUE(QDir(QString::fromStdString(dir)).removeRecursively());
    ASSERT_TRUE(QFile::link(scratch_.path(), QString::fromStdString(dir).chopped(1)));
    EXPECT_EQ(Files::DirInfo(Files::diTempDir), "");
    EXPECT_EQ(Files::DirInfo(Files::diTempFile, "Kw4"), "");
}

TEST_F(FilesTest, TempFilesAreNewEmptyAndNamedFromThePrefix)
{
    const std::string first = Files::DirInfo(Files::diTempFile, "Kw4");
    const std::string second = Files::DirInfo(Files::diTempFile, "Kw4");
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        const QFileInfo info(QString::fromStdString(path));
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        // The name is the prefix, four capital hexadecimal digits and ".tmp".
        EXPECT_TRUE(QRegularExpression("^Kw4[0-9A-F]{4}\\.tmp$").match(info.fileName()).hasMatch())
            << path;
        EXPECT_EQ(Files::ExtractPath(path), Files::DirInfo(Files::diTempDir));
    }
    const QString photo = QFileInfo(QString::fromStdString(Files::DirInfo(Files::diTempFile, "PCfoto"))).fileName();
    // Only the first three characters of a longer prefix are used.
    EXPECT_TRUE(photo.startsWith("PCf")) << photo.toStdString();
    EXPECT_TRUE(Files::ExistFile(Files::DirInfo(Files::diTempDir) + "Kw4*.tmp"));
    // A prefix with a slash would lead into another folder, so no file is made.
    EXPECT_EQ(Files::DirInfo(Files::diTempFile, "a/b"), "");
}

TEST_F(FilesTest, ConcurrentTempFilesNeverCollide)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 40;
    // Sized in advance, so the outer vector never moves while threads run, and each thread appends
    // only to its own list. No lock is needed.
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i)
                made[t].push_back(Files::DirInfo(Files::diTempFile, "Kw4"));
        });
    }
    // All threads must have ended before the lists are read.
    for (auto& thread : threads)
        thread.join();
    std::set<std::string> names;
    for (const auto& list : made) {
        for (const auto& name : list) {
            EXPECT_FALSE(name.empty());
            names.insert(name);
        }
    }
    // The set drops duplicates, so 8 * 40 = 320 entries mean that no name was given out twice.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(FilesTest, OtherSettingsGiveAnEmptyText)
{
    // Numbers that stand for no known setting give empty text and no error.
    EXPECT_EQ(Files::DirInfo(0), "");
    EXPECT_EQ(Files::DirInfo(5), "");
    EXPECT_EQ(Files::DirInfo(Files::diSystemDir).back(), '/');
    EXPECT_EQ(Files::DirInfo(Files::diWinDir).back(), '/');
}

TEST_F(FilesTest, ExistFileFiltersByAttributes)
{
    const std::string plan = MakeFile("Plan van 't Huis.mjp");
    const std::string hidden = MakeFile(".verborgen");
    const std::string folder = MakeDir("Map met spaties");
    EXPECT_TRUE(Files::ExistFile(plan));
    // An ordinary file is found with any attributes. Folders, hidden files and devices are found
    // only when their attribute is asked for.
    EXPECT_TRUE(Files::ExistFile(plan, 0));
    EXPECT_FALSE(Files::ExistFile(folder));
    EXPECT_TRUE(Files::ExistFile(folder, Files::atFolder));
    EXPECT_TRUE(Files::ExistFile(folder + "/", Files::atFolder));
    EXPECT_FALSE(Files::ExistFile(hidden));
    EXPECT_TRUE(Files::ExistFile(hidden, Files::atHidden));
    EXPECT_TRUE(Files::ExistFile(Path("*.mjp")));
    // The question mark stands for one character, here the apostrophe.
    EXPECT_TRUE(Files::ExistFile(Path("Plan van ?t Huis.*")));
    EXPECT_FALSE(Files::ExistFile(Path("*.mji")));
    EXPECT_FALSE(Files::ExistFile(Path("Missing.mjp")));
    EXPECT_FALSE(Files::ExistFile(Path("Missing/*.mjp")));
    EXPECT_FALSE(Files::ExistFile(""));
    EXPECT_FALSE(Files::ExistFile("   "));
    // The length 9 keeps the zero character and the ".mjp" behind it in the name.
    EXPECT_FALSE(Files::ExistFile(std::string("Plan\0.mjp", 9)));
    EXPECT_FALSE(Files::ExistFile(" " + plan));  // the name is taken as given
    EXPECT_TRUE(Files::ExistFile("/dev/null", Files::atSystem));
    EXPECT_FALSE(Files::ExistFile("/dev/null", 0));
}

// The name tests need no fixture, as the paths in them do not have to exist.
TEST(FileNamesTest, ExtractExtTakesTheLastPartOnly)
{
    EXPECT_EQ(Files::ExtractExt("Plan.mjp"), "mjp");
    EXPECT_EQ(Files::ExtractExt("/data/Plan.old.MJP"), "MJP");
    EXPECT_EQ(Files::ExtractExt("Plan"), "");
    // The dot belongs to a folder, so the file has no extension.
    EXPECT_EQ(Files::ExtractExt("/data/Map.x/Plan"), "");
    EXPECT_EQ(Files::ExtractExt(""), "");
}

TEST(FileNamesTest, ExtractFile)
{
    EXPECT_EQ(Files::ExtractFile("/data/Plan.old.mjp", false), "Plan.old");
    EXPECT_EQ(Files::ExtractFile("/data/Plan.old.mjp", true), "Plan.old.mjp");
    EXPECT_EQ(Files::ExtractFile("Plan", false), "Plan");
    EXPECT_EQ(Files::ExtractFile("/data/map/", true), "");
    // Everything from the last dot on counts as extension, which leaves nothing of a name that
    // starts with its only dot.
    EXPECT_EQ(Files::ExtractFile(".mjp", false), "");
    EXPECT_EQ(Files::ExtractFile("/a b/Plan van 't Huis.mjp", false), "Plan van 't Huis");
    EXPECT_EQ(Files::ExtractFile("", false), "");
}

TEST(FileNamesTest, ExtractPath)
{
    EXPECT_EQ(Files::ExtractPath("/data/Plan.mjp"), "/data/");
    EXPECT_EQ(Files::ExtractPath("/data/Plan.mjp", false), "/data");
    EXPECT_EQ(Files::ExtractPath("/Plan.mjp"), "/");
    // A bare name has no folder to cut off: it comes back whole, with a slash added. Callers that
    // may hold a bare name cannot expect empty text here; only an empty name gives that.
    EXPECT_EQ(Files::ExtractPath("Plan.mjp"), "Plan.mjp/");
    EXPECT_EQ(Files::ExtractPath(""), "");
    EXPECT_EQ(Files::ExtractPath("", false), "");
    // A sibling name is built from the folder and the bare name.
    const std::string plan = "/data/Plan.mjp";
    EXPECT_EQ(Files::ExtractPath(plan) + Files::ExtractFile(plan, false) + ".bck", "/data/Plan.bck");
}

TEST(FileNamesTest, CheckDirName)
{
    EXPECT_EQ(Files::CheckDirName("/data"), "/data/");
    EXPECT_EQ(Files::CheckDirName("/data/"), "/data/");
    // Only one slash is taken off, so a doubled one leaves "/data/".
    EXPECT_EQ(Files::CheckDirName("/data//", false), "/data/");
    EXPECT_EQ(Files::CheckDirName("/data", false), "/data");
    // An empty name becomes "/", the root folder, so callers must test for empty text beforehand.
    EXPECT_EQ(Files::CheckDirName(""), "/");
    EXPECT_EQ(Files::CheckDirName("", false), "");
}

TEST_F(FilesTest, CreateDirMakesOneLevel)
{
    EXPECT_TRUE(Files::CreateDir(Path("Nieuw")));
    EXPECT_TRUE(QFileInfo(scratch_.filePath("Nieuw")).isDir());
    // An existing folder gives false without a message even when messages are asked for, unlike a
    // missing parent.
    EXPECT_FALSE(Files::CreateDir(Path("Nieuw"), true));  // exists: silent
    EXPECT_FALSE(Files::CreateDir(Path("A/B")));          // no parent: silent unless asked
    EXPECT_TRUE(user_.Log().empty());
}

TEST_F(FilesTest, CreateDirReportsAFailureWhenAsked)
{
    // The answer has to be queued before the call that shows the message.
    user_.Reply(ui::vbOK);
    EXPECT_FALSE(Files::CreateDir(Path("A/B"), true));
    ASSERT_EQ(user_.Messages().size(), 1u);
    const ui::MessageRequest message = user_.Messages().front();
    EXPECT_EQ(message.text, "Er is een fout opgetreden bij het aanmaken de directorie.\r\r"
                            "FOUT : 4C\rMELDING : Kan pad niet vinden");
    EXPECT_EQ(message.caption, "Utils");
    EXPECT_EQ(message.style, ui::vbOKOnly + ui::vbCritical);
}

TEST_F(FilesTest, RenameDir)
{
    const std::string from = MakeDir("Oud");
    MakeDir("Bestaat");
    // One answer for each failure below: the missing source first, then the target that already
    // exists.
    user_.Reply(ui::vbOK).Reply(ui::vbOK);
    EXPECT_FALSE(Files::RenameDir(Path("Ontbreekt"), Path("X"), true));
    EXPECT_FALSE(Files::RenameDir(from, Path("Bestaat"), true));
    ASSERT_EQ(user_.Messages().size(), 2u);
    EXPECT_EQ(user_.Messages()[0].text, "De brondirectorie bestaat niet.");
    EXPECT_EQ(user_.Messages()[1].text, "De doeldirectorie bestaat al.");

    // The quote and the space in the new name must reach the disk unchanged.
    EXPECT_TRUE(Files::RenameDir(from, Path("Nieuw's map")));
    EXPECT_TRUE(QFileInfo(scratch_.filePath("Nieuw's map")).isDir());
    EXPECT_FALSE(Files::RenameDir(Path("Ontbreekt"), Path("X")));  // silent
}

TEST_F(FilesTest, DeleteFileDeletesEveryMatch)
{
    MakeFile("x1.tmp");
    MakeFile("x2.tmp");
    const std::string other = MakeFile("y1.tmp");
    EXPECT_TRUE(Files::DeleteFile(Path("x*.tmp")));
    EXPECT_FALSE(Files::ExistFile(Path("x*.tmp")));
    EXPECT_TRUE(Files::ExistFile(other));
    EXPECT_TRUE(Files::DeleteFile(other));
    // Nothing is left to delete, which counts as a failure but stays silent unless a message is
    // asked for.
    EXPECT_FALSE(Files::DeleteFile(other));

    user_.Reply(ui::vbOK);
    EXPECT_FALSE(Files::DeleteFile(other, true));
    ASSERT_EQ(user_.Messages().size(), 1u);
    EXPECT_EQ(user_.Messages()[0].text, "Het bestand bestaat niet.");
}

TEST_F(FilesTest, DeleteFileLeavesFoldersAndHiddenFiles)
{
    // Both names fit the pattern, yet neither is an ordinary visible file, so nothing is deleted
    // and the result is false.
    MakeDir("map.tmp");
    MakeFile(".z.tmp");
    EXPECT_FALSE(Files::DeleteFile(Path("*.tmp")));
    EXPECT_TRUE(Files::ExistFile(Path("map.tmp"), Files::atFolder));
    EXPECT_TRUE(Files::ExistFile(Path(".z.tmp"), Files::atHidden));
}

TEST_F(FilesTest, SearchFileNeedsNoDialogForAnExistingFile)
{
    // The dialog is allowed here, but an existing file makes it needless, and the path stays as it
    // was.
    std::string path = MakeFile("Plan.mjp");
    const std::string original = path;
    EXPECT_TRUE(Files::SearchFile(true, path, "Zoeken", "Begroting (*.mjp)|*.mjp"));
    EXPECT_EQ(path, original);
    EXPECT_TRUE(user_.Log().empty());
}

TEST_F(FilesTest, SearchFileWithoutDialogEmptiesAMissingPath)
{
    std::string path = Path("Ontbreekt.mjp");
    EXPECT_FALSE(Files::SearchFile(false, path, "Zoeken", ""));
    // The caller's variable is emptied on failure, so the old name is lost unless it was copied
    // first.
    EXPECT_EQ(path, "");
}

TEST_F(FilesTest, SearchFileOffersTheOpenDialog)
{
    const std::string chosen = MakeFile("Gekozen.mjp");
    std::string path = Path("Oud.mjp");
    // The script returns a file that really exists, while the path passed in does not; that is
    // what brings up the dialog.
    user_.PickFile(chosen);
    EXPECT_TRUE(Files::SearchFile(true, path, "Zoek de begroting", "Begroting (*.mjp)|*.mjp"));
    EXPECT_EQ(path, chosen);
    const auto& request = std::get<ui::FileRequest>(user_.Log().at(0));
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, "Zoek de begroting");
    EXPECT_EQ(request.initDir, Files::ExtractPath(Path("Oud.mjp")));
    EXPECT_EQ(request.fileName, "Oud.mjp");
    // The dialog itself is told to accept existing files only.
    EXPECT_TRUE(request.Has(ui::cdlOFNFileMustExist));
}

TEST_F(FilesTest, SearchFileCancelEndsAtOnceUnlessAskedToGoOn)
{
    std::string path = Path("Oud.mjp");
    user_.Cancel();
    EXPECT_FALSE(Files::SearchFile(true, path, "Zoeken", ""));
    EXPECT_EQ(path, "");
    // One entry in the log: the dialog was shown once, and no question followed the cancel.
    EXPECT_EQ(user_.Log().size(), 1u);

    const std::string chosen = MakeFile("Later.mjp");
    path = Path("Oud.mjp");
    // With the last argument true, a cancel leads to a question, and Yes opens the dialog again
    // for the second choice.
    user_.Cancel().Reply(ui::vbYes).PickFile(chosen);
    EXPECT_TRUE(Files::SearchFile(true, path, "Zoeken", "", true));
    EXPECT_EQ(path, chosen);
    const auto messages = user_.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Er is geen bestand geselecteerd!\rWilt U verder zoeken?");
    EXPECT_EQ(messages[0].style, ui::vbYesNo + ui::vbQuestion);

    // The path is set again because the search above changed it.
    path = Path("Oud.mjp");
    user_.Cancel().Reply(ui::vbNo);
    EXPECT_FALSE(Files::SearchFile(true, path, "Zoeken", "", true));
    EXPECT_EQ(path, "");
    // No answers are left over, so the cancelled dialog was indeed followed by the question that
    // took the No.
    EXPECT_EQ(user_.Pending(), 0u);
}

}  // namespace
