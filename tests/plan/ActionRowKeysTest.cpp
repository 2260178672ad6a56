// The action rows the years grid's build finds must be those clsKey finds:
// every key read as clsKey reads it (usual keys, odd ones, random ones, keys
// of other kinds).
#include "plan/ActionRowKeys.h"

#include "model/Structs.h"
#include "model/clsKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

const std::string kCode = Structs::DataKindToKey(Structs::dkAction);

// The yardstick: an ID only when the text starts with the action code, clsKey accepts it and the
// kind read is that of an action. "ACT0|0" passes the first test but is refused by FromString, so
// it gives nothing.
std::optional<long> AsClsKeyReadsIt(const std::string& text)
{
    if (text.compare(0, kCode.size(), kCode) != 0) return std::nullopt;
    clsKey key;
    if (key.FromString(text) && key.Kind == Structs::dkAction) return long(key.ID);
    return std::nullopt;
}

void ExpectAsClsKey(const std::string& text)
{
    EXPECT_EQ(ActionRowKeys::IdOf(text, kCode), AsClsKeyReadsIt(text)) << text;
}

}  // namespace

TEST(ActionRowKeysTest, ReadsKeysAsClsKeyDoes)
{
    for (const std::string& text :
         {kCode + "17|0", kCode + "1|0", kCode + "0|0", kCode + "017|0", kCode + "999999999|0",
          kCode + "1000000000|0", kCode + "2147483647|0", kCode + "2147483648|0", kCode + "12|", kCode + "|5",
          kCode + "12", kCode, kCode + "-3|0", kCode + "+4|0", kCode + " 17|0", kCode + "17x|0", kCode + "2.5|0",
          kCode + "3.5|-1", kCode + "12|abc", kCode + "17|0|9", kCode + "17|0|x", kCode + "17||", std::string("OBJ5|0"),
          std::string("SRC4|2"), std::string("1|0"), std::string(""), std::string("act17|0"), kCode + "\xc3\xa9" "17|0"})
        ExpectAsClsKey(text);
}

TEST(ActionRowKeysTest, RandomKeysReadAsClsKeyDoes)
{
    std::mt19937 random(41);
    const std::string parts = "0123456789|.-+ x";
    for (int round = 0; round < 20000; ++round) {
        // One round in seven starts with another kind's code, for which no ID may come back.
        std::string text = round % 7 == 0 ? std::string("SRC") : kCode;
        const int length = std::uniform_int_distribution<int>(0, 14)(random);
        for (int i = 0; i < length; ++i) {
            // Mostly digits and bars, as keys are.
            const int pick = std::uniform_int_distribution<int>(0, 40)(random);
            // Of the 41 picks, 0 to 29 give a digit and 30 to 35 a bar. 36 to 40 map to positions
            // 11 to 15 of parts, which are the point, minus, plus, blank and x; another order of
            // parts would need another offset.
            text += pick < 30 ? char('0' + pick % 10) : pick < 36 ? '|' : parts[std::size_t(pick - 36 + 11)];
        }
        ExpectAsClsKey(text);
    }
}
