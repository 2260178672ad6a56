#include "plan/PlanInUse.h"

#include "frame/ProgramNames.h"
#include "QebFunc/Files.h"
#include "QebFunc/UtilsNumbers.h"

#include <QDir>
#include <QRegularExpression>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace PlanInUse {

namespace {

const char* const kMarkSuffix = ".in-gebruik";

std::string UserIn(const std::string& mark)
{
    std::ifstream in(mark);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("gebruiker=", 0) == 0) return line.substr(10);
    return {};
}

// The marks of the plan file in its folder, each with its computer and
// process as its name gives them.
std::vector<std::pair<std::string, Holder>> Marks(const std::string& planFile)
{
    const QString folder = QString::fromStdString(Files::ExtractPath(planFile, true));
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "\\." + QRegularExpression::escape(QString::fromStdString(Files::ExtractFile(planFile, true))) +
        "\\.([A-Za-z0-9]+)\\.([0-9]{1,10})" + QRegularExpression::escape(kMarkSuffix)));
    std::vector<std::pair<std::string, Holder>> marks;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch()) continue;
        const std::string path = dir.filePath(entry).toStdString();
        marks.push_back({path, {UserIn(path), match.captured(1).toStdString(), match.captured(2).toLongLong()}});
    }
    return marks;
}

bool Stale(const Holder& holder)
{
    return holder.computer == Files::HostTag() && Files::ProcessEnded(holder.process);
}

// Written under a name of its own and renamed into place, so that a reader
// never sees half of one.
void Write(const std::string& mark, const std::string& planFile)
{
    const std::string work = Files::NewTempBeside(mark);
    if (work.empty()) return;
    {
        std::ofstream out(work, std::ios::trunc);
        out << "gebruiker=" << Utils::UserName() << "\n";
        if (!out.flush()) {
            ::unlink(work.c_str());
            return;
        }
    }
    // Whoever may read the plan may read who has it open; no one else.
    struct stat plan {};
    ::chmod(work.c_str(), ::stat(planFile.c_str(), &plan) == 0 ? (plan.st_mode & 0644) | 0600 : 0600);
    if (::rename(work.c_str(), mark.c_str()) != 0) ::unlink(work.c_str());
}

}  // namespace

std::string MarkPath(const std::string& planFile)
{
    return Files::ExtractPath(planFile, true) + "." + Files::ExtractFile(planFile, true) + "." + Files::HostTag() +
           "." + std::to_string(::getpid()) + kMarkSuffix;
}

std::vector<Holder> Claim(const std::string& planFile)
{
    const std::string mine = MarkPath(planFile);
    std::vector<Holder> others;
    for (const auto& [path, holder] : Marks(planFile)) {
        if (path == mine) continue;
        if (Stale(holder)) ::unlink(path.c_str());
        else others.push_back(holder);
    }
    Write(mine, planFile);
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
