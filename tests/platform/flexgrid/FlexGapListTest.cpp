// The grid's list of rows, with its gap where rows came or went last,
// against a plain vector given the same steps.
#include "platform/flexgrid/FlexGapList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

using flex::FlexGapList;

namespace {

void ExpectSame(const FlexGapList<int>& list, const std::vector<int>& expected, int step)
{
    ASSERT_EQ(list.size(), expected.size()) << "after step " << step;
    std::vector<int> read;
    for (std::size_t at = 0; at < list.size(); ++at) read.push_back(list[at]);
    ASSERT_EQ(read, expected) << "after step " << step;
    const std::vector<int> walked(list.begin(), list.end());
    ASSERT_EQ(walked, expected) << "after step " << step;
}

}  // namespace

// Items put in and taken out in runs near one place (where the gap stays) and
// anywhere else (where it must move or be opened anew), and the list cut
// short and appended to: after every step the list reads as a vector given
// the same steps.
TEST(FlexGapList, AgreesWithAVectorOverRunsOfInsertsAndRemovals)
{
    FlexGapList<int> list;
    std::vector<int> expected;
    std::mt19937 random(78);
    const auto pick = [&](std::size_t count) { return std::size_t(random() % std::uint32_t(count)); };
    int next = 0;
    std::size_t place = 0;
    for (int step = 0; step < 6000; ++step) {
        const std::size_t kind = expected.empty() ? 15 : pick(20);
        if (kind < 2) {
            place = pick(expected.size() + 1);
        } else if (kind < 9) {
            // The run goes on below, at or just above the last place.
            place = std::min(expected.size(), place + pick(3));
            if (place > 0 && pick(4) == 0) --place;
            list.insert(place, next);
            expected.insert(expected.begin() + std::ptrdiff_t(place), next++);
        } else if (kind < 15) {
            if (place >= expected.size()) place = expected.size() - 1;
            if (place > 0 && pick(3) == 0) --place;
            list.erase(place);
            expected.erase(expected.begin() + std::ptrdiff_t(place));
        } else if (kind < 18) {
            list.push_back(next);
            expected.push_back(next++);
        } else if (kind == 18 && pick(10) == 0) {
            const std::size_t count = pick(expected.size() + 1);
            list.resize(count);
            expected.resize(count);
        } else {
            const std::size_t at = pick(expected.size());
            list[at] = next;
            expected[at] = next++;
        }
        ExpectSame(list, expected, step);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A long run of inserts at one place opens gaps again and again; the items
// that were there stay behind the run, in order.
TEST(FlexGapList, ALongRunAtOnePlaceKeepsTheItemsAroundIt)
{
    FlexGapList<int> list;
    std::vector<int> expected;
    for (int item = 0; item < 3000; ++item) {
        list.push_back(item);
        expected.push_back(item);
    }
    for (int item = 0; item < 5000; ++item) {
        list.insert(1000 + std::size_t(item), -item);
        expected.insert(expected.begin() + 1000 + item, -item);
    }
    ExpectSame(list, expected, 0);
    for (int item = 0; item < 4000; ++item) {
        list.erase(999);
        expected.erase(expected.begin() + 999);
    }
    ExpectSame(list, expected, 1);
}
