#include "model/ElementKeyIndex.h"

#include "model/KeyText.h"
#include "model/KeyTextLookup.h"
#include "model/Structs.h"
#include "model/clsElement.h"
#include "platform/Prefetch.h"

#include <algorithm>
#include <array>
#include <charconv>

// ---------------------------------------------------------------- by text

clsElement* ElementKeyIndex::Find(std::string_view key) const
{
    if (const std::optional<clsKey> named = KeyOf(key)) return Find(*named);
    return TableFind(key);
}

clsElement* ElementKeyIndex::Insert(std::string_view key, clsElement* node)
{
    if (const std::optional<clsKey> named = KeyOf(key)) return Insert(*named, node);
    return TableInsert(key, node);
}

clsElement* ElementKeyIndex::Erase(std::string_view key)
{
    if (const std::optional<clsKey> named = KeyOf(key)) return Erase(*named);
    return TableErase(key);
}

namespace {

// The kinds with a code: their key texts (code, ID, "|", Data) are equal
// exactly when kind, ID and Data are.
constexpr std::array<int, 8> kCodedKinds = {Structs::dkObject,   Structs::dkAction,     Structs::dkBudgetLine,
                                            Structs::dkResource, Structs::dkDefect,     Structs::dkSortCode,
                                            Structs::dkSortOption, Structs::dkLevel};
constexpr std::uint64_t kCodedMask = [] {
    std::uint64_t mask = 0;
    for (const int kind : kCodedKinds) mask |= std::uint64_t{1} << kind;
    return mask;
}();
static_assert(*std::max_element(kCodedKinds.begin(), kCodedKinds.end()) < 64);

// A whole number as key texts write it (std::to_chars: no sign but "-", no
// leading zero); nothing for any other text.
std::optional<int> KeyNumber(std::string_view text)
{
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || (digits[0] == '0' && text.size() > 1)) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The key whose text the text is (letters in any case), when it is one of a
// kind with a code: such a text is the code, the ID, "|" and the Data.
std::optional<clsKey> ElementKeyIndex::KeyOf(std::string_view text)
{
    static const std::array<std::string, kCodedKinds.size()> codes = [] {
        std::array<std::string, kCodedKinds.size()> made;
        for (std::size_t i = 0; i < kCodedKinds.size(); ++i) made[i] = Structs::DataKindToKey(kCodedKinds[i]);
        return made;
    }();
    constexpr std::size_t kCodeSize = 3;
    if (text.size() < kCodeSize + 3) return std::nullopt;
    const std::string_view code = text.substr(0, kCodeSize);
    const auto known = std::find_if(codes.begin(), codes.end(),
                                    [&](const std::string& c) { return KeyTextEqual{}(c, code); });
    if (known == codes.end()) return std::nullopt;
    const std::string_view rest = text.substr(kCodeSize);
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::optional<int> id = KeyNumber(rest.substr(0, bar));
    const std::optional<int> data = KeyNumber(rest.substr(bar + 1));
    if (!id || !data) return std::nullopt;
    clsKey key;
    key.InitKey(kCodedKinds[std::size_t(known - codes.begin())], *id, *data);
    return key;
}

// ---------------------------------------------------------------- by key

// Keys of the kinds with a code, so the directory compares numbers. A key of
// any other kind has no code and may share its text with another.
bool ElementKeyIndex::Fileable(const clsKey& key)
{
    return key.Kind >= 0 && key.Kind < 64 && (kCodedMask >> key.Kind & 1) && Serial(key) >= 0;
}

clsElement* ElementKeyIndex::Filed(const clsKey& key) const
{
    if (filed_ == 0 || !Fileable(key)) return nullptr;
    const auto serial = std::uint64_t(Serial(key));
    if (serial >= directory_.size()) return nullptr;
    const NodeRef ref = directory_[std::size_t(serial)];
    if (!ref) return nullptr;
    clsElement* node = NodeOf(ref);
    const clsKey& filed = node->Key;
    return filed.Kind == key.Kind && filed.ID == key.ID && filed.Data == key.Data ? node : nullptr;
}

void ElementKeyIndex::Prefetch(const clsKey& key) const
{
    if (filed_ == 0 || !Fileable(key)) return;
    const auto serial = std::uint64_t(Serial(key));
    if (serial >= directory_.size()) return;
    const NodeRef ref = directory_[std::size_t(serial)];
    if (!ref) return;
    // The node's links and code lie in its first line, its key further on.
    const clsElement* node = NodeOf(ref);
    platform::Prefetch(node);
    platform::Prefetch(&node->Key);
}

// A key the directory can hold is looked for in the table only while the
// table holds any such key (one that came beyond the directory's span).
clsElement* ElementKeyIndex::Find(const clsKey& key) const
{
    if (clsElement* node = Filed(key)) return node;
    if (size_ == 0 || (fileableInTable_ == 0 && Fileable(key))) return nullptr;
    return TableFind(KeyText(key).View());
}

clsElement* ElementKeyIndex::Insert(const clsKey& key, clsElement* node)
{
    if (clsElement* there = Find(key)) return there;
    if (File(key, node)) return node;
    if (Fileable(key)) ++fileableInTable_;
    return TableInsert(KeyText(key).View(), node);
}

clsElement* ElementKeyIndex::Erase(const clsKey& key)
{
    if (clsElement* node = Filed(key)) {
        directory_[std::size_t(Serial(key))] = 0;
        --filed_;
        return node;
    }
    if (size_ == 0 || (fileableInTable_ == 0 && Fileable(key))) return nullptr;
    clsElement* erased = TableErase(KeyText(key).View());
    if (erased && Fileable(key)) --fileableInTable_;
    return erased;
}

// Files a key not in the index when its number lies within the directory's span.
bool ElementKeyIndex::File(const clsKey& key, clsElement* node)
{
    if (!Fileable(key)) return false;
    const auto serial = std::uint64_t(Serial(key));
    if (serial >= directoryLimit_) return false;
    if (serial >= directory_.size())
        directory_.resize(std::min<std::size_t>(directoryLimit_, std::max<std::size_t>(serial + 1, 2 * directory_.size())));
    NodeRef& slot = directory_[std::size_t(serial)];
    if (slot) return false;  // another kind's key of the same number
    const NodeRef ref = RefOf(node);
    if (!ref) return false;
    slot = ref;
    ++filed_;
    return true;
}

namespace {
constexpr unsigned kUnitBits = 3;  // nodes lie at multiples of eight bytes
constexpr unsigned kRegionBits = 24;
constexpr unsigned kOffsetBits = kRegionBits - kUnitBits;
constexpr std::size_t kMostRegions = (std::size_t(1) << (32 - kOffsetBits)) - 1;  // so that ref + 1 fits
}  // namespace

ElementKeyIndex::NodeRef ElementKeyIndex::RefOf(const clsElement* node)
{
    const auto address = reinterpret_cast<std::uintptr_t>(node);
    if (address % (std::uintptr_t(1) << kUnitBits) != 0) return 0;
    const std::uintptr_t region = address >> kRegionBits;
    if (lastRegion_ >= regions_.size() || regions_[lastRegion_] != region) {
        const auto known = std::find(regions_.begin(), regions_.end(), region);
        if (known == regions_.end() && regions_.size() >= kMostRegions) return 0;
        lastRegion_ = std::size_t(known - regions_.begin());
        if (known == regions_.end()) regions_.push_back(region);
    }
    const auto offset = NodeRef((address & ((std::uintptr_t(1) << kRegionBits) - 1)) >> kUnitBits);
    return (NodeRef(lastRegion_) << kOffsetBits | offset) + 1;
}

clsElement* ElementKeyIndex::NodeOf(NodeRef ref) const
{
    --ref;
    const std::uintptr_t region = regions_[ref >> kOffsetBits];
    const std::uintptr_t offset = std::uintptr_t(ref & ((NodeRef(1) << kOffsetBits) - 1)) << kUnitBits;
    return reinterpret_cast<clsElement*>(region << kRegionBits | offset);
}

void ElementKeyIndex::Expect(std::size_t count)
{
    directoryLimit_ = std::max(directoryLimit_, 4 * (Size() + count) + 1024);
    // Room for the whole span at once: a span of numbers filed in turn
    // would otherwise be copied over and over as it grows. Its pages are
    // taken only as the numbers come.
    directory_.reserve(directoryLimit_);
}

void ElementKeyIndex::Clear()
{
    std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
    std::fill(directory_.begin(), directory_.end(), 0);
    filed_ = 0;
    fileableInTable_ = 0;
}

// ---------------------------------------------------------------- the table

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

clsElement* ElementKeyIndex::TableFind(std::string_view key) const
{
    if (size_ == 0) return nullptr;
    return slots_[SlotOf(key, Hash(key))].node;
}

clsElement* ElementKeyIndex::TableInsert(std::string_view key, clsElement* node)
{
    Reserve(size_ + 1);
    const std::uint64_t hash = Hash(key);
    Slot& slot = slots_[SlotOf(key, hash)];
    if (slot.node) return slot.node;
    slot = {hash, node};
    ++size_;
    return node;
}

clsElement* ElementKeyIndex::TableErase(std::string_view key)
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
