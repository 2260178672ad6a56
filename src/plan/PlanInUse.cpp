#include "plan/PlanInUse.h"

#include "frame/ProgramNames.h"
#include "plan/PlanCopy.h"
#include "QebFunc/Files.h"
#include "QebFunc/UtilsNumbers.h"

#include <QDir>
#include <QRegularExpression>

#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace PlanInUse {

namespace {

const char* const kMarkSuffix = ".in-gebruik";
// A mark holds three short lines; anything longer is no mark of ours.
constexpr std::size_t kLongestMark = 4096;

// The text of a mark: only of a regular file, opened without following a
// link and without waiting, so that a pipe or a device named like a mark
// cannot hold the open up. Nothing when it is not such a file.
std::optional<std::string> TextOf(const std::string& path)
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
    std::string tag;  // the computer's tag in the mark's name
    unsigned long long started = 0;
    Holder holder;
};

// The marks of the plan file in its folder, each with its computer and
// process as its name gives them.
std::vector<Mark> Marks(const std::string& planFile)
{
    const QString folder = QString::fromStdString(Files::ExtractPath(planFile, true));
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "\\." + QRegularExpression::escape(QString::fromStdString(Files::ExtractFile(planFile, true))) +
        "\\.([A-Za-z0-9]+)\\.([0-9]{1,10})" + QRegularExpression::escape(kMarkSuffix)));
    std::vector<Mark> marks;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch()) continue;
        const std::string path = dir.filePath(entry).toStdString();
        const auto text = TextOf(path);
        if (!text) continue;
        Mark mark{path, match.captured(1).toStdString(), 0,
                  {ValueIn(*text, "gebruiker"), ValueIn(*text, "computer"), match.captured(2).toLongLong()}};
        // A mark of an earlier version names its computer by its name.
        if (mark.holder.computer.empty()) mark.holder.computer = mark.tag;
        try {
            mark.started = std::stoull(ValueIn(*text, "gestart"));
        } catch (const std::exception&) {
        }
        marks.push_back(std::move(mark));
    }
    return marks;
}

// Proven only on this computer: its process has ended, or another process
// now runs under its number.
bool Stale(const Mark& mark)
{
    if (mark.tag != Files::ComputerTag()) return false;
    if (Files::ProcessEnded(mark.holder.process)) return true;
    const unsigned long long started = Files::ProcessStart(mark.holder.process);
    return mark.started != 0 && started != 0 && started != mark.started;
}

// Written under a name of its own and renamed into place, so that a reader
// never sees half of one. The name is one of the plan's temporary files, so
// that an open removes it when a program ended before the rename.
void Write(const std::string& mark, const std::string& planFile)
{
    const std::string work = Files::NewTempBeside(planFile);
    if (work.empty()) return;
    {
        std::ofstream out(work, std::ios::trunc);
        out << "gebruiker=" << Utils::UserName() << "\n"
            << "computer=" << Files::HostName() << "\n"
            << "gestart=" << Files::ProcessStart(::getpid()) << "\n";
        if (!out.flush()) {
            ::unlink(work.c_str());
            return;
        }
    }
    // Whoever may read the plan may read who has it open; no one else.
    struct stat plan {};
    ::chmod(work.c_str(), ::stat(planFile.c_str(), &plan) == 0 ? (plan.st_mode & 0644) | 0600 : 0600);
    PlanCopy::AtHook("mark");
    if (::rename(work.c_str(), mark.c_str()) != 0) ::unlink(work.c_str());
}

}  // namespace

std::string MarkPath(const std::string& planFile)
{
    return Files::ExtractPath(planFile, true) + "." + Files::ExtractFile(planFile, true) + "." +
           Files::ComputerTag() + "." + std::to_string(::getpid()) + kMarkSuffix;
}

std::vector<Holder> Claim(const std::string& planFile)
{
    const std::string mine = MarkPath(planFile);
    Write(mine, planFile);
    std::vector<Holder> others;
    for (const Mark& mark : Marks(planFile)) {
        if (mark.path == mine) continue;
        if (Stale(mark)) ::unlink(mark.path.c_str());
        else others.push_back(mark.holder);
    }
    return others;
}

void Release(const std::string& planFile) { ::unlink(MarkPath(planFile).c_str()); }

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
