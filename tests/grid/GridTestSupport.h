/*
 * Sends key events straight to a widget, without keyboard or focus, and builds the window and grid
 * that receive them; a QApplication must exist first.
 */
#pragma once
// A window hosting one grid, and what a user's keys deliver to it.

#include "grid/Grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace grid_test {

inline void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    // sendEvent returns only after the handlers have run, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

inline void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // '7' gives Key_0 + 7, 'c' gives Key_A + 2; upper or lower case survives only in the text.
        int key = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                  : c == ',' ? Qt::Key_Comma
                             : Qt::Key_A + (c.toUpper().unicode() - 'A');
        KeyClick(widget, key, {}, QString(c));
    }
}

// The window "frmTest" with the grid "vsTest" filling it.
struct Host {
    Host()
    {
        window.setObjectName("frmTest");
        window.resize(500, 300);
        // The window owns its child and deletes it.
        grid = new Grid(&window);
        grid->setObjectName("vsTest");
        grid->setGeometry(0, 0, 500, 300);
    }

    // Null until the window is shown, as isVisible also depends on the parents.
    QLineEdit* Editor() const
    {
        for (auto* editor : grid->vsGrid().viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return editor;
        return nullptr;
    }

    QWidget window;
    Grid* grid;
};

}  // namespace grid_test
