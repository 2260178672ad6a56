/*
 * Hands documents, folders and web addresses to the desktop's handler through DocumentOpener, and
 * refuses local programs. ExecuteCommandEx strips a stored location, checks that it can be opened
 * and then goes through ExecuteCommand, which sends it to OpenWebAddress or OpenLocalFile.
 * IsProgram is asked on both levels, so a direct call of ExecuteCommand meets the same refusal.
 * Results are the SE_ codes, while ExecuteCommandEx answers Empty for a location it does not pass
 * on.
 */
#include "QebFunc/Shell.h"

#include "QebFunc/DocumentOpener.h"
#include "QebFunc/Files.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>

namespace Shell {

namespace {

// Names that a desktop handler would run rather than show.
const QSet<QString>& ProgramExtensions()
{
    // Kept in lower case without the dot, because IsProgram lowers the suffix before looking it
    // up.
    static const QSet<QString> extensions = {
        "appimage", "bat", "bin", "cmd", "com", "command", "cpl", "csh", "deb", "desktop",
        "exe", "hta", "jar", "js", "jse", "ksh", "lnk", "msi", "msp", "pif", "pl", "ps1",
        "py", "rb", "reg", "rpm", "run", "scr", "sh", "vb", "vbe", "vbs", "ws", "wsf", "wsh",
        "zsh", "bash", "elf", "so", "flatpakref", "snap",
    };
    return extensions;
}

// Programs by their first bytes: ELF binaries, scripts, Windows programs.
bool StartsLikeProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Four bytes cover the longest mark; a shorter file yields fewer bytes and simply fails to
    // match.
    const QByteArray head = file.read(4);
    // The literal is split after \x7f because the E of ELF would otherwise be read as part of the
    // hex escape.
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!") || head.startsWith("MZ");
}

bool IsWebAddress(const std::string& text)
{
    const QString address = QString::fromStdString(text);
    return address.startsWith("http://", Qt::CaseInsensitive) ||
           address.startsWith("https://", Qt::CaseInsensitive);
}

// The hourglass while a document is being handed on.
class BusyCursor {
public:
    // The cast gives null when there is no application object or it has no GUI; both constructor
    // and destructor then leave the cursor alone.
    BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the override cursor a second time.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_;
};

// A stored location, without blanks around it or the quotes it may be kept in.
std::string Unquoted(const std::string& command)
{
    QString text = QString::fromStdString(command).trimmed();
    // The size test keeps a lone quote from counting as both opening and closing one. A quoted
    // "plan 1.pdf" has 12 characters, of which mid(1, 10) keeps the inner 10.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2).trimmed();
    return text.toStdString();
}

int OpenWebAddress(const std::string& text)
{
    // StrictMode rejects a malformed address instead of repairing it.
    const QUrl address(QString::fromStdString(text), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return SE_ERR_FNF;
    return DocumentOpener::Current().Open(address) ? SE_OPENED : SE_ERR_NOASSOC;
}

int OpenLocalFile(const std::string& file, const std::string& directory)
{
    const QString name = QString::fromStdString(file);
    // Without a directory a relative name stays as it is and resolves against the process's
    // working directory.
    const QString path = QDir::isRelativePath(name) && !directory.empty()
                             ? QDir(QString::fromStdString(directory)).filePath(name)
                             : name;
    const QFileInfo info(path);
    // The name is tested as well as the path, since an empty name joined to a directory would
    // stand for that directory.
    if (name.isEmpty() || !info.exists())
        return SE_ERR_FNF;
    if (IsProgram(path.toStdString()))
        return SE_ERR_ACCESSDENIED;
    const QUrl address = QUrl::fromLocalFile(info.absoluteFilePath());
    return DocumentOpener::Current().Open(address) ? SE_OPENED : SE_ERR_NOASSOC;
}

}  // namespace

std::string BrowseFolder(QWidget* /*hWndParent*/, bool /*bDomain*/, const std::string& sTitle)
{
    return ui::ChooseFolder(sTitle).value_or(std::string());
}

int ExecuteCommand(QWidget* /*hWnd*/, const std::string& sOperation, const std::string& sFile,
                   const std::string& /*sParameters*/, const std::string& sDirectory,
                   int /*eShowCmd*/)
{
    if (!sOperation.empty() && QString::fromStdString(sOperation).compare("open", Qt::CaseInsensitive) != 0)
        return SE_ERR_NOASSOC;
    if (IsWebAddress(sFile))
        return OpenWebAddress(sFile);
    return OpenLocalFile(sFile, sDirectory);
}

ado::Variant ExecuteCommandEx(const std::string& sCommand, bool bMsg)
{
    const BusyCursor busy;
    if (sCommand.empty())
        return {};
    const std::string location = Unquoted(sCommand);
    // A program fails this test, so it ends in the not-found message below rather than in
    // SE_ERR_ACCESSDENIED.
    if (IsWebAddress(location) || (Files::ExistFile(location, Files::atDefault) && !IsProgram(location))) {
        const int result = ExecuteCommand(nullptr, "open", location, {}, {}, SW_SHOWNORMAL);
        if (result == SE_ERR_NOASSOC && bMsg)
            ui::MsgBox("Er is geen programma gevonden waarmee '" + location + "' kan worden geopend!",
                       ui::vbOKOnly + ui::vbExclamation, "Utils");
        return result;
    }
    if (bMsg) {
        ui::MsgBox("Het bestand '" + location + "' is niet op de aangegeven locatie aangetroffen!",
                   ui::vbOKOnly + ui::vbCritical, "Utils");
    }
    return {};
}

bool IsProgram(const std::string& sFile)
{
    const QFileInfo info(QString::fromStdString(sFile));
    if (info.isDir())
        return false;
    // Follows symbolic links to the real file; empty when the file does not exist.
    const QString target = info.canonicalFilePath();
    // Both the given name and the link's target are checked: a link plan.pdf that points to
    // setup.sh is caught by the second name.
    for (const QString& name : {info.fileName(), QFileInfo(target).fileName()}) {
        if (ProgramExtensions().contains(QFileInfo(name).suffix().toLower()))
            return true;
    }
    return StartsLikeProgram(target.isEmpty() ? info.filePath() : target);
}

}  // namespace Shell
