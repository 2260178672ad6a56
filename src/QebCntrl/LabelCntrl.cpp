/*
 * Shows a caption in one child QLabel and drives its look through numeric properties. Setters for
 * alignment, appearance, border and colours store the value and let ApplyLook rebuild the label's
 * look from the fields; caption, word wrap, font and enabled state live in the Qt widgets
 * themselves. Each setter ends by emitting PropertyChanged with the property's name. Loading and
 * saving go through a PropertyBag with the same defaults on both sides, and mouse events arrive
 * through an event filter on the label.
 */
#include "QebCntrl/LabelCntrl.h"

#include "QebFunc/UtilsWindows.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <exception>

namespace QebCntrl {

namespace {

// The literal does not fit a signed 32-bit number, so the cast turns it into the negative value
// that the colour fields hold.
constexpr std::int32_t clButtonText = static_cast<std::int32_t>(0x80000012);

}  // namespace

LabelCntrl::LabelCntrl(QWidget* parent)
    : QWidget(parent), labLabel_(new QLabel(QStringLiteral("Label"), this)),
      backColor_(Utils::clButtonFace), foreColor_(clButtonText)
{
    labLabel_->setObjectName(QStringLiteral("labLabel"));
    // The label covers the whole control and gets the mouse events first, so the control has to
    // watch them there.
    labLabel_->installEventFilter(this);
    // Reads both colour fields, which have no default in the class and must be set by the
    // initialiser list before this call.
    ApplyLook();
    resize(363, 49);
}

std::string LabelCntrl::Caption() const
{
    return labLabel_->text().toStdString();
}

void LabelCntrl::SetCaption(const std::string& sCaption)
{
    labLabel_->setText(QString::fromStdString(sCaption));
    // Resizing the control is enough: resizeEvent then stretches the label over the new size.
    if (autoSize_)
        resize(labLabel_->sizeHint());
    emit PropertyChanged("Caption");
}

void LabelCntrl::SetEnabled(bool bEnabled)
{
    setEnabled(bEnabled);
    emit PropertyChanged("Enabled");
}

void LabelCntrl::SetAlignment(std::int16_t nAlignment)
{
    alignment_ = nAlignment;
    ApplyLook();
    emit PropertyChanged("Alignment");
}

void LabelCntrl::SetAppearance(std::int16_t nAppearance)
{
    appearance_ = nAppearance;
    ApplyLook();
    emit PropertyChanged("Appearance");
}

void LabelCntrl::SetBorderStyle(std::int16_t nStyle)
{
    borderStyle_ = nStyle;
    ApplyLook();
    emit PropertyChanged("BorderStyle");
}

void LabelCntrl::SetAutoSize(bool bAutoSize)
{
    autoSize_ = bAutoSize;
    // Switching it off leaves the control at its present size.
    if (bAutoSize)
        resize(labLabel_->sizeHint());
    emit PropertyChanged("AutoSize");
}

bool LabelCntrl::WordWrap() const
{
    return labLabel_->wordWrap();
}

void LabelCntrl::SetWordWrap(bool bWrap)
{
    labLabel_->setWordWrap(bWrap);
    emit PropertyChanged("WordWrap");
}

void LabelCntrl::SetBackColor(std::int32_t nColor)
{
    backColor_ = nColor;
    ApplyLook();
    emit PropertyChanged("BackColor");
}

void LabelCntrl::SetForeColor(std::int32_t nColor)
{
    foreColor_ = nColor;
    ApplyLook();
    emit PropertyChanged("ForeColor");
}

QFont LabelCntrl::Font() const
{
    return labLabel_->font();
}

void LabelCntrl::SetFont(const QFont& font)
{
    labLabel_->setFont(font);
    emit PropertyChanged("Font");
}

void LabelCntrl::ReadProperties(const PropertyBag& PropBag)
{
    try {
        // An exception ends the loading quietly: properties set before it keep their new values,
        // the others stay as they were.
        ReadStoredProperties(PropBag);
    } catch (const std::exception&) {
    }
}

void LabelCntrl::ReadStoredProperties(const PropertyBag& PropBag)
{
    // The setters below would each emit PropertyChanged; the blocker silences this object until
    // the method is left, by an exception too.
    const QSignalBlocker quiet(this);
    SetCaption(PropBag.ReadProperty("Caption", "Label").ToText());
    SetEnabled(PropBag.ReadProperty("Enabled", true).ToBool());
    SetAlignment(static_cast<std::int16_t>(PropBag.ReadProperty("Alignment", 0).ToLong()));
    SetAppearance(static_cast<std::int16_t>(PropBag.ReadProperty("Appearance", 1).ToLong()));
    SetBackColor(static_cast<std::int32_t>(PropBag.ReadProperty("BackColor", Utils::clButtonFace).ToLong()));
    SetForeColor(static_cast<std::int32_t>(PropBag.ReadProperty("ForeColor", clButtonText).ToLong()));
    // BackStyle has no setter, so the field is filled directly and ApplyLook must be called to
    // show it.
    backStyle_ = static_cast<std::int16_t>(PropBag.ReadProperty("BackStyle", 1).ToLong());
    ApplyLook();
    SetAutoSize(PropBag.ReadProperty("AutoSize", false).ToBool());
    SetBorderStyle(static_cast<std::int16_t>(PropBag.ReadProperty("BorderStyle", 0).ToLong()));
    SetWordWrap(PropBag.ReadProperty("WordWrap", false).ToBool());
    // A font text that cannot be parsed leaves the label's font alone. Without a stored font the
    // ambient one is set.
    QFont font;
    if (font.fromString(QString::fromStdString(
            PropBag.ReadProperty("Font", AmbientFont().toStdString()).ToText())))
        SetFont(font);
}

// Values equal to their default are not kept in the bag, so each default here must match the one
// in ReadStoredProperties. A font equal to the ambient one is left out too, and the label takes
// the font of its surroundings at the next load.
void LabelCntrl::WriteProperties(PropertyBag& PropBag) const
{
    try {
        PropBag.WriteProperty("Caption", Caption(), "Label");
        PropBag.WriteProperty("Enabled", Enabled(), true);
        PropBag.WriteProperty("Alignment", int{alignment_}, 0);
        PropBag.WriteProperty("Appearance", int{appearance_}, 1);
        PropBag.WriteProperty("BackColor", backColor_, Utils::clButtonFace);
        PropBag.WriteProperty("ForeColor", foreColor_, clButtonText);
        PropBag.WriteProperty("BackStyle", int{backStyle_}, 1);
        PropBag.WriteProperty("AutoSize", autoSize_, false);
        PropBag.WriteProperty("BorderStyle", int{borderStyle_}, 0);
        PropBag.WriteProperty("WordWrap", WordWrap(), false);
        PropBag.WriteProperty("Font", Font().toString().toStdString(), AmbientFont().toStdString());
    } catch (const std::exception&) {
    }
}

bool LabelCntrl::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends press, release, double-click, release for a double-click, so the host sees Click,
    // DblClick, Click. The events are only observed and still reach the label.
    if (watched == labLabel_) {
        if (event->type() == QEvent::MouseButtonRelease)
            emit Click();
        else if (event->type() == QEvent::MouseButtonDblClick)
            emit DblClick();
    }
    return QWidget::eventFilter(watched, event);
}

void LabelCntrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    labLabel_->setGeometry(rect());
}

void LabelCntrl::ApplyLook()
{
    // Values other than 1 and 2 align left.
    const Qt::Alignment horizontal = alignment_ == 1 ? Qt::AlignRight
                                     : alignment_ == 2 ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    labLabel_->setAlignment(horizontal | Qt::AlignTop);
    // Appearance shows only in the frame, so without a border it has no visible effect.
    if (borderStyle_ == 0)
        labLabel_->setFrameStyle(QFrame::NoFrame);
    else
        labLabel_->setFrameStyle(QFrame::Box | (appearance_ == 1 ? QFrame::Sunken : QFrame::Plain));
    // The background colour is painted only when opaque; otherwise what lies behind the label
    // shows through.
    labLabel_->setAutoFillBackground(backStyle_ == 1);
    // Starts from the label's present palette so that the roles not set here are kept.
    QPalette palette = labLabel_->palette();
    palette.setColor(QPalette::Window, Utils::ColourOf(backColor_));
    palette.setColor(QPalette::WindowText, Utils::ColourOf(foreColor_));
    labLabel_->setPalette(palette);
}

// Gives the font as text because the bag stores and compares it in that form.
QString LabelCntrl::AmbientFont() const
{
    return (parentWidget() ? parentWidget()->font() : QApplication::font()).toString();
}

}  // namespace QebCntrl
