/*
 * Checks counting and offsets in UTF-16 units over UTF-8 text.
 */
#include "model/TextUnits.h"

#include <gtest/gtest.h>

TEST(TextUnitsTest, CountsSixteenBitUnits)
{
    EXPECT_EQ(model::CountUnits(""), 0u);
    EXPECT_EQ(model::CountUnits("2005-2007"), 9u);
    EXPECT_EQ(model::CountUnits("é€"), 2u);
    EXPECT_EQ(model::CountUnits("\xF0\x9F\x98\x80"), 2u);  // beyond U+FFFF
}

TEST(TextUnitsTest, FindsTheOffsetBehindUnits)
{
    EXPECT_EQ(model::OffsetAfterUnits("ACT17", 3), 3u);
    // é takes two bytes but one unit, so the offset behind it is 2.
    EXPECT_EQ(model::OffsetAfterUnits("éa", 1), 2u);
    // Too few units gives npos.
    EXPECT_EQ(model::OffsetAfterUnits("ab", 3), std::string_view::npos);
    EXPECT_EQ(model::OffsetAfterUnits("ab", 2), 2u);
}
