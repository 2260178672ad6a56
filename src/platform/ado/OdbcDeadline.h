#pragma once
// A deadline for the calls on one server connection. The ODBC driver waits
// for the server's answer without end, and a server that stops answering (a
// hung server process, a network path that dropped its packets) is not
// noticed by TCP where the server's system still acknowledges every packet:
// keepalives and the user time-out of TCP never fire then, and a cancel
// request goes unanswered as well. Past the deadline the connection's own
// sockets are shut down from a watching thread, which ends the driver's wait
// at once with a failure; the connection is dead from then on, like one to
// a server that is gone.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace ado {

class OdbcDeadline {
public:
    OdbcDeadline() = default;
    ~OdbcDeadline();
    OdbcDeadline(const OdbcDeadline&) = delete;
    OdbcDeadline& operator=(const OdbcDeadline&) = delete;

    // The open sockets of this process that lead to a database server
    // (TCP, or a server's local socket), for telling a new connection's
    // sockets from those that were there before it.
    static std::set<int> ServerSockets();
    // The sockets the deadline shuts down.
    void Watch(std::vector<int> sockets) { sockets_ = std::move(sockets); }

    // Runs one call under the deadline; `cut` tells whether the deadline
    // ended it.
    template <class Call>
    auto Run(std::chrono::milliseconds limit, Call call, bool& cut)
    {
        Arm(limit);
        auto result = call();
        cut = Disarm();
        return result;
    }

private:
    void Arm(std::chrono::milliseconds limit);
    bool Disarm();  // true when the deadline passed and the sockets were cut
    void Watching();

    std::vector<int> sockets_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread watcher_;
    std::chrono::steady_clock::time_point until_{};
    bool armed_ = false;
    bool sleeping_ = false;  // the watcher waits for a call, with no deadline
    bool cut_ = false;
    bool ending_ = false;
};

}  // namespace ado
