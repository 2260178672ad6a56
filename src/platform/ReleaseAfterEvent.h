#pragma once
// A window is never destroyed inside one of its own events or signals: a plan
// closed from its own File menu runs inside that menu's mouse handling, and
// freeing the window there (and its menus with it) leaves Qt writing into
// freed memory once the handler returns. Whoever decides that a window goes
// hides it at once and hands it here: it is freed after the event being
// handled has returned to the event loop it came from. This is Qt's deferred
// delete, so a modal question opened meanwhile does not free it early.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>

class QWidget;

namespace platform {

// Runs `release` once the current event has returned; at once when there is
// no application whose event loop could run it.
void ReleaseAfterEvent(std::function<void()> release);

// Frees an object (a window object that owns widgets and menus) after the
// current event.
template <class T>
void ReleaseAfterEvent(std::unique_ptr<T> object)
{
    if (!object) return;
    // A window that is also a widget may go before its turn comes, with the
    // window it belongs to (the main window at the end): then it is not
    // freed a second time.
    QObject* widget = nullptr;
    if constexpr (std::is_polymorphic_v<T>) widget = dynamic_cast<QObject*>(object.get());
    if (widget) {
        QPointer<QObject> alive(widget);
        T* raw = object.release();
        ReleaseAfterEvent(std::function<void()>([alive, raw] {
            if (alive) delete raw;
        }));
        return;
    }
    std::shared_ptr<T> held(std::move(object));
    ReleaseAfterEvent(std::function<void()>([held]() mutable { held.reset(); }));
}

// A unique_ptr whose object is freed after the current event, for a window
// that is made and ended within one event handler (a modal window).
struct AfterEventDelete {
    template <class T>
    void operator()(T* object) const
    {
        ReleaseAfterEvent(std::unique_ptr<T>(object));
    }
};
template <class T>
using AfterEventPtr = std::unique_ptr<T, AfterEventDelete>;

// Hides a window (or a widget) at once and deletes it after the current event.
void ReleaseWidgetAfterEvent(QWidget* widget);

}  // namespace platform
