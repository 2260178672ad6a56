/*
 * Checks how CyclusMemo splits semicolon-separated memo text into years, moves and quantities, and
 * which malformed entries it drops. Years and Moves reduce the parsed entries to plain values, so
 * that one comparison covers content, order and count.
 */
#include "model/CyclusMemo.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Years(std::string_view memo)
{
    std::vector<int> years;
    for (const CyclusMemo::YearEntry& entry : CyclusMemo::ParseYears(memo)) years.push_back(entry.year);
    return years;
}

std::string Moves(std::string_view memo)
{
    std::string moves;
    for (const CyclusMemo::MoveEntry& entry : CyclusMemo::ParseMoves(memo))
        moves += std::to_string(entry.from) + ">" + std::to_string(entry.to) + " ";
    return moves;
}

}  // namespace

TEST(CyclusMemoTest, YearListsTakeTheNumberEachEntryStartsWith)
{
    EXPECT_EQ(Years(""), std::vector<int>{});
    EXPECT_EQ(Years("2012;"), std::vector<int>{2012});
    EXPECT_EQ(Years("2012;;2015; 2016;2017x;"), (std::vector<int>{2012, 2015, 2016, 2017}));
    EXPECT_EQ(Years("2018"), std::vector<int>{2018});  // the last ";" left off
    // Entries that name no year are passed over.
    EXPECT_EQ(Years("abc;2012.5;;99999999999;2013;"), std::vector<int>{2013});
}

// The dash must be the fifth character. A leading blank counts towards the nine, so " 205-2007"
// passes and reads as 205. Each half needs a number at its start, and reading stops at the first
// character that is no digit.
TEST(CyclusMemoTest, AMoveCountsOnlyWithNineCharactersAndADashInTheMiddle)
{
    EXPECT_EQ(Moves("2005-2007;2007-2009;"), "2005>2007 2007>2009 ");
    EXPECT_EQ(Moves("05-07;2005/2007;2005-20070;2005--2007;"), "");
    EXPECT_EQ(Moves(" 205-2007;"), "205>2007 ");
    EXPECT_EQ(Moves("abcd-2007;2005-x007;"), "");
    EXPECT_EQ(Moves("2005-200é;"), "2005>200 ");  // nine characters, ten bytes
}

// The amount is whatever text follows the first five characters, unchecked, so "abc" is kept. An
// entry of only a year stays with an empty amount, while "x:1" has no year and is dropped.
TEST(CyclusMemoTest, AQuantityIsReadFromTheSixthCharacterOn)
{
    const auto entries = CyclusMemo::ParseQuantities("2017:2.5;2018:abc;2019;x:1;");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].year, 2017);
    EXPECT_EQ(entries[0].amount, "2.5");
    EXPECT_EQ(entries[0].text, "2017:2.5");
    EXPECT_EQ(entries[1].amount, "abc");
    EXPECT_EQ(entries[2].year, 2019);
    EXPECT_EQ(entries[2].amount, "");
}
