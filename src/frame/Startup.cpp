#include "frame/Startup.h"

#include "QebFunc/Files.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/SingleCopy.h"
#include "frame/StorageMessages.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "frame/frmIntro.h"
#include "frame/frmMain.h"
#include "platform/TestProbe.h"
#include "platform/ado/Error.h"
#include "platform/ado/StorageFailure.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace {

const char* const kTemplateFilter = "Tarvo4 template(*.mjd)|*.mjd";
const char* const kBasisFilter = "Tarvo4 meerjarenbibliotheek(*.mjb)|*.mjb";

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void Tell(const std::string& text, int icon)
{
    ui::MsgBox(text, ui::vbOKOnly + icon, kProgramTitle);
}

// The file dialog that asks for a missing file, started where the file was
// expected; the chosen path, or nothing when cancelled.
std::optional<std::string> AskForFile(const std::string& expected, const std::string& title,
                                      const std::string& filter)
{
    ui::FileRequest request;
    request.title = title;
    request.filter = filter;
    const std::string folder = Files::ExtractPath(expected, false);
    if (QDir(QString::fromStdString(folder)).exists()) request.initDir = folder;
    request.fileName = Files::ExtractFile(expected, true);
    request.flags = ui::cdlOFNFileMustExist | ui::cdlOFNHideReadOnly | ui::cdlOFNPathMustExist;
    const auto choice = ui::ChooseFile(request);
    if (!choice || choice->paths.empty()) return std::nullopt;
    return choice->Path();
}

// The normal files of the folder whose names match Kw4*.tmp in any case.
QStringList LeftOverWorkingCopies(const QString& folder)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression("Kw4*.tmp")),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString& name : names)
        if (pattern.match(name).hasMatch()) found << name;
    return found;
}

// What runs that ended abruptly left in the private folder besides working
// copies: half-made copies, scratch copies of upgrades, and journals whose
// working copy is gone. The single-copy lock is held, so no other copy of the
// program is using them.
void RemoveOrphans(const QString& folder)
{
    Files::RemoveStaleTempFiles(folder.toStdString());
    static const QRegularExpression scratch(QStringLiteral("^Kwo[0-9A-F]{4}\\.tmp(-journal|-wal|-shm)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression journal(QStringLiteral("^(Kw4.*\\.tmp)(-journal|-wal|-shm)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        const QRegularExpressionMatch ofWorkingCopy = journal.match(name);
        if (scratch.match(name).hasMatch() ||
            (ofWorkingCopy.hasMatch() && !QFileInfo::exists(dir.filePath(ofWorkingCopy.captured(1)))))
            QFile::remove(dir.filePath(name));
    }
}

// Whether the database holds the program database's tables. A database
// without them (an empty one on a server, before mkdb made them) is told as a
// connection that failed, before any setting is read or written.
bool HoldsProgramTables(ado::Connection& connection)
{
    std::string missing;
    for (const char* table : {"INI", "Gebruiker"}) {
        try {
            connection.Execute(std::string("SELECT 1 FROM ") + table + " WHERE 1 = 0");
        } catch (const ado::Error& error) {
            if (error.Number() != ado::err::kTableNotFound) {
                Tell("Fout bij het verbinden!\r\rMELDING : " + error.Description(), ui::vbCritical);
                return false;
            }
            missing += std::string(missing.empty() ? "" : ", ") + table;
        }
    }
    if (missing.empty()) return true;
    Tell("Fout bij het verbinden!\r\rMELDING : De database bevat de tabellen van Tarvo4 niet (ontbreekt: " +
             missing + ").",
         ui::vbCritical);
    return false;
}

}  // namespace

Startup::Startup(const ProgramParts& parts, StartupOptions options)
    : parts_(parts), options_(std::move(options))
{
}

Startup::~Startup()
{
    if (!terminated_ && settings_) App_Terminate();
    if (Global::MainWindow() == mainWindow_.get()) Global::SetMainWindow(nullptr);
}

bool Startup::Main()
{
    singleCopy_ = std::make_unique<SingleCopy>(options_.lockFile);
    if (!singleCopy_->Acquire() || !AcquireWorkingCopiesLock()) {
        Tell("Er kan maar één Tarvo4 per computer actief zijn!", ui::vbCritical);
        terminated_ = true;  // nothing was made, so nothing is released
        return false;
    }
    // Without a lock a second copy would start unnoticed: the user hears so.
    if (!singleCopy_->Detects())
        Tell("Er kan niet worden nagegaan of Tarvo4 al actief is: het bestand '" + singleCopy_->LockFile() +
                 "' kan niet worden aangemaakt!\r\rStart Tarvo4 niet nog een keer zolang dit programma actief is.",
             ui::vbExclamation);
    bool unfinished = true;
    Guard guard("Global.Main");
    guard.Run([&] { RunSteps(unfinished); });
    if (unfinished) App_Terminate();
    return !unfinished;
}

