#pragma once
// The large blocks the grids cut their rows from (FlexRowPool), all of one
// size and kept for reuse when given back. A change of view drops the pools
// of one set of grids and fills the pools of another: from the heap, the
// freed blocks would lie between pieces taken meanwhile by everything else
// and be cut up by them, and new blocks would be taken beyond them. Kept
// apart and reused whole, the blocks the last grids gave back are the ones
// the next grids fill, already in memory (no page to fault in), each one
// large page of the system's.

#include <cstddef>
#include <memory>

namespace flex {

class FlexBlocks {
public:
    static constexpr std::size_t kBytes = 2 * 1024 * 1024;

    // A block of `bytes`: a kept one when it is a block's size, else from the heap.
    static std::byte* Take(std::size_t bytes);
    static void Give(std::byte* block, std::size_t bytes);

    // Blocks given back and kept for reuse, for the tests.
    static std::size_t Kept();

    struct Giver {
        std::size_t bytes = 0;
        void operator()(std::byte* block) const { Give(block, bytes); }
    };
    using Held = std::unique_ptr<std::byte[], Giver>;
    static Held Hold(std::size_t bytes) { return Held(Take(bytes), Giver{bytes}); }
};

}  // namespace flex
