#pragma once
// Alt + a letter that several menus of a menu bar share ("&Bestand",
// "&Bewerken", "&Beeld" all take B): the first of them opens while no menu
// is open, and each further press moves on to the next one. Qt alone carries
// its count of an ambiguous shortcut over from the last use, so that a
// second Alt+B minutes later opened "Bewerken" instead of "Bestand".

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;

namespace platform {

class MenuMnemonics : public QObject {
public:
    // Watches every key of the application; a letter that one menu alone
    // takes, and every key outside a window with a menu bar, is left to Qt.
    static void Install(QObject& application);

    // The menu of `bar` that Alt+`letter` opens now: the one after the open
    // menu, else the first.
    static QAction* MenuFor(const QMenuBar& bar, QChar letter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    bool OnAlt(QObject* watched, const QKeyEvent& key);
    bool OnKeyWithAltHeld(QAction* menu, const QKeyEvent& key);
    void PassOnHeldAlt();

    // Qt closes an open menu as soon as Alt goes down. The letter held with
    // it then has no menu to go to: while the machine is slow to take the
    // keys, it arrives after the menu closed and before the main window has
    // the keyboard back, and is lost. So Alt in an open menu of the bar is
    // held here: a letter held with it goes on to its menu, and Alt let go
    // alone (or held with a key that no menu takes) closes the menu as Qt
    // would have done.
    QPointer<QMenu> altHeldIn_;
    bool passingOnAlt_ = false;
};

}  // namespace platform
