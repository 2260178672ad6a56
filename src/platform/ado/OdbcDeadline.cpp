#include "platform/ado/OdbcDeadline.h"

#include <QDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace ado {

namespace {

// Whether the socket's other end is a database server's address: a network
// address, or a local socket of a server (PostgreSQL's ".s.PGSQL.<port>").
// The display's and the desktop bus's local sockets never are.
bool LeadsToServer(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
    if (peer.ss_family == AF_INET || peer.ss_family == AF_INET6) return true;
    if (peer.ss_family != AF_UNIX) return false;
    const auto& local = reinterpret_cast<const sockaddr_un&>(peer);
    return std::strstr(local.sun_path, ".s.PGSQL.") != nullptr;
}

}  // namespace

OdbcDeadline::~OdbcDeadline()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (watcher_.joinable()) watcher_.join();
}

std::set<int> OdbcDeadline::ServerSockets()
{
    std::set<int> found;
    const QStringList entries = QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const int fd = entry.toInt(&number);
        if (number && LeadsToServer(fd)) found.insert(fd);
    }
    return found;
}

// Arming costs no wake-up of a watcher already waiting for a deadline: it
// wakes at the earlier one and waits on for the later.
void OdbcDeadline::Arm(std::chrono::milliseconds limit)
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        until_ = std::chrono::steady_clock::now() + limit;
        armed_ = true;
        cut_ = false;
        if (!watcher_.joinable()) watcher_ = std::thread([this] { Watching(); });
        wake = sleeping_;
    }
    if (wake) changed_.notify_all();
}

bool OdbcDeadline::Disarm()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
    return cut_;
}

void OdbcDeadline::Watching()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ending_) {
        if (!armed_) {
            sleeping_ = true;
            changed_.wait(lock);
            sleeping_ = false;
            continue;
        }
        if (std::chrono::steady_clock::now() < until_) {
            changed_.wait_until(lock, until_);
            continue;
        }
        // Shut down, not closed: the driver still owns the descriptors and
        // closes them itself; its wait ends with the end of the stream.
        for (const int fd : sockets_) ::shutdown(fd, SHUT_RDWR);
        cut_ = true;
        armed_ = false;
    }
}

}  // namespace ado
