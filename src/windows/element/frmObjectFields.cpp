// frmObject: how the fields react while the user edits them. Quantity,
// factor, price and cost follow each other by the link type; a unit the
// plan lacks can be added; a defect's condition can be computed from its
// scores; the years of an action are checked and the years list rebuilt.
// Every edit sets the change flag of the part of the plan it touches; the
// boxes report when the focus leaves them, before a button acts.
#include "windows/element/frmObject.h"

#include "QebCntrl/LongTextCntrl.h"
#include "QebCntrl/NumberText.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsNumbers.h"
#include "frame/Guard.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QSignalBlocker>

#include <cmath>
#include <optional>

namespace {

enum eLinkType { ltNormaal = 0, ltProductie = 1, ltVast = 2 };

// A number typed in the user's notation, read as the boxes read it; none
// for an empty text, a lone sign or a mistyped number.
std::optional<double> NumberIn(const std::string& text)
{
    return QebCntrl::NumberText::ReadDouble(QString::fromStdString(text));
}

bool SameNumber(const std::string& a, const std::string& b) { return NumberIn(a) == NumberIn(b); }

// The value, 0 when the divisor is 0.
double Div(double a, double b) { return Utils::Divide(a, b, 0.0); }

long WholeOf(const std::string& text)
{
    const std::optional<double> value = NumberIn(text);
    return value ? long(*value) : 0;
}

}  // namespace

void frmObject::ConnectFields()
{
    using QebCntrl::TextCntrlBase;
    auto onValidate = [this](QebCntrl::TextCntrlBase* box, auto handler) {
        connect(box, &TextCntrlBase::ValidateText, this,
                [handler](std::string& now, std::string& old, bool&) { handler(now, old); });
    };
    auto onChange = [this](QebCntrl::TextCntrlBase* box, auto handler) {
        connect(box, &TextCntrlBase::Change, this, [handler](std::string& now, std::string&) { handler(now); });
    };
    auto numbers = [this](eChange a, std::optional<eChange> b) {
        return [this, a, b](const std::string& now, const std::string& old) {
            if (SameNumber(now, old)) return;
            Mark(a);
            if (b) Mark(*b);
        };
    };
    auto texts = [this](const std::string&, const std::string&) { Mark(chElement); };
    onChange(txtCode_, [this](const std::string&) {
        if (!busy_ && txtCode_->Changed()) Mark(chElement);
    });
    onValidate(txtOmschrijving_, texts);
    onValidate(txtNotitie_, texts);
    onValidate(txtBestek_, texts);
    onChange(txtAantal_, [this](const std::string& now) { txtAantal_Change(now); });
    onValidate(txtAantal_, numbers(chElement, chKoppel));
    onChange(txtHoeveelheid_, [this](const std::string& now) { txtHoeveelheid_Change(now); });
    onValidate(txtHoeveelheid_, numbers(chElement, chKoppel));
    onChange(txtPrijs_, [this](const std::string&) { txtPrijs_Change(); });
    onValidate(txtPrijs_, numbers(chElement, std::nullopt));
    onChange(txtKosten_, [this](const std::string&) { txtKosten_Change(); });
    onValidate(txtKosten_, numbers(chElement, std::nullopt));
    connect(lstType_, &QComboBox::currentIndexChanged, this, [this] { lstType_Click(); });
    connect(chkBerekend0_, &QCheckBox::toggled, this, [this] { chkBerekend_Click(0); });
    connect(lstEenheid_, &QComboBox::activated, this, [this] { MarkUnlessBusy(chElement); });
    lstEenheid_->installEventFilter(this);
    for (QComboBox* list : {lstBelang_, lstOmvang_, lstIntensiteit_})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { lstScore_Click(); });
    connect(lstConditie_, &QComboBox::currentIndexChanged, this, [this] { lstConditie_Click(); });
    connect(chkBerekend1_, &QCheckBox::toggled, this, [this] { chkBerekend_Click(1); });
    onChange(txtZwaarte_, [this](const std::string&) {
        if (!busy_ && txtZwaarte_->Changed()) Mark(chDetail);
    });
    connect(chkOpgelost_, &QCheckBox::toggled, this, [this] { chkOpgelost_Click(); });
    onValidate(txtJaar_[0], [this](const std::string&, const std::string& old) { txtJaar_Validate(0, old); });
    onValidate(txtJaar_[1], [this](const std::string&, const std::string& old) { txtJaar_Validate(1, old); });
    onValidate(txtCyclus_, [this](const std::string& now, const std::string& old) {
        if (!SameNumber(now, old)) txtCyclus_Validate();
    });
    connect(lstJaar_, &QComboBox::currentIndexChanged, this, [this] { lstJaar_Click(); });
}

