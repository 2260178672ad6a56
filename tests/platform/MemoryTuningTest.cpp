#include "platform/MemoryTuning.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Whether every page of [from, from + size) is present in memory.
bool AllPresent(const void* from, std::size_t size)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = std::uintptr_t(from) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(from) + size + page - 1) & ~(page - 1);
    std::vector<unsigned char> present((end - start) / page);
    if (mincore(reinterpret_cast<void*>(start), end - start, present.data()) != 0) return false;
    for (const unsigned char flags : present)
        if (!(flags & 1)) return false;
    return true;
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
