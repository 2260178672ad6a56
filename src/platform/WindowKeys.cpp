#include "platform/WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// Sees a key when the control with the keyboard passed it on to the window.
class KeyWatcher : public QObject {
public:
    KeyWatcher(QWidget& window, int key, std::function<void()> action)
        : QObject(&window), window_(window), key_(key), action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_) return false;
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != key_ || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // Claimed before any shortcut, then acted on as the key itself.
        event->accept();
        if (event->type() == QEvent::KeyPress) action_();
        return true;
    }

private:
    QWidget& window_;
    int key_;
    std::function<void()> action_;
};

}  // namespace

void OnEscape(QWidget& window, std::function<void()> action)
{
    window.installEventFilter(new KeyWatcher(window, Qt::Key_Escape, std::move(action)));
}

void PressOnEscape(QWidget& window, QAbstractButton& button)
{
    QPointer<QAbstractButton> target(&button);
    OnEscape(window, [target] {
        if (target && target->isVisible() && target->isEnabled()) target->click();
    });
}

void OnF1(QWidget& window, std::function<void()> action)
{
    window.installEventFilter(new KeyWatcher(window, Qt::Key_F1, std::move(action)));
}

namespace {
const char* const kCancels = "tarvo4CancelsWithoutChecks";
}  // namespace

void CancelsWithoutChecks(QAbstractButton& button) { button.setProperty(kCancels, true); }

void SetCancelling(QWidget& window, bool cancelling) { window.setProperty(kCancels, cancelling); }

bool LeavingForCancel(const QWidget& box)
{
    if (box.window()->property(kCancels).toBool()) return true;
    // While a box loses the keyboard, the widget that takes it already has it.
    const QWidget* taker = QApplication::focusWidget();
    return taker && taker != &box && taker->property(kCancels).toBool();
}

}  // namespace platform
