/*
 * Converts a stored text for display, replacing CR LF before lone CR so that a pair stays one
 * break.
 */
#include "platform/ui/DisplayText.h"

namespace ui {

QString DisplayText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace ui
