#include "plan/PlanSaveLock.h"

#include "QebFunc/Files.h"

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// A save takes seconds; a lock held far longer belongs to a process that hangs.
constexpr auto kLongestWait = std::chrono::seconds(60);

}  // namespace

PlanSaveLock::PlanSaveLock(const std::string& planFile)
{
    const std::string folder = Files::ExtractPath(planFile, true);
    folder_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            Release();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PlanSaveLock::~PlanSaveLock() { Release(); }

void PlanSaveLock::Release()
{
    if (folder_ < 0) return;
    ::close(folder_);  // closing ends the lock
    folder_ = -1;
}
