/*
 * Builds a push button owned by its parent, its minimum width converted from twips to pixels.
 */
#include "frame/DialogButton.h"

#include "QebFunc/Twips.h"

#include <QPushButton>

QPushButton* DialogButton(const char* name, const char* text, QWidget* parent, int minimumWidthTwips)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(name);
    // Inside a QDialog, Qt turns this on by default.
    button->setAutoDefault(false);
    button->setMinimumWidth(Twips::ToPixels(minimumWidthTwips));
    return button;
}
