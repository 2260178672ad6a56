/*
 * Gives each row of a checklist its own choice of blank lines or a new page. A tick, whether
 * clicked or set through SetValue, decides if the row's choice can be used. The ticks travel as
 * one number through the base class, while the choices are read per row through nLegeRegelsPagina.
 */
#include "RapportDef/uLegeRegelPagina.h"

#include "RapportDef/RapportTwips.h"
#include "RapportDef/uLegeRegPag.h"

#include <QCheckBox>
#include <QFrame>

uLegeRegelPagina::uLegeRegelPagina(QWidget* parent) : uCheckLijst(parent, 5670, 3600, true)
{
    auto* keuze = new uLegeRegPag(&Frame());
    keuze->setGeometry(RapportTwips::ToPixelsX(2040), RapportTwips::ToPixelsY(120), RapportTwips::ToPixelsX(3735),
                       RapportTwips::ToPixelsY(495));
    SetTemplate(QRect(120, 120, 1695, 255), {keuze});
}

uLegeRegPag& uLegeRegelPagina::Keuze(int index) const { return *static_cast<uLegeRegPag*>(Parts(index).at(0)); }

void uLegeRegelPagina::AddNiveau(const std::string& sName, std::int16_t, std::int16_t& nRegelsOfPagina)
{
    auto* keuze = new uLegeRegPag(&Frame());
    keuze->SetValue(nRegelsOfPagina);
    AddRow(QString::fromStdString(sName), {keuze});
}

void uLegeRegelPagina::SetValue(double value)
{
    SetBits(value);
    for (int k = 1; k <= RowCount(); ++k) Keuze(k).SetEnabled(Check(k).isChecked());
}

std::int16_t uLegeRegelPagina::nLegeRegelsPagina(std::int16_t nNiveau) const
{
    // Counts back from the last row: with 5 rows, 1 is row 5 and 5 is row 1; 6 gives position 0,
    // which has no row, so the answer is 0.
    const int position = RowCount() + 1 - nNiveau;
    return position >= 1 && position <= RowCount() ? Keuze(position).Value() : 0;
}

void uLegeRegelPagina::RowClicked(int index)
{
    uCheckLijst::RowClicked(index);
    Keuze(index).SetEnabled(Check(index).checkState() != Qt::Unchecked);
}

void uLegeRegelPagina::Arranged()
{
    // The lower bound of 1 keeps the loop off index 0, the template row, when there are fewer than
    // two rows.
    for (int k = std::max(1, RowCount() - 1); k <= RowCount(); ++k) {
        Check(k).setEnabled(false);
        Keuze(k).SetEnabled(false);
    }
}

void uLegeRegelPagina::resizeEvent(QResizeEvent* event)
{
    uCheckLijst::resizeEvent(event);
    QCheckBox& chk = Check(0);
    chk.setGeometry(Frame().x(), chk.y(), width() * 3 / 10, chk.height());
    QWidget* keuze = Parts(0).at(0);
    keuze->setGeometry(chk.geometry().right() + 1 + RapportTwips::ToPixelsX(20), keuze->y(), width() * 7 / 10,
                       keuze->height());
}
