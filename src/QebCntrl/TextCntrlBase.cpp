#include "QebCntrl/TextCntrlBase.h"

#include "QebFunc/UtilsWindows.h"
#include "QebCntrl/KeyCodes.h"
#include "QebCntrl/NumberText.h"
#include "platform/ui/Modal.h"

#include <QLineEdit>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <cmath>
#include <exception>
#include <optional>

namespace QebCntrl {

namespace {

constexpr double kReadMaxDefault = 1E10;  // a stored design without "Max"
constexpr int kLongestText = 255;
// Set on the box while a text taken with the keyboard still in the box is
// to be selected by the next click.
const char* const kSelectOnClick = "tarvo4SelectOnClick";

// A paste from a clipboard that holds nothing. When no program owns the X
// clipboard, Qt's multi-line box is handed no content at all and fails on
// it; with nothing to paste the box is not asked to.
bool NothingToPaste(QClipboard::Mode mode)
{
    const QMimeData* content = QGuiApplication::clipboard()->mimeData(mode);
    return !content || !content->hasText();
}

// A left click into a one-line box selects its whole text.
bool SelectAllOnClick(QEvent& event, QWidget& box)
{
    if (static_cast<QMouseEvent&>(event).button() != Qt::LeftButton) return false;
    auto* line = qobject_cast<QLineEdit*>(&box);
    if (!line) return false;
    line->selectAll();
    return true;
}

bool PastesNothing(const QEvent& event)
{
    if (event.type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent&>(event).matches(QKeySequence::Paste) &&
               NothingToPaste(QClipboard::Clipboard);
    if (event.type() == QEvent::MouseButtonRelease)
        return static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton &&
               NothingToPaste(QClipboard::Selection);
    return false;
}

// The pointer shapes hosts choose by number; 0 leaves the box's own.
std::optional<Qt::CursorShape> CursorOf(int pointer)
{
    switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return std::nullopt;
    }
}

// Leaving the window, opening a menu or a context menu keeps the box the
// window's focus: nothing is validated and the box goes on editing.
bool FocusStaysInWindow(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

}  // namespace

TextCntrlBase::TextCntrlBase(QWidget* parent) : QWidget(parent)
{
}

void TextCntrlBase::AttachBox(QWidget& box)
{
    box_ = &box;
    box.setObjectName(QStringLiteral("txtText"));
    box.installEventFilter(this);
    box.setGeometry(rect());
    setFocusProxy(&box);
    setFocusPolicy(box.focusPolicy());
    setSizePolicy(box.sizePolicy());
    PaintBackColor();
}

std::string TextCntrlBase::Text() const
{
    return BoxText().toStdString();
}

void TextCntrlBase::SetValue(double dValue)
{
    // Held while the text is put too: the change handlers that the new text
    // raises read the number itself.
    heldValue_ = dValue;
    heldText_.reset();
    SetText(NumberText::GeneralText(dValue).toStdString());
    heldText_ = BoxText();
    if (dValue < Min() || dValue > Max()) heldValue_.reset();  // the box shows its bound
    NotifyChanged("Value");
}

std::optional<double> TextCntrlBase::HeldValue() const
{
    if (heldValue_ && (!heldText_ || BoxText() == *heldText_)) return heldValue_;
    return std::nullopt;
}

void TextCntrlBase::SetMin(double dMin)
{
    min_ = dMin > max_ ? max_ : dMin;
    CheckText();
    NotifyChanged("Min");
}

void TextCntrlBase::SetMax(double dMax)
{
    max_ = dMax < min_ ? min_ : dMax;
    CheckText();
    NotifyChanged("Max");
}

void TextCntrlBase::SetTextCase(eTextCaseEnum eCase)
{
    textCase_ = eCase;
    CheckText();
    NotifyChanged("TextCase");
}

eTextBorderStyleEnum TextCntrlBase::BorderStyle() const
{
    return BoxFramed() ? bsSolid : bsNone;
}

void TextCntrlBase::SetBorderStyle(eTextBorderStyleEnum eStyle)
{
    SetBoxFramed(eStyle != bsNone);
    NotifyChanged("BorderStyle");
}

void TextCntrlBase::SetBackColor(std::int32_t nColor)
{
    backColor_ = nColor;
    PaintBackColor();
    NotifyChanged("BackColor");
}

bool TextCntrlBase::Locked() const
{
    return BoxReadOnly();
}

void TextCntrlBase::SetLocked(bool bLocked)
{
    SetBoxReadOnly(bLocked);
    backColor_ = bLocked ? clButtonFace : clWhite;
    PaintBackColor();
    NotifyChanged("Locked");
}

void TextCntrlBase::SetDataField(const std::string& sField)
{
    dataField_ = sField;
    NotifyChanged("DataField");
}

void TextCntrlBase::SetFormatString(const std::string& sFormat)
{
    formatString_ = sFormat;
    NotifyChanged("FormatString");
}

bool TextCntrlBase::Changed() const
{
    return changed_ || BoxText() != QString::fromStdString(originalText_);
}

void TextCntrlBase::SetMousePointer(int nPointer)
{
    mousePointer_ = nPointer;
    if (const auto shape = CursorOf(nPointer))
        box_->setCursor(*shape);
    else
        box_->unsetCursor();
    NotifyChanged("MousePointer");
}

void TextCntrlBase::SetFocussed(bool bFocussed)
{
    focussed_ = bFocussed;
    if (bFocussed)
        box_->setFocus(Qt::OtherFocusReason);
}

void TextCntrlBase::ReadProperties(const PropertyBag& PropBag)
{
    try {
        ReadStoredProperties(PropBag);
    } catch (const std::exception&) {
        // A value that cannot be read ends the reading; the rest keep theirs.
    }
}

void TextCntrlBase::ReadStoredProperties(const PropertyBag& PropBag)
{
    // Straight into the box and the state: the setters' rules (the colour of
    // a locked box, minimum against maximum) belong to changes, not to loading.
    PutBoxText(QString::fromStdString(PropBag.ReadProperty("Text", "").ToText()));
    SetBoxFramed(PropBag.ReadProperty("BorderStyle", int{bsSolid}).ToLong() != bsNone);
    backColor_ = static_cast<std::int32_t>(PropBag.ReadProperty("BackColor", clWhite).ToLong());
    PaintBackColor();
    SetBoxReadOnly(PropBag.ReadProperty("Locked", false).ToBool());
    min_ = PropBag.ReadProperty("Min", 0.0).ToDouble();
    max_ = PropBag.ReadProperty("Max", kReadMaxDefault).ToDouble();
    dataField_ = PropBag.ReadProperty("DataField", "").ToText();
    formatString_ = PropBag.ReadProperty("FormatString", "").ToText();
    textCase_ = static_cast<eTextCaseEnum>(PropBag.ReadProperty("TextCase", int{tcNormal}).ToLong());
    SetDataType(static_cast<eTextTypeEnum>(PropBag.ReadProperty("DataType", int{dtText}).ToLong()));
    mousePointer_ = static_cast<int>(PropBag.ReadProperty("MousePointer", 0).ToLong());
    if (const auto shape = CursorOf(mousePointer_))
        box_->setCursor(*shape);
}

void TextCntrlBase::WriteProperties(PropertyBag& PropBag) const
{
    try {
        PropBag.WriteProperty("Value", Value(), "");
        PropBag.WriteProperty("Text", Text(), "");
        PropBag.WriteProperty("DataField", dataField_, "");
        PropBag.WriteProperty("DataType", int{dataType_}, int{dtText});
        PropBag.WriteProperty("FormatString", formatString_, "");
        PropBag.WriteProperty("TextCase", int{textCase_}, int{tcNormal});
        PropBag.WriteProperty("Locked", Locked(), false);
        PropBag.WriteProperty("BorderStyle", int{BorderStyle()}, int{bsSolid});
        PropBag.WriteProperty("BackColor", backColor_, clWhite);
        PropBag.WriteProperty("Min", min_, 0.0);
        PropBag.WriteProperty("Max", max_, kReadMaxDefault);
        PropBag.WriteProperty("MousePointer", mousePointer_, 0);
    } catch (const std::exception&) {
        // What was not written yet stays out of the design.
    }
}

QSize TextCntrlBase::sizeHint() const
{
    return box_ ? box_->sizeHint() : QWidget::sizeHint();
}

QSize TextCntrlBase::minimumSizeHint() const
{
    return box_ ? box_->minimumSizeHint() : QWidget::minimumSizeHint();
}

QString TextCntrlBase::ValidateAsText(const QString& text) const
{
    QString result = text;
    if (max_ >= 1) {
        const int length = max_ <= kLongestText ? static_cast<int>(std::floor(max_)) : kLongestText;
        if (result.size() > length) {
            // A line break is never cut in half.
            const bool splitsBreak = result[length - 1] == u'\r' && result[length] == u'\n';
            result.truncate(splitsBreak ? length - 1 : length);
        }
    }
    switch (textCase_) {
    case tcUpper: return result.toUpper();
    case tcLower: return result.toLower();
    case tcFirstCapital: return result.left(1).toUpper() + result.mid(1).toLower();
    default: return result;
    }
}

QChar TextCntrlBase::CasedKey(QChar key) const
{
    const char16_t code = key.unicode();
    const bool small = code >= u'a' && code <= u'z';
    const bool capital = code >= u'A' && code <= u'Z';
    const QChar upper(static_cast<char16_t>(code - 32));
    const QChar lower(static_cast<char16_t>(code + 32));
    switch (textCase_) {
    case tcUpper: return small ? upper : key;
    case tcLower: return capital ? lower : key;
    case tcFirstCapital:
        if (CaretPosition() == 0)
            return small ? upper : key;
        return capital ? lower : key;
    default: return key;
    }
}

void TextCntrlBase::CheckText()
{
    int position = CaretPosition();
    const QString text = BoxText();
    const QString result = ValidateValue(text, position);
    if (result != text) {
        PutBoxText(result);
        SetCaretPosition(position);
    }
}

void TextCntrlBase::OnBoxTextChanged()
{
    const QString text = BoxText();
    if (text == shownText_)
        return;
    shownText_ = text;
    std::string newValue = text.toStdString();
    emit Change(newValue, originalText_);
}

bool TextCntrlBase::eventFilter(QObject* watched, QEvent* event)
{
    if (box_ && (watched == box_ || watched->parent() == box_) && PastesNothing(*event))
        return true;  // the box itself, or the viewport of the multi-line box
    if (watched == box_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            box_->setProperty(kSelectOnClick, false);
            return HandleKeyPress(static_cast<QKeyEvent&>(*event));
        // A click that enters the box selects all of it, press and release
        // alike: the box itself never sees them, so it neither puts the caret
        // where the press fell nor takes the press on the selection for the
        // start of a drag, which its release would end by dropping the
        // selection. Whether the release comes before or after the box's own
        // steps on entry then makes no difference.
        case QEvent::MouseButtonPress:
            if (box_->property(kSelectOnClick).toBool() && SelectAllOnClick(*event, *box_)) return true;
            break;
        case QEvent::MouseButtonRelease:
            if (box_->property(kSelectOnClick).toBool() && SelectAllOnClick(*event, *box_)) {
                box_->setProperty(kSelectOnClick, false);
                return true;
            }
            break;
        case QEvent::KeyRelease: HandleKeyRelease(); break;
        case QEvent::FocusIn: {
            const bool entering = !editing_;
            HandleFocusIn();
            if (entering && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                box_->setProperty(kSelectOnClick, true);
            break;
        }
        case QEvent::FocusOut: return HandleFocusOut(static_cast<QFocusEvent*>(event)->reason());
        case QEvent::InputMethod: return !TakesComposedText();
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TextCntrlBase::HandleKeyPress(QKeyEvent& event)
{
    if (forwardingKey_)
        return false;
    OnKeyDown(event);
    const std::int16_t keyCode = KeyCodes::KeyCodeOf(event);
    std::int16_t hostKeyCode = keyCode;
    std::int16_t shift = KeyCodes::ShiftOf(event);
    emit KeyDown(hostKeyCode, shift);
    skipCheck_ = true;

    // Every paste key (Ctrl+V as Shift+Insert) is the box's own paste, as
    // its menu's, checked at key-up as typed text is; what no key could
    // type into a number box stays out.
    if (event.matches(QKeySequence::Paste)) {
        if (hostKeyCode == 0 || !TakesPastedText(QApplication::clipboard()->text()))
            return true;
        heldValue_.reset();
        skipCheck_ = false;
        return false;
    }

    const std::optional<QChar> typed = KeyCodes::CharacterOf(event);
    if (!typed)
        return keyCode != 0 && hostKeyCode == 0;  // the host took the key over
    const char16_t code = typed->unicode();
    // Ctrl with another letter is a command of the box (select all, copy,
    // cut, undo), no character for a number's filter to refuse.
    if (code < 32 && code != 8 && code != 9 && code != 13 && code != 27)
        return hostKeyCode == 0;
    // Escape is the window's, whatever the box takes: a number box would
    // refuse it as a character and the window would never see it.
    if (code == 27)
        return false;
    if (code != 9 && code != 13)
        heldValue_.reset();  // typed: the box holds what it shows
    if (code == 8 || code == 9 || code == 13)
        return false;  // Backspace, Tab and Return pass as they are
    skipCheck_ = false;

    QChar key = *typed;
    if (!FilterCharacter(key))
        return true;
    if (key == *typed)
        return false;
    QKeyEvent converted(QEvent::KeyPress, event.key(), event.modifiers(), QString(key),
                        event.isAutoRepeat(), event.count());
    forwardingKey_ = true;
    QCoreApplication::sendEvent(box_, &converted);
    forwardingKey_ = false;
    return true;
}

void TextCntrlBase::HandleKeyRelease()
{
    if (!skipCheck_) {
        checkingTyped_ = true;
        CheckText();
        checkingTyped_ = false;
    }
    skipCheck_ = false;
}

void TextCntrlBase::HandleFocusIn()
{
    if (editing_)
        return;  // the window came back, or the box kept the focus
    editing_ = true;
    OnFocusIn();
    focussed_ = true;
}

bool TextCntrlBase::HandleFocusOut(Qt::FocusReason reason)
{
    if (!editing_ || FocusStaysInWindow(reason))
        return false;
    // A box that is hidden or disabled cannot keep the focus, so it is not asked.
    if (box_->isVisible() && box_->isEnabled() && !ValidateBeforeLeaving()) {
        box_->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() == box_)
            return true;
    }
    editing_ = false;
    OnFocusOut();
    focussed_ = false;
    return false;
}

bool TextCntrlBase::ApplyTyped()
{
    if (!editing_ || !ValidateBeforeLeaving())
        return false;
    OnFocusOut();
    OnFocusIn();
    // The box keeps the keyboard, so a click into it is no entry that
    // selects: the next click selects what was taken all the same.
    box_->setProperty(kSelectOnClick, true);
    return true;
}

bool TextCntrlBase::ValidateBeforeLeaving()
{
    const QString text = BoxText();
    if (text == QString::fromStdString(originalText_))
        return true;
    if (!Readable(text)) {
        // The old value stays, and the user is told why his text went.
        PutBoxText(QString::fromStdString(originalText_));
        NumberText::TellNoNumber();
        return true;
    }
    if (refusesOutside_ && OutsideBounds(text)) {
        PutBoxText(QString::fromStdString(originalText_));
        ui::MsgBox("Het getal moet liggen tussen " + NumberText::GeneralText(min_).toStdString() + " en " +
                       NumberText::GeneralText(max_).toStdString() + "!",
                   ui::vbOKOnly + ui::vbExclamation);
        return true;
    }
    std::string newValue = text.toStdString();
    bool cancel = false;
    emit ValidateText(newValue, originalText_, cancel);
    if (cancel)
        OnValidationCancelled(QString::fromStdString(newValue));
    return !cancel;
}

// An empty text or a lone sign counts as the 0 the box makes of it.
bool TextCntrlBase::OutsideBounds(const QString& text) const
{
    const std::optional<double> number =
        text.trimmed().isEmpty() || text == u"-" ? std::optional<double>(0.0) : NumberText::ReadDouble(text);
    return number && (*number < min_ || *number > max_);
}

void TextCntrlBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (box_)
        box_->setGeometry(rect());
}

void TextCntrlBase::PaintBackColor()
{
    QPalette palette = box_->palette();
    palette.setColor(QPalette::Base, Utils::ColourOf(backColor_));
    box_->setPalette(palette);
}

}  // namespace QebCntrl
