// The program's entry: makes the program-wide objects of the layers above
// the frame, hands them to start-up, and runs the main window's event loop.
#include "frame/GuardedApplication.h"
#include "frame/ProgramNames.h"
#include "frame/Startup.h"
#include "frame/StorageMessages.h"
#include "frame/frmMain.h"
#include "platform/ButtonReturnKey.h"
#include "platform/DesignFont.h"
#include "platform/DutchTranslations.h"
#include "platform/MemoryTuning.h"
#include "platform/MenuMnemonics.h"
#include "platform/NumericLocale.h"
#include "platform/TestProbe.h"
#include "windows/plan/ProgramWindows.h"

#include <QApplication>
#include <QPixmapCache>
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
    platform::KeepNumberTextsNeutral();
    QApplication::setApplicationName(QString::fromStdString(kProgramTitle));
    platform::InstallDutchTranslations(app);
    platform::ApplyDesignFont(app);
    // The style keeps what it painted of header sections, buttons and bars,
    // an image per size, up to 10 MB by default. Over a session on a large
    // plan the cache grew to several megabytes, one header image alone near
    // three, none of it needed again soon; a megabyte still holds the small
    // images painted again and again.
    QPixmapCache::setCacheLimit(1024);
    platform::MenuMnemonics::Install(app);
    platform::ButtonReturnKey::Install(app);
    TestProbe::InstallFromEnvironment();
    StorageMessages::Install();

    ProgramWindows program;
    StartupOptions options;
    options.commandLine = CommandLine(QApplication::arguments());
    Startup startup(program.Parts(), options);
    if (!startup.Main()) return 0;
    QObject::connect(startup.MainWindow(), &frmMain::Unloaded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    const int code = app.exec();
    // Windows let go in the last events (the plans closed by the quit) are
    // freed while the main window they lived in still stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