// The unit box reports like the other boxes: its text at focus-in is
// remembered, and leaving it with another text runs the unit rule.
bool frmObject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstEenheid_) {
        if (event->type() == QEvent::FocusIn) unitAtFocus_ = lstEenheid_->currentText().toStdString();
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            lstEenheid_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

// --- Amounts ----------------------------------------------------------------

// Rule 1: a quantity typed sets the factor by the link type; the cost
// always follows.
void frmObject::txtAantal_Change(const std::string& newText)
{
    const std::optional<double> typed = NumberIn(newText);
    if (txtAantal_->Focussed() && typed) {
        switch (lstType_->currentIndex()) {
        case ltNormaal: txtHoeveelheid_->SetValue(Div(*typed, parentAantal_)); break;
        case ltProductie: txtHoeveelheid_->SetValue(Div(parentAantal_, *typed)); break;
        case ltVast: txtHoeveelheid_->SetValue(txtAantal_->Value()); break;
        default: break;
        }
    }
    txtKosten_->SetValue(txtPrijs_->Value() * txtAantal_->Value());
}

// Rule 2: a factor typed sets the quantity by the link type.
void frmObject::txtHoeveelheid_Change(const std::string& newText)
{
    if (!txtHoeveelheid_->Focussed() || !txtHoeveelheid_->Changed()) return;
    const std::optional<double> typed = NumberIn(newText);
    if (!typed) return;
    switch (lstType_->currentIndex()) {
    case ltNormaal: txtAantal_->SetValue(*typed * parentAantal_); break;
    case ltProductie: txtAantal_->SetValue(Div(parentAantal_, *typed)); break;
    case ltVast: txtAantal_->SetValue(txtHoeveelheid_->Value()); break;
    default: break;
    }
}

// Rule 3: the cost follows the price, unless the cost is being typed.
void frmObject::txtPrijs_Change()
{
    if (txtKosten_->Focussed()) return;
    txtKosten_->SetValue(txtPrijs_->Value() * txtAantal_->Value());
}

// Rule 4: a cost typed sets the price, or the quantity when there is none.
// Not while the quantity is typed: its cost follows it, and a quantity that
// reads as none for a moment ("-", a mistyped number) would be overwritten
// with 0 under the user's keys.
void frmObject::txtKosten_Change()
{
    if (txtPrijs_->Focussed() || txtAantal_->Focussed()) return;
    // A cost beyond the box's range shows at its bound: a price worked back
    // from that bound would change the price the user typed without a word.
    if (std::abs(txtKosten_->Value()) >= kAmountBound) return;
    const double quantity = txtAantal_->Value();
    if (quantity != 0) txtPrijs_->SetValue(Div(txtKosten_->Value(), quantity));
    else txtAantal_->SetValue(Div(txtKosten_->Value(), txtPrijs_->Value()));
}

// Rule 5. While an element is read the window shows its quantity and factor
// as stored (a fixed link may hold a factor other than its quantity), and
// only locks or opens the factor box.
void frmObject::lstType_Click()
{
    txtHoeveelheid_->SetLocked(lstType_->currentIndex() == ltVast);
    if (busy_) return;
    Mark(chElement);
    Mark(chKoppel);
    const double quantity = txtAantal_->Value();
    switch (lstType_->currentIndex()) {
    case ltNormaal: txtHoeveelheid_->SetValue(Div(quantity, parentAantal_)); break;
    case ltProductie: txtHoeveelheid_->SetValue(Div(parentAantal_, quantity)); break;
    case ltVast: txtAantal_->SetValue(txtHoeveelheid_->Value()); break;
    default: break;
    }
}

void frmObject::chkBerekend_Click(int index)
{
    Guard guard("frmObject.chkBerekend_Click");
    guard.Run([&] {
        EnableControls();
        if (busy_) return;
        if (index == 0) {
            Mark(chElement);
            return;
        }
        if (chkBerekend1_->isChecked()) SelectComputedConditie();
        Mark(chDetail);
    });
}

// --- Unit -------------------------------------------------------------------

void frmObject::lstEenheid_Validate()
{
    Guard guard("frmObject.lstEenheid_Validate");
    guard.Run([&] {
        const std::string text = lstEenheid_->currentText().toStdString();
        if (busy_ || text == unitAtFocus_) return;
        const std::string restore = unitAtFocus_;
        unitAtFocus_ = text;
        if (TableNumber("SELECT COUNT(*) AS Aantal FROM Eenheid WHERE (sEenheid = ?)", "Aantal", {text}, 0) > 0) {
            Mark(chElement);
            return;
        }
        const bool add = ui::MsgBox("De eenheid bestaat niet. Wilt U deze toevoegen?",
                                    ui::vbYesNo + ui::vbInformation) == ui::vbYes;
        if (add && plan_->AddEenheid(text)) {
            RefillUnits();
            Mark(chElement);
            return;
        }
        lstEenheid_->setEditText(QString::fromStdString(restore));
        unitAtFocus_ = restore;
    });
}

// --- Defect -----------------------------------------------------------------

long frmObject::ComputedConditie() const
{
    const int belang = lstBelang_->currentIndex();
    const int omvang = lstOmvang_->currentIndex();
    const int intensiteit = lstIntensiteit_->currentIndex();
    if (belang < 0 || omvang < 0 || intensiteit < 0) return 0;
    return clsPlan::GetConditie(lstBelang_->itemData(belang, Utils::ItemDataRole).toInt(),
                                lstOmvang_->itemData(omvang, Utils::ItemDataRole).toInt(),
                                lstIntensiteit_->itemData(intensiteit, Utils::ItemDataRole).toInt());
}

// A score list without an entry gives no condition to compute; the
// condition shown then stays.
void frmObject::SelectComputedConditie()
{
    const long computed = ComputedConditie();
    if (computed <= 0) return;
    const QSignalBlocker quiet(lstConditie_);
    lstConditie_->setCurrentIndex(Utils::FindItemData(*lstConditie_, ado::Variant(computed), Utils::idmData));
}

// Rule D1.
void frmObject::lstScore_Click()
{
    if (busy_) return;
    if (chkBerekend1_->isChecked()) SelectComputedConditie();
    Mark(chDetail);
}

// Rule D2: a condition other than the computed one is the user's own.
void frmObject::lstConditie_Click()
{
    if (busy_) return;
    const int index = lstConditie_->currentIndex();
    const long chosen = index < 0 ? 0 : lstConditie_->itemData(index, Utils::ItemDataRole).toInt();
    const long computed = ComputedConditie();
    if (computed <= 0 || chosen == computed) return;
    chkBerekend1_->setChecked(false);
    Mark(chDetail);
}

// Rule D5.
void frmObject::chkOpgelost_Click()
{
    Guard guard("frmObject.chkOpgelost_Click");
    guard.Run([&] {
        EnableControls();
        MarkUnlessBusy(chDetail);
    });
}

// --- Cycle and years --------------------------------------------------------

bool frmObject::AcceptYear(long year)
{
    if (year >= 1900 && year <= 2200) return true;
    return ui::MsgBox("Het ingevoerde jaar " + std::to_string(year) + " lijkt niet geldig.\r\rWilt U het toch gebruiken?",
                      ui::vbYesNo + ui::vbInformation) == ui::vbYes;
}

// Rules Y1 (start year) and Y2 (end year, 0 for none). A start year after
// the end year moves the end year with it; an end year before the start
// year is refused, and a refused year gives the box back its old year. The
// years list is only rebuilt, and its own entries dropped, when a year
// changed.
void frmObject::txtJaar_Validate(int index, const std::string& oldText)
{
    Guard guard("frmObject.txtJaar_Validate");
    bool changed = true;
    guard.Run([&] {
        const long year = WholeOf(txtJaar_[index]->Text());
        const long start = long(txtJaar_[0]->Value());
        bool accepted = false;
        if (index == 0) {
            accepted = AcceptYear(year);
            const long end = long(txtJaar_[1]->Value());
            if (accepted && end != 0 && end < year) {
                ui::MsgBox("Het eindjaar moet hoger zijn als het startjaar!", ui::vbCritical);
                txtJaar_[1]->SetValue(double(year));
            }
        } else if (year != 0 && start > year) {
            ui::MsgBox("Het eindjaar moet hoger zijn als het startjaar!", ui::vbCritical);
        } else {
            accepted = year == 0 || AcceptYear(year);
        }
        if (accepted) return;
        txtJaar_[index]->SetValue(double(WholeOf(oldText)));
        changed = !SameNumber(txtJaar_[index]->Text(), oldText);
    });
    if (!changed) return;
    guard.Run([&] {
        RebuildYears();
        Mark(chDetail);
    });
}

void frmObject::txtCyclus_Validate()
{
    Guard guard("frmObject.txtCyclus_Validate");
    guard.Run([&] {
        RebuildYears();
        Mark(chDetail);
    });
}

void frmObject::lstJaar_Click()
{
    Guard guard("frmObject.lstJaar_Click");
    guard.Run([&] {
        if (busy_) return;
        Mark(chDetail);
        RebuildYears();
    });
}

// A changed cycle drops every skipped, shifted and added year and every
// quantity of its own.
void frmObject::RebuildYears()
{
    InitYears(long(txtJaar_[0]->Value()), long(txtJaar_[1]->Value()), long(txtCyclus_->Value()), "", "", "", "");
}
