#include "model/ElementKeyIndex.h"

#include "model/KeyText.h"
#include "model/KeyTextLookup.h"
#include "model/Structs.h"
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
    MoveFiledToTable();
    if (size_ == 0) return nullptr;
    return slots_[SlotOf(key, Hash(key))].node;
}

clsElement* ElementKeyIndex::Insert(std::string_view key, clsElement* node)
{
    MoveFiledToTable();
    return TableInsert(key, Hash(key), node);
}

clsElement* ElementKeyIndex::TableInsert(std::string_view key, std::uint64_t hash, clsElement* node) const
{
    ReserveTable(size_ + 1);
    Slot& slot = slots_[SlotOf(key, hash)];
    if (slot.node) return slot.node;
    slot = {hash, node};
    ++size_;
    return node;
}

clsElement* ElementKeyIndex::Erase(std::string_view key)
{
    MoveFiledToTable();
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

// ---------------------------------------------------------------- by key

// Keys of the kinds with a code: their texts (code, ID, "|", Data) are equal
// exactly when kind, ID and Data are, so the directory compares numbers. A
// key of any other kind has no code and may share its text with another.
bool ElementKeyIndex::Fileable(const clsKey& key)
{
    switch (key.Kind) {
    case Structs::dkObject:
    case Structs::dkAction:
    case Structs::dkBudgetLine:
    case Structs::dkResource:
    case Structs::dkDefect:
    case Structs::dkSortCode:
    case Structs::dkSortOption:
    case Structs::dkLevel: return Serial(key) >= 0;
    default: return false;
    }
}

clsElement* ElementKeyIndex::Filed(const clsKey& key) const
{
    if (filed_ == 0 || !Fileable(key)) return nullptr;
    const auto serial = std::uint64_t(Serial(key));
    if (serial >= directory_.size()) return nullptr;
    clsElement* node = directory_[std::size_t(serial)];
    if (!node) return nullptr;
    const clsKey& filed = node->Key;
    return filed.Kind == key.Kind && filed.ID == key.ID && filed.Data == key.Data ? node : nullptr;
}

clsElement* ElementKeyIndex::Find(const clsKey& key) const
{
    if (clsElement* node = Filed(key)) return node;
    if (size_ == 0) return nullptr;
    const KeyText text(key);
    return slots_[SlotOf(text.View(), Hash(text.View()))].node;
}

clsElement* ElementKeyIndex::Insert(const clsKey& key, clsElement* node)
{
    if (clsElement* there = Find(key)) return there;
    if (File(key, node)) return node;
    const KeyText text(key);
    return TableInsert(text.View(), Hash(text.View()), node);
}

clsElement* ElementKeyIndex::Erase(const clsKey& key)
{
    if (clsElement* node = Filed(key)) {
        directory_[std::size_t(Serial(key))] = nullptr;
        --filed_;
        return node;
    }
    if (size_ == 0) return nullptr;
    return Erase(KeyText(key).View());
}

// Files a key not in the index, when reading and its number lies within the
// directory's span.
bool ElementKeyIndex::File(const clsKey& key, clsElement* node)
{
    if (directoryLimit_ == 0 || !Fileable(key)) return false;
    const auto serial = std::uint64_t(Serial(key));
    if (serial >= directoryLimit_) return false;
    if (serial >= directory_.size())
        directory_.resize(std::min<std::size_t>(directoryLimit_, std::max<std::size_t>(serial + 1, 2 * directory_.size())));
    clsElement*& slot = directory_[std::size_t(serial)];
    if (slot) return false;  // another kind's key of the same number
    slot = node;
    ++filed_;
    return true;
}

void ElementKeyIndex::BeginReading(std::size_t expected)
{
    directoryLimit_ = std::max(directoryLimit_, 4 * expected + 1024);
    directory_.reserve(std::min<std::size_t>(directoryLimit_, expected + 1024));
}

void ElementKeyIndex::EndReading()
{
    MoveFiledToTable();
    directoryLimit_ = 0;
    std::vector<clsElement*>().swap(directory_);
}

// The directory's keys are in the table nowhere (an addition looks in both),
// so each takes the first unused slot from its home; the hashes of a batch
// are made first, so that the looks at their slots are under way together.
void ElementKeyIndex::MoveFiledToTable() const
{
    if (filed_ == 0) return;
    ReserveTable(size_ + filed_);
    // The keys of the next batch are asked for while this one's are hashed.
    constexpr std::size_t kBatch = 32;
    clsElement* batches[2][kBatch];
    std::uint64_t hashes[kBatch];
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = 0;
    const auto gather = [&](clsElement** nodes) {
        std::size_t count = 0;
        for (; at < directory_.size() && count < kBatch; ++at)
            if (clsElement* node = directory_[at]) {
                __builtin_prefetch(&node->Key);
                nodes[count++] = node;
            }
        return count;
    };
    std::size_t count = gather(batches[0]);
    for (std::size_t turn = 0; count > 0; turn ^= 1) {
        clsElement** nodes = batches[turn];
        const std::size_t next = gather(batches[turn ^ 1]);
        for (std::size_t i = 0; i < count; ++i) {
            hashes[i] = Hash(KeyText(nodes[i]->Key).View());
            __builtin_prefetch(&slots_[Home(hashes[i])], 1);
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t slot = Home(hashes[i]);
            while (slots_[slot].node) slot = (slot + 1) & mask;
            slots_[slot] = {hashes[i], nodes[i]};
        }
        size_ += count;
        count = next;
    }
    filed_ = 0;
    std::fill(directory_.begin(), directory_.end(), nullptr);
}

// ---------------------------------------------------------------- the table

void ElementKeyIndex::Clear()
{
    std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
    std::fill(directory_.begin(), directory_.end(), nullptr);
    filed_ = 0;
}

void ElementKeyIndex::Reserve(std::size_t count) { ReserveTable(count); }

void ElementKeyIndex::ReserveTable(std::size_t count) const
{
    std::size_t capacity = slots_.empty() ? 16 : slots_.size();
    while (count * 10 > capacity * 7) capacity *= 2;
    if (capacity != slots_.size()) Grow(capacity);
}

void ElementKeyIndex::Grow(std::size_t capacity) const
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
