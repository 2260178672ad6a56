#pragma once
// TextCntrl: the validating single-line text box. It is a typed entry field
// for text, whole numbers, decimal numbers or dates: it filters keys by type,
// cuts and cases text, holds numbers within Min and Max, shows a number in its
// FormatString while it does not have the focus and plainly while it has,
// remembers the text it showed when editing began (OriginalText), and lets the
// host refuse a new text before the focus leaves (ValidateText).
//
// A new control is a text box without a length limit (Min and Max 0); hosts
// give it their design through the setters or ReadProperties.

#include "QebCntrl/TextCntrlBase.h"

#include <QChar>

class QLineEdit;

namespace QebCntrl {

class TextCntrl : public TextCntrlBase {
    Q_OBJECT

public:
    explicit TextCntrl(QWidget* parent = nullptr);

    // Converts the text by type, validates it, shows it in its display form
    // and takes what is shown as OriginalText.
    void SetText(const std::string& sText) override;
    // The number in the text; 0 when it is none.
    double Value() const override;
    // Re-checks the text and aligns it by type; a text box gets at most 255.
    void SetDataType(eTextTypeEnum eType) override;

    // A decimal box for a price, quantity or factor holds a typed number as
    // it shows it, to the decimals of its format, as the plan's grid stores
    // a typed figure (DecimalRounding::Round: 2,585 in "0.00" is 2,59). By
    // default a box only shows its number rounded and holds what was typed.
    // A number the program sets is kept as it is either way.
    void SetRoundsTyped(bool rounds) { roundsTyped_ = rounds; }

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
    void OnKeyDown(const QKeyEvent& event) override;
    bool TakesComposedText() const override;
    bool TakesPastedText(const QString& text) const override;
    void OnFocusIn() override;
    void OnFocusOut() override;
    void OnValidationCancelled(const QString& newValue) override;
    bool Readable(const QString& text) const override;

private:
    QString ValidateWhole(const QString& text) const;
    QString ValidateDecimal(const QString& text) const;
    QString FormatValue(const QString& text, bool editing) const;
    double Rounded(double typed) const;
    QString ConvertedByType(const QString& text, bool& failed) const;
    bool FilterNumberKey(QChar& key) const;
    QString TextBesideSelection() const;
    bool FilterDateKey(QChar key) const;

    QLineEdit* txtText_;
    QChar decimalSeparator_;  // the user's, as it was when the control was made
    bool keypadDecimal_ = false;  // the key being typed is the keypad's decimal key
    bool roundsTyped_ = false;
};

}  // namespace QebCntrl
