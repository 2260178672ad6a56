/*
 * Checks the scores that GetConditie gives for sample combinations of importance, extent and
 * intensity, and the extents for which it throws instead.
 */
#include "plan/clsPlan.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(clsPlanConditieTest, TheConditionTableScoresImportanceExtentAndIntensity)
{
    struct Case {
        long belang, omvang, intensiteit, score;
    } cases[] = {
        {1, 1, 1, 1}, {1, 5, 1, 5}, {1, 1, 2, 2}, {1, 5, 2, 6}, {1, 3, 7, 4},
        {2, 1, 1, 1}, {2, 2, 1, 1}, {2, 5, 1, 4}, {2, 3, 2, 3}, {2, 5, 2, 5},
        {3, 1, 1, 1}, {3, 4, 1, 2}, {3, 5, 1, 3}, {3, 3, 2, 2}, {3, 5, 2, 4},
        {0, 3, 1, 0}, {4, 3, 1, 0}, {0, 9, 1, 0},
    };
    // An importance outside 1 to 3 scores 0, even with extent 9. Intensity 7 is accepted: with
    // importance 1 and extent 3 it scores 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.belang) + "/" + std::to_string(c.omvang) + "/" + std::to_string(c.intensiteit));
        EXPECT_EQ(clsPlan::GetConditie(c.belang, c.omvang, c.intensiteit), c.score);
    }
    // An extent outside the table has no score: the caller hears of it.
    EXPECT_THROW(clsPlan::GetConditie(2, 0, 1), std::exception);
    // The extents scored above for importance 1 to 3 run from 1 to 5, so 6 is the first one too
    // high, as 0 is the first too low.
    EXPECT_THROW(clsPlan::GetConditie(1, 6, 2), std::exception);
}
