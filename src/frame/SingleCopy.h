#pragma once
// One copy of the program per user session: the running copy holds a lock
// file in the user's runtime folder. A lock left behind by a copy that
// crashed is taken over, because the lock names a process that is gone.

#include <memory>
#include <string>

class QLockFile;

class SingleCopy {
public:
    // Empty: "tarvo4.lock" in the user's runtime folder.
    explicit SingleCopy(std::string lockFile = {});
    ~SingleCopy();
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    // True when this copy holds the lock (now or from an earlier call); false
    // when another copy runs.
    bool Acquire();
    const std::string& LockFile() const { return lockFile_; }

    static std::string DefaultLockFile();

private:
    std::string lockFile_;
    std::unique_ptr<QLockFile> lock_;
};
