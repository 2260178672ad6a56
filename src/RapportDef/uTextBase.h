#pragma once
// What the library's one-value text boxes share: one single-line text box
// that fills the control's width (the control takes the box's height), its
// enabled state, its tie to a column of the store's options recordset, and
// two hooks for the boxes that filter what is typed or check what is left.

#include "RapportDef/BoundBox.h"

#include <QLineEdit>
#include <QWidget>

#include <string>

class cAfdrDef;
class QKeyEvent;

class uTextBase : public QWidget {
public:
    uTextBase(QWidget* parent, int widthTwips, int heightTwips);
    ~uTextBase() override;

    bool Enabled() const { return box_->isEnabled(); }
    void SetEnabled(bool enabled) { box_->setEnabled(enabled); }
    cAfdrDef* DataSource() const { return binding_.DataSource(); }
    void SetDataSource(cAfdrDef* source) { binding_.SetDataSource(source); }
    const std::string& DataField() const { return binding_.DataField(); }
    void SetDataField(const std::string& field) { binding_.SetDataField(field); }

    QLineEdit& Box() const { return *box_; }

protected:
    // A key pressed in the box: true when the control has dealt with it (the
    // box then never sees it).
    virtual bool HandleKey(QKeyEvent& event);
    // The check when the focus leaves the box; false keeps the focus there.
    virtual bool CheckLeaving() { return true; }

    // The user's new text into the bound column, when it changed since the
    // focus came in.
    void WriteWhenChanged();
    // The text the box held when the focus came in.
    const QString& TextOnEntry() const { return textOnEntry_; }
    // A number box's refusal of what was typed: the text on entry comes
    // back and the user is told; false, for CheckLeaving to keep the focus.
    bool RefuseNumber();

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Leave(Qt::FocusReason reason);

    QLineEdit* box_;
    BoundBox binding_;
    QString textOnEntry_;
    bool leaving_ = false;
};
