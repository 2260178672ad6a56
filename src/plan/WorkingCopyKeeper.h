#pragma once
// Keeps an open plan's working copy in the program's temporary folder.
// Cleaners of temporary folders remove files that were not touched for some
// days, and a plan may stay open that long without a change: the copy, its
// journal and its folder are touched every hour while the plan is open. A
// copy removed all the same is made again from the open connection, which
// still reads the removed file, and the planner is told; a save does so
// first, so that the work still reaches the plan file.

#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

namespace ado {
class Connection;
}

class WorkingCopyKeeper {
public:
    static constexpr int kTouchMinutes = 60;

    // `connection` gives the plan's open connection on the copy (or none),
    // `planName` the name the planner knows the plan by; `every` is how
    // often the copy is kept (an hour, kTouchMinutes).
    WorkingCopyKeeper(std::string workingCopy, std::function<ado::Connection*()> connection,
                      std::function<std::string()> planName,
                      std::chrono::milliseconds every = std::chrono::minutes(kTouchMinutes));
    WorkingCopyKeeper(const WorkingCopyKeeper&) = delete;
    WorkingCopyKeeper& operator=(const WorkingCopyKeeper&) = delete;

    // Makes a removed copy again and says so; false (told) when that failed.
    // True at once for a copy that is there.
    bool Restore();
    // Gives the copy, its journal and its folder the present time.
    void Touch() const;

private:
    std::string workingCopy_;
    std::function<ado::Connection*()> connection_;
    std::function<std::string()> planName_;
    QTimer timer_;
};
