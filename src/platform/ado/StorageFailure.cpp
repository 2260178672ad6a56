/*
 * Works out why a database file failed by joining SQLite's result code and the errno of the failed
 * call with a fresh look at the file system. Of runs its checks in a fixed order and the first
 * match wins, so moving one changes the answer. FolderTrouble reports in errno values, which lets
 * its probe and the failed call's own error go through the one mapping in CauseOf. The wording is
 * a single function for the whole process, stored by SetWording and read by Worded.
 */
#include "platform/ado/StorageFailure.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ado::StorageFailure {

namespace {

std::string FolderOf(const std::string& path)
{
    // The slash stays on: "/data/a.db" gives "/data/", and a bare "a.db" gives "./", the working
    // folder.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::optional<Failure> InFolder(std::optional<Cause> cause, const std::string& folder)
{
    if (!cause) return std::nullopt;
    return Failure{*cause, folder};
}

Wording& TheWording()
{
    static Wording wording;
    return wording;
}

}  // namespace

std::optional<Cause> CauseOf(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT: return Cause::DiskFull;
    case EFBIG: return Cause::FileTooLarge;
    case EROFS: return Cause::ReadOnlyDisk;
    case ENOENT: return Cause::FolderMissing;
    case ENOTDIR: return Cause::FolderIsAFile;
    case EACCES:
    case EPERM: return Cause::FolderNotWritable;
    default: return std::nullopt;
    }
}

int FolderTrouble(const std::string& folder)
{
    struct stat info {};
    // Without its closing '/' the name of a file that took the folder's
    // place is found as that file.
    std::string bare = folder;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    // ENOTDIR here means that a parent of the folder is a file, so the folder itself is missing;
    // ENOTDIR is kept for a file in the folder's own place.
    if (::stat(bare.c_str(), &info) != 0) return errno == ENOTDIR ? ENOENT : errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return EROFS;
        // Less than a page of the engine left counts as full.
        if (std::uintmax_t(disk.f_bavail) * disk.f_frsize < 4096) return ENOSPC;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    return 0;
}

std::optional<Failure> Of(int resultCode, int systemError, const std::string& path)
{
    // Extended codes carry the primary code in their low byte: SQLITE_READONLY_DBMOVED is 1032,
    // and 1032 & 0xFF is 8, SQLITE_READONLY.
    const int primary = resultCode & 0xFF;
    if (path.empty()) return std::nullopt;
    if (primary == SQLITE_NOTADB) return Failure{Cause::NotADatabase, path};
    if (primary == SQLITE_CORRUPT) return Failure{Cause::Damaged, path};
    if (primary != SQLITE_FULL && primary != SQLITE_READONLY && primary != SQLITE_IOERR &&
        primary != SQLITE_CANTOPEN)
        return std::nullopt;
    const std::string folder = FolderOf(path);
    if (primary == SQLITE_FULL) return Failure{Cause::DiskFull, folder};
    // A file that took the folder's place is told as such: the folder was
    // not merely moved.
    if (FolderTrouble(folder) == ENOTDIR) return Failure{Cause::FolderIsAFile, folder};
    // A file removed (or renamed) while open is still read, never written.
    struct stat info {};
    // The moved code is tested as well as the path, because another file may stand at the path by
    // now and stat would find it.
    if (resultCode == SQLITE_READONLY_DBMOVED || ::stat(path.c_str(), &info) != 0)
        return Failure{Cause::FileRemoved, path};
    // A permission error may concern the file or the folder, so it is held back until the probes
    // below have looked at both; only if they find nothing is it put down to the folder.
    if (const auto cause = CauseOf(systemError); cause && systemError != EACCES && systemError != EPERM)
        return Failure{*cause, folder};
    if (const auto failure = InFolder(CauseOf(FolderTrouble(folder)), folder)) return failure;
    if (::access(path.c_str(), W_OK) != 0) return Failure{Cause::FileNotWritable, path};
    // The file can be written by its permissions at this point, so the refusal comes from how it
    // was opened.
    if (primary == SQLITE_READONLY) return Failure{Cause::FileOpenedToRead, path};
    if (const auto failure = InFolder(CauseOf(systemError), folder)) return failure;
    return Failure{Cause::DiskError, path};
}

std::optional<Kind> OtherKind(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return Kind::Folder;
    if (S_ISFIFO(info.st_mode)) return Kind::Pipe;
    if (S_ISSOCK(info.st_mode)) return Kind::Socket;
    return Kind::Device;
}

void SetWording(Wording wording) { TheWording() = std::move(wording); }

std::string Worded(const Failure& failure, const std::string& fallback)
{
    return TheWording() ? TheWording()(failure) : fallback;
}

std::string Text(int resultCode, int systemError, const std::string& path, const std::string& engineText)
{
    const auto failure = Of(resultCode, systemError, path);
    return failure ? Worded(*failure, engineText) : engineText;
}

}  // namespace ado::StorageFailure
