#pragma once
// One item of a report's page header on one line: a check box that switches
// it on and carries its name, an editor for its value (a text, time or date
// box) and the alignment list "Links", "Centreren", "Rechts". The host gives
// the three settings with Init and hears of changes through Changed (each
// time the focus leaves the control) and Checked (each click on the box).

#include "RapportDef/RapportDefEnums.h"
#include "platform/ado/Variant.h"

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class uDatum;
class uTekst;
class uTextBase;
class uTijd;

class uKopInfoAanUit : public QWidget {
public:
    explicit uKopInfoAanUit(QWidget* parent = nullptr);

    // eUitlijnen is the position in the alignment list (0 left, 1 centred,
    // 2 right, -1 none); another value raises the platform's error 380 after
    // the editor has been set.
    void Init(int eInvoerType, bool bAan, const std::string& sCaption, const ado::Variant& vWaarde,
              int eUitlijnen, bool& bEnabled, bool bWaardeVisible);
    void Resize();
    void InitEditControl();

    std::function<void(bool bAan, const ado::Variant& vWaarde, int eUitlijnen)> Changed;
    std::function<void(bool bChecked)> Checked;

    QCheckBox& Check() const { return *chk_; }
    uTekst& TekstEditor() const { return *uTekst1_; }
    uTijd& TijdEditor() const { return *uTijd1_; }
    uDatum& DatumEditor() const { return *uDatum1_; }
    QComboBox& Uitlijnen() const { return *lstUitlijnen_; }
    uTextBase* CurrentEditor() const { return editor_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CheckClicked();
    void FocusMoved(QWidget* from, QWidget* to);
    ado::Variant EditorText() const;

    QCheckBox* chk_;
    uTekst* uTekst1_;
    uTijd* uTijd1_;
    uDatum* uDatum1_;
    QComboBox* lstUitlijnen_;
    int invoerType_ = Tekst;
    uTextBase* editor_;
};
