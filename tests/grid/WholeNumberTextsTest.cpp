// Whole numbers written digit by digit must be exactly what the locale
// writes, or not written at all.
#include "grid/WholeNumberTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> Numbers()
{
    std::vector<double> numbers = {0, 1, 9, 10, 99, 100, 999, 1000, 1001, 9999, 10000, 65536, 99999, 100000, 123456,
                                   999999, 1000000, 1234567, 20000000, 987654321, 1e12, 999999999999999,
                                   1e15, 1e16, 1.5, 0.25, 2.5e6 + 0.5};
    const std::size_t count = numbers.size();
    for (std::size_t i = 0; i < count; ++i) numbers.push_back(-numbers[i]);
    numbers.push_back(-0.0);
    return numbers;
}

QLocale WithOptions(const char* name, bool grouped)
{
    QLocale locale(QString::fromLatin1(name));
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale;
}

// Grouped and not, in locales with other separators, signs, groupings and
// digits: every text made is the locale's own.
TEST(WholeNumberTextsTest, EveryTextMadeIsTheLocalesOwn)
{
    for (const char* name : {"C", "nl_NL", "en_US", "de_CH", "fr_FR", "sv_SE", "es_ES", "hi_IN", "ar_EG", "fa_IR"})
        for (const bool grouped : {true, false}) {
            const QLocale locale = WithOptions(name, grouped);
            const WholeNumberTexts texts(locale);
            for (const double number : Numbers()) {
                std::string text;
                if (texts.Write(number, text)) {
                    EXPECT_EQ(text, locale.toString(number, 'f', 0).toStdString()) << name << " " << number;
                }
            }
        }
}

// Random whole numbers of every length, both signs: each text made, written
// over the one made before it (longer or shorter), is the locale's own.
TEST(WholeNumberTextsTest, RandomNumbersAreWrittenAsTheLocaleWritesThem)
{
    std::mt19937_64 random(43);
    for (const char* name : {"nl_NL", "en_US", "de_CH", "fr_FR", "hi_IN"})
        for (const bool grouped : {true, false}) {
            const QLocale locale = WithOptions(name, grouped);
            const WholeNumberTexts texts(locale);
            std::string text;
            for (int i = 0; i < 2000; ++i) {
                const int digits = int(random() % 15) + 1;
                double number = double(random() % 9 + 1);
                for (int d = 1; d < digits; ++d) number = number * 10 + double(random() % 10);
                if (random() % 2 == 0) number = -number;
                // A locale that groups otherwise is left to itself.
                if (texts.Write(number, text))
                    ASSERT_EQ(text, locale.toString(number, 'f', 0).toStdString()) << name << " " << number;
                else
                    ASSERT_STREQ(name, "hi_IN") << number;
            }
        }
}

// The locales of the planners are written here; zero, parts and numbers of
// more than fifteen digits are left to the locale.
TEST(WholeNumberTextsTest, TheUsualLocalesAreWrittenHereTheRestIsLeft)
{
    for (const char* name : {"C", "nl_NL", "en_US"}) {
        const WholeNumberTexts texts(WithOptions(name, true));
        std::string text;
        EXPECT_TRUE(texts.Write(1234567, text)) << name;
        EXPECT_TRUE(texts.Write(-5, text)) << name;
        for (const double left : {0.0, -0.0, 1.5, 1e15, -1e16})
            EXPECT_FALSE(texts.Write(left, text)) << name << " " << left;
    }
    std::string text;
    EXPECT_TRUE(WholeNumberTexts(WithOptions("nl_NL", true)).Write(-1234567, text));
    EXPECT_EQ(text, "-1.234.567");
    EXPECT_TRUE(WholeNumberTexts(WithOptions("nl_NL", false)).Write(1234567, text));
    EXPECT_EQ(text, "1234567");
}

}  // namespace
