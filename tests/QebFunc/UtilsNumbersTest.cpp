/*
 * Checks the number helpers of Utils under two regional settings: a Dutch locale, which writes the
 * decimal sign as a comma, and a US English one, which writes it as a point. Tests that depend on
 * the separator install a locale through ScopedLocale before they call Utils. Most cases stand in
 * tables of input, fallback and expected result that a loop runs through. Calls that must fail go
 * through ErrorNumberOf, which turns the raised error into a number that can be compared.
 */
#include "QebFunc/UtilsNumbers.h"
#include "platform/DecimalRounding.h"

#include "platform/ado/Error.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testing_support::ScopedLocale;

const QLocale kComma(QLocale::Dutch, QLocale::Netherlands);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

// Gives 0 when the call raises nothing, so a test that expects 6 or 11 also fails when the error
// stays away. Only ado::Error is caught; another exception passes through to the test.
long ErrorNumberOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ado::Error& error) {
        return error.Number();
    }
    return 0;
}

TEST(UtilsNumbersTest, ControlPanelReadsTheRegionalSettings)
{
    ScopedLocale dutch(kComma);
    EXPECT_EQ(Utils::ControlPanel(Utils::cpDecimal), ",");
    EXPECT_EQ(Utils::ControlPanel(Utils::cpThousand), ".");
    EXPECT_EQ(Utils::ControlPanel(Utils::cpDate), "-");
    EXPECT_EQ(Utils::ControlPanel(Utils::cpLanguage), "NLD");
    EXPECT_FALSE(Utils::ControlPanel(Utils::cpShortDate).empty());
    // A number without a setting, here 0 and 8, gives an empty text and no error.
    EXPECT_EQ(Utils::ControlPanel(0), "");
    EXPECT_EQ(Utils::ControlPanel(8), "");

    // This locale comes while the Dutch one is still in scope. The point expected below shows that
    // the separator is read at each call and not kept from the first.
    ScopedLocale english(kPoint);
    EXPECT_EQ(Utils::ControlPanel(Utils::cpDecimal), ".");
}

struct StrToDblCase {
    const char* text;
    double dError;
    double expected;
};

