#include "model/SortCodeChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, long>> Listed(const SortCodeChoices& choices)
{
    std::vector<std::pair<std::string, long>> listed;
    for (const SortCodeChoices::Choice& choice : choices) listed.emplace_back(choice.Code(), choice.optie);
    return listed;
}

}  // namespace

// One choice is kept in place and more move to a list of their own: every
// step must keep the order, the case-blind look-up and the one-per-code rule.
TEST(SortCodeChoicesTest, KeepsEveryChoiceInOrderFromNoneToMany)
{
    SortCodeChoices choices;
    EXPECT_EQ(choices.Count(), 0);
    EXPECT_TRUE(Listed(choices).empty());
    EXPECT_EQ(choices.Optie("Fase", -1), -1);

    EXPECT_TRUE(choices.Add("Fase", 71));
    EXPECT_FALSE(choices.Add("FASE", 72));
    EXPECT_EQ(choices.Count(), 1);
    EXPECT_EQ(choices.Optie("fase"), 71);

    EXPECT_TRUE(choices.Add("Gebouw", 5));
    EXPECT_TRUE(choices.Add("", 9));
    EXPECT_FALSE(choices.Add("gebouw", 6));
    EXPECT_FALSE(choices.Add("fase", 73));
    EXPECT_EQ(choices.Count(), 3);
    const std::vector<std::pair<std::string, long>> expected{{"Fase", 71}, {"Gebouw", 5}, {"", 9}};
    EXPECT_EQ(Listed(choices), expected);
    EXPECT_EQ(choices.Optie("GEBOUW"), 5);
    EXPECT_EQ(choices.Optie(""), 9);
    EXPECT_EQ(choices.Optie("Verdieping", -1), -1);

    // Copies stand on their own.
    SortCodeChoices copy = choices;
    EXPECT_TRUE(copy.Add("Verdieping", 3));
    EXPECT_EQ(choices.Count(), 3);
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.Optie("Fase"), 71);
}

// An empty code is a code: it is not taken for "no choice".
TEST(SortCodeChoicesTest, AnEmptyCodeIsAChoiceOfItsOwn)
{
    SortCodeChoices choices;
    EXPECT_TRUE(choices.Add("", 4));
    EXPECT_EQ(choices.Count(), 1);
    EXPECT_TRUE(choices.Contains(""));
    EXPECT_FALSE(choices.Contains("Fase"));
    EXPECT_FALSE(choices.Add("", 5));
    EXPECT_EQ(choices.Optie(""), 4);
}
