#pragma once
// The cause of a failed write or read of a database file, in the planner's
// words and naming the place: a full disk, a disk that cannot be written, a
// folder that is gone, replaced by a file or closed to this user, a file
// removed while open, a file that holds no database or a damaged one. The
// engine's own texts ("database or disk is full", "file is not a database")
// name neither the cause nor the place.

#include <optional>
#include <string>

namespace ado::StorageFailure {

// The text for a system error code (errno) met in `folder` (shown as given,
// with its closing '/'); none for a code that names no such cause.
std::optional<std::string> CauseText(int code, const std::string& folder);

// What keeps new files out of the folder, as a system error code (ENOENT for
// a folder that is gone, ENOTDIR for a file in its place, EROFS, ENOSPC,
// EACCES), or 0 when nothing does.
int FolderTrouble(const std::string& folder);

// The text for an engine result code that says the file at `path` holds no
// database or a damaged one; none for any other code.
std::optional<std::string> Unreadable(int resultCode, const std::string& path);

// The text for an engine result code of the database file at `path`, with
// the system's error code of the failed call (0 when not known); none for a
// failure that is no matter of storage. A write error of no known cause
// still names the file.
std::optional<std::string> Text(int resultCode, int systemError, const std::string& path);

// What an existing path that is no regular file is, in a message's words
// ("een map", "een named pipe (FIFO)", ...); none for a regular file or a
// path where nothing is.
std::optional<std::string> OtherKind(const std::string& path);

}  // namespace ado::StorageFailure
