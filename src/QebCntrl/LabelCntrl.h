/*
 * Declares a caption control whose setters pass each change to an inner QLabel and report it by
 * signal, while a pair of property bag methods loads and saves its state.
 */
#pragma once
// LabelCntrl: a label that fills the control; it takes no focus.

#include "QebCntrl/PropertyBag.h"

#include <QFont>
#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;

namespace QebCntrl {

class LabelCntrl : public QWidget {
    Q_OBJECT

public:
    explicit LabelCntrl(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& sCaption);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool bEnabled);
    std::int16_t Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centred
    void SetAlignment(std::int16_t nAlignment);
    std::int16_t Appearance() const { return appearance_; }
    void SetAppearance(std::int16_t nAppearance);
    std::int16_t BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(std::int16_t nStyle);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool bAutoSize);
    bool WordWrap() const;
    void SetWordWrap(bool bWrap);
    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t nColor);
    std::int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::int32_t nColor);
    QFont Font() const;
    void SetFont(const QFont& font);
    // Constant, since the control takes no focus.
    bool Focussed() const { return false; }

    void ReadProperties(const PropertyBag& PropBag);
    void WriteProperties(PropertyBag& PropBag) const;

    // Gives direct access to the inner label; changes made through it emit no PropertyChanged.
    QLabel& Label() const { return *labLabel_; }

signals:
    void Click();
    void DblClick();
    // Emitted after the change has been applied, even when the new value equals the old one;
    // silent during ReadProperties.
    void PropertyChanged(const std::string& PropertyName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyLook();
    // Does the actual loading; ReadProperties catches the standard exceptions that leave it.
    void ReadStoredProperties(const PropertyBag& PropBag);
    QString AmbientFont() const;

    // A child of this widget, so Qt deletes it together with the control.
    QLabel* labLabel_;
    std::int16_t alignment_ = 0;
    std::int16_t appearance_ = 1;
    std::int16_t borderStyle_ = 0;
    std::int16_t backStyle_ = 1;  // 0 transparent, 1 opaque
    bool autoSize_ = false;
    // Colour numbers as the host gives them; ApplyLook converts them with Utils::ColourOf, and the
    // getters return them unconverted.
    std::int32_t backColor_;
    std::int32_t foreColor_;
};

}  // namespace QebCntrl
