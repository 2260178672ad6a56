/*
 * Pins down that model::LeadingNumber skips blanks and a sign before the digits, ignores what
 * follows the number, and gives an empty optional, not zero, where no digits lead.
 */
#include "model/LeadingNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(LeadingNumberTest, ReadsTheNumberATextStartsWith)
{
    const std::pair<const char*, double> cases[] = {
        {"17", 17},   {"  17|0", 17}, {"17x", 17}, {"-3|0", -3}, {"+4", 4},
        {"2.5;", 2.5}, {".5", 0.5},   {"12.", 12}, {"1.2.3", 1.2}, {"007", 7},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(model::LeadingNumber(text), value) << text;
}

TEST(LeadingNumberTest, ATextWithoutLeadingDigitsHoldsNoNumber)
{
    for (const char* text : {"", "x1", "-", ".", "- 5", "|0"})
        EXPECT_FALSE(model::LeadingNumber(text).has_value()) << text;
}

TEST(LeadingNumberTest, EndlessDigitsAreTooLargeOrZero)
{
    EXPECT_TRUE(std::isinf(*model::LeadingNumber(std::string(400, '9'))));
    // The 1 stands 401 places after the point, below the smallest double, so it underflows to
    // zero.
    EXPECT_EQ(*model::LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}
