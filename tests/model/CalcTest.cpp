/*
 * Runs typed calculations through Calc::Calculate and compares each outcome with a worked result,
 * or with the fallback the caller passed in when the text gives none. Tables go through
 * ExpectCases, while lists that expect only the fallback are looped over directly. The decimal
 * separator follows the locale, so each test holds a ScopedLocale before its first calculation.
 */
#include "model/Calc.h"

#include "support/ScopedLocale.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using testing_support::ScopedLocale;

const QLocale kComma(QLocale::Dutch, QLocale::Netherlands);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// No table expects -999 as a real result, so a fallback can't pass for one.
constexpr double kDefault = -999.0;

struct Case {
    const char* entry;
    double result;  // kDefault: the caller's default
};

void ExpectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Calc::Calculate(c.entry, kDefault), c.result) << c.entry;
}

}  // namespace

// A leading sign belongs to its number, so -2^2 is 4, and powers run from the left: 2^3^2 is 8^2.
// The root sign @ follows its operand, and a number typed after it changes nothing.
TEST(CalcTest, WorksOutTheCalculationsPlannersType)
{
    ScopedLocale point(kPoint);
    ExpectCases({
        {"2*(3+4)", 14},   {"(1+2)*(3+4)", 21}, {"((2))", 2},      {"1+2+3", 6},
        {"2*3*4", 24},     {"10-3-2", 5},       {"1-2-3", -4},     {"- 5", -5},
        {"7\\2", 3},       {"-7\\2", -3},       {"-2^2", 4},       {"2^-1", 0.5},
        {"9@", 3},         {"9@5", 3},          {"abs(-3)", 3},    {"sqr(16)+1", 5},
        {"sqr(abs(-16))", 4}, {"2 +   3", 5},   {"1+++2", 3},      {"5--3", 8},
        {"5+-3", 2},       {"12 34", 1234},     {"2*-3", -6},      {"5*-3-2", -17},
        {"FIX(-2.7)", -2}, {"Abs(-1.5)", 1.5},  {"2^3^2", 64},     {"2*3^2", 18},
    });
}

// EXPECT_DOUBLE_EQ allows only four units in the last place, so an unrounded pi,
// 3.141592653589793, would fail here.
TEST(CalcTest, ConstantsAndFunctionsCarryFifteenDigits)
{
    ScopedLocale point(kPoint);
    ExpectCases({
        {"2*pi", 6.28318530717958},
        {"e", 2.71828182845905},
        {"pi", 3.14159265358979},
        {"exp(1)", 2.71828182845905},
        {"atn(1)*4", 3.14159265358979},
        {"1/3", 0.333333333333333},
        {"log(e)", 1},
    });
}

TEST(CalcTest, OperatorsOfOneRankGoFromLeftToRight)
{
    ScopedLocale point(kPoint);
    ExpectCases({
        {"8/2*2", 8},  // not 2: times and division share their rank
        {"7/2\\2", 2}, // 3.5 rounds to 4 before the whole division
        {"10-2+3", 11},
        {"2-2^2", -2},
        {"3-5*-2", 13},
        {"5-(-3)", 8},
        {"9@-5", -2},  // the minus after @ is no operand of it
        {"9@+5", 8},
        {"9@5^2", 3},
    });
}

// A run of signs folds to minus when it holds an odd number of minuses: 5---3 becomes 5-3.
TEST(CalcTest, SignPairsAreMadeOneBeforeAnythingElse)
{
    ScopedLocale point(kPoint);
    ExpectCases({
        {"1--2^2", 5},   // 1+2^2
        {"1+-2^2", -3},  // 1-2^2
        {"1-+2^2", -3},
        {"1++2^2", 5},
        {"5+-1@", 4},    // 5-1@, not the root of -1
        {"2*--3", 6},
        {"5---3", 2},
        {"----2^2", 4},
    });
}

// At fifteen digits the first product is 1.79769313486232E308, above the largest double, so
// subtracting 5 afterwards can't rescue it.
TEST(CalcTest, AnIntermediateResultBeyondTheRangeGivesTheDefault)
{
    ScopedLocale point(kPoint);
    for (const char* entry : {"1.7976931348623155*10^308-5", "1.7976931348623157*10^308", "-1.7976931348623155*10^308+1",
                              "10^308*10"})
        EXPECT_EQ(Calc::Calculate(entry, kDefault), kDefault) << entry;
    EXPECT_DOUBLE_EQ(Calc::Calculate("1.5*10^308-5", kDefault), 1.5e308);
}

TEST(CalcTest, ANumberFollowedByAConstantMultipliesIt)
{
    ScopedLocale point(kPoint);
    ExpectCases({
        {"2pi", 6.28318530717958},
        {"2 pi", 6.28318530717958},
        {"-2pi", -6.28318530717958},
        {"2e", 5.4365636569181},
        {"0.5PI*2", 3.1415926535898},  // each step carries 15 digits
    });
}

// In 5\0.4 the divisor rounds to 0 first. 9@(1/0) fails although 9@5 ignores its 5, so what
// follows @ must still be valid.
TEST(CalcTest, TypingSlipsGiveTheDefault)
{
    ScopedLocale point(kPoint);
    for (const char* entry :
         {"", "abc", "PIPE", "(2", "2*(3", "2)", "abs()", "*5", "5+", "5-", "1/0", "5\\0.4",
          "sqr(-1)", "log(0)", "log(-1)", "9@(1/0)", "(-8)^(1/3)", "0^-1", "10^400", "exp(1000)",
          "2(3)", "(2)3", "pi2", "ABSX(2)", "ABS5", "SIN 30", "1,5", "1.2.3", ".", "2..5",
          "3000000000\\1", "sqr(4", "é", "2\t+3"}) {
        EXPECT_EQ(Calc::Calculate(entry, kDefault), kDefault) << entry;
    }
    // A second fallback value shows that the caller's own number comes back.
    EXPECT_EQ(Calc::Calculate("1/0", 0.0), 0.0);
}

// 6,5 rounds to 6 and 7,5 to 8. Both separators may occur in one entry, but one number takes only
// one, so a point never groups thousands.
TEST(CalcTest, NumbersUseTheUsersDecimalSeparatorAndAPoint)
{
    ScopedLocale comma(kComma);
    ExpectCases({
        {"6,5\\2", 3},  // halves round to the even neighbour before a whole division
        {"7,5\\2", 4},
        {"fix(-2,7)", -2},
        {"12*3,5", 42},
        {"1,5+1.5", 3},
        {"2*pi", 6.28318530717958},
        {"1,2,3", kDefault},
        {"1.234,5", kDefault},
    });
}

TEST(CalcTest, AnyInputEndsQuickly)
{
    ScopedLocale point(kPoint);
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    const std::string signs = std::string(100000, '-') + "1";
    std::string sum = "1";
    for (int i = 0; i < 50000; ++i) sum += "+1";
    // Nesting this deep is refused, while the twenty levels below still work out.
    EXPECT_EQ(Calc::Calculate(deep, kDefault), kDefault);
    // An even count of minuses folds to plus.
    EXPECT_EQ(Calc::Calculate(signs, kDefault), 1);
    EXPECT_EQ(Calc::Calculate(sum, kDefault), 50001);
    EXPECT_EQ(Calc::Calculate(std::string(20, '(') + "2" + std::string(20, ')'), kDefault), 2);
}
