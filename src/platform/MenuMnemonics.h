#pragma once
// Alt + a letter that several menus of a menu bar share ("&Bestand",
// "&Bewerken", "&Beeld" all take B): the first of them opens while no menu
// is open, and each further press moves on to the next one. Qt alone carries
// its count of an ambiguous shortcut over from the last use, so that a
// second Alt+B minutes later opened "Bewerken" instead of "Bestand".

#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;

namespace platform {

class MenuMnemonics : public QObject {
public:
    // Watches every key of the application; a letter that one menu alone
    // takes, and every key outside a window with a menu bar, is left to Qt.
    static void Install(QObject& application);

    // The menu of `bar` that Alt+`letter` opens now: the one after the open
    // menu (or after `from` when none is open), else the first.
    static QAction* MenuFor(const QMenuBar& bar, QChar letter, const QAction* from = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // Pressing Alt closes an open menu before the letter held with it
    // arrives: the letter goes on from the menu that was open until Alt is
    // let go.
    QPointer<QAction> closedByAlt_;
};

}  // namespace platform
