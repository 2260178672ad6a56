// The texts remembered per value and kind are always the ones their maker
// gives: through many values (more than are kept at once, so the memory
// starts afresh on the way), kinds, zeros of both signs, and a change of
// the default locale.
#include "grid/NumberTexts.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string Made(double value, int kind)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits) + "/" + std::to_string(kind);
}

TEST(NumberTextsTest, EveryTextIsTheOneItsMakerGives)
{
    std::mt19937 random(5);
    int makes = 0;
    for (int step = 0; step < 400000; ++step) {
        // Mostly a few thousand values again and again, now and then one of
        // many more, so that the memory fills and starts afresh.
        const double value = random() % 8 == 0 ? double(random() % 200000) * 0.25 : double(random() % 3000) - 1500.0;
        const double asked = value == 0 && random() % 2 == 0 ? -0.0 : value;
        const int kind = int(random() % 3);
        const std::string& text = NumberTexts::Of(asked, kind, [&](const QLocale&) {
            ++makes;
            return Made(asked, kind);
        });
        ASSERT_EQ(text, Made(asked, kind)) << asked << " " << kind;
    }
    // The few thousand were mostly remembered.
    EXPECT_LT(makes, 200000);
    const int before = makes;
    const std::string& again = NumberTexts::Of(12.0, 1, [&](const QLocale&) {
        ++makes;
        return Made(12.0, 1);
    });
    const std::string& same = NumberTexts::Of(12.0, 1, [&](const QLocale&) {
        ++makes;
        return Made(12.0, 1);
    });
    EXPECT_EQ(&again, &same);
    EXPECT_LE(makes, before + 1);
}

TEST(NumberTextsTest, AChangeOfTheDefaultLocaleStartsAfresh)
{
    const QLocale saved;
    const auto text = [] {
        return NumberTexts::Of(1234.5, 9, [](const QLocale& locale) { return locale.toString(1234.5, 'f', 1).toStdString(); });
    };
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    const std::string dutchText = dutch.toString(1234.5, 'f', 1).toStdString();
    const std::string cText = QLocale::c().toString(1234.5, 'f', 1).toStdString();
    ASSERT_NE(dutchText, cText);
    QLocale::setDefault(dutch);
    EXPECT_EQ(text(), dutchText);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(text(), cText);
    QLocale::setDefault(dutch);
    EXPECT_EQ(text(), dutchText);
    QLocale::setDefault(saved);
}

}  // namespace
