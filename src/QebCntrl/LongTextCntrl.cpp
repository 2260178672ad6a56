/*
 * Supplies the multi-line box behind TextCntrlBase. Text leaves the QPlainTextEdit through BoxText
 * and enters it through PutBoxText, which convert between the box's LF and the CR LF used
 * everywhere else. The text is validated when it is set and when focus enters or leaves the box.
 */
#include "QebCntrl/LongTextCntrl.h"

#include "QebCntrl/NumberText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace QebCntrl {

namespace {

// Every line break as CR LF.
QString WithCrLf(QString text)
{
    // Pairs are reduced to LF first, so that the last step cannot double them: CR LF becomes LF
    // and then CR LF again, and a lone CR takes the same path.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The box keeps its lines apart with LF alone.
QString WithLf(QString text)
{
    // The pair must go first, or its CR would become a second line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\r', u'\n');
}

}  // namespace

LongTextCntrl::LongTextCntrl(QWidget* parent)
    : TextCntrlBase(parent), txtText_(new QPlainTextEdit(this))
{
    // Tab moves to the next control instead of inserting a tab character.
    txtText_->setTabChangesFocus(true);
    txtText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AttachBox(*txtText_);
    txtText_->viewport()->installEventFilter(this);  // a middle-click paste lands there
    connect(txtText_, &QPlainTextEdit::textChanged, this, [this] { OnBoxTextChanged(); });
}

void LongTextCntrl::SetText(const std::string& sText)
{
    PutBoxText(ValidateAsText(WithCrLf(QString::fromStdString(sText))));
    // Read back from the box, so the original text is the validated one with CR LF breaks, not the
    // raw argument.
    SetOriginalText(BoxText());
    NotifyChanged("Text");
}

double LongTextCntrl::Value() const
{
    const QString text = BoxText();
    return NumberText::IsNumeric(text) ? NumberText::LeadingNumber(text) : 0.0;
}

void LongTextCntrl::SetDataType(eTextTypeEnum)
{
    SetStoredDataType(dtMemo);
    CheckText();
    NotifyChanged("DataType");  // the box's text stays left-aligned
}

QString LongTextCntrl::BoxText() const
{
    return WithCrLf(txtText_->toPlainText());
}

void LongTextCntrl::PutBoxText(const QString& text)
{
    const QString lines = WithLf(text);
    // setPlainText resets the caret and the undo history and signals a change, so an equal text is
    // not set again.
    if (lines != txtText_->toPlainText())
        txtText_->setPlainText(lines);
}

int LongTextCntrl::CaretPosition() const
{
    // Counted in the box's own text, where a line break is one character, while BoxText has two
    // for it. With a selection this is its start.
    return txtText_->textCursor().selectionStart();
}

void LongTextCntrl::SetCaretPosition(int position)
{
    QTextCursor cursor = txtText_->textCursor();
    // The count includes the closing paragraph mark, so an empty document counts 1 and its last
    // position is 0.
    const int last = txtText_->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position, 0, std::max(last, 0)));
    txtText_->setTextCursor(cursor);
}

bool LongTextCntrl::BoxReadOnly() const
{
    return txtText_->isReadOnly();
}

void LongTextCntrl::SetBoxReadOnly(bool readOnly)
{
    txtText_->setReadOnly(readOnly);
}

bool LongTextCntrl::BoxFramed() const
{
    return txtText_->frameShape() != QFrame::NoFrame;
}

void LongTextCntrl::SetBoxFramed(bool framed)
{
    txtText_->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
}

QString LongTextCntrl::ValidateValue(const QString& text, int&) const
{
    return ValidateAsText(text);
}

bool LongTextCntrl::FilterCharacter(QChar& key)
{
    // No key is refused here; only its case may change.
    key = CasedKey(key);
    return true;
}

void LongTextCntrl::OnFocusIn()
{
    const QString validated = ValidateAsText(BoxText());
    SetOriginalText(validated);
    PutBoxText(validated);
    QTextCursor cursor = txtText_->textCursor();
    cursor.clearSelection();
    txtText_->setTextCursor(cursor);
    // Comes last because PutBoxText can change the text and so run OnBoxTextChanged.
    ClearChangedFlag();
}

void LongTextCntrl::OnFocusOut()
{
    PutBoxText(ValidateAsText(BoxText()));
}

void LongTextCntrl::OnValidationCancelled(const QString&)
{
    // The user's text stays; what the host suggested is not taken.
}

}  // namespace QebCntrl
