#include "model/SchemaVersion.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

TEST(SchemaVersionTest, TheLeadingNumberRoundedHalfToEvenOrNothingForADamagedRow)
{
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"6", 6},      {" 3 (na herstel)", 3}, {"4.5", 4},          {"3.5", 4},
        {"-2", -2},    {std::string(400, '9'), INT_MAX},
        {"abc", std::nullopt}, {"", std::nullopt}, {"v6", std::nullopt}, {".", std::nullopt},
    };
    for (const auto& [text, version] : cases) EXPECT_EQ(model::SchemaVersion(text), version) << text;
}

// Only a plain number of nought or more is a version the program wrote; any
// other text marks the file as damaged, whatever number it begins with.
TEST(SchemaVersionTest, AVersionTextIsSoundOnlyAsAPlainNumber)
{
    const std::pair<std::string, bool> cases[] = {
        {"6", false},  {"1", false},   {"0", false},     {" 5\t", false},  {"4.5", false},
        {"5abc", true}, {"-1", true},  {"-0", true},     {"+6", true},     {"2.4 beta", true},
        {"6 6", true},  {"1.2.3", true}, {"abc", true},  {"", true},       {" ", true}, {".", true},
    };
    for (const auto& [text, damaged] : cases) EXPECT_EQ(model::SchemaVersionDamaged(text), damaged) << text;
}
