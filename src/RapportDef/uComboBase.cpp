/*
 * Keeps one editable combo box stretched over the control's width while its height stays as the
 * constructor set it. Focus given to the control passes to the combo box, and typed text is not
 * added to the list.
 */
#include "RapportDef/uComboBase.h"

#include "RapportDef/RapportTwips.h"

uComboBase::uComboBase(QWidget* parent, int widthTwips, bool fixedHeight)
    : QWidget(parent), combo_(new QComboBox(this))
{
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    const int height = RapportTwips::ToPixelsY(315);
    combo_->setGeometry(0, 0, RapportTwips::ToPixelsX(widthTwips), height);
    if (fixedHeight) setFixedHeight(height);
    resize(RapportTwips::ToPixelsX(widthTwips), height);
    setFocusProxy(combo_);
    setFocusPolicy(combo_->focusPolicy());
}

void uComboBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    combo_->setGeometry(0, 0, width(), combo_->height());
}
