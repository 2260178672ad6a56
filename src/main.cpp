// The program's entry: makes the program-wide objects of the layers above
// the frame, hands them to start-up, and runs the main window's event loop.
#include "frame/Global.h"
#include "frame/ProgramNames.h"
#include "frame/Startup.h"
#include "frame/clsMenu.h"
#include "frame/frmMain.h"
#include "library/ProgramLibrary.h"
#include "model/clsBegrotingen.h"
#include "plan/ProgramPlans.h"
#include "platform/MemoryTuning.h"
#include "report/clsRapportLibAfdrukken.h"
#include "report/mRapportPrinten.h"
#include "report/windows/RapportSchermen.h"
#include "windows/element/frmObject.h"
#include "windows/setup/frmNewPlan.h"

#include <QApplication>
#include <QStringList>

#include <memory>

namespace {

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
    plans.Host().newPlanDialog = &frmNewPlan::ShowFor;
    plans.Host().elementWindow = [] { return std::make_unique<frmObject>(Global::MainWindow()); };
    RapportSchermen rapportSchermen;
    clsRapportLibAfdrukken::Instance().SetVoorbeeld(&rapportSchermen);
    mRapportPrinten::Installeer(&rapportSchermen, &clsRapportLibAfdrukken::Instance());
    plans.Host().printReport = &mRapportPrinten::RapportAfdrukken;
    plans.Host().exportReport = [](int kind, const std::string& file) {
        mRapportPrinten::RapportExporteren(std::int16_t(kind), file);
    };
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
    const int result = app.exec();
    Begrotingen().RefreshControls = nullptr;
    mRapportPrinten::Installeer(nullptr, nullptr);
    clsRapportLibAfdrukken::Instance().SetVoorbeeld(nullptr);
    Global::SetMenu(nullptr);
    return result;
}
