// The program's entry: makes the program-wide objects of the layers above
// the frame, hands them to start-up, and runs the main window's event loop.
#include "frame/GuardedApplication.h"
#include "frame/ProgramNames.h"
#include "frame/Startup.h"
#include "frame/frmMain.h"
#include "platform/MemoryTuning.h"
#include "platform/TestProbe.h"
#include "windows/plan/ProgramWindows.h"

#include <QApplication>
#include <QStringList>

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
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(kProgramTitle));
    TestProbe::InstallFromEnvironment();

    ProgramWindows program;
    StartupOptions options;
    options.commandLine = CommandLine(QApplication::arguments());
    Startup startup(program.Parts(), options);
    if (!startup.Main()) return 0;
    QObject::connect(startup.MainWindow(), &frmMain::Unloaded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
