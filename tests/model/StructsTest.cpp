/*
 * Looks up kinds and their three-letter codes in both directions, then tries input that has no
 * entry in the table.
 */
#include "model/Structs.h"

#include <gtest/gtest.h>

TEST(StructsTest, EveryCodeTranslatesBothWays)
{
    const std::pair<int, const char*> table[] = {{1, "OBJ"},  {2, "ACT"},  {3, "BGR"},
                                                 {4, "MDL"},  {5, "GBR"},  {31, "SRC"},
                                                 {32, "SRO"}, {35, "NIV"}};
    for (const auto& [kind, code] : table) {
        EXPECT_EQ(Structs::DataKindToKey(kind), code);
        EXPECT_EQ(Structs::DataKeyToKind(code), kind);
    }
}

TEST(StructsTest, UnknownKindsAndCodesTranslateToNothing)
{
    for (int kind : {-1, 0, 6, 33})
        EXPECT_EQ(Structs::DataKindToKey(kind), "") << kind;
    // The match is exact: lower case, a trailing blank and a shortened code give 0.
    for (const char* code : {"obj", "", "XYZ", "ACT ", "AC"})
        EXPECT_EQ(Structs::DataKeyToKind(code), 0) << code;
}
