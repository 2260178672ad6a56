/*
 * Opens the folder of the plan file and takes an exclusive flock on it, first in a short silent
 * wait and then in as many further waits as the planner grants; the descriptor in folder_ holds
 * the lock until Release closes it.
 */
#include "plan/PlanSaveLock.h"

#include "QebFunc/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

PlanSaveLock::PlanSaveLock(const std::string& planFile, const AskToWait& askToWait, Waits waits,
                           const WaitAwhile& waitAwhile)
{
    std::string folder = Files::ExtractPath(planFile, true);
    if (folder.empty()) folder = ".";
    // A flock belongs to the open file, not to the process: O_CLOEXEC keeps a program started
    // meanwhile from inheriting the descriptor and holding the lock on.
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return;
    if (TryFor(waits.beforeAsking)) return;
    while (askToWait(folder)) {
        const WaitEnd end = WaitOn(folder, waitAwhile, waits.afterAnswer);
        if (end == WaitEnd::taken) return;
        if (end == WaitEnd::cancelled) break;
    }
    Release();
    taken_ = false;
}

PlanSaveLock::~PlanSaveLock() { Release(); }

PlanSaveLock::WaitEnd PlanSaveLock::WaitOn(const std::string& folder, const WaitAwhile& waitAwhile,
                                           std::chrono::milliseconds wait)
{
    if (!waitAwhile) return TryFor(wait) ? WaitEnd::taken : WaitEnd::timedOut;
    return waitAwhile(folder, [this] { return TryOnce(); }, wait);
}

bool PlanSaveLock::TryOnce() { return ::flock(folder_, LOCK_EX | LOCK_NB) == 0; }

bool PlanSaveLock::TryFor(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Tries before looking at the clock, so even a wait of 0 ms gets one attempt.
    while (!TryOnce()) {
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
