#include "model/ElementKeyIndex.h"

#include "model/KeyText.h"
#include "model/KeyTextLookup.h"
#include "model/clsElement.h"

#include <algorithm>

std::uint64_t ElementKeyIndex::Hash(std::string_view key)
{
    // The text hash spread over every bit, since a slot is chosen by the low ones.
    std::uint64_t hash = KeyTextHash{}(key);
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 32);
}

bool ElementKeyIndex::Holds(const Slot& slot, std::uint64_t hash, std::string_view key)
{
    return slot.hash == hash && KeyTextEqual{}(KeyText(slot.node->Key).View(), key);
}

std::size_t ElementKeyIndex::SlotOf(std::string_view key, std::uint64_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Home(hash);
    while (slots_[at].node && !Holds(slots_[at], hash, key)) at = (at + 1) & mask;
    return at;
}

clsElement* ElementKeyIndex::Find(std::string_view key) const
{
    if (size_ == 0) return nullptr;
    return slots_[SlotOf(key, Hash(key))].node;
}

clsElement* ElementKeyIndex::Insert(std::string_view key, clsElement* node)
{
    Reserve(size_ + 1);
    const std::uint64_t hash = Hash(key);
    Slot& slot = slots_[SlotOf(key, hash)];
    if (slot.node) return slot.node;
    slot = {hash, node};
    ++size_;
    return node;
}

clsElement* ElementKeyIndex::Erase(std::string_view key)
{
    if (size_ == 0) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = SlotOf(key, Hash(key));
    clsElement* erased = slots_[hole].node;
    if (!erased) return nullptr;
    // Moves back every later slot of the run that may stand in the hole, so
    // that each stays reachable from its home slot without markers.
    for (std::size_t at = (hole + 1) & mask; slots_[at].node; at = (at + 1) & mask) {
        const std::size_t home = Home(slots_[at].hash);
        const bool canMove = hole <= at ? (home <= hole || home > at) : (home <= hole && home > at);
        if (!canMove) continue;
        slots_[hole] = slots_[at];
        hole = at;
    }
    slots_[hole] = {};
    --size_;
    return erased;
}

void ElementKeyIndex::Clear()
{
    std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
}

void ElementKeyIndex::Reserve(std::size_t count)
{
    std::size_t capacity = slots_.empty() ? 16 : slots_.size();
    while (count * 10 > capacity * 7) capacity *= 2;
    if (capacity != slots_.size()) Grow(capacity);
}

void ElementKeyIndex::Grow(std::size_t capacity)
{
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : old) {
        if (!slot.node) continue;
        std::size_t at = Home(slot.hash);
        while (slots_[at].node) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}
