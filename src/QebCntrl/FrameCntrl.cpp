/*
 * Shows a group box over the whole control and keeps its caption and border in the box itself, so
 * there is no second copy to hold in step. Setters change the box or the widget and then emit
 * PropertyChanged. Loading reuses them with signals blocked, and saving reads the getters.
 */
#include "QebCntrl/FrameCntrl.h"

#include <QGroupBox>

#include <exception>

namespace QebCntrl {

namespace {

// A stored caption is always written; this marks a bag without one.
const ado::Variant kNoCaption = ado::Variant::Missing();

}  // namespace

// Title and flatness start as the defaults that ReadProperties uses: "Frame" and border style 0.
FrameCntrl::FrameCntrl(QWidget* parent) : QWidget(parent), fraFrame_(new QGroupBox(this))
{
    fraFrame_->setObjectName(QStringLiteral("fraFrame"));
    fraFrame_->setTitle(QStringLiteral("Frame"));
    fraFrame_->setFlat(true);
    resize(391, 205);
}

std::string FrameCntrl::Caption() const
{
    return fraFrame_->title().toStdString();
}

void FrameCntrl::SetCaption(const std::string& sCaption)
{
    fraFrame_->setTitle(QString::fromStdString(sCaption));
    emit PropertyChanged("Caption");
}

void FrameCntrl::SetEnabled(bool bEnabled)
{
    setEnabled(bEnabled);
    emit PropertyChanged("Enabled");
}

std::int16_t FrameCntrl::BorderStyle() const
{
    return fraFrame_->isFlat() ? 0 : 1;
}

// Flat stands for no border; any style but 0 reads back as 1.
void FrameCntrl::SetBorderStyle(std::int16_t nStyle)
{
    fraFrame_->setFlat(nStyle == 0);
    emit PropertyChanged("BorderStyle");
}

void FrameCntrl::ReadProperties(const PropertyBag& PropBag)
{
    const QSignalBlocker quiet(this);
    // A failure skips the remaining properties, which keep their present values; those already set
    // stay.
    try {
        SetCaption(PropBag.ReadProperty("Caption", "Frame").ToText());
        SetEnabled(PropBag.ReadProperty("Enabled", true).ToBool());
        SetBorderStyle(static_cast<std::int16_t>(PropBag.ReadProperty("BorderStyle", 0).ToLong()));
    } catch (const std::exception&) {
    }
}

void FrameCntrl::WriteProperties(PropertyBag& PropBag) const
{
    try {
        // The marker takes the place of "Frame" as the default here, so a caption of "Frame" or an
        // empty one is not taken for an unset one.
        PropBag.WriteProperty("Caption", Caption(), kNoCaption);
        PropBag.WriteProperty("Enabled", Enabled(), true);
        PropBag.WriteProperty("BorderStyle", int{BorderStyle()}, 0);
    } catch (const std::exception&) {
    }
}

void FrameCntrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fraFrame_->setGeometry(rect());
}

}  // namespace QebCntrl
