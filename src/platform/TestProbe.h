#pragma once
// A window on the running program for the tests that drive the built program
// from outside with real input: when TARVO4_PROBE names a folder, the program
// answers each "request" file there with "state.txt", a plain-text account of
// its windows (titles, states, places, the modal one) and of the rows its
// grids show. For the benchmarks that time the program from outside it also
// keeps "events.txt": marks of moments in the program (wall and CPU time),
// the first paint of each grid after a mark, and a "command" file lets the
// benchmark choose an item of a list box as a user would. Without the
// variable nothing of it runs.
#include <QObject>
#include <QSet>

class QEvent;
class QTimer;
class QTextStream;
class QWidget;

class TestProbe : public QObject {
public:
    // Starts the probe when the environment asks for it.
    static void InstallFromEnvironment();
    // Notes a moment in events.txt when the probe runs; costs nothing else.
    static void Mark(const char* what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TestProbe(const QString& folder);
    void Poll();
    void RunCommand();
    void Note(const QString& line) const;
    void WriteState() const;
    static void WriteWindow(QTextStream& out, QWidget& window);
    static void WriteControls(QTextStream& out, QWidget& window);

    QString folder_;
    QTimer* timer_;
    QSet<QObject*> painted_;  // grids that painted since the last mark
};
