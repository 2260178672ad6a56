#pragma once
// A push button of the program's own dialogs: named for tests and the
// keyboard, never the answer to Enter, at least as wide as the design's.

class QPushButton;
class QWidget;

QPushButton* DialogButton(const char* name, const char* text, QWidget* parent, int minimumWidthTwips);
