#include "platform/NumericLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Puts the C library's locale back as the test found it.
class LocaleGuard {
public:
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

}  // namespace

// Under nl_NL, Qt's start leaves the C library reading "2.5" as 2 and
// writing 2.5 as "2,5"; after the program's start numbers kept as text are
// read and written with a point again, while the rest of the user's locale
// (its characters) stays.
TEST(NumericLocale, NumberTextsKeepTheirPointWhateverLocaleTheStartTook)
{
    LocaleGuard guard;
    if (!std::setlocale(LC_ALL, "nl_NL.UTF-8")) GTEST_SKIP() << "the locale nl_NL.UTF-8 is not generated";
    ASSERT_EQ(std::strtod("2.5", nullptr), 2.0) << "the Dutch locale reads a point as the end of a number";

    platform::KeepNumberTextsNeutral();

    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", 1234.25);
    EXPECT_STREQ(text, "1234.25");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "nl_NL.UTF-8");
}
