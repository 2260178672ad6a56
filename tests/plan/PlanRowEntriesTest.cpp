// The entries of the plan's row index, kept in a compact form where the
// places (and values) follow from the positions, answer as a plain list of
// the same entries does, through edits that make them spell out each entry.
#include "plan/PlanRowEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Entry = PlanRowEntries::Entry;
using Plain = std::vector<Entry>;

enum class Shape { IdsWithoutGaps, IdsWithGaps, IdsTwice, AnyPlaces };

// Sorted entries of one of the shapes a plan's tables give.
Plain Made(Shape shape, std::size_t count, std::mt19937& random)
{
    Plain made;
    std::int32_t value = std::int32_t(random() % 50) - 10;
    for (std::size_t i = 0; i < count; ++i) {
        made.push_back({value, std::uint32_t(i)});
        switch (shape) {
        case Shape::IdsWithoutGaps: value += 1; break;
        case Shape::IdsWithGaps: value += 1 + std::int32_t(random() % 3); break;
        case Shape::IdsTwice: value += std::int32_t(random() % 2); break;
        case Shape::AnyPlaces:
            value += std::int32_t(random() % 3);
            made.back().place = std::uint32_t(random() % (count + 5));
            break;
        }
    }
    return made;
}

void ExpectSame(const PlanRowEntries& entries, const Plain& plain, std::mt19937& random, const std::string& where)
{
    ASSERT_EQ(entries.Size(), plain.size()) << where;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(entries.Value(i), plain[i].value) << where << ", entry " << i;
        ASSERT_EQ(entries.Place(i), plain[i].place) << where << ", entry " << i;
    }
    for (int probe = 0; probe < 20; ++probe) {
        const std::size_t low = random() % (plain.size() + 1);
        const std::size_t high = low + random() % (plain.size() - low + 1);
        // Mostly near a value the list holds, at times anywhere.
        const long value = plain.empty() || probe % 4 == 0 ? long(random() % 400) - 20
                                                           : long(plain[random() % plain.size()].value) +
                                                                 long(random() % 3) - 1;
        const auto expected =
            std::lower_bound(plain.begin() + std::ptrdiff_t(low), plain.begin() + std::ptrdiff_t(high), value,
                             [](const Entry& e, long v) { return e.value < v; });
        ASSERT_EQ(entries.LowerBound(low, high, value), std::size_t(expected - plain.begin()))
            << where << ", " << value << " in [" << low << ", " << high << ")";
    }
}

}  // namespace

TEST(PlanRowEntriesTest, AnswersAsAPlainListThroughEdits)
{
    std::mt19937 random(40);
    for (int round = 0; round < 200; ++round) {
        const Shape shape = Shape(round % 4);
        Plain plain = Made(shape, random() % 60, random);
        PlanRowEntries entries;
        entries.Assign(plain);
        const std::string where = "round " + std::to_string(round);
        ExpectSame(entries, plain, random, where);
        for (int step = 0; step < 30; ++step) {
            const int choice = int(random() % 4);
            if (choice == 0 || plain.empty()) {
                // A row added: behind the entries of lower or equal value.
                const std::int32_t value = std::int32_t(random() % 200) - 20;
                const auto at = std::upper_bound(plain.begin(), plain.end(), value,
                                                 [](std::int32_t v, const Entry& e) { return v < e.value; });
                const Entry entry{value, std::uint32_t(random() % 100)};
                entries.Insert(std::size_t(at - plain.begin()), entry);
                plain.insert(at, entry);
            } else if (choice == 1) {
                const std::size_t at = random() % plain.size();
                entries.Erase(at);
                plain.erase(plain.begin() + std::ptrdiff_t(at));
            } else if (choice == 2) {
                const std::size_t at = random() % plain.size();
                entries.Drop(at);
                plain[at].place = PlanRowEntries::kDropped;
            } else {
                entries.Assign(plain);
            }
            ExpectSame(entries, plain, random, where + ", step " + std::to_string(step));
        }
        entries.Clear();
        ExpectSame(entries, {}, random, where + ", cleared");
    }
}

