#include "QebCntrl/TextCntrl.h"

#include "QebCntrl/KeyCodes.h"
#include "QebCntrl/NumberFormat.h"
#include "QebCntrl/NumberText.h"
#include "platform/DecimalRounding.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace QebCntrl {

namespace {

constexpr double kLowestWhole = std::numeric_limits<std::int32_t>::min();
constexpr double kHighestWhole = std::numeric_limits<std::int32_t>::max();

void PostKey(QObject& receiver, QChar character)
{
    const int key = character == u',' ? Qt::Key_Comma : Qt::Key_Period;
    QCoreApplication::postEvent(&receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, character));
    QCoreApplication::postEvent(&receiver,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, character));
}

}  // namespace

TextCntrl::TextCntrl(QWidget* parent)
    : TextCntrlBase(parent), txtText_(new QLineEdit(this))
{
    const QString oneDotOne = QLocale().toString(1.1);
    decimalSeparator_ = oneDotOne.size() > 1 ? oneDotOne[1] : QChar(u'.');
    AttachBox(*txtText_);
    connect(txtText_, &QLineEdit::textChanged, this, [this] { OnBoxTextChanged(); });
}

void TextCntrl::SetText(const std::string& sText)
{
    bool failed = false;
    const QString converted = ConvertedByType(QString::fromStdString(sText), failed);
    if (failed)
        return;
    int position = 0;
    PutBoxText(FormatValue(ValidateValue(converted, position), false));
    SetOriginalText(BoxText());
    NotifyChanged("Text");
}

QString TextCntrl::ConvertedByType(const QString& text, bool& failed) const
{
    switch (DataType()) {
    case dtLong: {
        if (!NumberText::IsNumeric(text))
            return QStringLiteral("0");
        const std::optional<std::int32_t> whole = NumberText::ReadWhole(text);
        failed = !whole;  // beyond 32 bits
        return whole ? NumberText::GeneralText(*whole) : QString();
    }
    case dtFloat: {
        const std::optional<double> number = NumberText::ReadDouble(text);
        return number ? NumberText::GeneralText(*number) : QStringLiteral("0");
    }
    case dtDate: {
        const std::optional<QDate> date = NumberText::ReadDate(text);
        return date ? NumberText::DateText(*date) : QString();
    }
    default: return text;
    }
}

double TextCntrl::Value() const
{
    if (DataType() == dtFloat)
        if (const std::optional<double> held = HeldValue())
            return *held;
    const QString text = BoxText();
    if (!NumberText::IsNumeric(text))
        return 0.0;
    switch (DataType()) {
    case dtLong: return NumberText::ReadWhole(text).value_or(0);
    case dtFloat: return Rounded(NumberText::ReadDouble(text).value_or(0.0));
    default: return NumberText::LeadingNumber(text);
    }
}

// A number as the box keeps it: unchanged, or, when the user typed or
// pasted it, rounded to the decimals of the format. The program's own number
// is kept, also while the box shows it to be edited, and when the user typed
// the figure the box showed for it (2,49 for 2,485).
double TextCntrl::Rounded(double typed) const
{
    if (!roundsTyped_ || ProgramValue() == typed) return typed;
    const std::string format = FormatString();
    const std::size_t point = format.find('.');
    const int places = point == std::string::npos
                           ? 0
                           : int(std::count_if(format.begin() + std::ptrdiff_t(point) + 1, format.end(),
                                               [](char c) { return c == '0' || c == '#'; }));
    const double rounded = DecimalRounding::Round(typed, places);
    if (const auto program = ProgramValue(); program && DecimalRounding::Round(*program, places) == rounded)
        return *program;
    return rounded;
}

void TextCntrl::SetDataType(eTextTypeEnum eType)
{
    SetStoredDataType(eType);
    CheckText();
    switch (eType) {
    case dtText: txtText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    case dtLong:
    case dtFloat: txtText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case dtDate: txtText_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    default: break;
    }
    if (eType == dtText && Max() > 255)
        SetMax(255);
    NotifyChanged("DataType");
}

