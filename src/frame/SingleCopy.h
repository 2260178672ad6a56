#pragma once
// One copy of the program per user session: the running copy holds a lock on
// a file in the user's runtime folder. The system holds the lock for exactly
// as long as the process lives, so a copy that crashed leaves no lock behind,
// and what the file holds (empty, garbled) does not matter.

#include <string>

class SingleCopy {
public:
    // Empty: "tarvo4.lock" in the user's runtime folder.
    explicit SingleCopy(std::string lockFile = {});
    ~SingleCopy();
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    // True when this copy holds the lock (now or from an earlier call), and
    // when no lock can be kept at all (a lock file that cannot be made or
    // read, see Detects); false only when another copy runs.
    bool Acquire();
    // False when Acquire found no lock that can be kept: another copy then
    // goes unnoticed, and the user should be told so.
    bool Detects() const { return detects_; }
    const std::string& LockFile() const { return lockFile_; }

    static std::string DefaultLockFile();

private:
    std::string lockFile_;
    int descriptor_ = -1;
    bool held_ = false;
    bool detects_ = true;
};
