#include "QebFunc/Files.h"

#include "platform/ui/Modal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Files {

namespace {

const char* const kTitle = "Utils";

std::string Trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

// --- Messages -------------------------------------------------------------

struct FileError {
    long number;       // the number the program has always shown for it
    const char* text;
};

// The system's error as the program has always reported it.
FileError FileErrorOf(int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR: return {76, "Kan pad niet vinden"};
    case EACCES:
    case EPERM:
    case EROFS: return {70, "Toegang geweigerd"};
    case EEXIST:
    case ENOTEMPTY: return {58, "Bestand bestaat al"};
    case ENOSPC:
    case EDQUOT: return {61, "Schijf vol"};
    case EXDEV: return {74, "Kan niet hernoemen met ander station"};
    case ENAMETOOLONG:
    case EINVAL: return {52, "Ongeldige bestandsnaam of ongeldig bestandsnummer"};
    default: return {75, "Fout bij toegang tot pad/bestand"};
    }
}

std::string Detail(int code)
{
    const FileError error = FileErrorOf(code);
    return "\r\rFOUT : " + QString::number(error.number, 16).toUpper().toStdString() +
           "\rMELDING : " + ErrorText(code);
}

void ShowError(bool bErrorMsg, const std::string& text)
{
    if (bErrorMsg)
        ui::MsgBox(text, ui::vbOKOnly + ui::vbCritical, kTitle);
}

// --- Matching directory entries -------------------------------------------

bool HasWildcards(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

// "*" matches any run of characters, "?" any one character.
bool Matches(const char* pattern, const char* name)
{
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (Matches(pattern + 1, rest))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (!*name || (*pattern != '?' && *pattern != *name))
            return false;
        if (*pattern == '?')
            while ((static_cast<unsigned char>(name[1]) & 0xC0) == 0x80)
                ++name;  // one character may take several bytes
    }
    return !*name;
}

bool PassesFilter(const std::string& name, const struct stat& info, int attributes)
{
    const bool hidden = !name.empty() && name.front() == '.';
    const bool folder = S_ISDIR(info.st_mode);
    const bool system = !folder && !S_ISREG(info.st_mode);
    return (!hidden || (attributes & atHidden)) && (!system || (attributes & atSystem)) &&
           (!folder || (attributes & atFolder));
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LastPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The entries that match sFile and pass the attribute filter, as full paths.
std::vector<std::string> MatchingEntries(const std::string& sFile, int attributes)
{
    std::vector<std::string> found;
    if (sFile.find('\0') != std::string::npos)
        return found;
    const std::string pattern = LastPart(sFile);
    struct stat info {};
    if (!HasWildcards(pattern)) {
        if (::stat(sFile.c_str(), &info) == 0 && PassesFilter(pattern, info, attributes))
            found.push_back(sFile);
        return found;
    }
    const std::string folder = FolderOf(sFile);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !Matches(pattern.c_str(), name.c_str()))
            continue;
        const std::string path = folder + name;
        if (::stat(path.c_str(), &info) == 0 && PassesFilter(name, info, attributes))
            found.push_back(path);
    }
    ::closedir(dir);
    return found;
}

// --- The private temp folder ----------------------------------------------

// The program's own folder under the system temp folder, readable by its user
// alone. A folder of that name that belongs to someone else, or is a link, is
// not used.
std::string PrivateTempDir()
{
    const std::string dir = QDir::tempPath().toStdString() + "/Tarvo4-" + std::to_string(::geteuid());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0)
        return {};
    return dir + "/";
}