// A table in the order of its IDs takes no memory per row in its index, or
// its IDs only where they leave gaps or repeat; other tables take an entry
// per row.
TEST(PlanRowEntriesTest, ATableInTheOrderOfItsIdsIsKeptSmall)
{
    std::mt19937 random(7);
    struct Case {
        Shape shape;
        std::size_t bytesPerRow;
    };
    for (const Case& c : {Case{Shape::IdsWithoutGaps, 0}, Case{Shape::IdsWithGaps, 4}, Case{Shape::IdsTwice, 4}}) {
        PlanRowEntries entries;
        entries.Assign(Made(c.shape, 1000, random));
        EXPECT_EQ(entries.HeldBytes(), c.bytesPerRow * 1000) << int(c.shape);
    }
    Plain placed = Made(Shape::IdsWithoutGaps, 1000, random);
    std::swap(placed[10].place, placed[11].place);
    PlanRowEntries entries;
    entries.Assign(placed);
    EXPECT_EQ(entries.HeldBytes(), sizeof(Entry) * 1000);
    // An edit spells the entries out.
    PlanRowEntries edited;
    edited.Assign(Made(Shape::IdsWithoutGaps, 1000, random));
    edited.Drop(5);
    EXPECT_GE(edited.HeldBytes(), sizeof(Entry) * 1000);
    EXPECT_EQ(edited.Place(5), PlanRowEntries::kDropped);
}

// Rows added behind the last under higher IDs, as a paste adds them, keep a
// table's index as small as it was, and it answers as the plain list does;
// a row added anywhere else still spells the entries out.
TEST(PlanRowEntriesTest, RowsAddedBehindTheLastKeepTheIndexSmall)
{
    std::mt19937 random(11);
    struct Case {
        Shape shape;
        std::int32_t step;  // between the added values
        std::size_t bytesPerRow;
    };
    for (const Case& c : {Case{Shape::IdsWithoutGaps, 1, 0}, Case{Shape::IdsWithoutGaps, 2, 4},
                          Case{Shape::IdsWithGaps, 1, 4}, Case{Shape::IdsTwice, 0, 4}}) {
        const std::string where = "shape " + std::to_string(int(c.shape)) + ", step " + std::to_string(c.step);
        for (const std::size_t start : {std::size_t(0), std::size_t(1000)}) {
            Plain plain = Made(c.shape, start, random);
            PlanRowEntries entries;
            entries.Assign(plain);
            std::int32_t value = plain.empty() ? 5 : plain.back().value + 1;
            for (int added = 0; added < 1100; ++added, value += c.step) {
                const Entry entry{value, std::uint32_t(plain.size())};
                entries.Insert(plain.size(), entry);
                plain.push_back(entry);
            }
            ExpectSame(entries, plain, random, where + ", from " + std::to_string(start));
            EXPECT_LE(entries.HeldBytes(), c.bytesPerRow * plain.size() * 3 / 2 + 8) << where;
            // A run of IDs without gaps stays a run: only the rows added
            // past a gap take room (a small list grows by half).
            if (c.shape == Shape::IdsWithoutGaps) {
                EXPECT_LE(entries.HeldBytes(), c.bytesPerRow * 1100 * 3 / 2 + 8) << where;
            }
            // A row whose place is not its position, and an erased one, still
            // answer as the plain list does.
            const Entry elsewhere{value, std::uint32_t(plain.size() + 3)};
            entries.Insert(plain.size(), elsewhere);
            plain.push_back(elsewhere);
            entries.Erase(0);
            plain.erase(plain.begin());
            ExpectSame(entries, plain, random, where + ", then elsewhere");
        }
    }
}

// Rows added amid a large table (a paste's links under existing sort codes)
// spell the entries out once, with room for a paste or two: the list does
// not double, which in a plan of 100,000 rows would hold another 800 kB for
// rows never added.
TEST(PlanRowEntriesTest, RowsAddedAmidALargeTableGrowTheListByLittle)
{
    std::mt19937 random(13);
    Plain plain = Made(Shape::IdsTwice, 100000, random);
    PlanRowEntries entries;
    entries.Assign(plain);
    for (int added = 0; added < 1100; ++added) {
        const std::size_t at = random() % plain.size();
        const Entry entry{plain[at].value, std::uint32_t(plain.size())};
        entries.Insert(at, entry);
        plain.insert(plain.begin() + std::ptrdiff_t(at), entry);
    }
    ExpectSame(entries, plain, random, "after 1,100 rows amid 100,000");
    EXPECT_LE(entries.HeldBytes(), sizeof(Entry) * plain.size() * 5 / 4);
}
