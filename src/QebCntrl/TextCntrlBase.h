#pragma once
// What the validating text box and its multi-line twin share: their state,
// their properties and events, the keystroke filter's frame, the re-check, and
// the focus and validation steps around the one text box each wraps.
//
// Texts cross the interface as UTF-8; lengths and positions count characters.
// Events pass their arguments by reference: connect to them directly (the
// default for a host on the same thread), so that what a handler leaves in
// sOldValue, KeyCode or Cancel reaches the control.

#include "QebCntrl/PropertyBag.h"
#include "QebCntrl/TextCntrlEnums.h"

#include <QWidget>

#include <optional>

#include <cstdint>
#include <string>

class QKeyEvent;

namespace QebCntrl {

class TextCntrlBase : public QWidget {
    Q_OBJECT
    // Lets the window-wide locking of input controls lock this control too.
    Q_PROPERTY(bool locked READ Locked WRITE SetLocked)
    // Let the recordset helpers of the utilities, which stand below this
    // library, read and set a bound control by its property names.
    Q_PROPERTY(QString Text READ TextProperty WRITE SetTextProperty)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(QString DataField READ DataFieldProperty)

public:
    // Colours in the windows' notation (red + 256 * green + 65536 * blue; from
    // &H80000000 up a system colour by its index).
    static constexpr std::int32_t clWhite = 0xFFFFFF;
    static constexpr std::int32_t clWindowBackground = static_cast<std::int32_t>(0x80000005);
    static constexpr std::int32_t clButtonFace = static_cast<std::int32_t>(0x8000000F);

    std::string Text() const;
    virtual void SetText(const std::string& sText) = 0;
    QString TextProperty() const { return QString::fromStdString(Text()); }
    void SetTextProperty(const QString& text) { SetText(text.toStdString()); }
    QString DataFieldProperty() const { return QString::fromStdString(dataField_); }

    virtual double Value() const = 0;
    void SetValue(double dValue);

    // Set the maximum before the minimum: a minimum above the maximum is
    // replaced by the maximum, and a maximum below the minimum by the minimum.
    double Min() const { return min_; }
    void SetMin(double dMin);
    double Max() const { return max_; }
    void SetMax(double dMax);

    eTextTypeEnum DataType() const { return dataType_; }
    virtual void SetDataType(eTextTypeEnum eType) = 0;

    eTextCaseEnum TextCase() const { return textCase_; }
    void SetTextCase(eTextCaseEnum eCase);

    eTextBorderStyleEnum BorderStyle() const;
    void SetBorderStyle(eTextBorderStyleEnum eStyle);

    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t nColor);

    // Locking paints the box in the button-face colour, unlocking in white.
    bool Locked() const;
    void SetLocked(bool bLocked);

    std::string DataField() const { return dataField_; }
    void SetDataField(const std::string& sField);

    std::string FormatString() const { return formatString_; }
    void SetFormatString(const std::string& sFormat);

    // A number typed outside Min and Max is refused with a message when the
    // box is left, and its old value comes back, instead of being held at
    // the nearest bound while it is typed. Values the program sets are held
    // at their bound either way.
    bool RefusesOutside() const { return refusesOutside_; }
    void SetRefusesOutside(bool refuses) { refusesOutside_ = refuses; }
    // A number typed outside Min and Max stays as typed, so that the user
    // sees what he typed, and the host's ValidateText refuses it in its own
    // words when the box is left.
    void SetHostRefusesOutside(bool refuses) { hostRefusesOutside_ = refuses; }

    // True when the text differs from OriginalText or the host has set it.
    bool Changed() const;
    void SetChanged(bool bChanged) { changed_ = bChanged; }

    // The text shown when editing began, or when Text was last set.
    const std::string& OriginalText() const { return originalText_; }

    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int nPointer);

    bool Focussed() const { return focussed_; }
    // Takes the typed text as leaving the box would (the host's check
    // included) while the focus stays; the text is selected again. False
    // when the text was refused.
    bool ApplyTyped();
    void SetFocussed(bool bFocussed);

    // The host's stored design of the control, read and written in a fixed
    // order; the first value that cannot be read ends the reading.
    void ReadProperties(const PropertyBag& PropBag);
    void WriteProperties(PropertyBag& PropBag) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The box's text changed; sOldValue is OriginalText itself.
    void Change(std::string& sNewValue, std::string& sOldValue);
    // A key went down; a KeyCode left at 0 stops what the key would do beyond
    // typing its character.
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    // The focus is about to leave a box whose text differs from OriginalText;
    // Cancel keeps the focus in the box.
    void ValidateText(std::string& sNewValue, std::string& sOldValue, bool& Cancel);
    // A stored property was set; the host's design is out of date.
    void PropertyChanged(const std::string& PropertyName);

