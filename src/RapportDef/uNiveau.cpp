/*
 * A checklist of bare check boxes whose last two rows stay in the list but are hidden.
 */
#include "RapportDef/uNiveau.h"

#include <QCheckBox>

uNiveau::uNiveau(QWidget* parent) : uCheckLijst(parent, 4800, 3600, false)
{
    SetTemplate(QRect(120, 240, 3495, 255), {});
}

void uNiveau::AddNiveau(const std::string& sNaam) { AddRow(QString::fromStdString(sNaam), {}); }

bool uNiveau::fnbHogerNiveauGeselecteerd() const
{
    for (int k = 4; k <= RowCount(); ++k)
        if (Check(k).checkState() != Qt::Unchecked) return true;
    return false;
}

void uNiveau::Arranged()
{
    // Starting at 1 at the least leaves the template, index 0, alone.
    for (int k = std::max(1, RowCount() - 1); k <= RowCount(); ++k) Check(k).hide();
}
