/*
 * Checks how a clsKey is read from text and written back. A text is a code of three characters, a
 * number, a bar and a data number, as in "ACT17|0". FromString fills Kind, ID and Data and answers
 * the key itself, or null when the text names no row; the fields can change even when it answers
 * null, so both are checked. ToString is the way back.
 */
#include "model/clsKey.h"

#include "model/Structs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct Read {
    const char* text;
    bool named;  // FromString answers the key
    int kind;
    int id;
    int data;
};

}  // namespace

TEST(clsKeyTest, ReadsRowKeyTexts)
{
    // Odd numbers show the reading rules: trailing letters are ignored, halves round to the even
    // number (2.5 gives 2, 3.5 gives 4), and an unknown code gives kind 0 but is still answered.
    // An ID of 0 is refused, a negative one too.
    const Read cases[] = {
        {"ACT17|0", true, 2, 17, 0},    {"SRC4|2", true, 31, 4, 2},
        {"NIV0|3", false, 35, 0, 3},    {"XYZ5|0", true, 0, 5, 0},
        {"obj5|0", true, 0, 5, 0},      {"ACT0|0", false, 2, 0, 0},
        {"ACT-3|0", false, 2, -3, 0},   {"ACT17|0|9", true, 2, 17, 0},
        {"ACT 17|0", true, 2, 17, 0},   {"ACT17x|0", true, 2, 17, 0},
        {"OBJ2.5|0", true, 1, 2, 0},    {"OBJ3.5|-1", true, 1, 4, -1},
        {"ACT12|abc", true, 2, 12, 0},  {"ACT|5", false, 2, 0, 5},
    };
    for (const Read& c : cases) {
        clsKey key;
        // A value no case expects, so Data left untouched would show: "ACT12|abc" must overwrite
        // it with 0.
        key.Data = 77;
        EXPECT_EQ(key.FromString(c.text) == &key, c.named) << c.text;
        EXPECT_EQ(key.Kind, c.kind) << c.text;
        EXPECT_EQ(key.ID, c.id) << c.text;
        EXPECT_EQ(key.Data, c.data) << c.text;
    }
}

TEST(clsKeyTest, TextsThatNameNoRowLeaveKindMinusOneAndIdZero)
{
    for (const char* text : {"1|0", "ACT", "", "AC"}) {
        clsKey key;
        // Filled beforehand to show what a failed read does: kind and ID are reset, Data keeps its
        // 4.
        key.InitKey(2, 9, 4);
        EXPECT_EQ(key.FromString(text), nullptr) << text;
        EXPECT_EQ(key.Kind, -1) << text;
        EXPECT_EQ(key.ID, 0) << text;
        EXPECT_EQ(key.Data, 4) << text;
    }
}

TEST(clsKeyTest, ATextWithoutABarIsNoKeyAndKeepsData)
{
    // A drag text from another program, or a key cut short.
    for (const char* text : {"ACT17", "Hello world", "https://example.org/ACT17"}) {
        clsKey key;
        key.Data = 5;
        EXPECT_EQ(key.FromString(text), nullptr) << text;
        EXPECT_EQ(key.Data, 5) << text;
    }
    clsKey key;
    // The answer is null, yet kind and ID have been filled in. Callers must go by the answer and
    // not by the fields.
    key.FromString("ACT17");
    EXPECT_EQ(key.Kind, 2);
    EXPECT_EQ(key.ID, 17);
}

TEST(clsKeyTest, NumbersBeyondALongAreNoKey)
{
    clsKey key;
    EXPECT_EQ(key.FromString("ACT99999999999|0"), nullptr);
    EXPECT_EQ(key.FromString("ACT1|99999999999"), nullptr);
    // The largest ID that still fits; it is accepted unchanged.
    EXPECT_EQ(key.FromString("ACT2147483647|0"), &key);
    EXPECT_EQ(key.ID, 2147483647);
}

TEST(clsKeyTest, CountsCharactersNotBytes)
{
    clsKey key;
    EXPECT_EQ(key.FromString("ééé"), nullptr);  // three characters
    EXPECT_EQ(key.FromString("éé|7|1"), &key);  // code "éé|", then 7|1
    EXPECT_EQ(key.Kind, 0);
    EXPECT_EQ(key.ID, 7);
    EXPECT_EQ(key.Data, 1);
}

TEST(clsKeyTest, WritesRowKeyTexts)
{
    clsKey key;
    EXPECT_EQ(key.InitKey(2, 17, 0).ToString(), "ACT17|0");
    // Kinds -1 and 0 have no code, so the text starts with the number.
    EXPECT_EQ(key.InitKey(-1, 1, 0).ToString(), "1|0");
    EXPECT_EQ(key.InitKey(0, 5, 0).ToString(), "5|0");
    EXPECT_EQ(key.InitKey(35, 0, 3).ToString(), "NIV0|3");
    EXPECT_EQ(key.InitKey(31, -4, -2).ToString(), "SRC-4|-2");
    EXPECT_EQ(clsKey().ToString(), "0|0");
}

// The text is written on the stack; it must be the one the kind's code and
// the numbers joined give, for every kind (known or not) and the extremes of
// the numbers.
TEST(clsKeyTest, WrittenTextsAreTheCodeAndNumbersJoined)
{
    // Runs well outside the kinds in use on both sides, so kinds without a code are covered too.
    // INT_MIN matters because it gives the longest number, 11 characters, and has no positive
    // counterpart in an int.
    for (int kind = -12; kind <= 80; ++kind)
        for (int id : {0, 1, -1, 17, 999999, INT_MAX, INT_MIN})
            for (int data : {0, -2, 3, INT_MAX, INT_MIN}) {
                clsKey key;
                key.InitKey(kind, id, data);
                EXPECT_EQ(key.ToString(),
                          Structs::DataKindToKey(kind) + std::to_string(id) + "|" + std::to_string(data))
                    << kind << " " << id << " " << data;
            }
}

TEST(clsKeyTest, ATextReadBackWritesTheSameText)
{
    for (const char* text : {"ACT17|0", "OBJ3|0", "SRC4|2", "SRO12|0", "GBR2147483647|-5"}) {
        clsKey key;
        ASSERT_NE(key.FromString(text), nullptr) << text;
        EXPECT_EQ(key.ToString(), text);
    }
}