QString TextCntrl::BoxText() const
{
    return txtText_->text();
}

void TextCntrl::PutBoxText(const QString& text)
{
    if (text != txtText_->text())
        txtText_->setText(text);
}

int TextCntrl::CaretPosition() const
{
    return txtText_->hasSelectedText() ? txtText_->selectionStart() : txtText_->cursorPosition();
}

void TextCntrl::SetCaretPosition(int position)
{
    txtText_->setCursorPosition(position);
}

bool TextCntrl::BoxReadOnly() const
{
    return txtText_->isReadOnly();
}

void TextCntrl::SetBoxReadOnly(bool readOnly)
{
    txtText_->setReadOnly(readOnly);
}

bool TextCntrl::BoxFramed() const
{
    return txtText_->hasFrame();
}

void TextCntrl::SetBoxFramed(bool framed)
{
    txtText_->setFrame(framed);
}

QString TextCntrl::ValidateValue(const QString& text, int& position) const
{
    switch (DataType()) {
    case dtText: return ValidateAsText(text);
    case dtLong: return ValidateWhole(text);
    case dtFloat: return ValidateDecimal(text);
    case dtDate:
        if (text.size() == 2 || text.size() == 5) {
            ++position;
            return text + u'-';
        }
        return text;
    default: return text;
    }
}

QString TextCntrl::ValidateWhole(const QString& text) const
{
    if (text.isEmpty())
        return QStringLiteral("0");
    const std::optional<double> number = NumberText::ReadDouble(text);
    if (text == u"-" || !number)
        return text;
    const double whole = NumberText::RoundWhole(*number);
    if (KeepsTypedOutside())
        return text;
    double held = whole;
    if (held < Min())
        held = std::floor(Min());
    else if (held > Max())
        held = std::floor(Max());
    held = std::clamp(held, kLowestWhole, kHighestWhole);  // the box holds 32 bits
    return held == whole ? text : NumberText::GeneralText(held);
}

QString TextCntrl::ValidateDecimal(const QString& text) const
{
    if (text.isEmpty())
        return QStringLiteral("0");
    const std::optional<double> number = NumberText::ReadDouble(text);
    if (text == u"-" || !number)
        return text;
    if (KeepsTypedOutside())
        return text;
    double held = *number;
    if (held < Min())
        held = Min();
    else if (held > Max())
        held = Max();
    return held == *number ? text : NumberText::GeneralText(held);
}

QString TextCntrl::FormatValue(const QString& text, bool editing) const
{
    const QString format = QString::fromStdString(FormatString());
    switch (DataType()) {
    case dtLong: {
        const std::optional<std::int32_t> whole = NumberText::ReadWhole(text);
        if (!whole)
            return QString();
        return editing ? NumberText::GeneralText(*whole)
                       : NumberFormat::Format(*whole, NumberFormat::WholePart(format));
    }
    case dtFloat: {
        const std::optional<double> number = NumberText::ReadDouble(text);
        if (editing)
            return number ? NumberText::GeneralText(*number) : QString();
        return number ? NumberFormat::Format(Rounded(*number), format) : text;
    }
    default: return text;
    }
}

bool TextCntrl::FilterCharacter(QChar& key)
{
    switch (DataType()) {
    case dtText: key = CasedKey(key); return true;
    case dtLong:
    case dtFloat: return FilterNumberKey(key);
    case dtDate: return FilterDateKey(key);
    default: return true;
    }
}

QString TextCntrl::TextBesideSelection() const
{
    QString text = txtText_->text();
    if (txtText_->hasSelectedText())
        text.remove(txtText_->selectionStart(), txtText_->selectedText().size());
    return text;
}

