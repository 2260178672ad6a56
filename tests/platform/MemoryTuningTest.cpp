#include "platform/MemoryTuning.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <thread>
#include <vector>

namespace {

// How many pages of [from, from + size) are present in memory, of how many.
std::pair<std::size_t, std::size_t> PagesPresent(const void* from, std::size_t size)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = std::uintptr_t(from) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(from) + size + page - 1) & ~(page - 1);
    std::vector<unsigned char> present((end - start) / page);
    if (mincore(reinterpret_cast<void*>(start), end - start, present.data()) != 0) return {0, present.size() + 1};
    std::size_t count = 0;
    for (const unsigned char flags : present) count += flags & 1;
    return {count, present.size()};
}

// Whether every page of [from, from + size) is present in memory.
bool AllPresent(const void* from, std::size_t size)
{
    const auto [present, pages] = PagesPresent(from, size);
    return present == pages;
}

constexpr std::size_t kWords = 32 * 1024;  // a block of 256 KiB
constexpr std::size_t kBlocks = 192;

std::uint64_t Expected(std::size_t block, std::size_t word) { return block * kWords + word + 1; }

}  // namespace

// While the program writes new heap, the helper lays the pages ahead of it
// in: what the program wrote stays as written, and heap the program has not
// touched yet is present before it touches it.
TEST(HeapPrefaultTest, LaysNewHeapInAheadAndLeavesWhatWasWritten)
{
    platform::KeepFreedMemory();
    std::vector<std::unique_ptr<std::uint64_t[]>> blocks;
    bool presentAhead = false;
    {
        const platform::HeapPrefault ahead(0);
        const platform::HeapPrefault nested;  // shares the first one's helper
        for (std::size_t block = 0; block < kBlocks; ++block) {
            blocks.emplace_back(new std::uint64_t[kWords]);
            for (std::size_t word = 0; word < kWords; ++word) blocks.back()[word] = Expected(block, word);
            if (block % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Taken from the heap's end and never touched: laid in by the helper.
        constexpr std::size_t kUntouched = 4 << 20;
        void* untouched = std::malloc(kUntouched);
        ASSERT_NE(untouched, nullptr);
        const char* tail = static_cast<const char*>(untouched) + kUntouched / 2;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(presentAhead = AllPresent(tail, kUntouched / 2)) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::free(untouched);
    }
    EXPECT_TRUE(presentAhead);
    std::size_t wrong = 0;
    for (std::size_t block = 0; block < kBlocks; ++block)
        for (std::size_t word = 0; word < kWords; ++word) wrong += blocks[block][word] != Expected(block, word);
    EXPECT_EQ(wrong, 0u);
}

// After a change of view the free pages of the heap go back to the system,
// those between blocks still in use too, and what is in use stays as it
// was; while a HeapPrefault lives (a build under way) nothing is handed back.
TEST(HandBackFreedMemoryTest, FreePagesBetweenBlocksInUseGoBackUnlessABuildIsUnderWay)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps freed memory aside itself";
#endif
    platform::KeepFreedMemory();
    constexpr std::size_t kCount = 32;
    std::vector<std::uint64_t*> blocks;
    for (std::size_t block = 0; block < kCount; ++block) {
        blocks.push_back(new std::uint64_t[kWords]);
        for (std::size_t word = 0; word < kWords; ++word) blocks.back()[word] = Expected(block, word);
    }
    // Every other block freed: holes between blocks in use. A hole's first
    // and last pages hold the heap's own bookkeeping.
    constexpr std::size_t kInside = 8192;
    constexpr std::size_t kHoleInside = kWords * sizeof(std::uint64_t) - 2 * kInside;
    std::vector<const char*> holes;
    for (std::size_t block = 1; block + 1 < kCount; block += 2) {
        holes.push_back(reinterpret_cast<const char*>(blocks[block]) + kInside);
        delete[] blocks[block];
        blocks[block] = nullptr;
    }
    const auto presentInHoles = [&] {
        std::size_t present = 0;
        for (const char* hole : holes) present += PagesPresent(hole, kHoleInside).first;
        return present;
    };
    std::size_t pagesInHoles = 0;
    for (const char* hole : holes) pagesInHoles += PagesPresent(hole, kHoleInside).second;
    ASSERT_EQ(presentInHoles(), pagesInHoles);
    {
        const platform::HeapPrefault buildUnderWay;
        platform::HandBackFreedMemory();
        EXPECT_EQ(presentInHoles(), pagesInHoles);
    }
    platform::HandBackFreedMemory();
    EXPECT_EQ(presentInHoles(), 0u);
    std::size_t wrong = 0;
    for (std::size_t block = 0; block < kCount; ++block) {
        if (!blocks[block]) continue;
        for (std::size_t word = 0; word < kWords; ++word) wrong += blocks[block][word] != Expected(block, word);
        delete[] blocks[block];
    }
    EXPECT_EQ(wrong, 0u);
}
