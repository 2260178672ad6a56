/*
 * Stretches one QPushButton over the whole control and gives it a property-style face. Setters put
 * a value into the button or a member and then emit PropertyChanged with its name; caption, font,
 * flatness and default state live in the button and are read back from it. Loading from a
 * PropertyBag runs through the same setters with signals blocked. Input travels the other way:
 * clicks arrive by a signal connection, mouse and focus events by an event filter that feeds the
 * control's signals and its focus flag.
 */
#include "QebCntrl/CommandCntrl.h"

#include "QebCntrl/MouseArgs.h"
#include "QebFunc/UtilsWindows.h"

#include <QApplication>
#include <QBuffer>
#include <QPushButton>
#include <QShortcut>

#include <exception>

namespace QebCntrl {

namespace {

// Must stay equal to the initial maskColor_ in the header: loading and saving both pass it as the
// default.
constexpr std::int32_t clLightGrey = 0xC0C0C0;

// A picture is stored as PNG data; no picture as nothing.
ado::Variant PictureData(const QPixmap& picture)
{
    // The empty Variant is what ReadStoredProperties recognises as no picture.
    if (picture.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return ado::Bytes(data.begin(), data.end());
}

}  // namespace

CommandCntrl::CommandCntrl(QWidget* parent)
    : QWidget(parent), cmdCommand_(new QPushButton(QStringLiteral("Command"), this)),
      backColor_(Utils::clButtonFace)
{
    cmdCommand_->setObjectName(QStringLiteral("cmdCommand"));
    // Mouse and focus events go to the child button, so without this filter RelayMouse and
    // focussed_ would miss them.
    cmdCommand_->installEventFilter(this);
    setFocusProxy(cmdCommand_);
    setFocusPolicy(cmdCommand_->focusPolicy());
    connect(cmdCommand_, &QPushButton::clicked, this, &CommandCntrl::Click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    // cancel_ and the enabled state are tested when the key is pressed, so their setters need not
    // touch the shortcut. click() takes the same route as a mouse click and so ends in the Click
    // signal.
    connect(escape, &QShortcut::activated, this, [this] {
        if (cancel_ && isEnabled())
            cmdCommand_->click();
    });
    resize(320, 240);
}

// Keeps the raw number beside the palette, which holds the converted colour, so BackColor returns
// exactly what was set.
void CommandCntrl::SetBackColor(std::int32_t nColor)
{
    backColor_ = nColor;
    QPalette palette = cmdCommand_->palette();
    palette.setColor(QPalette::Button, Utils::ColourOf(nColor));
    cmdCommand_->setPalette(palette);
    emit PropertyChanged("BackColor");
}

void CommandCntrl::SetEnabled(bool bEnabled)
{
    setEnabled(bEnabled);
    emit PropertyChanged("Enabled");
}

QFont CommandCntrl::Font() const
{
    return cmdCommand_->font();
}

void CommandCntrl::SetFont(const QFont& font)
{
    cmdCommand_->setFont(font);
    emit PropertyChanged("Font");
}

std::int16_t CommandCntrl::Appearance() const
{
    return cmdCommand_->isFlat() ? 0 : 1;
}

// Zero is flat and anything else is not, so a value of 2 reads back as 1.
void CommandCntrl::SetAppearance(std::int16_t nAppearance)
{
    cmdCommand_->setFlat(nAppearance == 0);
    emit PropertyChanged("Appearance");
}

std::string CommandCntrl::Caption() const
{
    return cmdCommand_->text().toStdString();
}

void CommandCntrl::SetCaption(const std::string& sCaption)
{
    cmdCommand_->setText(QString::fromStdString(sCaption));
    emit PropertyChanged("Caption");
}

void CommandCntrl::SetCancel(bool bCancel)
{
    cancel_ = bCancel;
    emit PropertyChanged("Cancel");
}

bool CommandCntrl::Default() const
{
    return cmdCommand_->isDefault();
}

void CommandCntrl::SetDefault(bool bDefault)
{
    cmdCommand_->setDefault(bDefault);
    emit PropertyChanged("Default");
}

void CommandCntrl::SetCausesValidation(bool b)
{
    causesValidation_ = b;
    emit PropertyChanged("CausesValidation");
}

void CommandCntrl::SetMaskColor(std::int32_t nColor)
{
    maskColor_ = nColor;
    emit PropertyChanged("MaskColor");
}

// The pixmap is kept beside the icon because WriteProperties saves it from picture_; a null one
// clears the icon.
void CommandCntrl::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    cmdCommand_->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    emit PropertyChanged("Picture");
}

void CommandCntrl::SetFocussed(bool bFocussed)
{
    focussed_ = bFocussed;
    if (bFocussed)
        cmdCommand_->setFocus(Qt::OtherFocusReason);
}

// A failure ends the loading quietly: properties set before it keep their new values, the later
// ones their old.
void CommandCntrl::ReadProperties(const PropertyBag& PropBag)
{
    try {
        ReadStoredProperties(PropBag);
    } catch (const std::exception&) {
    }
}

void CommandCntrl::ReadStoredProperties(const PropertyBag& PropBag)
{
    // Stops the setters below from emitting PropertyChanged during the load; its destructor lifts
    // the block even when an exception leaves.
    const QSignalBlocker quiet(this);
    SetBackColor(static_cast<std::int32_t>(PropBag.ReadProperty("BackColor", Utils::clButtonFace).ToLong()));
    SetEnabled(PropBag.ReadProperty("Enabled", true).ToBool());
    SetAppearance(static_cast<std::int16_t>(PropBag.ReadProperty("Appearance", 1).ToLong()));
    SetCancel(PropBag.ReadProperty("Cancel", false).ToBool());
    SetCaption(PropBag.ReadProperty("Caption", "Command").ToText());
    SetCausesValidation(PropBag.ReadProperty("CausesValidation", true).ToBool());
    SetDefault(PropBag.ReadProperty("Default", false).ToBool());
    SetMaskColor(static_cast<std::int32_t>(PropBag.ReadProperty("MaskColor", clLightGrey).ToLong()));
    QFont font;
    if (font.fromString(QString::fromStdString(
            PropBag.ReadProperty("Font", AmbientFont().toStdString()).ToText())))
        SetFont(font);
    const ado::Variant picture = PropBag.ReadProperty("Picture");
    QPixmap pixmap;
    // Without stored data, or with data that does not decode as PNG, pixmap stays null and
    // SetPicture removes the icon.
    if (!picture.IsEmpty()) {
        const ado::Bytes& bytes = picture.AsBytes();
        pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG");
    }
    SetPicture(pixmap);
}

// The defaults must match those in ReadStoredProperties, so that a value equal to its default
// means the same on both sides.
void CommandCntrl::WriteProperties(PropertyBag& PropBag) const
{
    try {
        PropBag.WriteProperty("BackColor", backColor_, Utils::clButtonFace);
        PropBag.WriteProperty("Enabled", Enabled(), true);
        PropBag.WriteProperty("Appearance", int{Appearance()}, 1);
        PropBag.WriteProperty("Cancel", cancel_, false);
        PropBag.WriteProperty("Caption", Caption(), "Command");
        PropBag.WriteProperty("CausesValidation", causesValidation_, true);
        PropBag.WriteProperty("Default", Default(), false);
        PropBag.WriteProperty("MaskColor", maskColor_, clLightGrey);
        PropBag.WriteProperty("Font", Font().toString().toStdString(), AmbientFont().toStdString());
        PropBag.WriteProperty("Picture", PictureData(picture_));
    } catch (const std::exception&) {
    }
}

bool CommandCntrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdCommand_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: RelayMouse(static_cast<QMouseEvent&>(*event)); break;
        case QEvent::FocusIn: focussed_ = true; break;
        case QEvent::FocusOut: focussed_ = false; break;
        default: break;
        }
    }
    // The base returns false, so the filter only watches and the button still handles the event.
    return QWidget::eventFilter(watched, event);
}

// The signals take references, so local copies are passed, and what a slot changes in them is
// dropped afterwards. Positions are relative to the button, which fills the control from (0, 0),
// so they hold for the control too.
void CommandCntrl::RelayMouse(const QMouseEvent& event)
{
    std::int16_t button = MouseArgs::ButtonOf(event);
    std::int16_t shift = MouseArgs::ShiftOf(event.modifiers());
    float x = MouseArgs::TwipsOf(event.position().x());
    float y = MouseArgs::TwipsOf(event.position().y());
    switch (event.type()) {
    case QEvent::MouseButtonPress: emit MouseDown(button, shift, x, y); break;
    case QEvent::MouseMove: emit MouseMove(button, shift, x, y); break;
    default: emit MouseUp(button, shift, x, y); break;
    }
}

void CommandCntrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cmdCommand_->setGeometry(rect());
}

// The default font for loading and saving: the parent's, or the application's for a control
// without a parent.
QString CommandCntrl::AmbientFont() const
{
    return (parentWidget() ? parentWidget()->font() : QApplication::font()).toString();
}

}  // namespace QebCntrl
