#pragma once
// Keeps the saves of plans in one folder apart, between processes and users
// on this computer: while one process checks and replaces a plan file, a
// second waits. Without it two saves at once could each find the file as
// they left it and the later one would write over the earlier unasked. The
// lock is the system's advisory lock on the folder itself, so it leaves no
// file behind and ends with its process. A folder that cannot be opened, or
// a lock still held after a long wait, lets the save go on unlocked.

#include <string>

class PlanSaveLock {
public:
    explicit PlanSaveLock(const std::string& planFile);
    ~PlanSaveLock();
    PlanSaveLock(const PlanSaveLock&) = delete;
    PlanSaveLock& operator=(const PlanSaveLock&) = delete;

    void Release();

private:
    int folder_ = -1;
};
