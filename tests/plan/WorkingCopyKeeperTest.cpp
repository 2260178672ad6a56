// A working copy left unchanged for days is touched while its plan is open,
// so that a cleaner of the temporary folder (which removes what was not
// touched for days) leaves it and its folder alone.
#include "plan/WorkingCopyKeeper.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Script.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

std::time_t ChangedAt(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

void AgeDays(const std::string& path, int days)
{
    const timespec old{std::time(nullptr) - days * 24 * 3600, 0};
    const timespec times[2] = {old, old};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

}  // namespace

TEST(WorkingCopyKeeperTest, TouchingGivesTheCopyItsJournalAndItsFolderThePresentTime)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    const std::string copy = folder + "Kw4ABCD.tmp";
    std::ofstream(copy) << "x";
    std::ofstream(copy + "-journal") << "x";
    WorkingCopyKeeper keeper(copy, [] { return nullptr; }, [] { return std::string("Plan.mjp"); });
    for (const std::string& path : {copy, copy + "-journal", folder}) AgeDays(path, 30);
    keeper.Touch();
    const std::time_t now = std::time(nullptr);
    for (const std::string& path : {copy, copy + "-journal", folder}) EXPECT_GE(ChangedAt(path), now - 60) << path;
}

namespace {

// A working copy in a private folder of its own, open on a connection with
// one row written, as a plan's copy is.
struct OpenCopy {
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString() + "/Tarvo4-test/";
    std::string path = folder + "Kw4ABCD.tmp";
    ado::Connection connection;

    OpenCopy()
    {
        std::filesystem::create_directories(folder);
        ado::Connection::CreateDatabase(path);
        connection.OpenFile(path);
        connection.Execute("CREATE TABLE Element (ID_Element INTEGER, sCode TEXT(20))");
        connection.Execute("INSERT INTO Element VALUES (1, 'VW')");
    }
    std::string Code(const std::string& file)
    {
        ado::Connection reader;
        reader.OpenFile(file);
        ado::Recordset rows;
        rows.Open("SELECT sCode FROM Element WHERE ID_Element = 1", reader, ado::adOpenStatic, ado::adLockReadOnly);
        return rows.IsEOF() ? std::string() : rows.Fields("sCode").Value().ToText();
    }
};

}  // namespace

// Each time its timer runs out, the keeper touches the copy, so that a
// cleaner of the temporary folder that goes by age leaves it alone.
TEST(WorkingCopyKeeperTest, EachIntervalTouchesTheCopyOfAnOpenPlan)
{
    OpenCopy copy;
    WorkingCopyKeeper keeper(copy.path, [&] { return &copy.connection; }, [] { return std::string("Plan"); },
                             std::chrono::milliseconds(50));
    for (const std::string& path : {copy.path, copy.folder}) AgeDays(path, 30);
    const std::time_t now = std::time(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChangedAt(copy.path) >= now - 60 && ChangedAt(copy.folder) >= now - 60; },
                                5000))
        << "the timer did not touch the copy and its folder";
}

// A copy removed with its folder while the plan is open is made again by the
// timer from the open connection, with every row written before; the planner
// is told once, and writes then reach the new file.
TEST(WorkingCopyKeeperTest, EachIntervalMakesARemovedCopyAgain)
{
    OpenCopy copy;
    ui::Script script;
    script.Reply(ui::vbOK);
    WorkingCopyKeeper keeper(copy.path, [&] { return &copy.connection; }, [] { return std::string("Plan"); },
                             std::chrono::milliseconds(50));
    std::filesystem::remove_all(copy.folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(copy.path); }, 5000))
        << "the timer did not make the removed copy again";
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_NE(script.Messages()[0].text.find("'Plan'"), std::string::npos) << script.Messages()[0].text;
    EXPECT_NE(script.Messages()[0].text.find("was verwijderd"), std::string::npos) << script.Messages()[0].text;
    EXPECT_EQ(copy.Code(copy.path), "VW");
    copy.connection.Execute("UPDATE Element SET sCode = 'Anna' WHERE ID_Element = 1");
    EXPECT_EQ(copy.Code(copy.path), "Anna");
    // Kept, it is not made again nor told of.
    QTest::qWait(200);
    EXPECT_EQ(script.Messages().size(), 1u);
    EXPECT_TRUE(keeper.Restore());
}

// A copy that cannot be made again (its temporary folder is a file now) is
// told as such, and Restore says so to the command that was to write.
TEST(WorkingCopyKeeperTest, ACopyThatCannotBeMadeAgainIsTold)
{
    OpenCopy copy;
    ui::Script script;
    script.Reply(ui::vbOK);
    WorkingCopyKeeper keeper(copy.path, [&] { return &copy.connection; }, [] { return std::string("Plan"); });
    std::filesystem::remove_all(copy.folder);
    std::ofstream(copy.folder.substr(0, copy.folder.size() - 1)) << "x";
    EXPECT_FALSE(keeper.Restore());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text.rfind("Kan de werkkopie van de begroting 'Plan' niet opnieuw maken!", 0), 0u)
        << script.Messages()[0].text;
}
