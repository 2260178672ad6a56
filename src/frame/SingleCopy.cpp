#include "frame/SingleCopy.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleCopy::SingleCopy(std::string lockFile)
    : lockFile_(lockFile.empty() ? DefaultLockFile() : std::move(lockFile))
{
}

SingleCopy::~SingleCopy()
{
    if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

std::string SingleCopy::DefaultLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath("tarvo4.lock").toStdString();
}

bool SingleCopy::Acquire()
{
    if (held_) return true;
    if (descriptor_ < 0) {
        descriptor_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // A lock file this user may read but not write still takes a lock.
        if (descriptor_ < 0) descriptor_ = ::open(lockFile_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor_ < 0) {
            detects_ = false;
            return true;
        }
    }
    int result = 0;
    do {
        result = ::flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        held_ = true;
        return true;
    }
    if (errno == EWOULDBLOCK) return false;  // only a lock held elsewhere stops the start
    detects_ = false;
    return true;
}
