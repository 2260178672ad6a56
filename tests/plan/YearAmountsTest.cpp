// The year amounts kept per action row answer as a full row of every year
// column did, through any run of puts, erasures and puts again; a rebuild
// that keeps an earlier build's rows answers as a build of its own.
#include "plan/YearAmounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The former way: every row a vector of all its columns, zeros included.
struct FullRows {
    std::map<std::string, std::vector<double>> rows;
    std::vector<long> Columns(const std::string& key) const
    {
        std::vector<long> cols;
        if (const auto found = rows.find(key); found != rows.end())
            for (std::size_t col = 0; col < found->second.size(); ++col)
                if (found->second[col] != 0) cols.push_back(long(col));
        return cols;
    }
    double At(const std::string& key, long col) const
    {
        const auto found = rows.find(key);
        if (found == rows.end() || std::size_t(col) >= found->second.size()) return 0;
        return found->second[std::size_t(col)];
    }
};

TEST(YearAmountsTest, AnswersAsFullRowsDo)
{
    constexpr long kCols = 30;
    std::mt19937 random(31);
    const std::vector<double> amounts = {0.0, -0.0, 12.5, -3.25, 1e9, 0.1 + 0.2, 7.0};
    YearAmounts sparse;
    FullRows full;
    for (int step = 0; step < 5000; ++step) {
        const std::string key = "A" + std::to_string(random() % 40) + "|0";
        switch (random() % 10) {
        case 0: sparse.Erase(key); full.rows.erase(key); break;
        case 1: sparse.Clear(); full.rows.clear(); break;
        default: {
            YearAmounts::Draft row;
            std::vector<double>& exact = full.rows[key];
            exact.assign(kCols, 0.0);
            const int writes = int(random() % 8);
            for (int w = 0; w < writes; ++w) {
                const long col = long(random() % kCols);
                const double amount = amounts[random() % amounts.size()];
                const double before = exact[std::size_t(col)];
                ASSERT_EQ(std::signbit(row.At(col)), std::signbit(before));
                ASSERT_EQ(row.At(col), before);
                exact[std::size_t(col)] = amount;
                row.Set(col, amount);
            }
            sparse.Put(key, row);
        }
        }
        for (int probe = 0; probe < 40; ++probe) {
            const std::string probeKey = "A" + std::to_string(probe) + "|0";
            const std::optional<YearAmounts::Row> row = sparse.Find(probeKey);
            ASSERT_EQ(row.has_value(), full.rows.count(probeKey) == 1) << probeKey;
            if (!row) continue;
            ASSERT_EQ(row->Columns(), full.Columns(probeKey));
            for (long col = 0; col < kCols + 2; ++col) {
                ASSERT_EQ(row->At(col), full.At(probeKey, col));
                ASSERT_EQ(std::signbit(row->At(col)), std::signbit(full.At(probeKey, col)));
            }
        }
    }
}

// Many rows started again and erased without a clear: the runs and keys
// they leave behind are dropped on the way, and the table's rows move back
// over the slots erased rows free.
TEST(YearAmountsTest, ManyRowsStartedAgainAndErasedAnswerAsFullRowsDo)
{
    constexpr long kCols = 12;
    constexpr int kKeys = 3000;
    std::mt19937 random(7);
    YearAmounts sparse;
    FullRows full;
    const auto keyOf = [](int n) { return "A" + std::to_string(n) + "|" + std::to_string(n % 3); };
    for (int step = 0; step < 60000; ++step) {
        const std::string key = keyOf(int(random() % kKeys));
        if (random() % 4 == 0) {
            sparse.Erase(key);
            full.rows.erase(key);
            continue;
        }
        YearAmounts::Draft row;
        std::vector<double>& exact = full.rows[key];
        exact.assign(kCols, 0.0);
        for (int w = int(random() % 6); w > 0; --w) {
            const long col = long(random() % kCols);
            const double amount = double(random() % 5) * 1.5 - 3.0;
            ASSERT_EQ(row.At(col), exact[std::size_t(col)]);
            exact[std::size_t(col)] = amount;
            row.Set(col, amount);
        }
        sparse.Put(key, row);
        if (step % 5000 != 4999) continue;
        for (int n = 0; n < kKeys + 10; ++n) {
            const std::string probeKey = keyOf(n);
            const std::optional<YearAmounts::Row> found = sparse.Find(probeKey);
            ASSERT_EQ(found.has_value(), full.rows.count(probeKey) == 1) << probeKey;
            if (!found) continue;
            ASSERT_EQ(found->Columns(), full.Columns(probeKey));
            for (long col = 0; col < kCols; ++col) ASSERT_EQ(found->At(col), full.At(probeKey, col));
            std::vector<double> sums(kCols, 0.0), expected(kCols, 0.0);
            found->AddTo(sums);
            for (long col = 0; col < kCols; ++col) expected[std::size_t(col)] += full.At(probeKey, col);
            ASSERT_EQ(sums, expected);
        }
    }
}

YearAmounts::Draft DraftOf(std::initializer_list<std::pair<long, double>> amounts)
{
    YearAmounts::Draft draft;
    for (const auto& [col, amount] : amounts) draft.Set(col, amount);
    return draft;
}

TEST(YearAmountsTest, PuttingARowAgainForgetsItsAmounts)
{
    YearAmounts amounts;
    amounts.Put("A1|0", DraftOf({{3, 10.0}}));
    EXPECT_EQ(amounts.Find("A1|0")->At(3), 10.0);
    amounts.Put("A1|0", DraftOf({{4, 2.0}}));
    EXPECT_EQ(amounts.Find("A1|0")->At(3), 0.0);
    EXPECT_EQ(amounts.Find("A1|0")->Columns(), std::vector<long>({4}));
    EXPECT_FALSE(amounts.Find("A2|0").has_value());
}

