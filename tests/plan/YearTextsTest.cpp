// An amount's text taken from the texts made last must be the one made for
// it anew: for amounts that come back, amounts that share a place in the
// table of the last ones made, amounts that round alike or to -0, and ones
// whose texts are too long to keep.
#include "plan/YearTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

void ExpectAsMade(const YearTexts& texts, double amount)
{
    EXPECT_EQ(std::string(texts.AmountText(amount)), texts.Amount(amount)) << amount;
}

}  // namespace

TEST(YearTextsTest, KeptTextsAreTheTextsMadeAnew)
{
    const YearTexts texts;
    const std::vector<double> amounts = {0.0, -0.0, 0.4, -0.4, 0.5, -0.5, 1.5, 2.5, 999.49, 999.5, -1234567.5,
                                         1e15, -1e15, 1e20, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::max()};
    for (int round = 0; round < 3; ++round)
        for (const double amount : amounts) ExpectAsMade(texts, amount);
}

TEST(YearTextsTest, RandomAmountsComingBackReadAsMadeAnew)
{
    const YearTexts texts;
    std::mt19937 random(41);
    // More amounts than the table holds, so that many share a place.
    std::vector<double> amounts;
    for (int i = 0; i < 6000; ++i)
        amounts.push_back(std::uniform_real_distribution<double>(-2e7, 2e7)(random) /
                          std::pow(10.0, std::uniform_int_distribution<int>(0, 6)(random)));
    for (int step = 0; step < 60000; ++step) {
        const std::size_t at = step % 3 == 0 ? std::uniform_int_distribution<std::size_t>(0, amounts.size() - 1)(random)
                                             : std::uniform_int_distribution<std::size_t>(0, 40)(random);
        ExpectAsMade(texts, amounts[at]);
    }
}
