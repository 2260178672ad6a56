// A database file that cannot be written tells its cause and the place, not
// the engine's English ("attempt to write a readonly database", "database or
// disk is full"), in the words the program hands in; a path that is no file
// says what it is. A removed file is made again from the open connection.
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StorageFailure.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::TestDatabase;
using ado::StorageFailure::Cause;
using ado::StorageFailure::Failure;
using ado::StorageFailure::Kind;

namespace fs = std::filesystem;

namespace {

std::string Refusal(ado::Connection& connection, const std::string& sql)
{
    try {
        connection.Execute(sql);
    } catch (const ado::Error& e) {
        return e.Description();
    }
    return "<geschreven>";
}

// Words that show the cause, the place and the kind as they came.
std::string Shown(const Failure& failure)
{
    return std::to_string(int(failure.cause)) + " " + failure.place + " " + std::to_string(int(failure.kind));
}

// The errors are worded by `Shown` while it lives, as the program words them
// by its own texts.
class ShownWording {
public:
    ShownWording() { ado::StorageFailure::SetWording(Shown); }
    ~ShownWording() { ado::StorageFailure::SetWording(nullptr); }
};

}  // namespace

TEST(StorageFailureTest, AWriteThatCannotBeDoneNamesItsCauseAndPlace)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> before;
        std::function<Failure(const std::string& path, const std::string& folder)> said;
        std::function<void()> after;
    };
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const Case cases[] = {
        {"file removed while open", [](const std::string& path) { fs::remove(path); },
         [](const std::string& path, const std::string&) { return Failure{Cause::FileRemoved, path}; }, [] {}},
        {"folder removed while open", [](const std::string& path) { fs::remove_all(fs::path(path).parent_path()); },
         [](const std::string& path, const std::string&) { return Failure{Cause::FileRemoved, path}; }, [] {}},
        {"file grows past what the process may write",
         [previous](const std::string& path) {
             struct rlimit small = previous;
             small.rlim_cur = rlim_t(fs::file_size(path) + 4096);
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         // The engine keeps no system error for it: a write error, and where.
         [](const std::string& path, const std::string&) { return Failure{Cause::DiskError, path}; },
         [previous] { ::setrlimit(RLIMIT_FSIZE, &previous); }},
    };
    const ShownWording wording;
    for (const Case& c : cases) {
        TestDatabase db({"CREATE TABLE T (ID LONG, sTekst TEXT)"});
        ado::Connection connection;
        connection.Open(db.Path());
        connection.Execute("INSERT INTO T VALUES (1, 'a')");
        c.before(db.Path());
        const std::string said =
            Refusal(connection, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                "INSERT INTO T SELECT i, printf('%.500c', 'x') FROM n");
        c.after();
        EXPECT_EQ(said, Shown(c.said(db.Path(), fs::path(db.Path()).parent_path().string() + "/"))) << c.name;
    }
    std::signal(SIGXFSZ, handler);
}

// Without the program's words an error keeps the engine's own text.
TEST(StorageFailureTest, AnErrorWithoutTheProgramsWordsKeepsTheEnginesText)
{
    TestDatabase db({"CREATE TABLE T (ID LONG)"});
    ado::Connection connection;
    connection.Open(db.Path());
    fs::remove(db.Path());
    const std::string said = Refusal(connection, "INSERT INTO T VALUES (1)");
    EXPECT_NE(said, "<geschreven>");
    EXPECT_EQ(said.find(db.Path()), std::string::npos) << said;
}

TEST(StorageFailureTest, APathThatIsNoFileSaysWhatItIs)
{
    TestDatabase db({"CREATE TABLE T (ID LONG)"});
    const std::string folder = fs::path(db.Path()).parent_path().string();
    const std::string pipe = folder + "/Plan.mjp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        Kind kind;
    };
    const ShownWording wording;
    for (const Case& c : {Case{folder, Kind::Folder}, Case{pipe, Kind::Pipe}}) {
        EXPECT_EQ(ado::StorageFailure::OtherKind(c.path), c.kind) << c.path;
        ado::Connection connection;
        try {
            connection.Open(c.path);
            ADD_FAILURE() << c.path << " opened";
        } catch (const ado::Error& e) {
            EXPECT_EQ(e.Description(), Shown({Cause::NotAFile, c.path, c.kind}));
        }
    }
    EXPECT_FALSE(ado::StorageFailure::OtherKind(db.Path()));
    EXPECT_FALSE(ado::StorageFailure::OtherKind(folder + "/nergens"));
}

