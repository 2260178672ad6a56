#include "QebFunc/DocumentOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace Shell {

namespace {

// The desktop entry (".desktop" file) of an application's name as the
// desktop's folders hold it; empty when none does.
QString DesktopEntryFile(const QString& name)
{
    QStringList folders{qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share")};
    folders += qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share").split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QString file = folder + "/applications/" + name;
        if (QFileInfo::exists(file)) return file;
    }
    return {};
}

// Whether the program a desktop entry starts can run here: its program is
// installed, and one that works in a terminal finds a terminal to work in.
bool Runnable(const QString& entryFile)
{
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QString program;
    bool terminal = false;
    bool inEntry = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) inEntry = line == QLatin1String("[Desktop Entry]");
        if (!inEntry) continue;
        if (line.startsWith(QLatin1String("Exec=")) && program.isEmpty())
            program = QProcess::splitCommand(line.mid(5)).value(0);
        else if (line.startsWith(QLatin1String("TryExec=")))
            program = line.mid(8).trimmed();
        else if (line.startsWith(QLatin1String("Terminal=")))
            terminal = line.mid(9).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    if (program.isEmpty() || QStandardPaths::findExecutable(program).isEmpty()) return false;
    if (!terminal) return true;
    for (const char* terminalProgram : {"x-terminal-emulator", "xdg-terminal-exec", "gnome-terminal", "konsole",
                                        "xfce4-terminal", "xterm"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(terminalProgram)).isEmpty()) return true;
    return false;
}

// Whether a program of the desktop will show the local file. The desktop's
// opener starts on its own and fails where no one sees it (a viewer that is
// not installed, or one for a terminal where there is none), so the default
// program of the file's type is looked up first. Where that cannot be asked,
// the opener is left to try.
bool HasProgramFor(const QString& path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(5000)) return true;
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed().section(u';', 0, 0);
    if (entry.isEmpty()) return false;
    const QString entryFile = DesktopEntryFile(entry);
    return !entryFile.isEmpty() && Runnable(entryFile);
}

class DesktopOpener : public DocumentOpener {
public:
    bool Open(const QUrl& address) override
    {
        if (address.isLocalFile() && !HasProgramFor(address.toLocalFile())) return false;
        return QDesktopServices::openUrl(address);
    }
};

DocumentOpener* installed = nullptr;

}  // namespace

DocumentOpener& DocumentOpener::Current()
{
    if (installed)
        return *installed;
    static DesktopOpener desktop;
    return desktop;
}

DocumentOpener* DocumentOpener::Install(DocumentOpener* opener)
{
    DocumentOpener* previous = installed;
    installed = opener;
    return previous;
}

}  // namespace Shell
