// The compact key set against a plain set of strings: keys that share long
// beginnings, are empty, are the beginning of others, differ only past their
// eighth byte or in bytes of 0x80 and up; sets of one block and of many,
// looked up in order, backwards and at random, filled at once and in turns.
#include "platform/flexgrid/FlexKeySet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

using flex::FlexKeySet;

namespace {

using namespace std::string_literals;

// Keys that front coding and a search by the first eight bytes can get
// wrong: equal first bytes, one the beginning of another, a zero byte where
// a shorter key ends, shared and differing lengths past fifteen (written in
// more than one byte), bytes above 0x7F that sort after every letter.
std::vector<std::string> TrickyKeys()
{
    const std::string longKey(300, 'x');
    std::vector<std::string> keys = {
        "",           "\0"s,         "\0\0"s,       "a",          "a\0"s,       "ab",         "abc",
        "abcdefg",    "abcdefgh",    "abcdefgh\0"s, "abcdefghi",  "abcdefgi",   "abcdefgh\xff",
        "\x7f",       "\x80",        "\x80\x80",    "\xff",       "\xff\xff",   "\xff\xff\xff\xff\xff\xff\xff\xff\xff",
        "ACT9|0",     "ACT91|0",     "ACT91|00",    "ACT91995|0", "ACT91995|1", "ACT919950|0", "ACT91996|0",
        "OBJ1|0",     "OBJ1|10",     "OBJ1|1",      "SRO31|179134",
        longKey,      longKey + "y", longKey + "z", longKey.substr(0, 299) + "y", longKey.substr(0, 16),
        longKey.substr(0, 15),       longKey.substr(0, 14) + std::string(20, 'q'),
        std::string(70000, 'l') + "|2",
    };
    return keys;
}

// Random keys over a few letters, zero and high bytes: short ones that share
// their first eight bytes (and so a search by them) with many others.
std::string RandomKey(std::mt19937& random)
{
    static const char letters[] = {'a', 'b', '\0', '\x80', '\xff', '|', '1'};
    std::string key(std::size_t(random() % 14), 'a');
    for (char& letter : key) letter = letters[random() % sizeof letters];
    return key;
}

void ExpectSame(const FlexKeySet& keys, const std::set<std::string>& expected, const std::vector<std::string>& looked,
                const std::string& what)
{
    ASSERT_EQ(keys.size(), expected.size()) << what;
    for (const std::string& key : looked)
        ASSERT_EQ(keys.contains(key), expected.count(key) > 0) << what << ": key of " << key.size() << " bytes '" << key << "'";
}

// Looks the keys up in order, backwards and shuffled: each lookup starts
// from where the last of its kind ended.
void ExpectSameInEveryOrder(const FlexKeySet& keys, const std::set<std::string>& expected,
                            std::vector<std::string> looked, std::mt19937& random, const std::string& what)
{
    std::sort(looked.begin(), looked.end());
    ExpectSame(keys, expected, looked, what + ", in order");
    std::reverse(looked.begin(), looked.end());
    ExpectSame(keys, expected, looked, what + ", backwards");
    std::shuffle(looked.begin(), looked.end(), random);
    ExpectSame(keys, expected, looked, what + ", shuffled");
}

}  // namespace

TEST(FlexKeySet, AgreesWithASetOfStringsOverTrickyKeys)
{
    const std::vector<std::string> tricky = TrickyKeys();
    std::mt19937 random(40);
    for (int round = 0; round < 300; ++round) {
        FlexKeySet keys;
        std::set<std::string> expected;
        for (const std::string& key : tricky)
            if (random() % 2) {
                keys.emplace(key);
                keys.emplace(key);  // twice: kept once
                expected.insert(key);
            }
        if (round % 2) keys.shrink_to_fit();
        ExpectSameInEveryOrder(keys, expected, tricky, random, "round " + std::to_string(round));
    }
}

// Thousands of random keys over many blocks, added in three turns with
// lookups between: each turn's keys are sorted in among those kept.
TEST(FlexKeySet, AgreesWithASetOfStringsOverRandomKeysAddedInTurns)
{
    std::mt19937 random(41);
    for (int round = 0; round < 6; ++round) {
        FlexKeySet keys;
        std::set<std::string> expected;
        std::vector<std::string> looked = TrickyKeys();
        for (int turn = 0; turn < 3; ++turn) {
            const int count = round < 3 ? 40 : 3000;
            keys.reserve(std::size_t(count));
            for (int k = 0; k < count; ++k) {
                const std::string key = RandomKey(random);
                keys.emplace(key);
                expected.insert(key);
                looked.push_back(key);
                looked.push_back(RandomKey(random));  // mostly not in the set
            }
            ExpectSameInEveryOrder(keys, expected, looked, random,
                                   "round " + std::to_string(round) + ", turn " + std::to_string(turn));
        }
        keys.clear();
        expected.clear();
        ExpectSame(keys, expected, looked, "cleared");
    }
}

// A view's rows as they are saved and looked up: keys of elements and their
// actions, the rows in turn from the last up, nearly every one collapsed.
TEST(FlexKeySet, AgreesWithASetOfStringsOverTheRowsOfAView)
{
    std::vector<std::string> rows;
    for (long object = 1; object < 4000; object += 17) {
        rows.push_back("OBJ" + std::to_string(object) + "|" + std::to_string(object * 7));
        for (long action = object + 1; action < object + 17; ++action)
            rows.push_back("ACT" + std::to_string(action * 13) + "|" + std::to_string(action * 7));
    }
    std::reverse(rows.begin(), rows.end());
    FlexKeySet keys;
    std::set<std::string> expected;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (row % 50 != 7) {
            keys.emplace(rows[row]);
            expected.insert(rows[row]);
        }
    keys.shrink_to_fit();
    ExpectSame(keys, expected, rows, "the rows in turn");
    std::mt19937 random(42);
    ExpectSameInEveryOrder(keys, expected, rows, random, "the rows");
    // A few bytes a key: the keys of neighbouring rows share most of theirs
    // (a text of its own and a hashed slot took some twenty-five).
    EXPECT_LT(keys.BytesHeld(), expected.size() * 12);
}
