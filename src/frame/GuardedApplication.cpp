#include "frame/GuardedApplication.h"

#include "frame/Guard.h"

#include <QEvent>
#include <QMetaEnum>

namespace {

// "Class.Event", the way a guarded procedure names itself.
std::string Context(const QObject* receiver, const QEvent* event)
{
    const char* kind = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    return std::string(receiver ? receiver->metaObject()->className() : "QObject") + "." +
           (kind ? std::string(kind) : std::to_string(int(event->type())));
}

}  // namespace

// The guard is made only when an error came out: events are many.
bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        bool handled = false;
        bool first = true;
        Guard guard(Context(receiver, event));
        guard.Run([&] {
            if (first) {
                first = false;
                throw;  // the error that came out, to the guard's handler
            }
            handled = QApplication::notify(receiver, event);
        });
        return handled;
    }
}
