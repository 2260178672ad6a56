#include "QebCntrl/NumberText.h"

#include "UserAtKeyboard.h"

#include <gtest/gtest.h>

using namespace QebCntrl;

namespace {

class NumberTextTest : public ::testing::Test {
protected:
    qebcntrl_test::ScopedLocale dutch{QLocale(QLocale::Dutch, QLocale::Netherlands)};
};

TEST_F(NumberTextTest, ReadsTheUsersNotationWithGrouping)
{
    EXPECT_EQ(NumberText::ReadDouble("1.234,50"), 1234.5);
    EXPECT_EQ(NumberText::ReadDouble(" 12,5 "), 12.5);
    for (const char* none : {"", "-", "abc", "12a", "inf"})
        EXPECT_FALSE(NumberText::ReadDouble(none)) << none;
}

// A typed number reads in the user's notation: his grouping mark groups
// thousands (1.250 is 1250 in Dutch settings, 1,250 in English), his decimal
// mark is the decimal; the other notation is read where it cannot be
// mistaken. A mistyped number reads as nothing, and is still told apart
// from arithmetic.
TEST(NumberTextTyped, ReadsTheUsersNotationAndTellsMistypedNumbersFromArithmetic)
{
    struct Case {
        const char* typed;
        std::optional<double> dutch;
        std::optional<double> english;
        bool numberLike;
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"1250", 1250, 1250, true},           {"1.250,00", 1250, 1250, true},      {"1,250.00", 1250, 1250, true},
        {"1.250", 1250, 1.25, true},          {"1,250", 1.25, 1250, true},         {"1250,5", 1250.5, 1250.5, true},
        {"1250,00", 1250, 1250, true},        {"1250.00", 1250, 1250, true},       {"12,5", 12.5, 12.5, true},
        {"12.5", 12.5, 12.5, true},           {"1.250.000", 1250000, 1250000, true},
        {"1,250,000.5", 1250000.5, 1250000.5, true}, {"-1.250,75", -1250.75, -1250.75, true},
        {" +3,5 ", 3.5, 3.5, true},           {",5", 0.5, 0.5, true},              {"12,", 12, 12, true},
        {"-5", -5, -5, true},                 {"99999999999", 99999999999.0, 99999999999.0, true},
        {"1E+20", 1e20, 1e20, false},
        // With an exponent as the program writes a large figure (GeneralText):
        // in the user's notation, not worked out as arithmetic with e.
        {"5,5e+16", 5.5e16, none, false},    {"-2,5E-7", -2.5e-7, none, false},   {"5.5e+16", 5.5e16, 5.5e16, false},
        {"1,250,00", none, none, true},       {"1.25.0", none, none, true},        {"1.2.3", none, none, true},
        {"12.50.000,5", none, none, true},    {"1,000.000.5", none, none, true},   {",", none, none, false},
        {"2*3", none, none, false},           {"", none, none, false},             {"abc", none, none, false},
        {"-", none, none, false},             {"inf", none, none, false},          {"12a", none, none, false},
    };
    for (const bool dutch : {true, false}) {
        qebcntrl_test::ScopedLocale scoped{dutch ? QLocale(QLocale::Dutch, QLocale::Netherlands)
                                                 : QLocale(QLocale::English, QLocale::UnitedStates)};
        for (const Case& c : cases) {
            EXPECT_EQ(NumberText::ReadDouble(QString::fromUtf8(c.typed)), dutch ? c.dutch : c.english)
                << c.typed << (dutch ? " nl" : " en");
            EXPECT_EQ(NumberText::LooksLikeNumber(QString::fromUtf8(c.typed)), c.numberLike) << c.typed;
        }
    }
}

TEST_F(NumberTextTest, WholeNumbersRoundHalvesToEvenWithin32Bits)
{
    EXPECT_EQ(NumberText::ReadWhole("2,5"), 2);
    EXPECT_EQ(NumberText::ReadWhole("3,5"), 4);
    EXPECT_EQ(NumberText::ReadWhole("-2147483648"), -2147483647 - 1);
    EXPECT_FALSE(NumberText::ReadWhole("2147483648"));
}

TEST_F(NumberTextTest, LeadingNumberReadsAPointWhateverTheSettings)
{
    EXPECT_EQ(NumberText::LeadingNumber("1,5"), 1);
    EXPECT_EQ(NumberText::LeadingNumber(" 12.5abc"), 12.5);
    EXPECT_EQ(NumberText::LeadingNumber("-3e2x"), -300);
    EXPECT_EQ(NumberText::LeadingNumber("-"), 0);
    EXPECT_EQ(NumberText::LeadingNumber("abc"), 0);
}

TEST_F(NumberTextTest, GeneralTextAndDates)
{
    EXPECT_EQ(NumberText::GeneralText(1234.5), "1234,5");
    EXPECT_EQ(NumberText::GeneralText(1E10), "10000000000");
    // A figure too large for fifteen digits reads back as written.
    for (const double large : {5.49999999999999e16, -9.5e15, 1.25e-12})
        EXPECT_EQ(NumberText::ReadDouble(NumberText::GeneralText(large)), large) << large;
    EXPECT_EQ(NumberText::DateText(*NumberText::ReadDate("2024-03-15")), "15-03-2024");
    EXPECT_EQ(NumberText::DateText(*NumberText::ReadDate("5.3.2024")), "05-03-2024");
    EXPECT_FALSE(NumberText::ReadDate("31-02-2024"));
}

}  // namespace
