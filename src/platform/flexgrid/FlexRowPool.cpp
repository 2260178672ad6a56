#include "platform/flexgrid/FlexRowPool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace flex {

FlexRowPool::~FlexRowPool()
{
    for (void* piece : large_) std::free(piece);
}

void* FlexRowPool::Allocate(std::size_t bytes)
{
    const std::size_t grains = std::max<std::size_t>(1, Grains(bytes));
    if (grains * kGrain > kLargest) {
        void* piece = std::malloc(grains * kGrain);
        if (!piece) throw std::bad_alloc();
        large_.insert(piece);
        largeBytes_ += grains * kGrain;
        return piece;
    }
    if (void* piece = free_[grains]) {
        free_[grains] = *static_cast<void**>(piece);
        return piece;
    }
    return Cut(grains * kGrain);
}

void FlexRowPool::Free(void* piece, std::size_t bytes)
{
    if (!piece) return;
    const std::size_t grains = std::max<std::size_t>(1, Grains(bytes));
    if (grains * kGrain > kLargest) {
        if (large_.erase(piece)) {
            largeBytes_ -= grains * kGrain;
            std::free(piece);
        }
        return;
    }
    KeepForReuse(piece, grains);
}

bool FlexRowPool::ResizeInPlace(void* piece, std::size_t oldBytes, std::size_t newBytes)
{
    const std::size_t oldGrains = std::max<std::size_t>(1, Grains(oldBytes));
    const std::size_t newGrains = Grains(newBytes);
    if (!piece || newGrains == 0 || oldGrains * kGrain > kLargest || newGrains * kGrain > kLargest) return false;
    std::byte* const start = static_cast<std::byte*>(piece);
    std::byte* const oldEnd = start + oldGrains * kGrain;
    if (newGrains <= oldGrains) {
        if (oldEnd == next_)
            next_ = start + newGrains * kGrain;
        else if (newGrains < oldGrains)
            KeepForReuse(start + newGrains * kGrain, oldGrains - newGrains);
        return true;
    }
    if (oldEnd != next_ || std::size_t(end_ - start) < newGrains * kGrain) return false;
    next_ = start + newGrains * kGrain;
    return true;
}

void FlexRowPool::KeepForReuse(void* piece, std::size_t grains)
{
    *static_cast<void**>(piece) = free_[grains];
    free_[grains] = piece;
}

// The next piece of the current block; a new block, larger than the last
// up to a limit, when it is used up. What is left of the old block is kept
// as a free piece of its size.
void* FlexRowPool::Cut(std::size_t bytes)
{
    if (std::size_t(end_ - next_) < bytes) {
        if (end_ != next_) KeepForReuse(next_, std::size_t(end_ - next_) / kGrain);
        // Each block as large as all before it: a small grid takes little,
        // a large one few blocks.
        const std::size_t blockSize = std::min(kLastBlock, std::max(kFirstBlock, blockBytes_));
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize));
        blockBytes_ += blockSize;
        next_ = blocks_.back().get();
        end_ = next_ + blockSize;
    }
    void* piece = next_;
    next_ += bytes;
    return piece;
}

}  // namespace flex
