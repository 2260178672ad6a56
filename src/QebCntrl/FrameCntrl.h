#pragma once
// FrameCntrl: a captioned frame that fills the control; it takes no focus.

#include "QebCntrl/PropertyBag.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QGroupBox;

namespace QebCntrl {

class FrameCntrl : public QWidget {
    Q_OBJECT

public:
    explicit FrameCntrl(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& sCaption);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool bEnabled);
    std::int16_t BorderStyle() const;  // 0 none, 1 fixed single
    void SetBorderStyle(std::int16_t nStyle);
    bool Focussed() const { return false; }

    // The caption is always stored, so an empty one stays empty.
    void ReadProperties(const PropertyBag& PropBag);
    void WriteProperties(PropertyBag& PropBag) const;

    QGroupBox& Frame() const { return *fraFrame_; }

signals:
    void PropertyChanged(const std::string& PropertyName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* fraFrame_;
};

}  // namespace QebCntrl
