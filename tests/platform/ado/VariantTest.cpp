/*
 * Pins down how a Variant keeps its kind, converts to text, numbers, truth values and dates,
 * compares with another and survives copying. Each test builds its own values and reads them back
 * through the type, the To conversions, the As accessors or ==. Conversions that cannot be done
 * are expected to throw ado::Error, told apart by number. The tests share no values; only the
 * numeric locale is process-wide, so the test that changes it puts it back.
 */
#include "platform/ado/Error.h"
#include "platform/ado/Variant.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

using ado::Variant;
using ado::VarType;

TEST(VariantTest, EmptyNullMissingAndEmptyTextStayApart)
{
    const Variant empty, null = Variant::Null(), missing = Variant::Missing(), text("");
    EXPECT_EQ(empty.Type(), VarType::Empty);
    EXPECT_EQ(null.Type(), VarType::Null);
    EXPECT_EQ(missing.Type(), VarType::Missing);
    EXPECT_EQ(text.Type(), VarType::Text);
    EXPECT_FALSE(empty == null);
    EXPECT_FALSE(null == text);
    EXPECT_FALSE(empty == text);
    // Null equals Null here, unlike in SQL, where such a comparison is itself null.
    EXPECT_TRUE(null == Variant::Null());
}

TEST(VariantTest, ConversionsFollowTheLongStandingRules)
{
    EXPECT_EQ(Variant().ToText(), "");
    EXPECT_EQ(Variant().ToDouble(), 0.0);
    // True counts as -1, not 1, yet any nonzero number reads as true: 3 does below.
    EXPECT_EQ(Variant(true).ToDouble(), -1.0);
    EXPECT_EQ(Variant(" 12.5 ").ToDouble(), 12.5);
    EXPECT_EQ(Variant(2.5).ToLong(), 2);  // half to even
    EXPECT_EQ(Variant(3.5).ToLong(), 4);
    EXPECT_EQ(Variant(-2.5).ToLong(), -2);
    EXPECT_EQ(Variant(1234567.0).ToText(), "1234567");
    EXPECT_EQ(Variant(0.1).ToText(), "0.1");
    EXPECT_TRUE(Variant("True").ToBool());
    EXPECT_TRUE(Variant(3).ToBool());
    EXPECT_FALSE(Variant(0.0).ToBool());
    EXPECT_TRUE(Variant(5) == Variant(5.0));
}

// A number's text is what the databases and stored settings read back, so it
// keeps a point whatever the user's locale writes (a comma in Dutch).
TEST(VariantTest, ANumbersTextHasAPointInEveryLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
    if (!std::setlocale(LC_NUMERIC, "nl_NL.UTF-8")) GTEST_SKIP() << "no Dutch locale";
    EXPECT_EQ(Variant(2.12).ToText(), "2.12");
    EXPECT_EQ(Variant(-15.4).ToText(), "-15.4");
    EXPECT_EQ(Variant(1.5e20).ToText(), "1.5E+20");
    // Goes both ways under the comma locale: reading must take the point that writing produced.
    EXPECT_EQ(Variant(Variant(0.125).ToText()).ToDouble(), 0.125);
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(VariantTest, ImpossibleConversionsRaiseNumberedErrors)
{
    // Gives the error's number, or 0 when nothing was thrown, so a conversion that wrongly
    // succeeds fails the comparison. Other exception types pass through and fail the test.
    const auto number = [](auto&& convert) {
        try {
            convert();
        } catch (const ado::Error& e) {
            return e.Number();
        }
        return 0L;
    };
    EXPECT_EQ(number([] { Variant::Null().ToDouble(); }), ado::err::kInvalidUseOfNull);
    EXPECT_EQ(number([] { Variant::Null().ToText(); }), ado::err::kInvalidUseOfNull);
    EXPECT_EQ(number([] { Variant("12,5x").ToDouble(); }), ado::err::kTypeMismatch);
    // Empty text is no number, whereas an Empty variant converts to 0.
    EXPECT_EQ(number([] { Variant("").ToLong(); }), ado::err::kTypeMismatch);
}

TEST(VariantTest, DatesRoundTripThroughText)
{
    const Variant date = Variant("2026-12-12 14:30:00").ToDate();
    EXPECT_EQ(date.ToText(), "2026-12-12 14:30:00");
    // Day 1 is 1899-12-31, so day 0 is 1899-12-30; a date without a day fraction is written
    // without a time.
    EXPECT_EQ(Variant(ado::Date{1.0}).ToText(), "1899-12-31");
}

// Texts and byte runs are shared between copies: a copy keeps its value
// whatever later happens to the value it was made from.
TEST(VariantTest, CopiesKeepTheirValueWhateverHappensToTheOriginal)
{
    Variant original(std::string("Onderhoud van het dak en de goten"));
    Variant copy = original;
    Variant moved(std::move(copy));
    original = Variant(7);
    EXPECT_EQ(moved.AsText(), "Onderhoud van het dak en de goten");
    EXPECT_EQ(original.AsLong(), 7);

    Variant bytes(ado::Bytes{1, 2, 3});
    Variant bytesCopy = bytes;
    bytes = Variant::Null();
    EXPECT_EQ(bytesCopy.AsBytes(), (ado::Bytes{1, 2, 3}));
    EXPECT_TRUE(bytes.IsNull());

    Variant self("zelf");
    const Variant& alias = self;
    // Assigns the value to itself: dropping the old text before taking the new one would lose it.
    self = alias;
    EXPECT_EQ(self.AsText(), "zelf");
}

TEST(VariantTest, SameValueNeedsTheSameKindExceptForNumbers)
{
    struct Case {
        Variant a, b;
        bool same;
    };
    // Only numbers compare across kinds: 2 equals 2.0, but a date of 45000.0 differs from the
    // number 45000.0.
    const Case cases[] = {
        {Variant("tekst"), Variant(std::string("tekst")), true},
        {Variant("Tekst"), Variant("tekst"), false},
        {Variant(""), Variant(std::string_view()), true},
        {Variant(""), Variant(ado::Bytes{}), false},
        {Variant(ado::Bytes{}), Variant(ado::Bytes{}), true},
        {Variant(ado::Bytes{1}), Variant(ado::Bytes{2}), false},
        {Variant(1), Variant(true), false},
        {Variant(true), Variant(true), true},
        {Variant(true), Variant(false), false},
        {Variant(ado::Date{45000.5}), Variant(ado::Date{45000.5}), true},
        {Variant(ado::Date{45000.0}), Variant(45000.0), false},
        {Variant(2), Variant(2.0), true},
        {Variant::Missing(), Variant::Missing(), true},
        {Variant::Missing(), Variant(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.same) << c.a.ToText() << " / " << c.b.ToText();
        // Swapped operands must give the same answer, whichever kind stands on the left.
        EXPECT_EQ(c.b == c.a, c.same);
    }
}
