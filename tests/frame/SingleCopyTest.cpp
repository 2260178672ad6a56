// The single-copy lock: only a copy that really runs keeps another out.
#include "frame/SingleCopy.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An ordinary user, for what root's rights would hide.
constexpr uid_t kNobody = 65534;

// Each test gets its own folder, with the lock one level down in run, so that a case can take away
// the rights on run and leave the temporary folder itself alone.
class SingleCopyTest : public ::testing::Test {
protected:
    std::string Lock() const { return dir.filePath("run/tarvo4.lock").toStdString(); }
    void SetUp() override { fs::create_directories(dir.filePath("run").toStdString()); }
    // Gives the owner full rights on run again: without write permission there, QTemporaryDir
    // could not delete what is left in it.
    void TearDown() override { fs::permissions(dir.filePath("run").toStdString(), fs::perms::owner_all); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(SingleCopyTest, ALeftOverOrDamagedLockDoesNotKeepTheUserOut)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& lock, const std::string& folder)> prepare;
    } cases[] = {
        {"no lock file", [](const std::string&, const std::string&) {}},
        {"empty lock file", [](const std::string& lock, const std::string&) { std::ofstream(lock).flush(); }},
        {"garbled lock file",
         [](const std::string& lock, const std::string&) { std::ofstream(lock) << "\x01\xff garbage\n-7\nhost"; }},
        {"lock of a process that is gone",
         [](const std::string& lock, const std::string&) { std::ofstream(lock) << "999999\ntarvo4\nelders\n"; }},
        {"lock folder that cannot be written",
         [](const std::string&, const std::string& folder) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); }},
        {"lock file that cannot be written",
         [](const std::string& lock, const std::string&) {
             // Written before the rights go, as an ordinary user could not open the file for
             // writing afterwards. Process 1 is running on any system, so the number of a live
             // process must not be enough to keep the user out.
             std::ofstream(lock) << "1\n";
             fs::permissions(lock, fs::perms::owner_read);
         }},
    };
    // Permissions bind every user but root: as root each case runs in a
    // child that is an ordinary user, or an unwritable lock would be writable.
    const bool asOtherUser = ::geteuid() == 0;
    if (asOtherUser) {
        // The child has to pass through the outer folder as well as write in run, so both change
        // owner.
        for (const std::string& path : {dir.path().toStdString(), dir.filePath("run").toStdString()})
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
    for (const Case& c : cases) {
        // Comes before the remove: an earlier case may have made run unwritable, and an ordinary
        // user could not delete the lock in it then.
        fs::permissions(dir.filePath("run").toStdString(), fs::perms::owner_all);
        fs::remove(Lock());
        if (!asOtherUser) {
            c.prepare(Lock(), dir.filePath("run").toStdString());
            SingleCopy copy(Lock());
            EXPECT_TRUE(copy.Acquire()) << c.what;
            continue;
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child answers through its exit code: 0 for acquired, 1 for refused, 2 for no change
        // of user. Giving up root cannot be undone, so it happens here and not in the test
        // process.
        if (child == 0) {
            // The group goes first, because a process that has given up root may no longer change
            // it.
            if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0) ::_exit(2);
            c.prepare(Lock(), dir.filePath("run").toStdString());
            SingleCopy copy(Lock());
            ::_exit(copy.Acquire() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << (WEXITSTATUS(status) == 2 ? ": could not become another user" : "");
    }
}

TEST_F(SingleCopyTest, ARunningCopyKeepsTheNextOneOutUntilItEnds)
{
    // On the heap, so that the first copy can end while the second still exists.
    auto first = std::make_unique<SingleCopy>(Lock());
    ASSERT_TRUE(first->Acquire());
    EXPECT_TRUE(first->Acquire());
    SingleCopy second(Lock());
    EXPECT_FALSE(second.Acquire());
    first.reset();
    EXPECT_TRUE(second.Acquire());
}

TEST_F(SingleCopyTest, ACopyThatWasKilledLeavesNoLock)
{
    // The child writes one byte after its Acquire, so the parent's read waits until the lock is
    // decided.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleCopy copy(Lock());
        const char held = copy.Acquire() ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1');
    {
        SingleCopy meanwhile(Lock());
        EXPECT_FALSE(meanwhile.Acquire());
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL runs no destructor, and waitpid has seen the child end, so the lock must have gone
    // with the process itself.
    SingleCopy after(Lock());
    EXPECT_TRUE(after.Acquire());
}
