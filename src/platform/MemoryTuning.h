#pragma once
// How the program's heap takes and treats memory.

#include <cstddef>
#include <memory>

namespace platform {

// A planner opens and closes large plans all day. Handing the freed pages of
// a closed plan back to the system, only to fault them in again on the next
// open, costs more than it saves; so freed memory stays with the program.
void KeepFreedMemory();

// A change of view drops one set of rows and builds the next, and the lists
// the build makes and drops meanwhile leave free memory scattered through
// the heap, where the next build's large lists do not fit: each change
// left the program holding a few megabytes more. Afterwards, with the view
// shown, the free pages are handed back, as long as the heap is not large
// (below HeapPrefault::kLargeHeap past where KeepFreedMemory found it: a
// plan of a million elements keeps its pages for its next build, which
// would otherwise fault them in again at length). Only after
// KeepFreedMemory, and never while a HeapPrefault lives.
void HandBackFreedMemory();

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
