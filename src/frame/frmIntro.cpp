/*
 * Shows a start-up splash and measures how long it has been up. The constructor lays out the
 * labels and prepares the timer without starting it; SetInterval or WaitUntilReady starts it
 * together with the clock shown_. TimerFired compares the two and sets ready_ once the whole
 * interval has passed, after which Ready answers true and WaitUntilReady returns. The timer can
 * fire only while events run.
 */
#include "frame/frmIntro.h"

#include "QebFunc/UtilsWindows.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramVersion.h"
#include "frame/ToolIcons.h"
#include "QebFunc/Twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace {

QFont ArialBold(double points)
{
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width),
                       Twips::ToPixels(height));
    return label;
}

}  // namespace

frmIntro::frmIntro(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmIntro");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(Twips::ToPixels(7110), Twips::ToPixels(4050));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(30, 50, 90));
    setPalette(white);
    setStyleSheet("#frmIntro { border: 1px solid #7f8ca0; }");

    QLabel* logo = Label(this, "imgLogo", {}, 60, 60, 2400, 2400);
    logo->setPixmap(ToolIcons::Logo(logo->width()));
    logo->setScaledContents(true);

    QLabel* program = Label(this, "labProgram", QString::fromStdString(kProgramTitle), 2600, 1290, 4210, 600);
    program->setFont(ArialBold(21.75));
    program->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label(this, "Label1", "Versie nr.  :", 0, 2730, 1395, 195)->setFont(ArialBold(8.25));
    findChild<QLabel*>("Label1")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* version = Label(this, "labVersion", QString::fromStdString(VersionLine()), 1530, 2730, 4905, 240);
    version->setFont(ArialBold(8.25));

    Utils::CenterScreen(*this);

    tmrProgress_ = new QTimer(this);
    tmrProgress_->setObjectName("tmrProgress");
    tmrProgress_->setInterval(5000);
    tmrProgress_->setTimerType(Qt::PreciseTimer);
    connect(tmrProgress_, &QTimer::timeout, this, [this] { TimerFired(); });
}

// Even a precise timer may fire a little early: the splash is ready only
// once the whole interval has passed, else it waits for the rest.
void frmIntro::TimerFired()
{
    // With interval_ 5000 and 4990 ms elapsed, left is 10 and the timer starts again for just
    // those 10 ms. interval_ keeps the full length, because start() overwrites the timer's own
    // interval.
    const qint64 left = shown_.isValid() ? interval_ - shown_.elapsed() : 0;
    if (left > 0) {
        tmrProgress_->start(int(left));
        return;
    }
    tmrProgress_->stop();
    ready_ = true;
    emit ReadyReached();
}

std::string frmIntro::VersionLine() { return kProgramTitle + " " + ProgramVersion::Current().Text(); }

void frmIntro::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    shown_.start();
    tmrProgress_->start(milliseconds);
}

bool frmIntro::Ready()
{
    // Timer events are delivered only while events run, so a caller polling in a busy loop would
    // otherwise not see ready_ change.
    QApplication::processEvents();
    return ready_;
}

void frmIntro::WaitUntilReady()
{
    if (Ready()) return;
    // A countdown already running is joined, not restarted; when none was started, the timer's own
    // interval counts from here.
    if (!tmrProgress_->isActive()) {
        interval_ = tmrProgress_->interval();
        shown_.start();
        tmrProgress_->start();
    }
    QEventLoop loop;
    connect(this, &frmIntro::ReadyReached, &loop, &QEventLoop::quit);
    // quit() has no effect on a loop that is not running yet, so the loop is entered only while
    // the signal is still to come.
    if (!ready_) loop.exec();
}
