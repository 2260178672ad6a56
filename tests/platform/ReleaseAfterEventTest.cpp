#include "platform/ReleaseAfterEvent.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Watched {
    explicit Watched(bool& freed) : freed_(freed) {}
    ~Watched() { freed_ = true; }
    bool& freed_;
};

// Runs `handler` as an event of the main event loop, as a menu item's action
// runs, and returns once the loop has run the events that follow it.
void RunAsEvent(const std::function<void()>& handler)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        handler();
        QTimer::singleShot(0, &loop, [&] { loop.quit(); });
    });
    loop.exec();
}

}  // namespace

TEST(ReleaseAfterEventTest, AnObjectReleasedInsideAnEventLivesUntilTheEventHasReturned)
{
    bool freed = false;
    bool freedInside = true;
    RunAsEvent([&] {
        platform::ReleaseAfterEvent(std::make_unique<Watched>(freed));
        QCoreApplication::processEvents();  // the handler lets events run
        freedInside = freed;
    });
    EXPECT_FALSE(freedInside);
    EXPECT_TRUE(freed);
}

TEST(ReleaseAfterEventTest, AModalLoopOpenedInsideTheEventDoesNotFreeItEarly)
{
    bool freed = false;
    bool freedInside = true;
    RunAsEvent([&] {
        platform::ReleaseAfterEvent(std::make_unique<Watched>(freed));
        QEventLoop question;  // a question asked after the window was let go
        QTimer::singleShot(20, &question, [&] { question.quit(); });
        question.exec();
        freedInside = freed;
    });
    EXPECT_FALSE(freedInside);
    EXPECT_TRUE(freed);
}

TEST(ReleaseAfterEventTest, AWidgetIsHiddenAtOnceAndDeletedAfterTheEvent)
{
    QPointer<QWidget> window = new QWidget;
    window->show();
    bool hiddenInside = false;
    bool aliveInside = false;
    RunAsEvent([&] {
        platform::ReleaseWidgetAfterEvent(window);
        hiddenInside = window && !window->isVisible();
        aliveInside = !window.isNull();
    });
    EXPECT_TRUE(hiddenInside);
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(window.isNull());
}
