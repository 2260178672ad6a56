#include "plan/PlanSaveLock.h"

#include "QebFunc/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

PlanSaveLock::PlanSaveLock(const std::string& planFile, const AskToWait& askToWait, Waits waits)
{
    std::string folder = Files::ExtractPath(planFile, true);
    if (folder.empty()) folder = ".";
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return;
    if (TryFor(waits.beforeAsking)) return;
    while (askToWait(folder)) {
        if (TryFor(waits.afterAnswer)) return;
    }
    Release();
    taken_ = false;
}

PlanSaveLock::~PlanSaveLock() { Release(); }

bool PlanSaveLock::TryFor(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void PlanSaveLock::Release()
{
    if (folder_ < 0) return;
    ::close(folder_);  // closing ends the lock
    folder_ = -1;
}
