#pragma once
// Keeps the saves of plans in one folder apart, between processes and users
// on this computer: while one process checks and replaces a plan file, a
// second waits. Without it two saves at once could each find the file as
// they left it and the later one would write over the earlier unasked. The
// lock is the system's advisory lock on the folder itself, so it leaves no
// file behind and ends with its process. A folder that cannot be opened lets
// the save go on unlocked. A lock that stays held (another program hangs in
// the middle of a save) is reported to the caller, who asks the planner to
// wait on or cancel, and may show the further wait so that it can be
// cancelled while it lasts.

#include <chrono>
#include <functional>
#include <string>

class PlanSaveLock {
public:
    // How long the lock is waited for before the planner is asked, and how
    // long each further wait that the planner chooses lasts.
    struct Waits {
        std::chrono::milliseconds beforeAsking{2000};
        std::chrono::milliseconds afterAnswer{15000};
    };
    // Asked when a wait has passed without the lock; true to wait on.
    using AskToWait = std::function<bool(const std::string& folder)>;
    // How a further wait that the planner chose ended.
    enum class WaitEnd { taken, cancelled, timedOut };
    // Waits at most `wait` for `take` to get the lock, where the planner
    // sees the wait and may cancel it. None: waits without a word.
    using WaitAwhile = std::function<WaitEnd(const std::string& folder, const std::function<bool()>& take,
                                             std::chrono::milliseconds wait)>;

    PlanSaveLock(const std::string& planFile, const AskToWait& askToWait, Waits waits,
                 const WaitAwhile& waitAwhile = {});
    ~PlanSaveLock();
    PlanSaveLock(const PlanSaveLock&) = delete;
    PlanSaveLock& operator=(const PlanSaveLock&) = delete;

    // False when the planner cancelled the wait: the save is not to go on.
    bool Taken() const { return taken_; }
    void Release();

private:
    bool TryOnce();
    bool TryFor(std::chrono::milliseconds wait);
    WaitEnd WaitOn(const std::string& folder, const WaitAwhile& waitAwhile, std::chrono::milliseconds wait);

    int folder_ = -1;
    bool taken_ = true;
};