// A copy shares the rows until one of the two changes them; the other
// then answers as it did.
TEST(YearAmountsTest, ACopyAnswersAsBeforeWhenEitherChanges)
{
    YearAmounts first;
    first.Put("A1|0", DraftOf({{1, 5.0}}));
    first.Put("A2|0", DraftOf({{2, 7.0}}));
    YearAmounts second = first;
    EXPECT_TRUE(second.Shares(first));
    second.Put("A1|0", DraftOf({{1, 6.0}}));
    EXPECT_FALSE(second.Shares(first));
    EXPECT_EQ(first.Find("A1|0")->At(1), 5.0);
    EXPECT_EQ(second.Find("A1|0")->At(1), 6.0);
    YearAmounts third = first;
    first.Erase("A2|0");
    EXPECT_FALSE(first.Find("A2|0").has_value());
    EXPECT_EQ(third.Find("A2|0")->At(2), 7.0);
}

// A rebuild answers as the rows put into empty amounts do, whatever the
// earlier build held: the same rows, some of them otherwise, fewer, more,
// some twice, in another order. Where it puts the earlier rows again, and
// only those, it shares them.
TEST(YearAmountsTest, ARebuildAnswersAsABuildOfItsOwn)
{
    constexpr long kCols = 10;
    constexpr int kKeys = 300;
    std::mt19937 random(11);
    const auto keyOf = [](int n) { return "A" + std::to_string(n) + "|0"; };
    using Build = std::vector<std::pair<std::string, YearAmounts::Draft>>;
    const auto randomDraft = [&] {
        YearAmounts::Draft draft;
        for (int w = int(random() % 4); w > 0; --w)
            draft.Set(long(random() % kCols), double(int(random() % 7) - 3) * 0.5);
        return draft;
    };
    const auto amountsOf = [](const Build& build) {
        YearAmounts amounts;
        for (const auto& [key, draft] : build) amounts.Put(key, draft);
        return amounts;
    };
    for (int round = 0; round < 200; ++round) {
        Build earlier;
        for (int n = 0; n < kKeys; ++n)
            if (random() % 8 != 0) earlier.emplace_back(keyOf(n), randomDraft());
        Build again = earlier;
        const int change = int(random() % 6);
        if (change == 1 && !again.empty()) again[random() % again.size()].second = randomDraft();
        if (change == 2 && !again.empty()) again.erase(again.begin() + long(random() % again.size()));
        if (change == 3) again.emplace_back(keyOf(kKeys + int(random() % 5)), randomDraft());
        if (change == 4 && !again.empty()) again.push_back(again[random() % again.size()]);
        if (change == 5) std::shuffle(again.begin(), again.end(), random);
        if (round % 7 == 0 && !again.empty()) again.front().second = randomDraft();
        const YearAmounts kept = amountsOf(earlier);
        YearAmounts::Rebuild rebuild(kept, again.size());
        for (const auto& [key, draft] : again) rebuild.Put(key, draft);
        const YearAmounts rebuilt = std::move(rebuild).Finish();
        const YearAmounts own = amountsOf(again);
        for (int n = 0; n < kKeys + 5; ++n) {
            const std::optional<YearAmounts::Row> found = rebuilt.Find(keyOf(n));
            const std::optional<YearAmounts::Row> expected = own.Find(keyOf(n));
            ASSERT_EQ(found.has_value(), expected.has_value()) << round << " " << n;
            if (found) {
                ASSERT_TRUE(*found == *expected) << round << " " << n;
            }
        }
        if (change == 0 && round % 7 != 0) {
            EXPECT_TRUE(rebuilt.Shares(kept)) << round;
        }
    }
}

// A view that does not show every action works out the others' amounts
// without putting them: the earlier rows are shared where those are the
// same, and a row no longer the same is not kept.
TEST(YearAmountsTest, ARebuildKeepsTheRowsItWorksOutUnshownOnlyAsTheyWere)
{
    YearAmounts earlier;
    earlier.Put("A1|", DraftOf({{1, 5.0}}));
    earlier.Put("A2|", DraftOf({{2, 7.0}}));
    earlier.Put("A3|", DraftOf({{3, 9.0}}));
    for (const double third : {9.0, 10.0}) {
        YearAmounts::Rebuild rebuild(earlier, 2);
        rebuild.Put("A1|", DraftOf({{1, 5.0}}));
        rebuild.Unshown("A2|", DraftOf({{2, 7.0}}));
        rebuild.Put("A3|", DraftOf({{3, third}}));
        const YearAmounts rebuilt = std::move(rebuild).Finish();
        EXPECT_EQ(rebuilt.Shares(earlier), third == 9.0);
        EXPECT_EQ(rebuilt.Find("A1|")->At(1), 5.0);
        EXPECT_EQ(rebuilt.Find("A3|")->At(3), third);
    }
    YearAmounts::Rebuild rebuild(earlier, 2);
    rebuild.Put("A1|", DraftOf({{1, 5.0}}));
    rebuild.Unshown("A2|", DraftOf({{2, 8.0}}));
    rebuild.Put("A3|", DraftOf({{3, 9.0}}));
    const YearAmounts rebuilt = std::move(rebuild).Finish();
    EXPECT_FALSE(rebuilt.Shares(earlier));
    EXPECT_FALSE(rebuilt.Find("A2|").has_value());
    EXPECT_EQ(rebuilt.Find("A3|")->At(3), 9.0);
}

}  // namespace
