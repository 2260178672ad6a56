// The program's one rounding of its figures: by the decimal figure a number
// is written with, a half away from zero, whatever binary number holds it.
#include "platform/DecimalRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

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

// The rounding worked out on the written figure alone: fifteen significant
// digits, the digit past the rounding place deciding, a half away from zero.
double RoundAsWritten(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    const std::string written(text);
    const std::size_t e = written.find('e');
    const int exponent = std::atoi(written.c_str() + e + 1);
    const std::string digits = written.substr(0, 1) + written.substr(2, e - 2);
    const int kept = exponent + 1 + decimals;
    if (kept >= int(digits.size())) return value;
    if (kept < 0) return 0.0;
    long long number = kept == 0 ? 0 : std::stoll(digits.substr(0, std::size_t(kept)));
    if (digits[std::size_t(kept)] >= '5') ++number;
    const double result = std::strtod((std::to_string(number) + "e" + std::to_string(-decimals)).c_str(), nullptr);
    return result == 0 ? 0.0 : std::copysign(result, value);
}

// Amounts as the years grid makes them (quantities times prices in cents,
// their sums), halves and their binary neighbours, tiny and large numbers:
// each rounds as its written figure does, to the last bit.
TEST(DecimalRoundingTest, EveryNumberRoundsAsItsWrittenFigure)
{
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> cents(0, 10000000);
    std::uniform_int_distribution<int> counts(1, 400);
    std::uniform_int_distribution<int> places(0, 9);
    std::uniform_real_distribution<double> spread(-1e10, 1e10);
    std::uniform_int_distribution<int> powers(-12, 16);
    int compared = 0;
    for (int i = 0; i < 40000; ++i) {
        const int decimals = places(random) % 5;
        const double scale = std::pow(10.0, decimals);
        double values[] = {
            counts(random) * (cents(random) / 100.0),
            counts(random) * (cents(random) / 100.0) * 1.21 - cents(random) / 100.0,
            (std::floor(spread(random) / 1e3) + 0.5) / scale,
            std::nextafter((cents(random) + 0.5) / scale, 0.0),
            std::nextafter((cents(random) + 0.5) / scale, 1e300),
            spread(random) * std::pow(10.0, powers(random)),
        };
        for (double value : values)
            for (const double number : {value, -value}) {
                const double expected = RoundAsWritten(number, decimals);
                const double rounded = DecimalRounding::Round(number, decimals);
                ASSERT_EQ(std::signbit(rounded), std::signbit(expected)) << number << " to " << decimals;
                ASSERT_EQ(rounded, expected) << std::hexfloat << number << " to " << decimals;
                ++compared;
            }
    }
    EXPECT_EQ(compared, 40000 * 12);
}

}  // namespace

