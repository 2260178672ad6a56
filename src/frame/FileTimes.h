#pragma once
// File times as the program shows them: a file's time, which the file system
// keeps in UTC, as a date value of the user's local time.

#include <cstdint>

class QDateTime;

namespace Utils {

// A file time: 100-nanosecond units since 1 January 1601, UTC.
using FileTime = std::uint64_t;

// The file time of a moment, such as QFileInfo::lastModified(); 0 for an
// invalid moment or one before 1601.
FileTime FileTimeOf(const QDateTime& moment);

// The local time of a file time as a date value: days since 30 December 1899
// with the time of day as the fraction. A time that cannot be taken to local
// time (beyond the range of file times) gives 0; any other failure goes to
// the central error handler and gives 0 when left.
double Win32ToVbTime(FileTime fileTime);

}  // namespace Utils
