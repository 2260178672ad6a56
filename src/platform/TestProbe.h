#pragma once
// A window on the running program for the tests that drive the built program
// from outside with real input: when TARVO4_PROBE names a folder, the program
// answers each "request" file there with "state.txt", a plain-text account of
// its windows (titles, states, places, the modal one) and of the rows its
// grids show. For the benchmarks that time the program from outside it also
// keeps "events.txt": marks of moments in the program (wall and CPU time),
// the first paint of each grid after a mark, and a "command" file lets the
// benchmark choose an item of a list box as a user would. A test that sends
// real input marks its end by setting the root window's CUT_BUFFER7; once the
// program has handled everything up to the mark (and a modal window it opened
// has the keyboard) it writes the number of marks handled to "settled.txt",
// so that the test waits for the program rather than for a time. It also
// writes "doubleclick.txt", the double-click interval and distance of the
// program's style hints. Without the variable nothing of it runs.
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>

class QEvent;
class QTimer;
class QTextStream;
class QWidget;

class TestProbe : public QObject, public QAbstractNativeEventFilter {
public:
    // Starts the probe when the environment asks for it.
    static void InstallFromEnvironment();
    // Notes a moment in events.txt when the probe runs; costs nothing else.
    static void Mark(const char* what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit TestProbe(const QString& folder);
    void Poll();
    void Settle(int mark, int passes, const QElapsedTimer& since);
    static bool KeyClickPending();
    static bool InputSettled();
    void RunCommand();
    void Note(const QString& line) const;
    void WriteDoubleClick() const;
    void WriteState() const;
    static void WriteWindow(QTextStream& out, QWidget& window);
    static void WriteControls(QTextStream& out, QWidget& window);

    QString folder_;
    QTimer* timer_;
    QSet<QObject*> painted_;  // grids that painted since the last mark
    int marks_ = 0;           // input marks seen
    int settled_ = 0;         // input marks handled
    long eventsElsewhere_ = 0;  // events sent to other objects than the probe
    long eventsAtLastPass_ = 0;
};
