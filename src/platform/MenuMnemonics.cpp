#include "platform/MenuMnemonics.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

namespace platform {
namespace {

// The underlined letter of a caption ("Op&slaan" → s); "&&" is a plain "&".
QChar Mnemonic(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&') continue;
        if (text[at + 1] != '&') return text[at + 1].toLower();
        ++at;
    }
    return {};
}

QList<QAction*> MenusOf(const QMenuBar& bar, QChar letter)
{
    QList<QAction*> menus;
    for (QAction* action : bar.actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && Mnemonic(action->text()) == letter)
            menus << action;
    return menus;
}

// The menu bar of the main window a widget lives in, if it has one.
QMenuBar* BarOf(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* main = widget ? qobject_cast<QMainWindow*>(widget->window()) : nullptr;
    return main && main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
}

QChar LetterOf(const QKeyEvent& key)
{
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z) return {};
    return QChar(char16_t('a' + (key.key() - Qt::Key_A)));
}

}  // namespace

void MenuMnemonics::Install(QObject& application)
{
    application.installEventFilter(new MenuMnemonics(&application));
}

QAction* MenuMnemonics::MenuFor(const QMenuBar& bar, QChar letter)
{
    const QList<QAction*> menus = MenusOf(bar, letter);
    if (menus.isEmpty()) return nullptr;
    const qsizetype open = menus.indexOf(bar.activeAction());
    return open < 0 ? menus.first() : menus[(open + 1) % menus.size()];
}

bool MenuMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const QChar letter = LetterOf(*static_cast<QKeyEvent*>(event));
    QMenuBar* bar = letter.isNull() ? nullptr : BarOf(watched);
    if (!bar || MenusOf(*bar, letter).size() < 2) return false;
    // Taking the override keeps the key from Qt's shortcut map; the key
    // press that follows opens the menu.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    bar->setActiveAction(MenuFor(*bar, letter));
    return true;
}

}  // namespace platform
