#include "platform/flexgrid/FlexKeySet.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>

namespace flex {

namespace {

std::uint32_t Hash(std::string_view key) { return std::uint32_t(std::hash<std::string_view>{}(key)); }

// A length in seven bits a byte, the upper bit telling another byte follows:
// a key's length mostly takes one byte.
std::size_t LengthBytes(std::size_t length)
{
    std::size_t bytes = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

constexpr std::size_t kFirstChunk = 256;

}  // namespace

FlexKeySet::FlexKeySet() = default;
FlexKeySet::~FlexKeySet() = default;
FlexKeySet::FlexKeySet(FlexKeySet&& other) noexcept
    : chunks_(std::exchange(other.chunks_, {})), used_(std::exchange(other.used_, 0)),
      slots_(std::exchange(other.slots_, {})), count_(std::exchange(other.count_, 0))
{
}

FlexKeySet& FlexKeySet::operator=(FlexKeySet&& other) noexcept
{
    if (this != &other) {
        chunks_ = std::exchange(other.chunks_, {});
        used_ = std::exchange(other.used_, 0);
        slots_ = std::exchange(other.slots_, {});
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

void FlexKeySet::clear()
{
    std::vector<Chunk>().swap(chunks_);
    used_ = 0;
    std::vector<Slot>().swap(slots_);
    count_ = 0;
}

void FlexKeySet::reserve(std::size_t count)
{
    while (4 * count > 3 * slots_.size()) Grow();
}

void FlexKeySet::emplace(std::string_view key)
{
    if (contains(key)) return;
    if (4 * (count_ + 1) > 3 * slots_.size()) Grow();
    Put({Place(Store(key) + 1), Hash(key)});
    ++count_;
}

bool FlexKeySet::contains(std::string_view key) const
{
    if (slots_.empty()) return false;
    const std::uint32_t hash = Hash(key);
    for (std::size_t at = hash & Mask(); slots_[at].text; at = (at + 1) & Mask())
        if (slots_[at].hash == hash && TextAt(slots_[at].text - 1) == key) return true;
    return false;
}

std::string_view FlexKeySet::TextAt(Place place) const
{
    const std::byte* at = chunks_[place >> kChunkBits].bytes.get() + (place & (kChunkBytes - 1));
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = std::uint8_t(*at++);
        length |= std::size_t(byte & 0x7F) << shift;
        if (byte < 0x80) break;
    }
    return {reinterpret_cast<const char*>(at), length};
}

// The text behind its length at the end of the last chunk; in a new chunk,
// twice as large as the last up to the most a place addresses, when it
// does not fit; a text longer than that in a chunk of its own.
FlexKeySet::Place FlexKeySet::Store(std::string_view key)
{
    const std::size_t bytes = LengthBytes(key.size()) + key.size();
    if (chunks_.empty() || chunks_.back().size - used_ < bytes) {
        if (chunks_.size() >= (std::size_t(1) << (32 - kChunkBits)) - 1)
            throw std::length_error("FlexKeySet: too many keys");
        const std::size_t size = std::max(bytes, std::min(kChunkBytes, chunks_.empty() ? kFirstChunk : 2 * chunks_.back().size));
        chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
        used_ = 0;
    }
    const Place place = Place(((chunks_.size() - 1) << kChunkBits) | used_);
    std::byte* at = chunks_.back().bytes.get() + used_;
    for (std::size_t length = key.size(); ; length >>= 7) {
        *at++ = std::byte(length < 0x80 ? length : (length & 0x7F) | 0x80);
        if (length < 0x80) break;
    }
    if (!key.empty()) std::memcpy(at, key.data(), key.size());
    used_ += bytes;
    return place;
}

void FlexKeySet::Put(Slot slot)
{
    std::size_t at = slot.hash & Mask();
    while (slots_[at].text) at = (at + 1) & Mask();
    slots_[at] = slot;
}

void FlexKeySet::Grow()
{
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : 2 * slots_.size()));
    for (const Slot& slot : old)
        if (slot.text) Put(slot);
}

std::size_t FlexKeySet::BytesHeld() const
{
    std::size_t held = slots_.capacity() * sizeof(Slot);
    for (const Chunk& chunk : chunks_) held += chunk.size;
    return held;
}

}  // namespace flex