bool TextCntrl::FilterNumberKey(QChar& key) const
{
    // The key replaces the selected text: what stays beside it counts.
    const QString text = TextBesideSelection();
    const QChar decimal = NumberText::TypedDecimalCharacter();
    // A point and a comma stay as typed: one is the decimal character, the
    // other groups thousands (1.250,00 in Dutch settings). What a number box
    // cannot read is refused as a whole when the box is left: a second
    // decimal character (1,250,00), a fraction in a whole-number box or a
    // calculation (2*3) stays in the text, as a key dropped here would turn
    // it into another number (1,25000, 12505, 23) without a word.
    if (key == u'n') {
        key = decimal;
        return DataType() == dtFloat && !text.contains(key);
    }
    if (key == decimal)
        return !(keypadDecimal_ && text.contains(key));  // the keypad types one separator
    if (key == u'.' || key == u',')
        return !keypadDecimal_;  // the keypad's key has typed the decimal character
    if (key == u'-' && CaretPosition() == 0 && text.contains(u'-'))
        return false;
    return QStringLiteral("-0123456789*/+()").contains(key) || key == decimalSeparator_;
}

bool TextCntrl::FilterDateKey(QChar key) const
{
    const int position = CaretPosition();
    if (position == 2 || position == 5)
        return key == u'-';
    if (position > 9)
        return false;
    return key >= u'0' && key <= u'9';
}

void TextCntrl::OnKeyDown(const QKeyEvent& event)
{
    // The keypad's decimal key types the user's separator whatever the
    // keyboard gives; the filter refuses whichever of the two comes second.
    keypadDecimal_ = KeyCodes::KeyCodeOf(event) == KeyCodes::vbKeyDecimal;
    if (keypadDecimal_ && DataType() == dtFloat && !BoxText().contains(decimalSeparator_) &&
        event.text() != QString(decimalSeparator_))
        PostKey(*txtText_, decimalSeparator_);
}

bool TextCntrl::TakesComposedText() const
{
    // Numbers and dates are typed key by key, so that every character passes
    // the filter.
    return DataType() != dtLong && DataType() != dtFloat && DataType() != dtDate;
}

bool TextCntrl::TakesPastedText(const QString& text) const
{
    QString keys;
    switch (DataType()) {
    case dtLong:
    case dtFloat: keys = QStringLiteral("-0123456789*/+()., ") + decimalSeparator_; break;
    case dtDate: keys = QStringLiteral("0123456789- "); break;
    default: return true;
    }
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [&](QChar c) { return keys.contains(c); });
}

void TextCntrl::OnFocusIn()
{
    int position = 0;
    const QString validated = ValidateValue(BoxText(), position);
    SetOriginalText(FormatValue(validated, false));
    PutBoxText(FormatValue(validated, true));
    txtText_->setSelection(0, static_cast<int>(txtText_->text().size()));
    // A click that brought the focus puts the caret where it fell after this;
    // the whole text is selected again once the click is done, so that
    // typing replaces it however the box was entered.
    QMetaObject::invokeMethod(
        txtText_,
        [box = txtText_, text = txtText_->text()] {
            if (box->hasFocus() && !box->hasSelectedText() && box->text() == text) box->selectAll();
        },
        Qt::QueuedConnection);
    ClearChangedFlag();
}

void TextCntrl::OnFocusOut()
{
    int position = 0;
    PutBoxText(FormatValue(ValidateValue(BoxText(), position), false));
}

bool TextCntrl::Readable(const QString& text) const
{
    if (DataType() != dtLong && DataType() != dtFloat) return true;
    if (text.trimmed().isEmpty() || text == u"-") return true;
    const std::optional<double> number = NumberText::ReadDouble(text);
    // A whole-number box takes no fraction: 2030,5 is no year.
    return number && (DataType() == dtFloat || NumberText::RoundWhole(*number) == *number);
}

void TextCntrl::OnValidationCancelled(const QString& newValue)
{
    PutBoxText(newValue);  // as the host left it, neither checked nor formatted
}

}  // namespace QebCntrl
