#include "platform/ReleaseAfterEvent.h"

#include <QCoreApplication>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

// Carries the release to Qt's deferred delete, which waits for the event
// loop the request came from.
class DeferredRelease : public QObject {
public:
    explicit DeferredRelease(std::function<void()> release) : release_(std::move(release)) {}
    ~DeferredRelease() override
    {
        if (release_) release_();
    }

private:
    std::function<void()> release_;
};

}  // namespace

void ReleaseAfterEvent(std::function<void()> release)
{
    if (!release) return;
    if (!QCoreApplication::instance()) {
        release();
        return;
    }
    (new DeferredRelease(std::move(release)))->deleteLater();
}

void ReleaseWidgetAfterEvent(QWidget* widget)
{
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
}

}  // namespace platform
