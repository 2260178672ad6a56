/*
 * Exercises the library's small helpers on short-lived objects: finding a value in a bracketed
 * option string, turning texts and variants into booleans and numbers, and testing whether a path
 * exists. The tests share no state, so their order does not matter. Failing input is observed as
 * an ado::Error whose number is compared, while unusable numbers are expected to come back as
 * zero.
 */
#include "RapportDef/cLibrary.h"

#include "platform/ado/Error.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(cLibraryTest, LeesOptieFindsTheKeyExactlyAndReadsUpToTheBracket)
{
    const cLibrary library;
    struct Case {
        const char* settings;
        const char* key;
        const char* expected;
    } cases[] = {
        {"[A=1][AB=2]", "[AB", "2"},
        {"[A=1][AB=2]", "[A", "1"},
        {"[fnm=x]", "[FNM", ""},  // case counts
        {"[FNM=Arial][FSZ=825]", "[FSZ", "825"},
        {"[FNM=][FSZ=825]", "[FNM", ""},
        {"", "[FNM", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(library.LeesOptie(c.settings, c.key), c.expected) << c.settings << c.key;
    // The key arrives here in two parts: "[FS" and "Z" reach the same entry that LeesOptie finds
    // with "[FSZ".
    EXPECT_EQ(library.LeesOpmaak("[FNM=Arial][FSZ=825]", "[FS", "Z"), "825");
}

TEST(cLibraryTest, AKeyWithoutClosingBracketIsAnInvalidArgument)
{
    try {
        cLibrary().LeesOptie("[FNM=Arial", "[FNM");
        // Without this line the test would also pass when the call returns normally.
        FAIL() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

TEST(cLibraryTest, TextsToBooleans)
{
    const cLibrary library;
    EXPECT_TRUE(library.fnStr2Boolean("TRUE"));
    EXPECT_TRUE(library.fnStr2Boolean("-1"));
    // "-1" is the numeric text for true, as true converts to -1 further down; "1" does not count.
    EXPECT_FALSE(library.fnStr2Boolean("1"));
    EXPECT_FALSE(library.fnStr2Boolean(""));
    for (const char* yes : {"J", "j", "Y", "y"}) EXPECT_TRUE(library.fnJN2Bool(yes)) << yes;
    for (const char* no : {"N", "", "JA", "1"}) EXPECT_FALSE(library.fnJN2Bool(no)) << no;
}

TEST(cLibraryTest, NumbersRoundHalvesToEvenAndNonNumbersGiveZero)
{
    // The decimal comma in "2,5" depends on the locale, so it is fixed for the length of the test.
    const testing_support::ScopedLocale dutch{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    const cLibrary library;
    // 2.5 lies halfway between 2 and 3 and goes to the even 2, while 3.5 goes up to the even 4.
    EXPECT_EQ(library.fnStr2Integer(2.5), 2);
    EXPECT_EQ(library.fnStr2Integer(3.5), 4);
    EXPECT_EQ(library.fnStr2Integer("2,5"), 2);
    EXPECT_EQ(library.fnStr2Integer(" 17 "), 17);
    EXPECT_EQ(library.fnStr2Integer(ado::Variant::Null()), 0);
    EXPECT_EQ(library.fnStr2Integer("abc"), 0);
    EXPECT_EQ(library.fnStr2Integer(""), 0);
    EXPECT_EQ(library.fnStr2Integer(true), -1);
    EXPECT_FLOAT_EQ(library.fnStr2Single(2.5), 2.5f);
    EXPECT_FLOAT_EQ(library.fnStr2Single("2,5"), 2.5f);
    EXPECT_FLOAT_EQ(library.fnStr2Single("2.5"), 2.5f);  // as numbers are stored
    EXPECT_FLOAT_EQ(library.fnStr2Single(ado::Variant::Null()), 0.0f);
}

TEST(cLibraryTest, AWholeNumberOutsideSixteenBitsOverflows)
{
    try {
        cLibrary().fnStr2Integer(40000);
        FAIL() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), ado::err::kOverflow);
    }
    // The lowest 16-bit value still fits, which pins the edge of the range.
    EXPECT_EQ(cLibrary().fnStr2Integer(-32768), -32768);
}

TEST(cLibraryTest, ExistFileFindsFilesAndFoldersButNotHiddenOnesOrBlanks)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::ofstream(folder + "/rapport.zqt") << "x";
    std::ofstream(folder + "/.verborgen") << "x";
    const cLibrary library;
    EXPECT_TRUE(library.ExistFile(folder + "/rapport.zqt"));
    EXPECT_TRUE(library.ExistFile("  " + folder + "/rapport.zqt  "));
    EXPECT_TRUE(library.ExistFile(folder));
    // A pattern counts as existing once one file matches it.
    EXPECT_TRUE(library.ExistFile(folder + "/*.zqt"));
    EXPECT_FALSE(library.ExistFile(folder + "/*.zqr"));
    EXPECT_FALSE(library.ExistFile(folder + "/.verborgen"));
    EXPECT_FALSE(library.ExistFile(folder + "/rapport.zqr"));
    EXPECT_FALSE(library.ExistFile(""));
    EXPECT_FALSE(library.ExistFile("   "));
}
