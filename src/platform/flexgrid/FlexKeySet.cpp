#include "platform/flexgrid/FlexKeySet.h"

#include "platform/flexgrid/FlexVarint.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace flex {

namespace {

// The first eight bytes of a key as a number, the first byte highest, zeros
// where the key is shorter: a key that sorts before another never has a
// greater head, so heads that differ order their keys.
std::uint64_t Head(std::string_view key)
{
    std::uint64_t head = 0;
    if (key.size() >= 8 && std::endian::native == std::endian::little) {
        std::memcpy(&head, key.data(), 8);
        return __builtin_bswap64(head);
    }
    for (std::size_t i = 0; i < 8; ++i) head = head << 8 | (i < key.size() ? std::uint8_t(key[i]) : 0u);
    return head;
}

// The number of heads not above `head`, the heads sorted, looked for from
// `near` on: from there in steps that double until past it, then halving.
// Rows looked up in turn lie close together, so a search from the block the
// last one was found in mostly ends after a look or two.
std::size_t HeadsNotAbove(const std::vector<std::uint64_t>& heads, std::uint64_t head, std::size_t near)
{
    const std::size_t count = heads.size();
    // below: a place known to have a head not above, or -1; above: one known
    // to have a head above, or count.
    std::ptrdiff_t below = -1;
    std::size_t above = count;
    if (near < count && heads[near] <= head) {
        below = std::ptrdiff_t(near);
        for (std::size_t step = 1;; step *= 2) {
            const std::size_t next = std::size_t(below) + step;
            if (next >= count) break;
            if (heads[next] > head) {
                above = next;
                break;
            }
            below = std::ptrdiff_t(next);
        }
    } else if (near < count) {
        above = near;
        for (std::size_t step = 1;; step *= 2) {
            if (above < step) break;
            const std::size_t next = above - step;
            if (heads[next] <= head) {
                below = std::ptrdiff_t(next);
                break;
            }
            above = next;
        }
    }
    // The first above lies in (below, above].
    std::size_t low = std::size_t(below + 1);
    while (low < above) {
        const std::size_t middle = low + (above - low) / 2;
        if (heads[middle] > head) above = middle;
        else low = middle + 1;
    }
    return above;
}

// Compared eight bytes at a time where the machine keeps the first byte
// lowest: the lowest bit that differs tells the first byte that does.
std::size_t SharedLength(std::string_view a, std::string_view b)
{
    const std::size_t most = std::min(a.size(), b.size());
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= most; at += 8) {
            std::uint64_t left = 0;
            std::uint64_t right = 0;
            std::memcpy(&left, a.data() + at, 8);
            std::memcpy(&right, b.data() + at, 8);
            if (left != right) return at + std::size_t(std::countr_zero(left ^ right)) / 8;
        }
    }
    while (at < most && a[at] == b[at]) ++at;
    return at;
}

// A key after the first of its block: one byte with the length it shares
// with the key before in its upper half and the length of the rest in its
// lower, each up to 14; 15 tells that the length less 15 follows as a number.
constexpr std::size_t kNibbleMost = 15;

std::size_t EntryBytes(std::size_t shared, std::size_t rest)
{
    std::size_t bytes = 1 + rest;
    if (shared >= kNibbleMost) bytes += VarintBytes(shared - kNibbleMost);
    if (rest >= kNibbleMost) bytes += VarintBytes(rest - kNibbleMost);
    return bytes;
}

std::byte* PutEntry(std::byte* at, std::size_t shared, std::string_view rest)
{
    *at++ = std::byte(std::min(shared, kNibbleMost) << 4 | std::min(rest.size(), kNibbleMost));
    if (shared >= kNibbleMost) at = PutVarint(at, shared - kNibbleMost);
    if (rest.size() >= kNibbleMost) at = PutVarint(at, rest.size() - kNibbleMost);
    if (!rest.empty()) std::memcpy(at, rest.data(), rest.size());
    return at + rest.size();
}

