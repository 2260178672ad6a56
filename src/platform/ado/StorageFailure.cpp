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
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

std::optional<std::string> CauseText(int code, const std::string& folder)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT: return "De schijf is vol: er is geen ruimte meer in de map '" + folder + "'.";
    case EFBIG: return "Het bestand wordt te groot voor de schijf van de map '" + folder + "'.";
    case EROFS: return "De map '" + folder + "' staat op een schijf waarop niet kan worden geschreven.";
    case ENOENT: return "De map '" + folder + "' bestaat niet (meer).";
    case ENOTDIR: return "Op de plaats van de map '" + folder + "' staat een bestand in plaats van een map.";
    case EACCES:
    case EPERM: return "U heeft geen schrijfrechten op de map '" + folder + "'.";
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

std::optional<std::string> Unreadable(int resultCode, const std::string& path)
{
    switch (resultCode & 0xFF) {
    case SQLITE_NOTADB:
        return "Het bestand '" + path + "' is geen database: de inhoud is van een ander soort bestand.";
    case SQLITE_CORRUPT:
        return "Het bestand '" + path + "' is beschadigd: de gegevens erin kunnen niet worden gelezen.";
    default: return std::nullopt;
    }
}

std::optional<std::string> Text(int resultCode, int systemError, const std::string& path)
{
    const int primary = resultCode & 0xFF;
    if (path.empty()) return std::nullopt;
    if (const auto damage = Unreadable(resultCode, path)) return damage;
    if (primary != SQLITE_FULL && primary != SQLITE_READONLY && primary != SQLITE_IOERR &&
        primary != SQLITE_CANTOPEN)
        return std::nullopt;
    const std::string folder = FolderOf(path);
    if (primary == SQLITE_FULL) return CauseText(ENOSPC, folder);
    // A file that took the folder's place is told as such: the folder was
    // not merely moved.
    if (FolderTrouble(folder) == ENOTDIR) return CauseText(ENOTDIR, folder);
    // A file removed (or renamed) while open is still read, never written.
    struct stat info {};
    if (resultCode == SQLITE_READONLY_DBMOVED || ::stat(path.c_str(), &info) != 0)
        return "Het bestand '" + path + "' is verwijderd of verplaatst terwijl het open was.";
    if (const auto cause = CauseText(systemError, folder); cause && systemError != EACCES && systemError != EPERM)
        return cause;
    if (const auto cause = CauseText(FolderTrouble(folder), folder)) return cause;
    if (::access(path.c_str(), W_OK) != 0) return "U heeft geen schrijfrechten op het bestand '" + path + "'.";
    if (primary == SQLITE_READONLY) return "Het bestand '" + path + "' is alleen geopend om te lezen.";
    if (const auto cause = CauseText(systemError, folder)) return cause;
    return "Fout bij het lezen of schrijven van het bestand '" + path + "' op de schijf.";
}

std::optional<std::string> OtherKind(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "een map";
    if (S_ISFIFO(info.st_mode)) return "een named pipe (FIFO)";
    if (S_ISSOCK(info.st_mode)) return "een socket";
    return "een apparaat";
}

}  // namespace ado::StorageFailure
