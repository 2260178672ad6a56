/*
 * Checks the text helpers of Utils, which take a part from a separated text, cut at breaks,
 * replace from paired lists, filter characters and scramble a text and back. Texts go in and out
 * as UTF-8, and cases with é or € check that characters count and not bytes. CheckString also
 * writes to its type argument, so its tests look at that as well as at the result. Crypt is judged
 * by its round trip and not by fixed scrambled texts.
 */
#include "QebFunc/UtilsText.h"

#include "platform/ado/Error.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(UtilsTextTest, StringPartSplitsAtEverySeparator)
{
    struct Case {
        const char* text;
        const char* separator;
        int number;
        const char* expected;
    };
    // Parts count from 1. A number outside the range gives an empty text, and so does an empty
    // part, so part 4 of "a;b;c" and part 2 of "a;;c" look alike. An empty separator gives nothing
    // even for part 1. Case counts: "aXbxc" splits only at the small x, so part 2 is "c".
    const Case cases[] = {
        {"a;b;c", ";", 1, "a"},   {"a;b;c", ";", 2, "b"},      {"a;b;c", ";", 3, "c"},
        {"a;b;c", ";", 4, ""},    {"a;b;c", ";", 0, ""},       {"a;b;c", ";", -1, ""},
        {"abc", ";", 1, "abc"},   {"abc", ";", 2, ""},         {"a;;c", ";", 2, ""},
        {"a;;c", ";", 3, "c"},    {"a;b;", ";", 3, ""},        {"a<>b<>c", "<>", 2, "b"},
        {"a<>b<>c", "<>", 3, "c"}, {"a;b", "", 1, ""},          {"", ";", 1, ""},
        {"aXbxc", "x", 2, "c"},   {"één;twee", ";", 1, "één"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::StringPart(c.text, c.separator, c.number), c.expected)
            << c.text << " / " << c.separator << " / " << c.number;
}

TEST(UtilsTextTest, TrimStringCutsBeforeTheEarliestBreakAndToLength)
{
    EXPECT_EQ(Utils::TrimString("abc;def", {";"}), "abc");
    // Both breaks occur, and "b" wins because it stands earlier in the text, though it comes later
    // in the list.
    EXPECT_EQ(Utils::TrimString("abc;def", {";", "b"}), "a");
    EXPECT_EQ(Utils::TrimString("abc;def", {"x"}), "abc;def");
    // An empty break is found at the very start and cuts everything away; ReplaceChars skips an
    // empty entry instead.
    EXPECT_EQ(Utils::TrimString("abc", {""}), "");
    EXPECT_EQ(Utils::TrimString("abc", {}, 0), "");
    // Without a length the text is cut at 255 characters, also when no break occurs in it.
    EXPECT_EQ(Utils::TrimString(std::string(300, 'x'), {";"}), std::string(255, 'x'));
    EXPECT_EQ(Utils::TrimString("ééé", {}, 2), "éé");  // characters, not bytes
    EXPECT_THROW(Utils::TrimString("abc", {}, -1), ado::Error);
}

TEST(UtilsTextTest, ReplaceCharsReplacesEntryByEntry)
{
    EXPECT_EQ(Utils::ReplaceChars("1.5", {"."}, {","}), "1,5");
    // What has been put in is not searched again, or replacing "a" by "aa" would never end.
    EXPECT_EQ(Utils::ReplaceChars("aaa", {"a"}, {"aa"}), "aaaaaa");
    EXPECT_EQ(Utils::ReplaceChars("abc", {"b"}, {"b"}), "abc");
    // Each entry goes over the result of the one before: "ab" becomes "bb" and then "cc". The
    // order of the lists therefore matters.
    EXPECT_EQ(Utils::ReplaceChars("ab", {"a", "b"}, {"b", "c"}), "cc");
    EXPECT_EQ(Utils::ReplaceChars("a,b,c", {","}, {""}), "abc");
    EXPECT_EQ(Utils::ReplaceChars("aBc", {"b"}, {"x"}), "aBc");  // case counts
    EXPECT_EQ(Utils::ReplaceChars("abc", {""}, {"x"}), "abc");   // an empty entry is skipped
}

TEST(UtilsTextTest, ReplaceCharsReturnsTheTextSoFarWhenTheNewListRunsShort)
{
    // "b" has no partner in the second list. By then "a" has been replaced, and that result comes
    // back without an error.
    EXPECT_EQ(Utils::ReplaceChars("abc", {"a", "b"}, {"x"}), "xbc");
    EXPECT_EQ(Utils::ReplaceChars("abc", {"a"}, {}), "abc");
}

TEST(UtilsTextTest, CheckStringKeepsAllowedCharacters)
{
    struct Case {
        int type;
        const char* expected;
        int typeAfter;
    };
    // The text is "Ab-1 é" each time, with "-" as the one extra character. The space and the é
    // fall out, and the 1 stays only with csDigits. csUpper and csLower change the case of letters
    // and drop none; set together they cancel out, and the type comes back as csNormal.
    const Case cases[] = {
        {Utils::csNormal, "Ab-", Utils::csNormal},
        {Utils::csDigits, "Ab-1", Utils::csDigits},
        {Utils::csUpper | Utils::csDigits, "AB-1", Utils::csUpper | Utils::csDigits},
        {Utils::csLower, "ab-", Utils::csLower},
        {Utils::csUpper | Utils::csLower, "Ab-", Utils::csNormal},
    };
    for (const auto& c : cases) {
        int type = c.type;
        EXPECT_EQ(Utils::CheckString("Ab-1 é", "-", type), c.expected) << c.type;
        EXPECT_EQ(type, c.typeAfter);
    }
}

TEST(UtilsTextTest, CheckStringTakesOtherCharactersOnlyFromTheTable)
{
    int type = Utils::csNormal;
    EXPECT_EQ(Utils::CheckString("a1 é_", "é_1", type), "aé_");  // a digit needs csDigits
    EXPECT_EQ(Utils::CheckString("", "", type), "");
}

TEST(UtilsTextTest, CryptRoundTripsEveryAnsiText)
{
    // The page's characters that Latin-1 shares; the others are in the texts.
    std::string everyCode;
    for (int code = 0; code < 256; ++code) {
        // Skips 0x80 to 0x9F but for three codes, which leaves 227 characters. Code 0 is among
        // them, so the text also has a null character to carry through.
        if (code < 0x80 || code >= 0xA0 || code == 0x81 || code == 0x8D || code == 0x9D)
            everyCode += QString(QChar(code)).toStdString();
    }
    const std::string texts[] = {"Tarvo4", "wachtwoord met spaties", "€ café ‰ Ÿ",
                                 "0123456789", everyCode};
    for (const std::string& text : texts) {
        const std::string scrambled = Utils::Crypt(text, Utils::cmEncrypt);
        // Compared as QString because a character can take another number of UTF-8 bytes once
        // scrambled; only the count of characters has to stay equal.
        EXPECT_EQ(QString::fromStdString(scrambled).size(), QString::fromStdString(text).size());
        EXPECT_EQ(Utils::Crypt(scrambled, Utils::cmDecrypt), text) << text;
    }
    // A Crypt that returned its input unchanged would pass every round trip above.
    EXPECT_NE(Utils::Crypt("Tarvo4", Utils::cmEncrypt), "Tarvo4");
    EXPECT_EQ(Utils::Crypt("", Utils::cmEncrypt), "");
}

TEST(UtilsTextTest, CryptRefusesCharactersOutsideTheAnsiPage)
{
    EXPECT_THROW(Utils::Crypt("漢字", Utils::cmEncrypt), ado::Error);
}

}  // namespace
