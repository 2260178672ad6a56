// The program's entry: makes the program-wide objects of the layers above
// the frame, hands them to start-up, and runs the main window's event loop.
#include "QebFunc/Files.h"
#include "frame/Global.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramPaths.h"
#include "frame/Startup.h"
#include "frame/clsINI.h"
#include "frame/clsMenu.h"
#include "frame/frmMain.h"
#include "library/BasisHost.h"
#include "library/LibraryWindow.h"
#include "library/clsBasis.h"
#include "model/clsBegrotingen.h"
#include "platform/MemoryTuning.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QStringList>

#include <memory>

namespace {

// What the library document asks of the program: the frame's busy lock and
// settings store. The library window and the element properties window come
// with the windows that are still to be built.
class ProgramBasisHost : public BasisHost {
public:
    bool IsBusy() const override { return Global::IsBusy(); }
    void SetBusy(bool busy) override { Global::SetBusy(busy); }
    clsINI* MainSettings() override { return Global::Settings(); }
    std::unique_ptr<LibraryWindow> CreateBasisWindow() override { return nullptr; }
    void RefreshRecentFiles(const std::string& path)
    {
        if (Global::Parts().refreshRecentFiles) Global::Parts().refreshRecentFiles(path);
    }
    void ExportReport(int, const std::string&) override {}
    void ShowProperties(clsBasis&, const clsKey&, const clsKey&) override {}
};

// The library document as the frame uses it: opened in place, its window
// shown and hidden as a tool window of the main window.
class ProgramLibrary : public FrameLibrary {
public:
    bool OpenFile(const std::string& path) override
    {
        basis_.SetOriginalDatabase(path);
        basis_.SetWorkingDatabase(path);
        return basis_.OpenFile(path, false);
    }
    bool CloseFile() override { return basis_.CloseFile(); }
    bool Loaded() const override { return basis_.Loaded(); }
    bool Visible() const override { return basis_.Visible(); }
    void ShowWindow(QWidget&) override
    {
        if (LibraryWindow* window = basis_.BasisWindow()) {
            window->Show();
            basis_.SetVisible(true);
        }
    }
    void HideWindow() override
    {
        if (LibraryWindow* window = basis_.BasisWindow()) window->Form().hide();
        basis_.SetVisible(false);
    }
    FrameGrid* BasisGrid() override { return nullptr; }

private:
    ProgramBasisHost host_;
    clsBasis basis_{host_};
};

// The open plans until the plan document joins the program: the open dialog
// is offered as the plan document offers it, and nothing opens yet.
class ProgramPlans : public OpenPlans {
public:
    FramePlan* ActivePlan() override { return nullptr; }
    std::vector<FramePlan*> Plans() override { return {}; }
    bool IsOpen(const std::string&) override { return false; }
    bool BasisActive() const override { return false; }
    bool NewPlan() override { return false; }
    bool OpenPlan(const std::string& path) override
    {
        if (path.empty() && !AskForPlan()) return false;
        ui::MsgBox("Het openen van begrotingen is in deze versie nog niet beschikbaar.",
                   ui::vbOKOnly + ui::vbInformation, kProgramTitle);
        return false;
    }
    bool RecoverPlan(const std::string&) override { return false; }
    bool CloseAll() override { return true; }

private:
    static bool AskForPlan()
    {
        clsINI* settings = Global::Settings();
        const std::string fallback = ProgramPaths::ProgramFolder() + "/Project/";
        const std::string folder =
            settings ? settings->Variable(kSettingsUser, "Paden", "Begroting", ado::Variant(fallback)).ToText()
                     : fallback;
        ui::FileRequest request;
        request.title = "Selecteer een bestand";
        request.filter = "Tarvo4 begroting(*.mjp)|*.mjp|Tarvo4 initiële begroting(*.mji)|*.mji";
        request.initDir = folder;
        request.flags = ui::cdlOFNFileMustExist | ui::cdlOFNHideReadOnly;
        const auto choice = ui::ChooseFile(request);
        if (!choice) return false;
        if (settings)
            settings->SetVariable(kSettingsUser, "Paden", "Begroting",
                                  ado::Variant(Files::ExtractPath(choice->Path(), true)));
        return true;
    }
};

// The whole command text after the program's name, as one path.
std::string CommandLine(const QStringList& arguments)
{
    return arguments.mid(1).join(' ').toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(kProgramTitle));

    clsMenu menu;
    Global::SetMenu(&menu);
    ProgramPlans plans;
    auto library = std::make_unique<ProgramLibrary>();
    ProgramParts parts;
    parts.plans = &plans;
    parts.library = library.get();
    parts.refreshControls = [&menu] { menu.RefreshControls(); };
    parts.refreshRecentFiles = [&menu](const std::string& path) { menu.RefreshRecentFiles(path); };
    Begrotingen().RefreshControls = parts.refreshControls;
    parts.release = [&library] { library.reset(); };

    StartupOptions options;
    options.commandLine = CommandLine(QApplication::arguments());
    Startup startup(parts, options);
    if (!startup.Main()) return 0;
    QObject::connect(startup.MainWindow(), &frmMain::Unloaded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
