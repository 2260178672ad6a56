#pragma once
// What the library's list boxes share: one drop-down combo box with an
// editable text at the control's top left corner that takes the control's
// width, and its enabled state.

#include <QComboBox>
#include <QWidget>

class uComboBase : public QWidget {
public:
    // `fixedHeight`: the control also takes the combo box's height.
    uComboBase(QWidget* parent, int widthTwips, bool fixedHeight);

    bool Enabled() const { return combo_->isEnabled(); }
    void SetEnabled(bool enabled) { combo_->setEnabled(enabled); }
    QComboBox& Combo() const { return *combo_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QComboBox* combo_;
};