protected:
    explicit TextCntrlBase(QWidget* parent);

    // Called by the derived constructor once its box exists.
    void AttachBox(QWidget& box);

    // The wrapped box, as each control holds it.
    virtual QString BoxText() const = 0;
    virtual void PutBoxText(const QString& text) = 0;  // does nothing for the same text
    virtual int CaretPosition() const = 0;
    virtual void SetCaretPosition(int position) = 0;
    virtual bool BoxReadOnly() const = 0;
    virtual void SetBoxReadOnly(bool readOnly) = 0;
    virtual bool BoxFramed() const = 0;
    virtual void SetBoxFramed(bool framed) = 0;

    // The behaviour that differs between the two controls.
    virtual QString ValidateValue(const QString& text, int& position) const = 0;
    virtual bool FilterCharacter(QChar& key) = 0;  // false refuses the key
    virtual void OnKeyDown(const QKeyEvent&) {}
    // Whether text composed by an input method (which bypasses the keystroke
    // filter) may reach the box.
    virtual bool TakesComposedText() const { return true; }
    // Whether a text pasted by key may reach the box: a number or date box
    // takes only what its keys could type.
    virtual bool TakesPastedText(const QString&) const { return true; }
    virtual void OnFocusIn() = 0;
    virtual void OnFocusOut() = 0;
    virtual void OnValidationCancelled(const QString& newValue) = 0;
    // Whether the box may be left with the text: a number box refuses a
    // text that is no number, so that it never stands for 0 unseen.
    virtual bool Readable(const QString&) const { return true; }

    // The text rule: cut to the maximum length, then cased.
    QString ValidateAsText(const QString& text) const;
    // A letter key converted by the text case, the caret's place counting.
    QChar CasedKey(QChar key) const;
    // Runs the validation on the box's text and shows a different result.
    void CheckText();
    void SetOriginalText(const QString& text) { originalText_ = text.toStdString(); }
    void SetStoredDataType(eTextTypeEnum eType) { dataType_ = eType; }
    void ClearChangedFlag() { changed_ = false; }
    void NotifyChanged(const char* name) { emit PropertyChanged(name); }
    // The number last given to SetValue, as long as the box still shows it
    // and nothing was typed since: the box shows it rounded to its format,
    // but whoever reads it back gets the number itself.
    std::optional<double> HeldValue() const;
    // The number last given to SetValue until something is typed, whatever
    // the box shows of it now.
    std::optional<double> ProgramValue() const { return heldValue_; }
    // Whether the text now checked is the user's typing, kept as typed
    // beyond the bounds to be refused when the box is left.
    bool KeepsTypedOutside() const { return (refusesOutside_ || hostRefusesOutside_) && checkingTyped_; }
    // The derived control calls this whenever its box's text changed.
    void OnBoxTextChanged();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool HandleKeyPress(QKeyEvent& event);
    void HandleKeyRelease();
    void HandleFocusIn();
    bool HandleFocusOut(Qt::FocusReason reason);
    bool ValidateBeforeLeaving();
    bool OutsideBounds(const QString& text) const;
    void PaintBackColor();
    void ReadStoredProperties(const PropertyBag& PropBag);

    QWidget* box_ = nullptr;
    eTextTypeEnum dataType_ = dtText;
    eTextCaseEnum textCase_ = tcNormal;
    std::string originalText_;
    std::optional<double> heldValue_;
    std::optional<QString> heldText_;  // the text it shows; none while being put
    std::string formatString_;
    double min_ = 0.0;
    double max_ = 0.0;
    bool skipCheck_ = false;
    bool changed_ = false;
    bool focussed_ = false;

    std::int32_t backColor_ = clWindowBackground;
    std::string dataField_;
    int mousePointer_ = 0;
    QString shownText_;          // the text the last Change event told of
    bool editing_ = false;       // the focus-in steps ran and the focus-out steps did not yet
    bool forwardingKey_ = false; // a converted key is on its way to the box
    bool refusesOutside_ = false;
    bool hostRefusesOutside_ = false;
    bool checkingTyped_ = false;  // CheckText runs on a key the user typed
};

}  // namespace QebCntrl
