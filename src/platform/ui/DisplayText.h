#pragma once
// The program writes its line breaks as CR, CR LF or LF; the widgets break
// on LF. Every text a window shows from the program passes through here.

#include <QString>

#include <string>

namespace ui {

QString DisplayText(const std::string& text);

}  // namespace ui
