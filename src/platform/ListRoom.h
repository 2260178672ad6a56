#pragma once
// How a list grows when items are added to it one by one after it was
// fitted to what it held: by half rather than doubling, and a large list (a
// large plan's, fitted to it after a full read: 100,000 rows of 8 bytes are
// 800 kB) by an eighth.
// Rows added after the read (a paste) would otherwise take a step of
// megabytes, the old list and the new one held at once while it is taken.
// An eighth still keeps the copies to a few per item added.

#include <algorithm>
#include <cstddef>

namespace platform {

constexpr std::size_t kLargeListBytes = std::size_t(256) << 10;

// The capacity a list of `capacity` items of `itemBytes` each grows to when
// it must hold `needed`.
constexpr std::size_t GrownCapacity(std::size_t capacity, std::size_t needed, std::size_t itemBytes)
{
    const bool large = capacity * itemBytes >= kLargeListBytes;
    return std::max(needed, capacity + (large ? capacity / 8 : capacity / 2));
}

// Room for `more` items behind those the list holds.
template <typename List>
void MakeRoom(List& list, std::size_t more)
{
    const std::size_t needed = list.size() + more;
    if (needed <= list.capacity()) return;
    list.reserve(GrownCapacity(list.capacity(), needed, sizeof(list[0])));
}

}  // namespace platform