TEST(StorageFailureTest, AFileRemovedWhileOpenIsMadeAgainFromTheConnection)
{
    TestDatabase db({"CREATE TABLE T (ID LONG)"});
    ado::Connection connection;
    connection.Open(db.Path());
    connection.Execute("INSERT INTO T VALUES (7)");
    EXPECT_FALSE(connection.RebuildRemovedFile());
    const fs::path folder = fs::path(db.Path()).parent_path() / "weg";
    fs::create_directories(folder);
    const std::string removedWithFolder = (folder / "Kw4ABCD.tmp").string();
    fs::copy_file(db.Path(), removedWithFolder);
    for (const std::string& path : {db.Path(), removedWithFolder}) {
        ado::Connection open;
        open.Open(path);
        open.Execute("DELETE FROM T");
        open.Execute("INSERT INTO T VALUES (8)");
        fs::remove_all(path == db.Path() ? fs::path(path) : folder);
        EXPECT_TRUE(open.RebuildRemovedFile()) << path;
        open.Execute("INSERT INTO T VALUES (9)");
        ado::Connection reader;
        reader.Open(path);
        ado::Recordset rows;
        rows.Open("SELECT SUM(ID) AS s, COUNT(*) AS n FROM T", reader, ado::adOpenStatic, ado::adLockReadOnly);
        EXPECT_EQ(rows.Fields("s").Value().ToLong(), 17) << path;
        EXPECT_EQ(rows.Fields("n").Value().ToLong(), 2) << path;
    }
}

// A temp cleaner that removes a folder and a file that takes its name leave
// the database unwritable: the message says that a file stands where the
// folder was, not that the database was moved.
TEST(StorageFailureTest, AFolderReplacedByAFileIsToldAsSuch)
{
    TestDatabase db({"CREATE TABLE T (ID LONG, sTekst TEXT)"});
    ado::Connection connection;
    connection.Open(db.Path());
    connection.Execute("INSERT INTO T VALUES (1, 'a')");
    const std::string folder = fs::path(db.Path()).parent_path().string();
    fs::remove_all(folder);
    { std::ofstream(folder) << "in de weg\n"; }
    EXPECT_EQ(ado::StorageFailure::FolderTrouble(folder + "/"), ENOTDIR);
    const ShownWording wording;
    const std::string told = Shown({Cause::FolderIsAFile, folder + "/"});
    std::string rebuilt = "<gemaakt>";
    try {
        connection.RebuildRemovedFile();
    } catch (const ado::Error& e) {
        rebuilt = e.Description();
    }
    EXPECT_EQ(rebuilt, told);
    const std::string said =
        Refusal(connection, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                            "INSERT INTO T SELECT i, printf('%.500c', 'x') FROM n");
    EXPECT_EQ(said, told);
    connection.Close();
    fs::remove(folder);
}

// A file that holds no sound database is refused as such with its name,
// whether the damage shows when it opens or when a table is read: not by the
// engine's "file is not a database" or "database disk image is malformed".
TEST(StorageFailureTest, AFileThatIsNoSoundDatabaseIsToldAsSuch)
{
    const ShownWording wording;
    const auto spoil = [](const std::string& path, std::streamoff at, const std::string& bytes) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(at);
        file.write(bytes.data(), std::streamsize(bytes.size()));
    };
    const auto notADatabase = [](const std::string& path) { return Shown({Cause::NotADatabase, path}); };
    const auto damaged = [](const std::string& path) { return Shown({Cause::Damaged, path}); };
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
        std::function<std::string(const std::string& path)> said;
    };
    const Case cases[] = {
        {"a text under a database's name",
         [](const std::string& path) { std::ofstream(path, std::ios::trunc) << std::string(2048, 'x'); },
         notADatabase},
        {"the header of the table list overwritten",
         [&](const std::string& path) { spoil(path, 100, std::string(8, '\xff')); }, damaged},
        {"a table's first page overwritten",
         [&](const std::string& path) { spoil(path, 4096, std::string(8, '\xff')); }, damaged},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("Plan.mjp").toStdString();
        {
            ado::Connection made;
            ado::Connection::CreateDatabase(path);
            made.Open(path);
            made.Execute("CREATE TABLE T (ID LONG, sTekst TEXT)");
            made.Execute("INSERT INTO T VALUES (1, 'a')");
        }
        c.spoil(path);
        std::string said = "<gelezen>";
        try {
            ado::Connection connection;
            connection.Open(path);
            ado::Recordset rows;
            rows.Open("SELECT * FROM T", connection, ado::adOpenStatic, ado::adLockReadOnly);
        } catch (const ado::Error& e) {
            said = e.Description();
        }
        EXPECT_EQ(said, c.said(path)) << c.name;
    }
}
