// A working copy left unchanged for days is touched while its plan is open,
// so that a cleaner of the temporary folder (which removes what was not
// touched for days) leaves it and its folder alone.
#include "plan/WorkingCopyKeeper.h"

#include <QTemporaryDir>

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
    EXPECT_TRUE(keeper.Restore());  // no connection: nothing to make again
}
