#pragma once
// Why a database file could not be written or opened, and where: a full
// disk, a disk that cannot be written, a folder that is gone, replaced by a
// file or closed to this user, a file removed while open, a path that is no
// file, a file that holds no database or a damaged one. The engine's own
// texts ("database or disk is full", "file is not a database") name neither
// the cause nor the place. This layer finds the
// cause; the program words it for the planner and hands its wording in.

#include <functional>
#include <optional>
#include <string>

namespace ado::StorageFailure {

enum class Cause {
    DiskFull,           // place: the folder
    FileTooLarge,       // place: the folder
    ReadOnlyDisk,       // place: the folder
    FolderMissing,      // place: the folder
    FolderIsAFile,      // place: the folder, where a file stands instead
    FolderNotWritable,  // place: the folder
    FileRemoved,        // place: the file
    FileNotWritable,    // place: the file
    FileOpenedToRead,   // place: the file
    DiskError,          // place: the file
    NotAFile,           // place: the path; kind: what it is instead
    NotADatabase,       // place: the file, which holds something else
    Damaged,            // place: the file, whose data cannot be read
};

// What an existing path that is no regular file is.
enum class Kind { Folder, Pipe, Socket, Device };

struct Failure {
    Cause cause;
    std::string place;  // a folder with its closing '/', or a file
    Kind kind = Kind::Folder;
};

// The cause a system error code (errno) stands for; none for a code that
// names no such cause.
std::optional<Cause> CauseOf(int code);

// What keeps new files out of the folder, as a system error code (ENOENT for
// a folder that is gone, ENOTDIR for a file in its place, EROFS, ENOSPC,
// EACCES), or 0 when nothing does.
int FolderTrouble(const std::string& folder);

// The failure an engine result code of the database file at `path` stands
// for, with the system's error code of the failed call (0 when not known);
// none for a failure that is no matter of storage. A write error of no known
// cause still names the file.
std::optional<Failure> Of(int resultCode, int systemError, const std::string& path);

// What an existing path that is no regular file is; none for a regular file
// or a path where nothing is.
std::optional<Kind> OtherKind(const std::string& path);

// The words of a failure in the errors this layer raises: the program's,
// once it has handed them in; until then the engine's own text (`fallback`).
using Wording = std::function<std::string(const Failure&)>;
void SetWording(Wording wording);
std::string Worded(const Failure& failure, const std::string& fallback);

// The text of a failed engine call: the words of its storage failure, or
// else the engine's own text.
std::string Text(int resultCode, int systemError, const std::string& path, const std::string& engineText);

}  // namespace ado::StorageFailure
