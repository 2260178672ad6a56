#pragma once
// How the program's heap takes and treats memory.

#include <cstddef>
#include <memory>

namespace platform {

// A planner opens and closes large plans all day. Handing the freed pages of
// a closed plan back to the system, only to fault them in again on the next
// open, costs more than it saves; so freed memory stays with the program.
void KeepFreedMemory();

// A large plan fills a few hundred megabytes of new heap on open and on each
// change of view, and each first touch of a 4 KiB page costs a fault: an
// eighth to a quarter of those times, more on a virtual machine. The C
// library backs its heap with 2 MiB pages when asked, but only through the
// environment it starts with: so the program, when the system offers such
// pages and it was not asked yet, starts itself again (the same process,
// arguments and environment) with that request added. The program started
// again restores the environment at once, so what it starts in turn is not
// affected. Returns when nothing needs to be done or the restart failed.
void BackHeapWithLargePages(char** argv);

// While one lives (opening a plan, changing its view), a helper thread lays
// new heap pages in ahead of the program: the system clears each page it
// hands out, a quarter of the time a large plan takes to build its rows,
// and the helper does that on another processor while the rows are built.
// It only acts once the heap is large (a plan of a million elements) and
// the heap was set up by KeepFreedMemory; it never changes what the heap
// holds. Nested ones share the first one's helper.
class HeapPrefault {
public:
    // Below this, the pages cleared per change of view cost little, and the
    // memory laid in ahead would count against a small plan's memory.
    static constexpr std::size_t kLargeHeap = std::size_t(256) << 20;

    // The helper acts once the heap has grown `fromHeapSize` past where
    // KeepFreedMemory found it.
    explicit HeapPrefault(std::size_t fromHeapSize = kLargeHeap);
    ~HeapPrefault();
    HeapPrefault(const HeapPrefault&) = delete;
    HeapPrefault& operator=(const HeapPrefault&) = delete;

    class Helper;

private:
    std::unique_ptr<Helper> helper_;
};

}  // namespace platform
