#include "frame/ToolWindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// The commands the main window gives without a plan: they stay its own.
bool NeedsNoPlan(const QKeySequence& pressed)
{
    for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+F", "F1"})
        if (pressed == QKeySequence(QString::fromLatin1(key))) return true;
    return false;
}

// Whether an item of the menu (or of one of its submenus) has the key.
bool MenuHasKey(const QMenu& menu, const QKeySequence& pressed)
{
    for (const QAction* item : menu.actions()) {
        if (item->menu() && MenuHasKey(*item->menu(), pressed)) return true;
        if (!item->shortcut().isEmpty() && item->shortcut() == pressed) return true;
    }
    return false;
}

}  // namespace

ToolWindowKeys::ToolWindowKeys(QWidget& owner) : QObject(&owner), owner_(owner)
{
    qApp->installEventFilter(this);
}

// Claiming the shortcut test for the control with the keyboard makes the
// key an ordinary key press of that control.
bool ToolWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !InToolWindow(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsPlanCommand(*key)) return false;
    key->accept();
    return true;
}

bool ToolWindowKeys::InToolWindow(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const QWidget* window = widget->window();
    return window != &owner_ && window->windowType() == Qt::Tool;
}

bool ToolWindowKeys::IsPlanCommand(const QKeyEvent& key) const
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    if (NeedsNoPlan(pressed)) return false;
    const QMenuBar* bar = owner_.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) return false;
    for (const QAction* top : bar->actions())
        if (top->menu() && MenuHasKey(*top->menu(), pressed)) return true;
    return false;
}