// Copies of the program that share the folder of working copies see each
// other's there: a copy started with a runtime folder of its own (another
// login's environment) holds no lock in the runtime folder of the running
// copy, and would take that copy's working copies for what a crash left
// behind. So the program also holds a lock in that folder. Only the
// program's own lock place has this second lock; a lock file given is the
// one lock.
bool Startup::AcquireWorkingCopiesLock()
{
    if (!options_.lockFile.empty()) return true;
    const std::string folder = Files::DirInfo(Files::diTempDir);
    if (folder.empty()) return true;
    workingCopiesLock_ = std::make_unique<SingleCopy>(folder + "tarvo4.lock");
    return workingCopiesLock_->Acquire();
}

bool Startup::RunSteps(bool& unfinished)
{
    if (options_.findProgramFolder) ProgramPaths::InitRapportPaden();
    Global::SetParts(parts_);
    dataBase_ = std::make_unique<clsDataBase>();
    if (!App_Database()) {
        Fail("Kan de Tarvo4 database niet vinden!");
        return false;
    }
    settings_ = std::make_unique<clsINI>();
    settings_->SetDataBase(dataBase_.get());
    Global::SetSettings(settings_.get());
    // The library window always starts hidden, so the setting says so from
    // the start, whatever the last run left behind.
    settings_->SetVariable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(false));
    App_Login();
    ShowSplash();
    if (!App_Template()) {
        Fail("Kan de database-template niet vinden!");
        UnloadSplash();
        return false;
    }
    if (!App_Basis()) {
        Fail("Kan het basisbestand niet vinden!" +
             (basisInTheWay_.empty() ? std::string() : "\r\rMELDING : " + basisInTheWay_));
        UnloadSplash();
        return false;
    }
    splash_->WaitUntilReady();
    TestProbe::Mark("splash-ready");
    ShowMainWindow();
    App_OpenCommandLine();
    App_CheckCrashFiles();
    unfinished = false;
    UnloadSplash();
    return true;
}

void Startup::Fail(const std::string& message) { Tell(message, ui::vbCritical); }

void Startup::ShowSplash()
{
    splash_ = std::make_unique<frmIntro>();
    splash_->SetInterval(options_.splashInterval);
    splash_->show();
    splash_->repaint();
}

void Startup::UnloadSplash()
{
    if (splash_) splash_->close();
    splash_.reset();
}

void Startup::ShowMainWindow()
{
    mainWindow_ = std::make_unique<frmMain>();
    Global::SetMainWindow(mainWindow_.get());
    mainWindow_->SetOnUnload([this] { App_Terminate(); });
    mainWindow_->Load();
    mainWindow_->show();
    // The buttons show the command state from the first moment on, not
    // only after the first command.
    if (parts_.refreshControls) parts_.refreshControls();
}

std::string Startup::DataSourceConnection(const std::string& value)
{
    return UpperCase(Trimmed(value)).substr(0, 3) == "DSN" ? value : "DSN=" + value;
}

std::string Startup::ProgramDatabaseConnection()
{
    return DataSourceConnection(
        Registry::RegGetStr(Registry::HKEY_LOCAL_MACHINE, "Tarvo4", "Database", "Main", "Tarvo4"));
}

bool Startup::App_Database()
{
    bool active = false;
    Guard guard("Global.App_Database");
    guard.Run([&] {
        // The file is opened by its path, so that no character of the
        // program folder's name is read as part of a connection string.
        const std::string path = ProgramPaths::ProgramDatabase();
        if (Files::ExistFile(path)) dataBase_->SetDatabaseFile(path);
        else dataBase_->SetConnectionString(ProgramDatabaseConnection());
        active = dataBase_->Active() && HoldsProgramTables(*dataBase_->Connection());
    });
    return active;
}

bool Startup::App_Login() { return true; }  // the settings user is always "Tarvo4"

// The file paths of section Database are shared by every workstation on a
// server database: they are kept in the form that each reads against its own
// folders.
std::string Startup::StoredSetting(const std::string& entry, const std::string& fallback, ProgramPaths::Folder home)
{
    const std::string stored = ProgramPaths::StoredPath(fallback, home);
    return ProgramPaths::ResolvedPath(
        settings_->Variable(kSettingsUser, "Database", entry, ado::Variant(stored)).ToText());
}

void Startup::StoreSetting(const std::string& entry, const std::string& path, ProgramPaths::Folder home)
{
    settings_->SetVariable(kSettingsUser, "Database", entry, ado::Variant(ProgramPaths::StoredPath(path, home)));
}

