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
#include <mutex>
#include <thread>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {

namespace {

// The end of the heap's memory as the program set the heap up (0: it did
// not); the heap grows upwards from there.
std::uintptr_t heapBase = 0;

// The heap's current end, as the system has it: asking the system, unlike
// sbrk, is safe from any thread.
std::uintptr_t ProgramBreak() { return std::uintptr_t(syscall(SYS_brk, 0)); }

// The helper lays pages in this much at a time.
constexpr std::uintptr_t kStep = std::uintptr_t(2) << 20;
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
            const std::uintptr_t lead = std::clamp((end - heapBase) / 8 & ~(kStep - 1), kLeastLead, kMostLead);
            if (lead != margin_) {
                mallopt(M_TOP_PAD, int(lead));
                margin_ = lead;
            }
            // Laid in up to where the end stood at the last look: memory the
            // C library is taking this moment is left to it.
            const std::uintptr_t until = std::min(end, seen);
            laid = std::min(laid, end);
            if (laid >= until) {
                rest(end, std::chrono::microseconds(200));
                continue;
            }
            seen = end;
            idle = 0;
            const std::uintptr_t from = laid & ~(kStep - 1);
            const std::uintptr_t to = std::min(until, from + kStep);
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

void HandBackFreedMemory()
{
    if (heapBase == 0 || prefaultDepth > 0) return;
    const std::uintptr_t end = ProgramBreak();
    if (end < heapBase || end - heapBase >= HeapPrefault::kLargeHeap) return;
    malloc_trim(0);
}

}  // namespace platform
