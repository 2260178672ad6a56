#pragma once
// Relays the events of a window's form to the window object that built it,
// while that object lives: the form owns the relay and may outlive the
// window until the event loop deletes it, so the window lets go first.

#include <QObject>

class QEvent;

template <class Window>
class FormEventRelay : public QObject {
public:
    FormEventRelay(QObject* form, Window* window) : QObject(form), window_(window) {}

    // The window is going: later events are no longer passed on.
    void Release() { window_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return window_ && window_->FormEvent(watched, event);
    }

private:
    Window* window_;
};
