#pragma once
// A window on the running program for the tests that drive the built program
// from outside with real input: when TARVO4_PROBE names a folder, the program
// answers each "request" file there with "state.txt", a plain-text account of
// its windows (titles, states, places, the modal one) and of the rows its
// grids show. Without the variable nothing of it runs.
#include <QObject>

class QTimer;
class QTextStream;
class QWidget;

class TestProbe : public QObject {
public:
    // Starts the probe when the environment asks for it.
    static void InstallFromEnvironment();

private:
    explicit TestProbe(const QString& folder);
    void Poll();
    void WriteState() const;
    static void WriteWindow(QTextStream& out, QWidget& window);
    static void WriteControls(QTextStream& out, QWidget& window);

    QString folder_;
    QTimer* timer_;
};
