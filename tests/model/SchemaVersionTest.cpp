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
