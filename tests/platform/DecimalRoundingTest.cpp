// The program's one rounding of its figures: by the decimal figure a number
// is written with, a half away from zero, whatever binary number holds it.
#include "platform/DecimalRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
    double value;
    int decimals;
    double expected;
};

// 2,485 is held as 2,48499..., 2,35 x 1,1 as 2,5850000000000004 and 1,005 as
// 1,00499...: each is rounded as it reads, so the screen, an entry and a
// report agree on it.
TEST(DecimalRoundingTest, AHalfOfTheDecimalFigureGoesAwayFromZero)
{
    const Case cases[] = {
        {2.485, 2, 2.49},        {0.945, 2, 0.95},         {2.585, 2, 2.59},       {2.35 * 1.1, 2, 2.59},
        {0.95 * 1.1, 2, 1.05},   {1.045, 2, 1.05},         {0.125, 2, 0.13},       {10.005, 2, 10.01},
        {1.005, 2, 1.01},        {2.575, 2, 2.58},         {0.135, 2, 0.14},       {-2.585, 2, -2.59},
        {-0.135, 2, -0.14},      {2.5851, 2, 2.59},        {2.5849, 2, 2.58},      {0.0005, 3, 0.001},
        {0.0015, 3, 0.002},      {1.2345, 3, 1.235},       {9.995, 2, 10.0},       {99999999.995, 2, 1e8},
        {0.004, 2, 0.0},         {0.005, 2, 0.01},         {0.0049, 2, 0.0},       {12.5, 0, 13.0},
        {13.5, 0, 14.0},         {-12.5, 0, -13.0},        {1.1 + 2.2, 2, 3.3},    {123456.789, 3, 123456.789},
        {0.1 + 0.2 + 0.005, 2, 0.31}, {1e20, 2, 1e20},     {0.0, 2, 0.0},          {3603.25, 0, 3603.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalRounding::Round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(DecimalRoundingTest, ANumberWithoutFurtherDigitsOrNotFiniteComesBackAsItIs)
{
    EXPECT_EQ(DecimalRounding::Round(2.485, 3), 2.485);
    EXPECT_EQ(DecimalRounding::Round(1.0 / 3.0, 15), 1.0 / 3.0);
    EXPECT_TRUE(std::isnan(DecimalRounding::Round(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(DecimalRounding::Round(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(std::signbit(DecimalRounding::Round(-0.001, 2)));  // no "-0" written back
}

}  // namespace
