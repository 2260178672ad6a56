#pragma once
// A window object that is not itself a QObject (it owns a form and hands it to
// ReleaseWidgetAfterEvent) connects its slots with a context: the connection
// ends with the context. The form is a poor context, for it outlives its
// owner until the current event has ended, and a signal of the document area
// or the application (an activation during a focus change) still reaches
// the slot then, with the owner already freed. Such an owner holds a
// SlotLifetime and connects with its Context(); the connections end when it
// calls End() at the start of its destructor, or at the latest when the
// SlotLifetime goes.

#include <QObject>

#include <memory>

namespace platform {

class SlotLifetime {
public:
    SlotLifetime();
    ~SlotLifetime();
    SlotLifetime(const SlotLifetime&) = delete;
    SlotLifetime& operator=(const SlotLifetime&) = delete;

    // The context object for connect(); null once ended, so that a later
    // connect is refused instead of outliving the owner.
    QObject* Context() const { return context_.get(); }
    void End();

private:
    std::unique_ptr<QObject> context_;
};

}  // namespace platform
