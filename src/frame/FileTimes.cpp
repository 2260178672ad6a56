#include "frame/FileTimes.h"

#include "frame/Guard.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <limits>
#include <optional>

namespace Utils {

namespace {

constexpr std::int64_t kUnitsPerMillisecond = 10000;
// Milliseconds from 1 January 1601 to 1 January 1970, both UTC.
constexpr std::int64_t kMillisecondsTo1970 = 11644473600000LL;
constexpr double kMillisecondsPerDay = 86400000.0;

// The date values count from this day.
QDate DateValueZero() { return QDate(1899, 12, 30); }

// Local time as the platform gives it; nothing for a time it cannot convert
// (file times from 2^63 on are refused, as the platform does).
std::optional<QDateTime> LocalTime(FileTime fileTime)
{
    if (fileTime > FileTime(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    const std::int64_t msSince1601 = std::int64_t(fileTime) / kUnitsPerMillisecond;
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(msSince1601 - kMillisecondsTo1970, QTimeZone::utc());
    if (!utc.isValid()) return std::nullopt;
    const QDateTime local = utc.toLocalTime();
    if (!local.isValid()) return std::nullopt;
    return local;
}

double DateValue(const QDateTime& local)
{
    const double days = double(DateValueZero().daysTo(local.date()));
    return days + double(local.time().msecsSinceStartOfDay()) / kMillisecondsPerDay;
}

}  // namespace

FileTime FileTimeOf(const QDateTime& moment)
{
    if (!moment.isValid()) return 0;
    const std::int64_t ms = moment.toMSecsSinceEpoch() + kMillisecondsTo1970;
    return ms < 0 ? 0 : FileTime(ms) * kUnitsPerMillisecond;
}

double Win32ToVbTime(FileTime fileTime)
{
    double result = 0;
    Guard guard("Utils.Win32ToVbTime");
    guard.Run([&] {
        if (const auto local = LocalTime(fileTime)) result = DateValue(*local);
    });
    return result;
}

}  // namespace Utils
