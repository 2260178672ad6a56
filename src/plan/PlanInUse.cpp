#include "plan/PlanInUse.h"

#include "frame/ProgramNames.h"
#include "QebFunc/Files.h"
#include "QebFunc/UtilsNumbers.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace PlanInUse {

namespace {

const char* const kMarkSuffix = ".in-gebruik";
// A mark holds three short lines; anything longer is no mark of ours.
constexpr std::size_t kLongestMark = 4096;

// The marks this program holds, by path, each with the open file whose lock
// proves it alive. The system ends the lock with the program, however it
// ends, so that a mark nobody holds is known as left behind.
std::map<std::string, int>& HeldMarks()
{
    static std::map<std::string, int> held;
    return held;
}

// The same for every mark of this run, and another for a program that runs
// under the same process number elsewhere (a cloned computer, a sandbox with
// its own process numbers) or for a copy of this one made by fork.
const std::string& RunTag()
{
    static pid_t taggedFor = 0;
    static std::string tag;
    if (taggedFor != ::getpid()) {
        taggedFor = ::getpid();
        tag = QString::number(QRandomGenerator::system()->generate(), 16).toUpper().rightJustified(8, u'0').toStdString();
    }
    return tag;
}

// The mark held by the open file `fd`, open for reading only: the lock is
// the open file's own, so that no other open or close of the mark by this
// program ends it. It stops short of the far byte that the maker of a
// temporary file holds (Files::NewTempBeside), which the mark is until it is
// in place.
bool HoldMark(int fd)
{
    struct flock mark {};
    mark.l_type = F_RDLCK;
    mark.l_whence = SEEK_SET;
    mark.l_len = off_t(1) << 40;
    return ::fcntl(fd, F_OFD_SETLK, &mark) == 0;
}

// Whether a program holds the mark open with its lock. Nothing, when the
// file system cannot tell (a share without locks): such a mark counts.
std::optional<bool> Held(int fd)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0) return std::nullopt;
    return probe.l_type != F_UNLCK;
}

// The text of a mark: only of a regular file, opened without following a
// link and without waiting, so that a pipe or a device named like a mark
// cannot hold the open up. Nothing when it is not such a file. `held` tells
// whether a program holds it.
std::optional<std::string> TextOf(const std::string& path, std::optional<bool>& held)
{
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat opened {};
    std::optional<std::string> text;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == seen.st_ino &&
        opened.st_dev == seen.st_dev) {
        char buffer[kLongestMark];
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read >= 0) text = std::string(buffer, std::size_t(read));
        held = Held(fd);
    }
    ::close(fd);
    return text;
}

std::string ValueIn(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

struct Mark {
    std::string path;
    std::optional<bool> held;  // by a program's lock; nothing when not known
    Holder holder;
};

// The marks of the plan file in its folder, each with its computer and
// process as its name gives them.
std::vector<Mark> Marks(const std::string& planFile)
{
    const QString folder = QString::fromStdString(Files::ExtractPath(planFile, true));
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "\\." + QRegularExpression::escape(QString::fromStdString(Files::ExtractFile(planFile, true))) +
        "\\.([A-Za-z0-9]+)\\.([0-9]{1,10})(?:-[0-9A-F]{8})?" + QRegularExpression::escape(kMarkSuffix)));
    std::vector<Mark> marks;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch()) continue;
        const std::string path = dir.filePath(entry).toStdString();
        std::optional<bool> held;
        const auto text = TextOf(path, held);
        if (!text) continue;
        Mark mark{path, held,
                  {ValueIn(*text, "gebruiker"), ValueIn(*text, "computer"), match.captured(2).toLongLong()}};
        // A mark of an earlier version names its computer by its name.
        if (mark.holder.computer.empty()) mark.holder.computer = match.captured(1).toStdString();
        marks.push_back(std::move(mark));
    }
    return marks;
}

// Proven by its lock alone, wherever its program ran: a process number or a
// computer's name proves nothing where numbers are given out again, and
// clones and sandboxes share a machine id.
bool Stale(const Mark& mark) { return mark.held == false; }

// The others' marks of the plan file; those that nobody holds go.
std::vector<Holder> OthersOf(const std::string& planFile, const std::string& mine)
{
    std::vector<Holder> others;
    for (const Mark& mark : Marks(planFile)) {
        if (mark.path == mine) continue;
        if (Stale(mark)) ::unlink(mark.path.c_str());
        else others.push_back(mark.holder);
    }
    return others;
}

// Written under a name of its own, locked, and renamed into place, so that a
// reader never sees half of one nor one that nobody holds yet. The name is
// one of the plan's temporary files, so that an open removes it when a
// program ended before the rename. The open file stays with this program,
// holding the lock, until the mark is released.
void Write(const std::string& mark, const std::string& planFile)
{
    const std::string work = Files::NewTempBeside(planFile);
    if (work.empty()) return;
    std::ostringstream text;
    text << "gebruiker=" << Utils::UserName() << "\n"
         << "computer=" << Files::HostName() << "\n"
         << "gestart=" << Files::ProcessStart(::getpid()) << "\n";
    const std::string written = text.str();
    const int out = ::open(work.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    bool made = out >= 0 && ::write(out, written.data(), written.size()) == ssize_t(written.size());
    // Whoever may read the plan may read who has it open; no one else.
    struct stat plan {};
    if (made) ::fchmod(out, ::stat(planFile.c_str(), &plan) == 0 ? (plan.st_mode & 0644) | 0600 : 0600);
    if (out >= 0) made = ::close(out) == 0 && made;
    const int fd = made ? ::open(work.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (fd < 0 || !HoldMark(fd)) {
        if (fd >= 0) ::close(fd);
        Files::LetGoOfTemp(work);
        ::unlink(work.c_str());
        return;
    }
    const bool placed = ::rename(work.c_str(), mark.c_str()) == 0;
    Files::LetGoOfTemp(work);  // the mark's own lock holds it from here
    if (!placed) {
        ::close(fd);
        ::unlink(work.c_str());
        return;
    }
    HeldMarks()[mark] = fd;
}

}  // namespace

std::string MarkPath(const std::string& planFile)
{
    return Files::ExtractPath(planFile, true) + "." + Files::ExtractFile(planFile, true) + "." +
           Files::ComputerTag() + "." + std::to_string(::getpid()) + "-" + RunTag() + kMarkSuffix;
}

std::vector<Holder> Claim(const std::string& planFile)
{
    const std::string mine = MarkPath(planFile);
    if (!HeldMarks().count(mine)) Write(mine, planFile);
    return OthersOf(planFile, mine);
}

std::vector<Holder> Others(const std::string& planFile) { return OthersOf(planFile, MarkPath(planFile)); }

void Release(const std::string& planFile)
{
    const std::string mine = MarkPath(planFile);
    ::unlink(mine.c_str());
    const auto held = HeldMarks().find(mine);
    if (held == HeldMarks().end()) return;
    ::close(held->second);  // closing ends the lock
    HeldMarks().erase(held);
}

std::string Notice(const std::string& planName, const std::vector<Holder>& holders)
{
    std::string who;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const Holder& holder = holders[i];
        who += i == 0 ? "" : i + 1 == holders.size() ? " en " : ", ";
        who += (holder.user.empty() ? std::string("een andere gebruiker") : holder.user) + " op computer " +
               holder.computer;
    }
    return "De begroting '" + planName + "' is al geopend door " + who +
           ".\r\rWordt de begroting daar opgeslagen, dan vraagt " + kProgramTitle +
           " u bij het opslaan eerst of u die wijzigingen wilt overschrijven.";
}

}  // namespace PlanInUse