// The shared length and the length of the rest of the entry at `at`; `at`
// moves on to the rest's text.
inline std::pair<std::size_t, std::size_t> TakeEntry(const std::byte*& at)
{
    const auto byte = std::uint8_t(*at++);
    std::size_t shared = byte >> 4;
    std::size_t rest = byte & 0x0F;
    if (shared == kNibbleMost) [[unlikely]]
        shared += TakeVarint(at);
    if (rest == kNibbleMost) [[unlikely]]
        rest += TakeVarint(at);
    return {shared, rest};
}

std::string_view TextAt(const std::byte* at, std::size_t size) { return {reinterpret_cast<const char*>(at), size}; }

}  // namespace

// Lays sorted keys out in blocks, one after another.
class FlexKeySet::Packer {
public:
    explicit Packer(std::size_t expectedBytes)
        : room_(std::make_unique_for_overwrite<std::byte[]>(std::max<std::size_t>(expectedBytes, 64))),
          roomSize_(std::max<std::size_t>(expectedBytes, 64))
    {
    }

    void operator()(std::string_view key)
    {
        if (keys_ % kBlockKeys == 0) {
            starts_.push_back(std::uint32_t(used_));
            heads_.push_back(Head(key));
            std::byte* at = PutVarint(Room(VarintBytes(key.size()) + key.size()), key.size());
            if (!key.empty()) std::memcpy(at, key.data(), key.size());
        } else {
            const std::size_t shared = SharedLength(previous_, key);
            PutEntry(Room(EntryBytes(shared, key.size() - shared)), shared, key.substr(shared));
        }
        previous_ = key;
        ++keys_;
    }

    // Hands the blocks over, each part at its size.
    std::size_t Finish(std::vector<std::byte>& bytes, std::vector<std::uint32_t>& starts, std::vector<std::uint64_t>& heads)
    {
        bytes.assign(room_.get(), room_.get() + used_);
        room_.reset();
        starts_.shrink_to_fit();
        heads_.shrink_to_fit();
        starts = std::move(starts_);
        heads = std::move(heads_);
        return keys_;
    }

private:
    std::byte* Room(std::size_t bytes)
    {
        const std::size_t at = used_;
        if (at + bytes > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("FlexKeySet: too many keys");
        if (at + bytes > roomSize_) {
            const std::size_t size = std::max(2 * roomSize_, at + bytes);
            auto larger = std::make_unique_for_overwrite<std::byte[]>(size);
            std::memcpy(larger.get(), room_.get(), at);
            room_ = std::move(larger);
            roomSize_ = size;
        }
        used_ += bytes;
        return room_.get() + at;
    }

    std::unique_ptr<std::byte[]> room_;  // laid out up to used_
    std::size_t roomSize_ = 0;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint64_t> heads_;
    std::size_t keys_ = 0;
    std::string_view previous_;  // a key visited stays until the next is visited
};

// The sorted keys in turn, each read into the other of two buffers: a key
// stays readable until the next but one is read.
class FlexKeySet::Reader {
public:
    explicit Reader(const FlexKeySet& set) : at_(set.bytes_.data()), end_(at_ + set.bytes_.size()), starts_(set.starts_), base_(at_)
    {
        Next();
    }
    bool More() const { return more_; }
    std::string_view Key() const { return keys_[current_]; }

