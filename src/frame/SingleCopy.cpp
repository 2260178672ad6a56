#include "frame/SingleCopy.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleCopy::SingleCopy(std::string lockFile)
    : lockFile_(lockFile.empty() ? DefaultLockFile() : std::move(lockFile))
{
}

SingleCopy::~SingleCopy() = default;

std::string SingleCopy::DefaultLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath("tarvo4.lock").toStdString();
}

bool SingleCopy::Acquire()
{
    if (lock_ && lock_->isLocked()) return true;
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lockFile_));
    // A lock is never stale while its process lives, however old it is.
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}
