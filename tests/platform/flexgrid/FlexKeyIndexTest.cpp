// The grid's key index against a plain multimap of hashes to items, over
// random inserts and removals with hashes that share their home slot, their
// low bits or all their bits.
#include "platform/flexgrid/FlexKeyIndex.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <vector>

using flex::FlexKeyIndex;

namespace {

// Hashes that collide in every way: the same low 32 bits under another high
// half, the same home slot of a small table, the same hash.
std::size_t RandomHash(std::mt19937& random)
{
    const std::size_t low = random() % 24;
    const std::size_t high = random() % 3;
    return sizeof(std::size_t) > 4 ? (std::uint64_t(high) << 40 | low * 0x10001) : low * 0x10001;
}

}  // namespace

// Every item indexed under a hash is found under it; an item found besides
// agrees with it in the low 32 bits the index keeps (the caller compares the
// keys themselves); a removed item is found no more.
TEST(FlexKeyIndex, AgreesWithAMultimapOfHashes)
{
    // Each item indexed under one hash at most, as a row is under its key.
    std::vector<int> items(400);
    std::vector<std::optional<std::size_t>> hashOf(items.size());
    FlexKeyIndex index;
    std::mt19937 random(43);
    for (int step = 0; step < 20000; ++step) {
        const std::size_t i = random() % items.size();
        if (!hashOf[i] && random() % 3) {
            hashOf[i] = RandomHash(random);
            index.Insert(&items[i], *hashOf[i]);
        } else if (hashOf[i] && random() % 2) {
            index.Erase(&items[i], *hashOf[i]);
            hashOf[i].reset();
        }
        if (step % 1000 == 999 && random() % 2) {
            index.Clear();
            std::fill(hashOf.begin(), hashOf.end(), std::nullopt);
        }
        ASSERT_EQ(index.Size(), std::size_t(std::count_if(hashOf.begin(), hashOf.end(), [](const auto& hash) { return hash.has_value(); })))
            << "step " << step;
        const std::size_t looked = RandomHash(random);
        std::multiset<const void*> found;
        index.ForEach(looked, [&](const void* entry) { found.insert(entry); });
        std::multiset<const void*> wanted;
        for (std::size_t k = 0; k < items.size(); ++k)
            if (hashOf[k] && std::uint32_t(*hashOf[k]) == std::uint32_t(looked)) wanted.insert(&items[k]);
        ASSERT_EQ(found, wanted) << "step " << step;
    }
}

TEST(FlexKeyIndex, TakesTwelveBytesAnEntry)
{
    std::vector<int> items(1000);
    FlexKeyIndex index;
    index.Reserve(items.size());
    for (int& item : items) index.Insert(&item, std::size_t(&item - items.data()) * 0x9E3779B97F4A7C15ull);
    EXPECT_LE(index.BytesHeld(), 2048u * 12);
}
