/*
 * Checks that numbers are laid out by a format pattern with Dutch separators, and that a pattern's
 * whole part can be split off.
 */
#include "QebCntrl/NumberFormat.h"

#include "UserAtKeyboard.h"

#include <gtest/gtest.h>

using QebCntrl::NumberFormat::Format;

namespace {

struct FormatCase {
    double value;
    const char* format;
    const char* shown;
};

TEST(NumberFormatTest, FormatsInTheUsersNotation)
{
    qebcntrl_test::ScopedLocale dutch(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Halves round away from zero, as 0.5 gives 1, and 2.675 gives 2,68 although its binary value
    // lies just below the half. A negative that rounds to zero loses its sign, and a pattern
    // without commas does not group, as in 1000,00.
    const FormatCase cases[] = {
        {1234.5, "###,###,##0.00", "1.234,50"},
        {-1234567.5, "###,###,##0.00", "-1.234.567,50"},
        {2004, "0000", "2004"},
        {7, "0000", "0007"},
        {0, "###0", "0"},
        {12, "##0", "12"},
        {0.5, "0", "1"},
        {2.675, "0.00", "2,68"},
        {999.995, "##0.00", "1000,00"},
        {-0.001, "0.00", "0,00"},
        {1234567.8915, "########0.000", "1234567,892"},
        {1234.5, "", "1234,5"},
        {3.5, "0.0 m", "3,5 m"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Format(c.value, c.format).toStdString(), c.shown) << c.value << " " << c.format;
}

TEST(NumberFormatTest, WholePartEndsBeforeTheDecimalPoint)
{
    EXPECT_EQ(QebCntrl::NumberFormat::WholePart("###,###,##0.00"), "###,###,##0");
    EXPECT_EQ(QebCntrl::NumberFormat::WholePart("0000"), "0000");
}

}  // namespace