TEST(UtilsNumbersTest, StrToDblAcceptsAPointOrTheUserSeparatorUnderAComma)
{
    ScopedLocale dutch(kComma);
    // Under a comma the point is a decimal sign as well, so "1.234" gives 1.234 and not 1234. The
    // two together, as in "1.234,5", make no number, and the answer is then dError, as it is for
    // "", "12a" and "nan".
    const StrToDblCase cases[] = {
        {"2.75", 1.0, 2.75},    {"2,75", 1.0, 2.75},   {"  2,75 ", 1.0, 2.75},
        {" 2.75\t", 1.0, 2.75}, {"-0,5", 1.0, -0.5},   {"abc", 1.0, 1.0},
        {"abc", -7.0, -7.0},    {"", 1.0, 1.0},        {"1.234,5", -1.0, -1.0},
        {"1.234", 9.0, 1.234},  {"12a", 0.0, 0.0},     {"nan", 3.0, 3.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Utils::StrToDbl(c.text, c.dError), c.expected) << c.text;
}

TEST(UtilsNumbersTest, StrToDblOnlyTrimsUnderAPoint)
{
    ScopedLocale english(kPoint);
    // Here a comma is refused both as decimal sign and between thousands: "2,75" and "1,234.5"
    // give the fallback -1.
    const StrToDblCase cases[] = {
        {"2.75", 1.0, 2.75}, {" 2.75 ", 1.0, 2.75}, {"2,75", -1.0, -1.0}, {"1,234.5", -1.0, -1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Utils::StrToDbl(c.text, c.dError), c.expected) << c.text;
}

TEST(UtilsNumbersTest, DblToStrAlwaysWritesAPoint)
{
    for (const QLocale& locale : {kComma, kPoint}) {
        ScopedLocale scoped(locale);
        EXPECT_EQ(Utils::DblToStr(2.75), "2.75");
        EXPECT_EQ(Utils::DblToStr(-0.5), "-0.5");
        EXPECT_EQ(Utils::DblToStr(1234567.5), "1234567.5");
        EXPECT_EQ(Utils::DblToStr(-0.0), "0");
        // The sum is held as 0.30000000000000004, where the 4 is the 17th digit.
        EXPECT_EQ(Utils::DblToStr(0.1 + 0.2), "0.3");  // 15 significant digits
    }
}

TEST(UtilsNumbersTest, StoredNumbersRoundTripUnderEitherLocale)
{
    // Each value has at most 15 significant digits, the number DblToStr keeps, so the text loses
    // nothing of it.
    const double values[] = {2.75, -0.5, 0.0, 1e15, 1.5e-7, 123456789.125, -1e300, 0.1, 42.0};
    for (const QLocale& locale : {kComma, kPoint}) {
        ScopedLocale scoped(locale);
        for (const double value : values) {
            const std::string text = Utils::DblToStr(value);
            EXPECT_EQ(text.find(','), std::string::npos) << text;
            // The fallback -99 is not among the values, so a text that cannot be read back shows
            // up as a difference.
            EXPECT_DOUBLE_EQ(Utils::StrToDbl(text, -99.0), value) << text;
            EXPECT_EQ(Utils::DblToStr(Utils::StrToDbl(text)), text);
        }
    }
}

TEST(UtilsNumbersTest, DivideGivesTheDefaultForZero)
{
    EXPECT_DOUBLE_EQ(Utils::Divide(5, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Utils::Divide(5, 0, -1), -1.0);
    EXPECT_DOUBLE_EQ(Utils::Divide(5, 2, 0), 2.5);
    // The default belongs to a zero divisor only; a zero on top is an ordinary division, and the 9
    // is not used.
    EXPECT_DOUBLE_EQ(Utils::Divide(0, 4, 9), 0.0);
    // The quotient would be 1e318, above the largest double of about 1.8e308. It has to raise 6
    // and not come back as infinity.
    EXPECT_EQ(ErrorNumberOf([] { Utils::Divide(1e308, 1e-10, 0); }), 6);
}

TEST(UtilsNumbersTest, RoundsHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Halves such as 0.125 and 2.5 are exact in binary, so these cases show the direction alone:
    // 2.5 goes to 3 and -2.5 to -3. Nine decimals, the most that is allowed, leave 123.456789 as
    // it is.
    const Case cases[] = {
        {0.125, 2, 0.13}, {2.344, 2, 2.34}, {-2.5, 0, -3.0}, {2.5, 0, 3.0},
        {-0.125, 2, -0.13}, {1.005, 3, 1.005}, {123.456789, 9, 123.456789}, {0.0, 2, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Utils::Round(c.value, c.decimals), c.expected) << c.value;
    // Without a second argument the figure is rounded to two decimals.
    EXPECT_DOUBLE_EQ(Utils::Round(7.1), 7.1);
    EXPECT_DOUBLE_EQ(Utils::Round(7.126), 7.13);
}

// The library's Round is the program's one rounding: by the decimal figure,
// never by the binary number nearest to it (2,485 is held as 2,48499...,
// 1,005 as 1,00499...), so a figure rounds alike here and on the screen.
TEST(UtilsNumbersTest, RoundTakesTheDecimalFigureAsTheScreenDoes)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // In decimals 2.35 * 1.1 is 2.585, so the product has to give 2.59 just like the plain 2.585
    // before it.
    const Case cases[] = {
        {2.485, 2, 2.49}, {0.945, 2, 0.95}, {2.585, 2, 2.59}, {1.005, 2, 1.01},
        {10.005, 2, 10.01}, {-2.585, 2, -2.59}, {1.2345, 3, 1.235}, {2.35 * 1.1, 2, 2.59},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ wants the very same double; EXPECT_DOUBLE_EQ would let a difference in the
        // last places through.
        EXPECT_EQ(Utils::Round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
        // Ties the two roundings together, so a change to one of them alone fails here.
        EXPECT_EQ(Utils::Round(c.value, c.decimals), DecimalRounding::Round(c.value, c.decimals)) << c.value;
    }
}

TEST(UtilsNumbersTest, RoundRefusesDecimalsOutsideZeroToNine)
{
    EXPECT_EQ(ErrorNumberOf([] { Utils::Round(1.5, 10); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { Utils::Round(1.5, -1); }), 11);
    // Two decimals are within the range, but the value is too large to be rounded to them and
    // raises 6 as well.
    EXPECT_EQ(ErrorNumberOf([] { Utils::Round(std::numeric_limits<double>::max(), 2); }), 6);
}

// The flag goes in as leave to keep a minus sign and comes back as whether the result has one;
// negativeAfter holds the second.
struct CheckDecimalCase {
    ado::Variant value;
    int decimals;
    bool negative;
    double dError;
    std::string expected;
    bool negativeAfter;
};

TEST(UtilsNumbersTest, CheckDecimalCleansAnEntryUnderAComma)
{
    ScopedLocale dutch(kComma);
    // Points fall out and the first comma is the decimal sign: "-1.234,5" is read as -1234.5 and
    // becomes -1235 at 0 decimals, while "1,2,3" becomes 1,23. Letters, spaces and the euro sign
    // fall out too. With -1 decimals nothing is rounded, although Utils::Round itself raises 11 on
    // that. An entry without digits gives dError, written with a comma. A minus counts in front
    // only, so "5-" gives 5.
    const CheckDecimalCase cases[] = {
        {"12,375", 2, false, 0, "12,38", false},
        {"-1.234,5", 0, true, 0, "-1235", true},
        {"-1.234,5", 0, false, 0, "1235", false},
        {"1,2,3", 2, false, 0, "1,23", false},
        {"abc", 2, false, 0, "0", false},
        {"abc", 2, false, 5.5, "5,5", false},
        {"", 2, true, 0, "0", false},
        {ado::Variant::Null(), 2, false, 2.25, "2,25", false},
        {"1 2a,3456", -1, false, 0, "12,3456", false},
        {"€ 1.250,-", 2, false, 0, "1250", false},
        {12.375, 2, false, 0, "12,38", false},
        {7, 2, false, 0, "7", false},
        {"5-", 1, true, 0, "5", false},
    };
    for (const auto& c : cases) {
        // CheckDecimal writes to its flag, so each case hands it a copy.
        bool negative = c.negative;
        EXPECT_EQ(Utils::CheckDecimal(c.value, c.decimals, negative, c.dError), c.expected)
            << (c.value.IsNull() ? "Null" : c.value.ToText());
        EXPECT_EQ(negative, c.negativeAfter) << (c.value.IsNull() ? "Null" : c.value.ToText());
    }
}

TEST(UtilsNumbersTest, CheckDecimalUnderAPointDropsCommas)
{
    ScopedLocale english(kPoint);
    bool negative = false;
    EXPECT_EQ(Utils::CheckDecimal("12.375", 2, negative), "12.38");
    // The signs change roles under a point: the comma falls out, 1234.5 is left, and 0 decimals
    // make it 1235.
    EXPECT_EQ(Utils::CheckDecimal("1,234.5", 0, negative), "1235");
    EXPECT_EQ(Utils::CheckDecimal(12.375, 2, negative), "12.38");
}

TEST(UtilsNumbersTest, CheckDecimalLetsTooManyDecimalsReachTheCaller)
{
    bool negative = false;
    // This is the 6 that Round raises above nine decimals; CheckDecimal passes it on and does not
    // answer with dError.
    EXPECT_EQ(ErrorNumberOf([&] { Utils::CheckDecimal("1", 10, negative); }), 6);
}

TEST(UtilsNumbersTest, UserNameIsTheLoggedOnUser)
{
    const std::string name = Utils::UserName();
    EXPECT_FALSE(name.empty());
    // A std::string can hold a null character, so a name copied with its terminator would look
    // right and still compare unequal.
    EXPECT_EQ(name.find('\0'), std::string::npos);
}

TEST(UtilsNumbersTest, SwapExchangesValuesOfAnyKind)
{
    ado::Variant a = "tekst";
    ado::Variant b = ado::Variant::Null();
    // One side is a text and the other Null, so the kind has to move along with the value.
    Utils::Swap(a, b);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(b, ado::Variant("tekst"));
}

TEST(UtilsNumbersTest, WaitOfZeroSecondsReturnsAtOnce)
{
    // No time is measured: a wait that took zero or a negative number wrongly would show only as a
    // test that is slow or does not end.
    Utils::Wait(0);
    Utils::Wait(-3);
}

}  // namespace
