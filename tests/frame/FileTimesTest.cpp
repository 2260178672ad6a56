#include "frame/FileTimes.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using Utils::FileTime;
using Utils::Win32ToVbTime;

namespace {

// Runs the test in a time zone of its own and puts the user's back after.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) previous_ = old, hadOne_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InTimeZone()
    {
        if (hadOne_) setenv("TZ", previous_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string previous_;
    bool hadOne_ = false;
};

FileTime FileTimeOfUtc(int year, int month, int day, int hour, int minute)
{
    return Utils::FileTimeOf(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc()));
}

constexpr double kHour = 1.0 / 24;

}  // namespace

TEST(Win32ToVbTime, GivesTheLocalTimeAsDaysSinceTheEndOf1899)
{
    InTimeZone amsterdam("Europe/Amsterdam");
    struct Case {
        FileTime fileTime;
        double expected;
    };
    const std::vector<Case> cases = {
        {FileTimeOfUtc(2024, 1, 15, 12, 0), 45306 + 13 * kHour},  // winter: one hour ahead
        {FileTimeOfUtc(2024, 7, 1, 12, 0), 45474 + 14 * kHour},   // summer: two hours ahead
        {FileTimeOfUtc(2024, 7, 1, 23, 30), 45475 + 1.5 * kHour}, // a day later locally
        {FileTimeOfUtc(2023, 12, 31, 23, 0), 45292},              // local midnight: no fraction
    };
    for (const auto& c : cases) EXPECT_NEAR(Win32ToVbTime(c.fileTime), c.expected, 1e-9) << c.fileTime;
}

TEST(Win32ToVbTime, CountsFromTheFileTimesOwnStart)
{
    InTimeZone utc("UTC");
    // 1 January 1601 is 109205 days before 30 December 1899.
    EXPECT_DOUBLE_EQ(Win32ToVbTime(0), -109205);
    // 100-nanosecond units below a millisecond are not counted.
    EXPECT_DOUBLE_EQ(Win32ToVbTime(FileTimeOfUtc(2000, 1, 1, 6, 0) + 9999), 36526.25);
}

TEST(Win32ToVbTime, ATimeThePlatformCannotConvertGivesZero)
{
    EXPECT_EQ(Win32ToVbTime(0x8000000000000000ULL), 0);
    EXPECT_EQ(Win32ToVbTime(0xFFFFFFFFFFFFFFFFULL), 0);
}

TEST(FileTimeOf, TurnsAMomentIntoAFileTime)
{
    EXPECT_EQ(Utils::FileTimeOf(QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc())), 116444736000000000ULL);
    EXPECT_EQ(Utils::FileTimeOf(QDateTime()), 0u);
    EXPECT_EQ(Utils::FileTimeOf(QDateTime(QDate(1500, 1, 1), QTime(0, 0), QTimeZone::utc())), 0u);
}
