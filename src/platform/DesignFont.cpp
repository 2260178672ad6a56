/*
 * Makes 8.25 point Arial the application's default font, with a sans serif hint for substitution.
 */
#include "platform/DesignFont.h"

#include <QApplication>
#include <QFont>

namespace platform {

void ApplyDesignFont(QApplication&)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

}  // namespace platform