// Creates a new empty file; the exclusive creation guarantees that no two
// callers, in this program or another, get the same name.
std::string NewTempFile(const std::string& prefix)
{
    const QString head = QString::fromStdString(prefix).left(3);
    if (head.contains(u'/') || head.contains(QChar(0)))
        return {};
    const std::string dir = PrivateTempDir();
    if (dir.empty())
        return {};
    const quint32 start = QRandomGenerator::global()->bounded(0x10000u);
    for (quint32 i = 0; i < 0x10000u; ++i) {
        const QString number = QString::number((start + i) % 0x10000u, 16).toUpper().rightJustified(4, u'0');
        const std::string path = dir + (head + number).toStdString() + ".tmp";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

}  // namespace

std::string DirInfo(int eSetting, const std::string& sBestand)
{
    switch (eSetting) {
    case diSystemDir: return "/usr/lib/";
    case diWinDir: return "/etc/";
    case diTempDir: return PrivateTempDir();
    case diTempFile: return NewTempFile(sBestand);
    default: return {};
    }
}

std::string ErrorText(int code) { return Trimmed(FileErrorOf(code).text); }

bool Writable(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

namespace {

std::string FirstLine(const char* path)
{
    std::string line;
    if (FILE* file = std::fopen(path, "re")) {
        char buffer[128] = {};
        if (std::fgets(buffer, sizeof buffer, file)) line = buffer;
        std::fclose(file);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

bool IsMachineId(const std::string& id)
{
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A computer without a machine id still tells itself from a clone with the
// same host name by its network cards, and keeps the same tag between runs.
std::string TagWithoutMachineId()
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(QSysInfo::machineHostName().toUtf8());
    QStringList interfaces = QDir(QStringLiteral("/sys/class/net")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    interfaces.sort();
    for (const QString& name : interfaces) {
        const std::string address = FirstLine(("/sys/class/net/" + name + "/address").toLocal8Bit().constData());
        if (name == QStringLiteral("lo") || address.empty() || address == "00:00:00:00:00:00") continue;
        digest.addData(QByteArray::fromStdString("\n" + address));
    }
    return "h" + digest.result().toHex().left(31).toStdString();
}

}  // namespace

std::string ComputerTag()
{
    static const std::string tag = [] {
        for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
            if (const std::string id = FirstLine(file); IsMachineId(id)) return id;
        return TagWithoutMachineId();
    }();
    return tag;
}

std::string HostName()
{
    const std::string name = QSysInfo::machineHostName().toStdString();
    return name.empty() ? std::string("onbekend") : name;
}

unsigned long long ProcessStart(long long pid)
{
    if (pid <= 0 || pid > 0x7FFFFFFF) return 0;
    std::string stat;
    if (FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "re")) {
        char buffer[1024] = {};
        const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
        stat.assign(buffer, read);
        std::fclose(file);
    }
    // The fields after the command's name, which may itself hold ") ";
    // the start time is the 22nd field of the line, the 20th after it.
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(stat.substr(end + 1));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {}
    try {
        return fields ? std::stoull(field) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

// The byte of a temporary file beside a plan whose lock says that its maker
// still works on it: far past every byte the database engine locks.
constexpr off_t kMakerByte = off_t(1) << 40;

struct HeldTemp {
    std::string path;
    int fd;
};

// The temporary files this program made beside plans, each held open with
// the lock on its maker's byte while it bears its temporary name. The system
// ends the locks with the program, however it ends.
std::vector<HeldTemp>& HeldTemps()
{
    static std::vector<HeldTemp> held;
    return held;
}

flock MakerByte(short type)
{
    flock byte {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = kMakerByte;
    byte.l_len = 1;
    return byte;
}

// A removed file is no temporary file any more: its lock is let go. Only
// then, as closing any open file of a file ends every lock of the engine's
// kind that this program holds on it, and a removed file is open nowhere
// else in this program.
void LetGoOfRemovedTemps()
{
    auto& held = HeldTemps();
    held.erase(std::remove_if(held.begin(), held.end(),
                              [](const HeldTemp& temp) {
                                  struct stat now {};
                                  if (::fstat(temp.fd, &now) == 0 && now.st_nlink > 0) return false;
                                  ::close(temp.fd);
                                  return true;
                              }),
               held.end());
}

// Holds the new file's maker byte, through a file open for reading only (so
// that it keeps no disk from being made read-only); a file system without
// locks holds none.
void HoldTemp(const std::string& name, int fd)
{
    const flock byte = MakerByte(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &byte) != 0) {
        ::close(fd);
        return;
    }
    HeldTemps().push_back({name, fd});
}

// Whether the maker of a temporary file still holds it; nothing when the
// file system cannot tell. A file that is gone is held by nobody.
std::optional<bool> MakerHolds(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? std::optional<bool>(false) : std::nullopt;
    flock byte = MakerByte(F_WRLCK);
    const bool told = ::fcntl(fd, F_OFD_GETLK, &byte) == 0;
    ::close(fd);
    if (!told) return std::nullopt;
    return byte.l_type != F_UNLCK;
}

}  // namespace

std::string NewTempBeside(const std::string& path, const std::string& suffix)
{
    LetGoOfRemovedTemps();
    const std::string folder = ExtractPath(path, true);
    const std::string head =
        folder + "." + ExtractFile(path, true) + "." + ComputerTag() + "." + std::to_string(::getpid()) + "-";
    const quint32 start = QRandomGenerator::global()->bounded(0x10000u);
    for (quint32 i = 0; i < 0x100u; ++i) {
        const QString number = QString::number((start + i) % 0x10000u, 16).toUpper().rightJustified(4, u'0');
        const std::string name = head + number.toStdString() + suffix;
        // Only its maker may read it: it is to hold a copy of a plan that may
        // be private, and it takes the plan's own mode once it is complete.
        const int fd = ::open(name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            HoldTemp(name, fd);
            return name;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

void LetGoOfTemp(const std::string& path)
{
    auto& held = HeldTemps();
    const auto temp = std::find_if(held.begin(), held.end(), [&](const HeldTemp& t) { return t.path == path; });
    if (temp == held.end()) return;
    ::close(temp->fd);
    held.erase(temp);
}

bool ProcessEnded(long long pid)
{
    if (pid <= 0 || pid > 0x7FFFFFFF) return false;
    if (pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

namespace {

const char* const kJournalSuffixes[] = {"", "-journal", "-wal", "-shm"};

}  // namespace

void RemoveStaleTempFiles(const std::string& folder, const std::string& name, const std::string& suffix)
{
    const QString escaped = name.empty() ? QStringLiteral(".+") : QRegularExpression::escape(QString::fromStdString(name));
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "(\\." + escaped + "\\.[A-Za-z0-9]+\\.[0-9]{1,10}-[0-9A-F]{4}" +
        QRegularExpression::escape(QString::fromStdString(suffix)) + ")(-journal|-wal|-shm)?"));
    const QDir where(QString::fromStdString(folder.empty() ? std::string(".") : folder));
    for (const QString& entry : where.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        // A journal goes with its file.
        if (!match.hasMatch() || MakerHolds(where.filePath(match.captured(1)).toStdString()) != false) continue;
        ::unlink(where.filePath(entry).toLocal8Bit().constData());
    }
}

void RemoveDatabaseFile(const std::string& path)
{
    if (path.empty()) return;
    for (const char* suffix : kJournalSuffixes) ::unlink((path + suffix).c_str());
}

bool ExistFile(const std::string& sFile, int Attributes)
{
    if (Trimmed(sFile).empty())
        return false;
    return !MatchingEntries(sFile, Attributes).empty();
}

std::string ExtractExt(const std::string& sFilename)
{
    const std::string name = LastPart(sFilename);
    const std::size_t point = name.rfind('.');
    return point == std::string::npos ? std::string() : name.substr(point + 1);
}

std::string ExtractFile(const std::string& sPath, bool bExt)
{
    std::string name = LastPart(sPath);
    const std::size_t point = name.rfind('.');
    if (!bExt && point != std::string::npos)
        name.erase(point);
    return name;
}

std::string ExtractPath(const std::string& sPath, bool bTrail)
{
    if (sPath.empty())
        return {};
    const std::string folder = FolderOf(sPath);
    return CheckDirName(folder.empty() ? sPath : folder, bTrail);
}

std::string JoinFileNames(const std::vector<std::string>& paths)
{
    if (paths.size() == 1) return paths.front();
    std::string joined = paths.empty() ? std::string() : ExtractPath(paths.front(), false);
    for (const auto& path : paths) {
        joined += '\0';
        joined += ExtractFile(path, true);
    }
    return joined;
}

std::string CheckDirName(const std::string& sPath, bool bTrail)
{
    const bool closed = !sPath.empty() && sPath.back() == '/';
    if (bTrail)
        return closed ? sPath : sPath + "/";
    return closed ? sPath.substr(0, sPath.size() - 1) : sPath;
}

bool CreateDir(const std::string& sPath, bool bErrorMsg)
{
    if (ExistFile(sPath, atFolder))
        return false;
    if (::mkdir(sPath.c_str(), 0777) == 0)
        return true;
    ShowError(bErrorMsg, "Er is een fout opgetreden bij het aanmaken de directorie." + Detail(errno));
    return false;
}

bool RenameDir(const std::string& sPath, const std::string& sNewPath, bool bErrorMsg)
{
    if (!ExistFile(sPath, atFolder)) {
        ShowError(bErrorMsg, "De brondirectorie bestaat niet.");
        return false;
    }
    if (ExistFile(sNewPath, atFolder)) {
        ShowError(bErrorMsg, "De doeldirectorie bestaat al.");
        return false;
    }
    if (std::rename(sPath.c_str(), sNewPath.c_str()) == 0)
        return true;
    ShowError(bErrorMsg,
              "Er is een fout opgetreden bij het hernoemen van de directorie." + Detail(errno));
    return false;
}

bool DeleteFile(const std::string& sFile, bool bErrorMsg)
{
    const std::vector<std::string> files =
        Trimmed(sFile).empty() ? std::vector<std::string>() : MatchingEntries(sFile, 0);
    if (files.empty()) {
        ShowError(bErrorMsg, "Het bestand bestaat niet.");
        return false;
    }
    for (const std::string& file : files) {
        if (::unlink(file.c_str()) != 0) {
            ShowError(bErrorMsg,
                      "Er is een fout opgetreden bij het verwijderen van het bestand." + Detail(errno));
            return false;
        }
    }
    return true;
}

bool SearchFile(bool bDialog, std::string& sPath, const std::string& sTitle,
                const std::string& sFilter, bool bCheck)
{
    if (ExistFile(sPath, atDefault))
        return true;
    std::optional<ui::FileChoice> choice;
    if (bDialog) {
        ui::FileRequest request;
        request.title = sTitle;
        request.filter = sFilter;
        request.filterIndex = 1;
        request.initDir = ExtractPath(sPath, true);
        request.fileName = ExtractFile(sPath, true);
        request.flags = ui::cdlOFNHideReadOnly | ui::cdlOFNFileMustExist | ui::cdlOFNExplorer |
                        ui::cdlOFNLongNames;
        for (;;) {
            choice = ui::ChooseFile(request);
            if (choice || !bCheck)
                break;
            if (ui::MsgBox("Er is geen bestand geselecteerd!\rWilt U verder zoeken?",
                           ui::vbYesNo + ui::vbQuestion, kTitle) != ui::vbYes)
                break;
        }
    }
    sPath = choice ? choice->Path() : std::string();
    return choice.has_value();
}

}  // namespace Files
