/*
 * Paints a text shortened in the middle to the width at hand while text() keeps the whole. The
 * shortened form is worked out anew at each call, so none is stored that could go stale.
 */
#include "platform/ui/MiddleElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace ui {

MiddleElidedLabel::MiddleElidedLabel(QWidget* parent) : QLabel(parent) { setWordWrap(false); }

void MiddleElidedLabel::SetPath(const QString& path)
{
    setText(path);
    // The tip follows from the text, and setText by itself does not refresh it.
    UpdateTip();
}

QString MiddleElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void MiddleElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

void MiddleElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // A new width can change whether anything is left out.
    UpdateTip();
}

void MiddleElidedLabel::UpdateTip() { setToolTip(ShownText() == text() ? QString() : text()); }

}  // namespace ui
