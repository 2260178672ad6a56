#pragma once
// The memory of one grid's rows: the rows themselves and their runs of
// cells, cut from large blocks. A grid of 100,000 rows
// would otherwise hold several hundred thousand small pieces of heap, each
// given back one by one when the rows go (most of the time of a change of
// view). Pieces given back here are kept by size and handed out again; a
// grid that drops all its rows at once drops its pool whole, in a few
// blocks.

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace flex {

class FlexRowPool {
public:
    FlexRowPool() = default;
    ~FlexRowPool();
    FlexRowPool(const FlexRowPool&) = delete;
    FlexRowPool& operator=(const FlexRowPool&) = delete;

    // `bytes` rounded up to eight; the same count gives the piece back.
    void* Allocate(std::size_t bytes);
    void Free(void* piece, std::size_t bytes);
    // The piece made `newBytes` long where it lies, when it can be: a
    // shorter one gives back its end; a longer one only grows when it was
    // cut last and its block has room. A fill grows or trims the row it
    // writes, the piece cut last, without a copy.
    bool ResizeInPlace(void* piece, std::size_t oldBytes, std::size_t newBytes);

    // Heap held, for the tests: blocks and pieces beyond the largest size.
    std::size_t BytesHeld() const { return blockBytes_ + largeBytes_; }
    // Bytes cut from the blocks so far, the pieces given back since too.
    std::size_t BytesCut() const { return blockBytes_ - std::size_t(end_ - next_); }

private:
    static constexpr std::size_t kGrain = 8;
    static constexpr std::size_t kLargest = 4096;  // larger pieces are heap of their own
    static constexpr std::size_t kFirstBlock = 4096;
    // A change of view drops a large grid's pool and fills a new one while
    // the lists that read the view come and go in the heap: blocks of a
    // quarter megabyte find room in the holes those lists leave, where
    // blocks of a megabyte made the heap grow (by some 3 MB a session at
    // 100,000 elements), and the last block of each pool leaves less unused.
    static constexpr std::size_t kLastBlock = 256 * 1024;

    static std::size_t Grains(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }
    void* Cut(std::size_t bytes);
    void KeepForReuse(void* piece, std::size_t grains);

    // A free piece holds the next free piece of its size.
    std::array<void*, kLargest / kGrain + 1> free_{};
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t blockBytes_ = 0;
    std::unordered_set<void*> large_;
    std::size_t largeBytes_ = 0;
};

}  // namespace flex
