/*
 * Converts between day serials, counted from 30 December 1899 with the time as a fraction of a
 * day, and the text stored in the databases.
 */
#include "platform/ado/DateText.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace ado::DateText {

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

}  // namespace

std::string Format(Date date)
{
    // Rounding to seconds can reach a full day: 0.999999 gives 86400 seconds, which moves the day
    // on by one and leaves midnight, "1899-12-31". Because of floor the fraction is never
    // negative: -0.25 is 18:00 on 29 December.
    const double whole = std::floor(date.serial);
    long seconds = std::lround((date.serial - whole) * 86400.0);
    const sys_days day = kEpoch + days{static_cast<long>(whole) + seconds / 86400};
    seconds %= 86400;
    const year_month_day ymd{day};
    char buffer[40];
    if (seconds == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", int(ymd.year()),
                      unsigned(ymd.month()), unsigned(ymd.day()));
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02ld:%02ld:%02ld", int(ymd.year()),
                      unsigned(ymd.month()), unsigned(ymd.day()), seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
    }
    return buffer;
}

bool Parse(std::string_view text, Date& out)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    // Three fields are a date, five lack the seconds, six are complete; an hour alone is refused.
    // "1900-01-01 06:00" gives 2 + 21600 / 86400 = 2.25. On false, out is left untouched.
    if (fields != 3 && fields < 5) return false;
    const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    const auto dayCount = (sys_days{ymd} - kEpoch).count();
    out.serial = double(dayCount) + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

}  // namespace ado::DateText
