// The rows of an action looked up one after another from where the last
// look-up ended must be the rows a search of the whole list finds, for IDs
// asked in order, again, out of order and missing.
#include "plan/ActionRowsInOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Entries = ActionRowsInOrder::Entries;

Entries Searched(const Entries& entries, long id)
{
    const auto [from, to] = std::equal_range(entries.begin(), entries.end(), std::pair(id, 0L),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
    return Entries(from, to);
}

void ExpectAsSearched(const Entries& entries, const std::vector<long>& ids)
{
    ActionRowsInOrder rows(entries);
    for (const long id : ids) {
        const auto [from, to] = rows.Of(id);
        EXPECT_EQ(Entries(from, to), Searched(entries, id)) << id;
    }
}

TEST(ActionRowsInOrderTest, RowsAreThoseASearchFinds)
{
    const Entries entries = {{-3, 4}, {2, 7}, {2, 9}, {2, 12}, {5, 1}, {8, 3}, {8, 30}, {40, 2}};
    ExpectAsSearched(entries, {-5, -3, 2, 3, 5, 8, 40, 41});       // in order, some missing
    ExpectAsSearched(entries, {2, 2, 8, 5, 5, -3, 40, 2, -9, 8});  // again and out of order
    ExpectAsSearched({}, {1, 0, 1});
    ExpectAsSearched(entries, {50, 2, 60, -3});
}

TEST(ActionRowsInOrderTest, RandomListsAndLookUps)
{
    std::mt19937 random(39);
    for (int round = 0; round < 50; ++round) {
        Entries entries(random() % 60);
        for (auto& entry : entries) entry = {long(random() % 30) - 5, long(random() % 100)};
        std::sort(entries.begin(), entries.end());
        std::vector<long> ids(random() % 80);
        for (auto& id : ids) id = long(random() % 36) - 8;
        if (round % 2) std::sort(ids.begin(), ids.end());  // mostly in order, as the cycles come
        ExpectAsSearched(entries, ids);
    }
}

}  // namespace
