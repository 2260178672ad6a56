#include "platform/ado/TextCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The order of texts without regard to case: ASCII texts letter by letter,
// texts with accented letters by their base letters first and the accents
// only where all else is equal, whichever text the first difference or the
// first accent stands in.
TEST(TextCompareTest, OrdersWithoutRegardToCaseAndAccentsOnlyAsTheLastWord)
{
    struct Case {
        std::string a, b;
        int order;
    };
    const Case cases[] = {
        {"abc", "ABD", -1},  {"abc", "ABC", 0},   {"ab", "abc", -1},   {"", "", 0},
        {"", "a", -1},       {"Zé", "ze", 1},     {"ab", "abé", -1},   {"b", "é", -1},
        {"é", "f", -1},      {"aé", "Ab", 1},     {"ab", "aé", -1},    {"Émile", "emile", 1},
        {"C10", "c1", 1},    {"x[", "X_", -1},    {"ÉA", "éb", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ado::CompareNoCase(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(ado::CompareNoCase(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }
}

}  // namespace
