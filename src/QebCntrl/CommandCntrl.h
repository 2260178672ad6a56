/*
 * Gives a host one push button as a set of properties that can be watched and stored. A host sets
 * values through the setters, hears of each by PropertyChanged, and moves the whole state to or
 * from a PropertyBag with WriteProperties and ReadProperties. User input reaches it as Click and
 * the mouse signals.
 */
#pragma once
// CommandCntrl: a push button that fills the control. Mouse events pass their
// arguments by reference (button 1 left, 2 right, 4 middle; X and Y in twips).

#include "QebCntrl/PropertyBag.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <string>

class QPushButton;

namespace QebCntrl {

class CommandCntrl : public QWidget {
    Q_OBJECT

public:
    explicit CommandCntrl(QWidget* parent = nullptr);

    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t nColor);
    // Also false while a parent widget is disabled, since Qt passes that state down to children.
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool bEnabled);
    QFont Font() const;
    void SetFont(const QFont& font);
    std::int16_t Appearance() const;
    void SetAppearance(std::int16_t nAppearance);
    std::string Caption() const;
    void SetCaption(const std::string& sCaption);
    // Escape presses a Cancel button of the window.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool bCancel);
    bool Default() const;
    void SetDefault(bool bDefault);
    bool CausesValidation() const { return causesValidation_; }
    void SetCausesValidation(bool b);
    std::int32_t MaskColor() const { return maskColor_; }
    void SetMaskColor(std::int32_t nColor);
    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    bool Focussed() const { return focussed_; }
    void SetFocussed(bool bFocussed);

    void ReadProperties(const PropertyBag& PropBag);
    void WriteProperties(PropertyBag& PropBag) const;

    // Changes made directly on the button emit no PropertyChanged, and a new palette or icon set
    // there leaves backColor_ and picture_ as they were.
    QPushButton& Button() const { return *cmdCommand_; }

signals:
    void Click();
    // The reference arguments belong to the emitting call, so slots must be connected directly,
    // not queued.
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void PropertyChanged(const std::string& PropertyName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RelayMouse(const QMouseEvent& event);
    void ReadStoredProperties(const PropertyBag& PropBag);
    QString AmbientFont() const;

    // Created in the constructor as a child of this widget, so Qt deletes it with the control.
    QPushButton* cmdCommand_;
    std::int32_t backColor_;
    bool cancel_ = false;
    bool causesValidation_ = true;
    std::int32_t maskColor_ = 0xC0C0C0;
    // Null when the button has no picture.
    QPixmap picture_;
    bool focussed_ = false;
};

}  // namespace QebCntrl
