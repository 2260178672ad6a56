#include "platform/MenuMnemonics.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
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

bool Offered(const QAction& action) { return action.isVisible() && action.isEnabled() && !action.isSeparator(); }

QList<QAction*> ItemsOf(const QWidget& owner, QChar letter)
{
    QList<QAction*> items;
    for (QAction* action : owner.actions())
        if (Offered(*action) && Mnemonic(action->text()) == letter) items << action;
    return items;
}

QList<QAction*> MenusOf(const QMenuBar& bar, QChar letter) { return ItemsOf(bar, letter); }

// The menu bar that an open menu (or a menu within it) drops from.
QMenuBar* BarOfMenu(const QMenu& menu, QMenu** topMenu)
{
    const QList<QObject*> owners = menu.menuAction()->associatedObjects();
    for (QObject* owner : owners)
        if (auto* bar = qobject_cast<QMenuBar*>(owner); bar && bar->isVisible()) {
            if (topMenu) *topMenu = const_cast<QMenu*>(&menu);
            return bar;
        }
    for (QObject* owner : owners)
        if (auto* parent = qobject_cast<QMenu*>(owner); parent && parent != &menu)
            if (QMenuBar* bar = BarOfMenu(*parent, nullptr)) return bar;
    return nullptr;
}

// The menu bar of the main window a widget lives in, or that an open menu
// belongs to; `topMenu` is set to the open menu when it drops from the bar.
QMenuBar* BarOf(QObject* watched, QMenu** topMenu)
{
    if (auto* menu = qobject_cast<QMenu*>(watched)) return BarOfMenu(*menu, topMenu);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* main = widget ? qobject_cast<QMainWindow*>(widget->window()) : nullptr;
    return main && main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
}

QChar LetterOf(const QKeyEvent& key)
{
    if (key.key() < Qt::Key_A || key.key() > Qt::Key_Z) return {};
    return QChar(char16_t('a' + (key.key() - Qt::Key_A)));
}

// The menu that a key opens now, if the key is one for the menu bar: Alt
// with a letter that several menus share; the letter alone while the bar
// itself has the keyboard, or in an open menu without an item of that
// letter; F10 opens the first menu, or leaves the bar again.
QAction* MenuForKey(const QKeyEvent& key, QObject* watched, QMenuBar*& bar)
{
    QMenu* open = nullptr;
    bar = BarOf(watched, &open);
    if (!bar) return nullptr;
    const bool inMenu = qobject_cast<QMenu*>(watched) != nullptr;
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier && !inMenu) {
        const QList<QAction*> menus = bar->actions();
        for (QAction* menu : menus)
            if (!bar->activeAction() && Offered(*menu)) return menu;
        return nullptr;
    }
    const QChar letter = LetterOf(key);
    if (letter.isNull()) return nullptr;
    if (key.modifiers() == Qt::AltModifier) {
        if (MenusOf(*bar, letter).size() < 2 && !inMenu) return nullptr;  // Qt's own shortcut opens it
        return MenuMnemonics::MenuFor(*bar, letter);
    }
    if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::ShiftModifier) return nullptr;
    const bool barHasKeys = watched == bar;
    const bool openMenuLacksLetter = open && ItemsOf(*open, letter).isEmpty();
    if (!barHasKeys && !openMenuLacksLetter) return nullptr;
    return MenuMnemonics::MenuFor(*bar, letter);
}

// Taking the override keeps the key from Qt's shortcut map; the key press
// that follows opens the menu.
bool Open(QMenuBar& bar, QAction& menu, QEvent& event)
{
    if (event.type() == QEvent::ShortcutOverride) {
        event.accept();
        return true;
    }
    bar.setActiveAction(&menu);
    return true;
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
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyRelease) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.key() == Qt::Key_Alt) return OnAlt(watched, key);
    if (event->type() == QEvent::KeyRelease) return false;
    QMenuBar* bar = nullptr;
    QAction* menu = MenuForKey(key, watched, bar);
    if (altHeldIn_ && qobject_cast<QMenu*>(watched)) return OnKeyWithAltHeld(menu, key) || (menu && Open(*bar, *menu, *event));
    return menu && Open(*bar, *menu, *event);
}

bool MenuMnemonics::OnAlt(QObject* watched, const QKeyEvent& key)
{
    if (passingOnAlt_) return false;
    if (key.type() == QEvent::KeyRelease) {
        PassOnHeldAlt();
        return false;
    }
    if (key.type() != QEvent::KeyPress) return false;
    if (altHeldIn_ && altHeldIn_->isVisible()) return true;
    auto* menu = qobject_cast<QMenu*>(watched);
    altHeldIn_ = menu && BarOf(menu, nullptr) ? menu : nullptr;
    return altHeldIn_ != nullptr;
}

// A key while Alt is held in an open menu: a letter of a menu goes on to
// that menu; any other key closes the menu as Alt alone would, and goes no
// further (the closed menu must not take it as its own item's letter).
bool MenuMnemonics::OnKeyWithAltHeld(QAction* menu, const QKeyEvent& key)
{
    if (menu) {
        altHeldIn_ = nullptr;
        return false;
    }
    if (key.type() == QEvent::KeyPress) PassOnHeldAlt();
    return true;
}

void MenuMnemonics::PassOnHeldAlt()
{
    QPointer<QMenu> menu = altHeldIn_;
    altHeldIn_ = nullptr;
    if (!menu || !menu->isVisible()) return;
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    passingOnAlt_ = true;
    QCoreApplication::sendEvent(menu, &alt);
    passingOnAlt_ = false;
}

}  // namespace platform
