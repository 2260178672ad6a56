#include "platform/flexgrid/FlexBlocks.h"

#include "platform/MemoryTuning.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace flex {

namespace {

// At most this many blocks wait for reuse; the heap keeps about as much
// before it gives freed memory back (KeepFreedMemory).
constexpr std::size_t kMostKept = 128;

struct Store {
    std::mutex mutex;
    std::vector<std::byte*> kept;
};

Store& TheStore()
{
    static Store* store = new Store;  // lives on while grids of static objects go at exit
    return *store;
}

// A block of its own mapping, aligned to its size: one large page where the
// system gives those.
std::byte* MapBlock()
{
    constexpr std::size_t kMapped = 2 * FlexBlocks::kBytes;
    void* mapped = mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* const start = static_cast<std::byte*>(mapped);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(start);
    auto* const block = start + (FlexBlocks::kBytes - at % FlexBlocks::kBytes) % FlexBlocks::kBytes;
    if (block > start) munmap(start, std::size_t(block - start));
    std::byte* const end = block + FlexBlocks::kBytes;
    if (end < start + kMapped) munmap(end, std::size_t(start + kMapped - end));
    madvise(block, FlexBlocks::kBytes, MADV_HUGEPAGE);
    return block;
}

// A sanitizer watches the heap's pieces: blocks are taken from it and given back to it.
bool FromHeap(std::size_t bytes) { return bytes != FlexBlocks::kBytes || platform::BuiltWithSanitizer(); }

}  // namespace

std::byte* FlexBlocks::Take(std::size_t bytes)
{
    if (FromHeap(bytes)) return new std::byte[bytes];
    Store& store = TheStore();
    {
        const std::lock_guard lock(store.mutex);
        if (!store.kept.empty()) {
            std::byte* block = store.kept.back();
            store.kept.pop_back();
            return block;
        }
    }
    return MapBlock();
}

void FlexBlocks::Give(std::byte* block, std::size_t bytes)
{
    if (!block) return;
    if (FromHeap(bytes)) {
        delete[] block;
        return;
    }
    Store& store = TheStore();
    {
        const std::lock_guard lock(store.mutex);
        if (store.kept.size() < kMostKept) {
            store.kept.push_back(block);
            return;
        }
    }
    munmap(block, kBytes);
}

std::size_t FlexBlocks::Kept()
{
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    return store.kept.size();
}

}  // namespace flex
