#pragma once
// The keys of the plan commands belong to the window that has the keyboard.
// The platform passes a key pressed in a floating tool window (the library,
// the find window, the group-edit window) on to the shortcuts of the window
// that owns it, so Ctrl+C in the library would copy the plan's row and
// Delete would delete it. While such a window has the keyboard, a key that
// is a shortcut of the main window's menus goes to the tool window's own
// control instead, except for the commands that need no plan (new, open,
// find and help), which the main window offers there as well.

#include <QObject>

class QKeyEvent;
class QWidget;

class ToolWindowKeys : public QObject {
public:
    // Watches every key of the program for the main window `owner`.
    explicit ToolWindowKeys(QWidget& owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InToolWindow(QObject* watched) const;
    bool IsPlanCommand(const QKeyEvent& key) const;

    QWidget& owner_;
};
