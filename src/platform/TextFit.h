#pragma once
// What a user cannot read whole: every label, button, check box, list entry
// and column heading of a window whose text is wider than the room its widget
// gives it at the window's present size, every column heading that shows a
// database column's internal name instead of a Dutch caption, the columns of
// a list too narrow for their texts, and the grid's headings and choice
// cells cut short. The tests measure each window with it, offscreen and in
// the running program.

#include <QStringList>

class QWidget;

namespace platform {

// Every clipped text among the widgets the window shows now, each as
// `name "text" needs N px, has M px`.
QStringList ClippedTexts(const QWidget& window);

}  // namespace platform
