#pragma once
// The splash window of start-up: the program's logo, title and version on
// white, centred on the screen, without a frame to drag or close it. It
// stays up until its timer has fired once (five seconds at start-up) and
// start-up has finished its work, whichever is later.

#include <QElapsedTimer>
#include <QWidget>

#include <string>

class QLabel;
class QTimer;

class frmIntro : public QWidget {
    Q_OBJECT

public:
    explicit frmIntro(QWidget* parent = nullptr);

    // Sets the timer's interval in milliseconds and starts the countdown anew.
    void SetInterval(int milliseconds);
    // Lets waiting events run, then answers whether the timer has fired.
    bool Ready();
    // Lets events run until the timer has fired; no busy waiting.
    void WaitUntilReady();

    // "Tarvo4 " + the version text, as the splash shows it.
    static std::string VersionLine();

signals:
    void ReadyReached();

private:
    void TimerFired();

    QTimer* tmrProgress_;
    QElapsedTimer shown_;  // since the timer started
    int interval_ = 5000;
    bool ready_ = false;
};
