// Start of the program. Until start-up and the main window are in place this
// shows an empty main window.
#include "platform/MemoryTuning.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    platform::KeepFreedMemory();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Tarvo4");
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
