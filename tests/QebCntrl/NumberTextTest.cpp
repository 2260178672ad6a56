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
    EXPECT_EQ(NumberText::DateText(*NumberText::ReadDate("2024-03-15")), "15-03-2024");
    EXPECT_EQ(NumberText::DateText(*NumberText::ReadDate("5.3.2024")), "05-03-2024");
    EXPECT_FALSE(NumberText::ReadDate("31-02-2024"));
}

}  // namespace
