#include "platform/ado/StableList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ado::StableList;

namespace {

struct Item {
    int number = 0;
    std::unique_ptr<int> owned;  // ended with the list
};

// Items keep their place while the list grows over many blocks, and a walk
// from any place sees every later item once, in order.
TEST(StableListTest, ItemsStayPutAndAreWalkedInOrderFromAnyPlace)
{
    StableList<Item> list;
    EXPECT_TRUE(list.begin() == list.end());
    EXPECT_TRUE(list.From(0) == list.end());

    constexpr int kCount = 10000;  // past the largest block several times
    std::vector<Item*> places;
    for (int i = 0; i < kCount; ++i) {
        Item& item = list.emplace_back();
        EXPECT_EQ(item.number, 0);
        EXPECT_EQ(item.owned, nullptr);
        item.number = i;
        item.owned = std::make_unique<int>(i);
        places.push_back(&item);
    }
    ASSERT_EQ(list.size(), std::size_t(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(places[i]->number, i);

    int expected = 0;
    for (const Item& item : list) EXPECT_EQ(item.number, expected++);
    EXPECT_EQ(expected, kCount);

    for (const int from : {0, 1, 15, 16, 17, 47, 48, 2031, 2032, 4080, 4081, 6127, 6128, 9999, kCount}) {
        int next = from;
        for (auto it = list.From(std::size_t(from)); it != list.end(); ++it) {
            ASSERT_EQ(it->number, next) << "from " << from;
            EXPECT_EQ(&*it, places[next]);
            ++next;
        }
        EXPECT_EQ(next, kCount) << "from " << from;
    }
}

// An item is found by its number, in the first blocks, the growing ones and
// the full-sized ones alike, as a view of every row goes to a row by it.
TEST(StableListTest, AnItemIsFoundByItsNumber)
{
    StableList<Item> list;
    std::vector<Item*> places;
    for (int i = 0; i < 10000; ++i) {
        Item& item = list.emplace_back();
        item.number = i;
        places.push_back(&item);
        EXPECT_EQ(&list[std::size_t(i)], &item);
        EXPECT_EQ(&list[0], places[0]);
    }
    for (std::size_t i = 0; i < places.size(); ++i) ASSERT_EQ(&list[i], places[i]) << i;
}

// A walk that reached the end of a part-filled list goes on from there once
// more items are added, as a view takes in rows added after it looked.
TEST(StableListTest, AWalkResumesAtTheItemsAddedSince)
{
    StableList<Item> list;
    std::size_t seen = 0;
    int total = 0;
    for (const int added : {1, 15, 16, 100, 3, 2000, 4000}) {
        for (int i = 0; i < added; ++i) list.emplace_back().number = total++;
        for (auto it = list.From(seen); it != list.end(); ++it, ++seen) ASSERT_EQ(it->number, int(seen));
        EXPECT_EQ(seen, list.size());
    }
}

// Items with room of their own behind them (a row's values) keep that room
// for themselves over many blocks, and are walked item by item as before.
TEST(StableListTest, EachItemKeepsTheRoomBehindIt)
{
    StableList<Item> list;
    list.SetRoomBehind(3 * sizeof(long));
    constexpr int kCount = 5000;
    std::vector<Item*> places;
    for (int i = 0; i < kCount; ++i) {
        Item& item = list.emplace_back();
        item.number = i;
        auto* room = reinterpret_cast<long*>(StableList<Item>::RoomBehind(item));
        for (int k = 0; k < 3; ++k) room[k] = long(i) * 3 + k;
        places.push_back(&item);
    }
    for (const int from : {0, 15, 16, 2031, 2032, 4999}) {
        int next = from;
        for (auto it = list.From(std::size_t(from)); it != list.end(); ++it, ++next) {
            ASSERT_EQ(&*it, places[std::size_t(next)]);
            const auto* room = reinterpret_cast<const long*>(StableList<Item>::RoomBehind(*it));
            for (int k = 0; k < 3; ++k) ASSERT_EQ(room[k], long(next) * 3 + k) << "item " << next;
        }
        EXPECT_EQ(next, kCount);
    }
}

}  // namespace
