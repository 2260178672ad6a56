#include "platform/ado/Error.h"
#include "platform/ado/Variant.h"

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
    EXPECT_TRUE(null == Variant::Null());
}

TEST(VariantTest, ConversionsFollowTheLongStandingRules)
{
    EXPECT_EQ(Variant().ToText(), "");
    EXPECT_EQ(Variant().ToDouble(), 0.0);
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

TEST(VariantTest, ImpossibleConversionsRaiseNumberedErrors)
{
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
    EXPECT_EQ(number([] { Variant("").ToLong(); }), ado::err::kTypeMismatch);
}

TEST(VariantTest, DatesRoundTripThroughText)
{
    const Variant date = Variant("2026-12-12 14:30:00").ToDate();
    EXPECT_EQ(date.ToText(), "2026-12-12 14:30:00");
    EXPECT_EQ(Variant(ado::Date{1.0}).ToText(), "1899-12-31");
}
