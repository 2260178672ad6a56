/*
 * Keeps three editors for one value and puts the one that fits the input type on the line between
 * check box and alignment list. Init chooses it through InitEditControl, and editor_ then steers
 * the layout, the enabling by the check mark and the value read back. The control listens to the
 * focus changes of the whole application, so that the host hears Changed when the focus goes
 * elsewhere rather than at each keystroke.
 */
#include "RapportDef/uKopInfoAanUit.h"

#include "RapportDef/RapportTwips.h"
#include "RapportDef/uDatum.h"
#include "RapportDef/uTekst.h"
#include "RapportDef/uTijd.h"
#include "platform/ado/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

namespace {

QRect Twips(int left, int top, int width, int height)
{
    return QRect(RapportTwips::ToPixelsX(left), RapportTwips::ToPixelsY(top), RapportTwips::ToPixelsX(width),
                 RapportTwips::ToPixelsY(height));
}

constexpr int kGap = 25;  // twips between the parts of the line

}  // namespace

uKopInfoAanUit::uKopInfoAanUit(QWidget* parent)
    : QWidget(parent),
      chk_(new QCheckBox(QStringLiteral("<optie>:"), this)),
      uTekst1_(new uTekst(this)),
      uTijd1_(new uTijd(this)),
      uDatum1_(new uDatum(this)),
      lstUitlijnen_(new QComboBox(this)),
      editor_(uTekst1_)
{
    resize(RapportTwips::ToPixelsX(5760), RapportTwips::ToPixelsY(345));
    chk_->setGeometry(Twips(0, 0, 1695, 285));
    uTekst1_->setGeometry(Twips(1800, 0, 2655, 285));
    // The time and date boxes start below the line; Resize brings the editor in use up to it.
    uTijd1_->setGeometry(Twips(1080, 960, 4815, 285));
    uDatum1_->setGeometry(Twips(1080, 600, 4815, 285));
    lstUitlijnen_->setGeometry(Twips(4560, 0, 1215, 315));
    connect(chk_, &QCheckBox::stateChanged, this, [this] { CheckClicked(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { FocusMoved(from, to); });
    InitEditControl();
}

void uKopInfoAanUit::Init(int eInvoerType, bool bAan, const std::string& sCaption, const ado::Variant& vWaarde,
                          int eUitlijnen, bool& bEnabled, bool bWaardeVisible)
{
    invoerType_ = eInvoerType;
    for (QWidget* editor : {static_cast<QWidget*>(uTekst1_), static_cast<QWidget*>(uTijd1_),
                            static_cast<QWidget*>(uDatum1_)})
        editor->hide();
    switch (eInvoerType) {
    case Tekst: uTekst1_->SetText(vWaarde.IsNull() ? std::string() : vWaarde.ToText()); uTekst1_->show(); break;
    case Tijd: uTijd1_->SetText(vWaarde); uTijd1_->show(); break;
    case Datum: uDatum1_->SetText(vWaarde); uDatum1_->show(); break;
    default: break;
    }
    InitEditControl();

    lstUitlijnen_->clear();
    lstUitlijnen_->addItems({QStringLiteral("Links"), QStringLiteral("Centreren"), QStringLiteral("Rechts")});
    // -1 is let through because QComboBox takes it as no selection.
    if (eUitlijnen < -1 || eUitlijnen > 2) throw ado::Error(380, "Ongeldige eigenschapswaarde", "uKopInfoAanUit");
    lstUitlijnen_->setCurrentIndex(eUitlijnen);

    // A mark that differs from the present one emits stateChanged, so CheckClicked runs here too:
    // it enables the editor by the mark and raises Checked before bEnabled is applied.
    chk_->setChecked(bAan);
    chk_->setText(QString::fromStdString(sCaption));
    chk_->setEnabled(bEnabled);
    uTekst1_->SetEnabled(bEnabled);
    if (!bWaardeVisible) editor_->hide();
    Resize();
}

void uKopInfoAanUit::InitEditControl()
{
    // A type outside these three keeps the editor that was in use, so editor_ is not left null.
    switch (invoerType_) {
    case Tekst: editor_ = uTekst1_; break;
    case Tijd: editor_ = uTijd1_; break;
    case Datum: editor_ = uDatum1_; break;
    default: break;
    }
}

// The editor fills the room between the check box and the list, which ends
// at the control's right edge.
void uKopInfoAanUit::Resize()
{
    if (!editor_) return;
    const int gapX = RapportTwips::ToPixelsX(kGap);
    // In twips, at the starting width of 5760: the editor begins at 1695 + 25 = 1720 and the list
    // at 5760 - 25 - 1215 = 4520, which leaves the editor 4520 - 25 - 1720 = 2775.
    const int left = chk_->x() + chk_->width() + gapX;
    lstUitlijnen_->move(width() - gapX - lstUitlijnen_->width(), chk_->y());
    editor_->setGeometry(left, chk_->y(), lstUitlijnen_->x() - gapX - left, editor_->height());
}

void uKopInfoAanUit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Resize();
}

void uKopInfoAanUit::CheckClicked()
{
    const bool on = chk_->checkState() != Qt::Unchecked;
    editor_->SetEnabled(on);
    lstUitlijnen_->setEnabled(true);
    if (Checked) Checked(on);
}

ado::Variant uKopInfoAanUit::EditorText() const
{
    if (editor_ == uTijd1_) return uTijd1_->Text();
    if (editor_ == uDatum1_) return uDatum1_->Text();
    return uTekst1_->Text();
}

void uKopInfoAanUit::FocusMoved(QWidget* from, QWidget* to)
{
    // Either pointer can be null, as when the focus comes from or goes to another application; a
    // step between the control's own parts does not count as leaving.
    const bool wasInside = from && isAncestorOf(from);
    const bool isInside = to && isAncestorOf(to);
    if (!wasInside || isInside) return;
    if (Changed) Changed(chk_->checkState() != Qt::Unchecked, EditorText(), lstUitlijnen_->currentIndex());
}
