#pragma once
// The pictures of the main window's toolbar and of the program itself, drawn
// by the program so that they look the same on every desktop. Toolbar images
// are keyed as the buttons are ("New", "Open", ... "Help", "ClosedFld").

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ToolIcons {

// The toolbar image of a key; an empty icon for an unknown key.
QIcon Icon(const QString& key);

// The program's logo, square, at the given size in pixels.
QPixmap Logo(int size);

}  // namespace ToolIcons
