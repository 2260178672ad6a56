#pragma once
// LongTextCntrl: the multi-line twin of TextCntrl, for free text of several
// lines. It has TextCntrl's properties and events, but is always of the memo
// type: it cuts its text to Max (at most 255, none below 1) and cases it, and
// neither converts, holds within bounds nor formats. A host that cancels
// ValidateText keeps the focus in the box with the text the user typed.
//
// Line breaks in Text, OriginalText and the events are CR LF, as multi-line
// texts have always been stored; a text set with CR or LF alone is taken too.

#include "QebCntrl/TextCntrlBase.h"

class QPlainTextEdit;

namespace QebCntrl {

class LongTextCntrl : public TextCntrlBase {
    Q_OBJECT

public:
    explicit LongTextCntrl(QWidget* parent = nullptr);

    void SetText(const std::string& sText) override;
    // The leading number of a text that reads as a number; 0 otherwise.
    double Value() const override;
    // Whatever type is given, the control is of the memo type.
    void SetDataType(eTextTypeEnum eType) override;

protected:
    QString BoxText() const override;
    void PutBoxText(const QString& text) override;
    int CaretPosition() const override;
    void SetCaretPosition(int position) override;
    bool BoxReadOnly() const override;
    void SetBoxReadOnly(bool readOnly) override;
    bool BoxFramed() const override;
    void SetBoxFramed(bool framed) override;

    QString ValidateValue(const QString& text, int& position) const override;
    bool FilterCharacter(QChar& key) override;
    void OnFocusIn() override;
    void OnFocusOut() override;
    void OnValidationCancelled(const QString& newValue) override;

private:
    QPlainTextEdit* txtText_;
};

}  // namespace QebCntrl
