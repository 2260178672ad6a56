/*
 * Puts one event filter on a control and the widgets below it, and offers each key press to the
 * handler first.
 */
#include "RapportDef/KeyPreview.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

// The control becomes the QObject parent and deletes this filter along with itself.
KeyPreview::KeyPreview(QWidget& control, std::function<bool(QKeyEvent&)> handler)
    : QObject(&control), handler_(std::move(handler))
{
    Watch(control);
}

void KeyPreview::Watch(QObject& object)
{
    object.installEventFilter(this);
    for (QObject* child : object.children())
        if (child->isWidgetType()) Watch(*child);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // Watch descends again, so widgets already inside the newcomer are covered too.
        if (child->isWidgetType()) Watch(*child);
    } else if (event->type() == QEvent::KeyPress) {
        if (handler_(*static_cast<QKeyEvent*>(event))) return true;
    }
    return QObject::eventFilter(watched, event);
}
