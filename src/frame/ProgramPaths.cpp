#include "frame/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <utility>
#include <vector>

namespace ProgramPaths {

namespace {

struct Folders {
    std::string program;
    std::string data;
};

Folders& Current()
{
    static Folders folders;
    return folders;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Copies a file of the program folder into the data folder unless the data
// folder has it already: what the user changed there is never overwritten.
void Seed(const QString& programFolder, const QString& dataFolder, const QString& relative)
{
    const QString target = dataFolder + "/" + relative;
    if (QFileInfo::exists(target)) return;
    const QString source = programFolder + "/" + relative;
    if (!QFileInfo::exists(source)) return;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFile::copy(source, target))
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// The part of `path` after `folder` ("/..."), or nothing when the path does
// not lie inside the folder.
std::optional<std::string> Inside(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.size() <= folder.size() + 1) return std::nullopt;
    if (path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/') return std::nullopt;
    return path.substr(folder.size());
}

// The markers and the folders they stand for, the longer folder first so
// that a folder inside the other keeps its own marker; of two equal ones,
// `home` first.
std::vector<std::pair<std::string, std::string>> MarkedFolders(Folder home)
{
    std::vector<std::pair<std::string, std::string>> folders = {{kProgramMarker, ProgramFolder()},
                                                                {kDataMarker, DataFolder()}};
    if (home == Folder::data) std::swap(folders[0], folders[1]);
    if (folders[1].second.size() > folders[0].second.size()) std::swap(folders[0], folders[1]);
    return folders;
}

}  // namespace

std::string StoredPath(const std::string& path, Folder home)
{
    const std::string clean = QDir::cleanPath(QString::fromStdString(path)).toStdString();
    for (const auto& [marker, folder] : MarkedFolders(home))
        if (const auto rest = Inside(clean, folder)) return marker + *rest;
    return path;
}

std::string ResolvedPath(const std::string& stored)
{
    for (const auto& [marker, folder] : MarkedFolders(Folder::program))
        if (const auto rest = Inside(stored, marker)) return folder + *rest;
    return stored;
}

std::string DataFolderFor(const std::string& programFolder)
{
    const QString program = QString::fromStdString(programFolder);
    if (IsWritableFolder(program)) return programFolder;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    SeedDataFolder(programFolder, data.toStdString());
    return WithoutTrailingSlash(data.toStdString());
}

void SeedDataFolder(const std::string& programFolder, const std::string& dataFolder)
{
    // The report file is seeded whole: the one the program would otherwise
    // make from the report template lacks the shipped definitions beyond the
    // first.
    for (const char* relative : {"Tarvo4.mjd", "Biblio/Basis.mjb", "rapport/rapport.zqr"})
        Seed(QString::fromStdString(programFolder), QString::fromStdString(dataFolder), relative);
}

void InitRapportPaden()
{
    QString program = qEnvironmentVariable("TARVO4_HOME");
    if (program.isEmpty()) program = QCoreApplication::applicationDirPath();
    const std::string folder = WithoutTrailingSlash(QDir(program).absolutePath().toStdString());
    SetFolders(folder, DataFolderFor(folder));
}

void SetFolders(const std::string& programFolder, const std::string& dataFolder)
{
    Current().program = WithoutTrailingSlash(programFolder);
    Current().data = WithoutTrailingSlash(dataFolder);
}

const std::string& ProgramFolder() { return Current().program; }
const std::string& DataFolder() { return Current().data; }

std::string ProgramDatabase() { return DataFolder() + "/Tarvo4.mjd"; }
std::string DefaultTemplate() { return ProgramFolder() + "/Template.mjd"; }
std::string DefaultBasis() { return DataFolder() + "/Biblio/Basis.mjb"; }
std::string RapportTemplate() { return ProgramFolder() + "/rapport.zqt"; }
std::string RapportDatabase() { return DataFolder() + "/rapport/rapport.zqr"; }
std::string HelpFolder() { return ProgramFolder() + "/help"; }

}  // namespace ProgramPaths
