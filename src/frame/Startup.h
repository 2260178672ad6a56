#pragma once
// Start-up and shut-down of the program. Main makes sure this is the only
// copy, fixes the program's folders, connects the program database, makes
// the global settings store, shows the splash, finds the database template
// and the library, shows the main window, opens the plan named on the
// command line and offers left-over working copies for recovery. From then
// on the program lives in the main window's event loop until the main
// window closes and calls App_Terminate.
//
// The open plans, the library document and the command state come from the
// layers above as ProgramParts; Startup owns the program database, the
// global settings store, the splash and the main window.

#include "frame/ProgramParts.h"
#include "frame/ProgramPaths.h"

#include <memory>
#include <string>

class SingleCopy;
class clsDataBase;
class clsINI;
class frmIntro;
class frmMain;

struct StartupOptions {
    // Fix the program folder from the environment (false: the caller set it).
    bool findProgramFolder = true;
    std::string lockFile;         // empty: the user's runtime folder
    int splashInterval = 5000;    // the least time the splash stays up, in ms
    std::string commandLine;      // the whole command text
};

class Startup {
public:
    explicit Startup(const ProgramParts& parts, StartupOptions options = {});
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // True when the main window is up and the program goes on in its event
    // loop; false when start-up stopped (App_Terminate has then run).
    bool Main();

    bool App_Database();
    bool App_Login();
    bool App_Template();
    bool App_Basis();
    void App_OpenCommandLine();
    void App_CheckCrashFiles();
    // Releases everything in order; runs once, later calls do nothing.
    void App_Terminate();

    // The connection string of the program database when its file is not in
    // the data folder: the data source the registry names.
    static std::string ProgramDatabaseConnection();
    // A registry value as a data-source connection string: "DSN=" put in
    // front unless the value, trimmed and upper-cased, begins with "DSN".
    static std::string DataSourceConnection(const std::string& value);

    frmMain* MainWindow() const { return mainWindow_.get(); }
    frmIntro* Splash() const { return splash_.get(); }
    clsDataBase* DataBase() const { return dataBase_.get(); }
    clsINI* Settings() const { return settings_.get(); }
    bool Terminated() const { return terminated_; }

private:
    bool AcquireWorkingCopiesLock();
    bool RunSteps(bool& unfinished);
    void ShowSplash();
    void ShowMainWindow();
    void UnloadSplash();
    void Fail(const std::string& message);
    void CloseToolWindows();
    void ReleaseSettings();
    std::string StoredSetting(const std::string& entry, const std::string& fallback, ProgramPaths::Folder home);
    void StoreSetting(const std::string& entry, const std::string& path, ProgramPaths::Folder home);

    ProgramParts parts_;
    StartupOptions options_;
    std::unique_ptr<SingleCopy> singleCopy_;
    std::unique_ptr<SingleCopy> workingCopiesLock_;
    std::unique_ptr<clsDataBase> dataBase_;
    std::unique_ptr<clsINI> settings_;
    std::unique_ptr<frmIntro> splash_;
    std::unique_ptr<frmMain> mainWindow_;
    bool terminated_ = false;
    // What stands where the library should be when it is no file (a
    // folder), for the message that start-up ends with.
    std::string basisInTheWay_;
};
