#include "platform/MemoryTuning.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kLargePages = "glibc.malloc.hugetlb=1";
// Holds the tunables the program was given (or is set empty when there
// were none) while it starts itself again, to be restored after.
constexpr const char* kGivenTunables = "TARVO4_GIVEN_GLIBC_TUNABLES";

bool BuiltWithSanitizer()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Large pages are offered unless the system has them switched off.
bool SystemOffersLargePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    return std::getline(setting, modes) && modes.find("[never]") == std::string::npos;
}

// After the restart: the environment as the program was given it.
void RestoreGivenTunables(const char* given)
{
    if (*given) setenv(kTunables, given, 1);
    else unsetenv(kTunables);
    unsetenv(kGivenTunables);
}

// The end of the heap's memory as the program set the heap up (0: it did
// not); the heap grows upwards from there.
std::uintptr_t heapBase = 0;

// The heap's current end, as the system has it: asking the system, unlike
// sbrk, is safe from any thread.
std::uintptr_t ProgramBreak() { return std::uintptr_t(syscall(SYS_brk, 0)); }

constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
// How far the heap grows ahead of what the program asks while a helper
// lays pages in: an eighth of the heap, within these; and the C library's
// own margin otherwise.
constexpr std::uintptr_t kLeastLead = std::uintptr_t(8) << 20;
constexpr std::uintptr_t kMostLead = std::uintptr_t(32) << 20;
constexpr int kDefaultTopPad = 128 << 10;

int prefaultDepth = 0;  // HeapPrefault objects alive (they live on the main thread)

}  // namespace

void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    heapBase = ProgramBreak();
}

// Lays the heap's pages in from the top of what the program uses up to the
// heap's end, as that end moves; the heap is made to grow a margin ahead of
// what the program asks, so that the helper keeps ahead of it. Laying a page
// in only makes it present: its contents stay as they are, so the program
// may be using it meanwhile.
class HeapPrefault::Helper {
public:
    explicit Helper(std::uintptr_t fromHeapSize) : fromHeapSize_(fromHeapSize), thread_([this] { Run(); }) {}
    ~Helper()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        if (margin_) mallopt(M_TOP_PAD, kDefaultTopPad);
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

private:
    void Run()
    {
        std::uintptr_t laid = 0;  // up to here the heap's pages are in
        std::uintptr_t seen = 0;  // the heap's end at the last look
        int idle = 0;             // looks in a row at an unmoved end with nothing to do
        // While the program waits (a question asked while a plan opens),
        // the helper looks less often.
        const auto rest = [&](std::uintptr_t end, std::chrono::microseconds time) {
            idle = end == seen ? idle + 1 : 0;
            seen = end;
            Pause(idle > 500 ? std::chrono::microseconds(20000) : time);
        };
        while (!stop_) {
            const std::uintptr_t end = ProgramBreak();
            if (end < heapBase + fromHeapSize_) {
                rest(end, std::chrono::microseconds(1000));
                continue;
            }
            if (!margin_) {
                laid = end - std::min<std::uintptr_t>(mallinfo2().keepcost, end - heapBase);
                // From now on large blocks too come from the heap, not from
                // memory mapped for each one: the heap keeps freed memory
                // for the next one and is laid in ahead, where each mapping
                // is new memory, cleared page by page on first touch.
                mallopt(M_MMAP_MAX, 0);
            }
            const std::uintptr_t lead = std::clamp((end - heapBase) / 8 & ~(kLargePage - 1), kLeastLead, kMostLead);
            if (lead != margin_) {
                mallopt(M_TOP_PAD, int(lead));
                margin_ = lead;
            }
            // The C library marks new heap for large pages just after taking
            // it: a page is laid in once the end was seen there before.
            const std::uintptr_t until = std::min(end, seen);
            laid = std::min(laid, end);
            if (laid >= until) {
                rest(end, std::chrono::microseconds(200));
                continue;
            }
            seen = end;
            idle = 0;
            const std::uintptr_t from = laid & ~(kLargePage - 1);
            const std::uintptr_t to = std::min(until, from + kLargePage);
            // Not offered by an older system: nothing more to do.
            if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) return;
            laid = to;
        }
    }
    // Waits `time`, or until told to stop.
    void Pause(std::chrono::microseconds time)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, time, [this] { return stop_.load(); });
    }

    const std::uintptr_t fromHeapSize_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::uintptr_t margin_ = 0;  // the heap's margin set (by the helper; read after it ended)
    std::thread thread_;
};

HeapPrefault::HeapPrefault(std::size_t fromHeapSize)
{
    if (prefaultDepth++ == 0 && heapBase != 0) helper_ = std::make_unique<Helper>(fromHeapSize);
}

HeapPrefault::~HeapPrefault() { --prefaultDepth; }

void BackHeapWithLargePages(char** argv)
{
    if (const char* given = std::getenv(kGivenTunables)) {
        RestoreGivenTunables(given);
        return;
    }
    const char* tunables = std::getenv(kTunables);
    const std::string given = tunables ? tunables : "";
    // A sanitizer has its own heap; a tunable already given is left as it is.
    if (BuiltWithSanitizer() || given.find("glibc.malloc.hugetlb") != std::string::npos) return;
    if (!SystemOffersLargePages()) return;
    setenv(kGivenTunables, given.c_str(), 1);
    setenv(kTunables, (given.empty() ? std::string(kLargePages) : given + ":" + kLargePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    RestoreGivenTunables(given.c_str());  // not started again: go on as we are
}

}  // namespace platform