bool Startup::App_Template()
{
    bool found = false;
    Guard guard("Global.App_Template");
    guard.Run([&] {
        if (!settings_) return;
        const std::string path =
            StoredSetting("Template", ProgramPaths::DefaultTemplate(), ProgramPaths::Folder::program);
        Global::SetTemplatePath(path);
        if (Files::ExistFile(path)) {
            found = true;
            return;
        }
        const auto chosen = AskForFile(path, "Selecteer de database-template", kTemplateFilter);
        if (!chosen) {
            Global::SetTemplatePath({});
            return;
        }
        Global::SetTemplatePath(*chosen);
        StoreSetting("Template", *chosen, ProgramPaths::Folder::program);
        found = true;
    });
    return found;
}

bool Startup::App_Basis()
{
    bool opened = false;
    Guard guard("Global.App_Basis");
    guard.Run([&] {
        if (!settings_) return;
        std::string path = StoredSetting("Basisbestand", ProgramPaths::DefaultBasis(), ProgramPaths::Folder::data);
        basisInTheWay_.clear();
        if (const auto kind = ado::StorageFailure::OtherKind(path))
            basisInTheWay_ = StorageMessages::NotAFileText(path, *kind);
        if (!Files::ExistFile(path)) {
            const auto chosen = AskForFile(path, "Selecteer het basisbestand", kBasisFilter);
            path = chosen.value_or(std::string());
            if (chosen) StoreSetting("Basisbestand", path, ProgramPaths::Folder::data);
        }
        if (!Files::ExistFile(path)) return;
        // A library that does not open leaves the program running without one.
        if (parts_.library) parts_.library->OpenFile(path);
        opened = true;
    });
    return opened;
}

void Startup::App_OpenCommandLine()
{
    try {
        std::string path = options_.commandLine;
        if (path.empty()) return;
        path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
        path = Files::AbsolutePath(path);  // a bare name is the current folder's file
        // A folder (or other thing) under a plan's name goes to the open,
        // which says what stands there.
        const bool there = Files::ExistFile(path) || ado::StorageFailure::OtherKind(path);
        if (!there || UpperCase(Files::ExtractExt(path)) != "MJP") return;
        if (parts_.plans) parts_.plans->OpenPlan(path);
    } catch (const std::exception&) {
        // A plan named on the command line that fails to open is passed over.
    }
}

void Startup::App_CheckCrashFiles()
{
    Guard guard("Global.App_CheckCrashFiles");
    guard.Run([&] { Global::Status("Temp-bestanden controleren...", 1); });
    guard.Run([&] {
        const std::string folder = Files::CheckDirName(Files::DirInfo(Files::diTempDir));
        if (folder.empty() || folder == "/") return;
        RemoveOrphans(QString::fromStdString(folder));
        for (const QString& name : LeftOverWorkingCopies(QString::fromStdString(folder))) {
            const std::string file = folder + name.toStdString();
            if (parts_.plans && parts_.plans->IsOpen(file)) continue;  // the command line's plan
            // A copy cut off while it was made holds no plan to recover; the
            // planner hears of it only when work was lost with it.
            if (parts_.plans && !parts_.plans->Recoverable(file)) {
                if (parts_.plans->HoldsWork(file)) Tell("De begroting kan niet worden hersteld!", ui::vbCritical);
                Files::RemoveDatabaseFile(file);
                continue;
            }
            const auto answer = ui::MsgBox("Er is een reservekopie van een Tarvo4 begroting aangetroffen!\r\r"
                                           "Wilt U dit bestand herstellen?",
                                           ui::vbYesNo + ui::vbInformation, kProgramTitle);
            if (answer == ui::vbYes) {
                if (!parts_.plans || !parts_.plans->RecoverPlan(file))
                    Tell("De begroting kan niet worden hersteld!", ui::vbCritical);
            } else {
                Files::RemoveDatabaseFile(file);
            }
        }
    });
    guard.Run([&] { Global::Status("Gereed...", 1); });
}

void Startup::CloseToolWindows()
{
    for (const auto& make : {parts_.findWindow, parts_.editWindow}) {
        if (!make) continue;
        if (ToolWindow* window = make(false)) window->Unload();
    }
}

void Startup::ReleaseSettings()
{
    if (!settings_) return;
    if (settings_->Edited()) {
        settings_->SetVariable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(false));
        settings_->SaveSettings();
    }
    Global::SetSettings(nullptr);
    settings_.reset();
}

void Startup::App_Terminate()
{
    if (terminated_) return;
    terminated_ = true;
    Guard guard("Global.App_Terminate");
    guard.Run([&] { CloseToolWindows(); });
    guard.Run([&] {
        if (parts_.library) parts_.library->CloseFile();
    });
    guard.Run([&] { ReleaseSettings(); });
    guard.Run([&] {
        dataBase_.reset();
        if (parts_.release) parts_.release();
        Global::SetParts({});
    });
}