    void Next()
    {
        more_ = at_ != end_;
        if (!more_) return;
        const std::string& last = keys_[current_];
        std::string& key = keys_[current_ ^ 1];
        current_ ^= 1;
        const bool first = block_ < starts_.size() && at_ == base_ + starts_[block_];
        if (first) {
            ++block_;
            const std::size_t size = TakeVarint(at_);
            key.assign(TextAt(at_, size));
            at_ += size;
            return;
        }
        const auto [shared, rest] = TakeEntry(at_);
        key.assign(last, 0, shared);
        key.append(TextAt(at_, rest));
        at_ += rest;
    }

private:
    const std::byte* at_;
    const std::byte* end_;
    const std::vector<std::uint32_t>& starts_;
    const std::byte* base_;
    std::size_t block_ = 0;
    bool more_ = false;
    std::string keys_[2];
    int current_ = 0;
};

FlexKeySet::FlexKeySet() = default;
FlexKeySet::~FlexKeySet() = default;
FlexKeySet::FlexKeySet(FlexKeySet&& other) noexcept
    : bytes_(std::exchange(other.bytes_, {})), starts_(std::exchange(other.starts_, {})),
      heads_(std::exchange(other.heads_, {})), count_(std::exchange(other.count_, 0)),
      addedText_(std::exchange(other.addedText_, {})), added_(std::exchange(other.added_, {}))
{
}

FlexKeySet& FlexKeySet::operator=(FlexKeySet&& other) noexcept
{
    if (this != &other) {
        bytes_ = std::exchange(other.bytes_, {});
        starts_ = std::exchange(other.starts_, {});
        heads_ = std::exchange(other.heads_, {});
        count_ = std::exchange(other.count_, 0);
        addedText_ = std::exchange(other.addedText_, {});
        added_ = std::exchange(other.added_, {});
    }
    return *this;
}

void FlexKeySet::clear()
{
    std::vector<std::byte>().swap(bytes_);
    std::vector<std::uint32_t>().swap(starts_);
    std::vector<std::uint64_t>().swap(heads_);
    count_ = 0;
    std::string().swap(addedText_);
    std::vector<Added>().swap(added_);
}

void FlexKeySet::reserve(std::size_t count) { added_.reserve(count); }

void FlexKeySet::emplace(std::string_view key)
{
    if (addedText_.size() + key.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("FlexKeySet: too many keys");
    added_.push_back({Head(key), std::uint32_t(addedText_.size()), std::uint32_t(key.size())});
    addedText_.append(key);
}

std::size_t FlexKeySet::size() const
{
    Settle();
    return count_;
}

// The keys added sorted by their heads, a byte at a time from the highest,
// in place (a view's keys fill some hundred thousand of them, and a sort
// that compares whole heads walks them some twenty times); a run of a few
// keys, or of keys whose heads agree in every byte, is sorted by comparing.
void FlexKeySet::SortByHeads(Added* first, Added* last, int shift) const
{
    const auto less = [&](const Added& a, const Added& b) {
        return a.head != b.head ? a.head < b.head : TextOf(a) < TextOf(b);
    };
    constexpr std::ptrdiff_t kFewKeys = 64;
    if (last - first <= kFewKeys || shift < 0) {
        std::sort(first, last, less);
        return;
    }
    const auto byteOf = [shift](const Added& added) { return std::size_t(added.head >> shift) & 0xFF; };
    std::array<std::size_t, 257> start{};
    for (const Added* at = first; at != last; ++at) ++start[byteOf(*at) + 1];
    for (std::size_t byte = 0; byte < 256; ++byte) start[byte + 1] += start[byte];
    // Each key swapped straight into the next free place of its bucket.
    std::array<std::size_t, 256> next;
    std::copy(start.begin(), start.end() - 1, next.begin());
    for (std::size_t byte = 0; byte < 256; ++byte)
        while (next[byte] < start[byte + 1]) {
            Added& here = first[next[byte]];
            const std::size_t home = byteOf(here);
            if (home == byte)
                ++next[byte];
            else
                std::swap(here, first[next[home]++]);
        }
    for (std::size_t byte = 0; byte < 256; ++byte)
        if (start[byte + 1] - start[byte] > 1) SortByHeads(first + start[byte], first + start[byte + 1], shift - 8);
}

void FlexKeySet::SortAdded() const
{
    const auto equal = [&](const Added& a, const Added& b) { return a.head == b.head && TextOf(a) == TextOf(b); };
    SortByHeads(added_.data(), added_.data() + added_.size(), 56);
    added_.erase(std::unique(added_.begin(), added_.end(), equal), added_.end());
}

// Visits the keys kept and the keys added, sorted, each once.
template <class Visit>
void FlexKeySet::MergeAdded(Visit&& visit) const
{
    Reader kept(*this);
    auto next = added_.begin();
    while (kept.More() || next != added_.end()) {
        if (next == added_.end() || (kept.More() && kept.Key() < TextOf(*next))) {
            visit(kept.Key());
            kept.Next();
            continue;
        }
        const std::string_view key = TextOf(*next++);
        const bool keptToo = kept.More() && kept.Key() == key;
        visit(key);
        if (keptToo) kept.Next();
    }
}

// Lays the keys kept and the keys added out anew.
void FlexKeySet::Settle() const
{
    if (added_.empty()) return;
    SortAdded();
    // Neighbouring keys mostly share more than half their bytes.
    Packer packer(bytes_.size() + addedText_.size() / 2 + 2 * added_.size());
    MergeAdded(packer);
    count_ = packer.Finish(bytes_, starts_, heads_);
    std::string().swap(addedText_);
    std::vector<Added>().swap(added_);
}

std::string_view FlexKeySet::FirstKey(std::size_t block) const
{
    const std::byte* at = bytes_.data() + starts_[block];
    const std::size_t size = TakeVarint(at);
    return TextAt(at, size);
}

bool FlexKeySet::contains(std::string_view key) const
{
    Settle();
    // The last block whose first key is not after the key: the last one
    // whose head is not above the key's, unless its head is the key's own,
    // when the first keys of the blocks with that head decide.
    const std::uint64_t head = Head(key);
    std::uint32_t& finger = fingers_[key.empty() ? 0 : std::uint8_t(key[0]) % kFingers];
    std::size_t high = HeadsNotAbove(heads_, head, finger);
    if (high > 0) finger = std::uint32_t(high - 1);
    if (high == 0) return false;
    if (heads_[high - 1] == head) {
        std::size_t low = head == 0 ? 0 : HeadsNotAbove(heads_, head - 1, high - 1);
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (key < FirstKey(middle)) high = middle;
            else low = middle + 1;
        }
        if (high == 0) return false;
    }
    return InBlock(high - 1, key);
}

// Reads the block's keys in turn, each after the last compared, while they
// sort before the key. Only the length the key shares with the last is
// followed (`shared`): a next key sharing more with the last sorts before
// the key as the last did; one sharing less sorts after it.
bool FlexKeySet::InBlock(std::size_t block, std::string_view key) const
{
    const std::byte* at = bytes_.data() + starts_[block];
    const std::byte* const end = block + 1 < starts_.size() ? bytes_.data() + starts_[block + 1] : bytes_.data() + bytes_.size();
    const std::string_view first = FirstKey(block);
    std::size_t shared = SharedLength(first, key);
    if (shared == first.size() && shared == key.size()) return true;
    at = reinterpret_cast<const std::byte*>(first.data() + first.size());
    while (at != end) {
        const auto [common, rest] = TakeEntry(at);
        const std::string_view text = TextAt(at, rest);
        at += rest;
        if (common > shared) continue;
        if (common < shared) return false;
        const std::string_view wanted = key.substr(shared);
        const std::size_t same = SharedLength(text, wanted);
        if (same == text.size() && same == wanted.size()) return true;
        const bool after = same == wanted.size() || (same < text.size() && std::uint8_t(text[same]) > std::uint8_t(wanted[same]));
        if (after) return false;
        shared += same;
    }
    return false;
}

std::size_t FlexKeySet::BytesHeld() const
{
    return bytes_.capacity() + starts_.capacity() * sizeof(std::uint32_t) + heads_.capacity() * sizeof(std::uint64_t) +
           addedText_.capacity() + added_.capacity() * sizeof(Added);
}

}  // namespace flex
