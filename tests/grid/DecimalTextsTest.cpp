// Numbers of at most two decimals written digit by digit must be exactly
// what the locale writes for a cell, or not written at all.
#include "grid/DecimalTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> Numbers()
{
    std::vector<double> numbers = {0, 0.01, 0.05, 0.1, 0.5, 0.99, 1, 1.5, 1.25, 1.05, 9.99, 10, 12.3, 99.9, 100,
                                   1000, 10000, 100000, 1e6, 1e7, 120000, 12000, 1200000, 3e5, 10010, 100100, 1e10,
                                   123456789.12, 99999999999.99, 1e11, 1e12, 1e13, 1e15, 0.001, 0.125, 1.005,
                                   1.0 / 3, 2.675, 0.3, 0.1 + 0.2, 1e-5, 6.02e23};
    const std::size_t count = numbers.size();
    for (std::size_t i = 0; i < count; ++i) numbers.push_back(-numbers[i]);
    numbers.push_back(-0.0);
    numbers.push_back(std::nan(""));
    numbers.push_back(INFINITY);
    // Amounts as the tables hold them: whole cents, divided once.
    std::mt19937 random(41);
    for (int i = 0; i < 20000; ++i) {
        const auto cents = std::int64_t(random() % 2000000000) - 1000000000;
        numbers.push_back(double(cents) / 100);
        numbers.push_back(double(cents % 100000));
    }
    return numbers;
}

// In locales with other decimal points, signs and digits: every text made
// is the locale's own, as a cell shows a number.
TEST(DecimalTextsTest, EveryTextMadeIsTheLocalesOwn)
{
    const std::vector<double> numbers = Numbers();
    for (const char* name : {"C", "nl_NL", "en_US", "de_CH", "fr_FR", "sv_SE", "es_ES", "hi_IN", "ar_EG", "fa_IR"}) {
        const QLocale locale(QString::fromLatin1(name));
        const DecimalTexts texts(locale);
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        for (const double number : numbers) {
            std::string text;
            if (texts.Write(number, text)) {
                ASSERT_EQ(text, plain.toString(number, 'g', 15).toStdString()) << name << " " << number;
            }
        }
    }
}

// The planners' locales are written here; more decimals, negative zero,
// numbers Qt writes with an exponent and longer numbers are left to the
// locale.
TEST(DecimalTextsTest, TheUsualLocalesAreWrittenHereTheRestIsLeft)
{
    for (const char* name : {"C", "nl_NL", "en_US"}) {
        const DecimalTexts texts{QLocale(QString::fromLatin1(name))};
        std::string text;
        for (const double written : {0.0, 1234567.89, -5.0, 0.05, 10000.0, -12.5})
            EXPECT_TRUE(texts.Write(written, text)) << name << " " << written;
        for (const double left : {-0.0, 0.125, 1.0 / 3, 100000.0, 1e13, 6.02e23, double(NAN)})
            EXPECT_FALSE(texts.Write(left, text)) << name << " " << left;
    }
    std::string text;
    EXPECT_TRUE(DecimalTexts(QLocale(QLocale::Dutch, QLocale::Netherlands)).Write(-1234567.5, text));
    EXPECT_EQ(text, "-1234567,5");
    EXPECT_TRUE(DecimalTexts(QLocale::c()).Write(0.07, text));
    EXPECT_EQ(text, "0.07");
}

}  // namespace
