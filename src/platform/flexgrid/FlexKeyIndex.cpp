#include "platform/flexgrid/FlexKeyIndex.h"

#include <utility>

namespace flex {

FlexKeyIndex::FlexKeyIndex(FlexKeyIndex&& other) noexcept
    : slots_(std::exchange(other.slots_, {})), count_(std::exchange(other.count_, 0))
{
}

FlexKeyIndex& FlexKeyIndex::operator=(FlexKeyIndex&& other) noexcept
{
    if (this != &other) {
        slots_ = std::exchange(other.slots_, {});
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

void FlexKeyIndex::Insert(const void* item, std::size_t hash)
{
    if (4 * (count_ + 1) > 3 * slots_.size()) Grow();
    Place(item, hash);
    ++count_;
}

void FlexKeyIndex::Place(const void* item, std::size_t hash)
{
    std::size_t at = hash & Mask();
    while (slots_[at].Used()) at = (at + 1) & Mask();
    slots_[at] = Slot(item, hash);
}

void FlexKeyIndex::Grow()
{
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : 2 * slots_.size()));
    for (const Slot& slot : old)
        if (slot.Used()) Place(slot.Item(), slot.hash);
}

// The entries after the removed one move up into the gap as long as that
// brings them no further from their own first slot: every entry stays
// reachable from its first slot without a gap between.
void FlexKeyIndex::Erase(const void* item, std::size_t hash)
{
    if (slots_.empty()) return;
    std::size_t gap = hash & Mask();
    while (slots_[gap].Used() && slots_[gap].Item() != item) gap = (gap + 1) & Mask();
    if (!slots_[gap].Used()) return;
    for (std::size_t next = (gap + 1) & Mask(); slots_[next].Used(); next = (next + 1) & Mask()) {
        const std::size_t home = slots_[next].hash & Mask();
        // Whether `home` lies cyclically in (gap, next]: then the entry stays.
        const bool stays = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (stays) continue;
        slots_[gap] = slots_[next];
        gap = next;
    }
    slots_[gap] = {};
    --count_;
}

void FlexKeyIndex::Reserve(std::size_t count)
{
    while (4 * count > 3 * slots_.size()) Grow();
}

void FlexKeyIndex::Clear()
{
    slots_.clear();
    count_ = 0;
}

}  // namespace flex
