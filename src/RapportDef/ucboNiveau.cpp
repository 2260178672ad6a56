/*
 * Keeps each level as its entry's item data, so choosing and reading go by number, not name.
 */
#include "RapportDef/ucboNiveau.h"

void ucboNiveau::Add(const std::string& sNaam, std::int16_t nNiveau)
{
    Combo().addItem(QString::fromStdString(sNaam), int(nNiveau));
    // A new entry is never chosen by adding it.
    if (Combo().count() == 1) Combo().setCurrentIndex(-1);
}

std::int16_t ucboNiveau::Niveau() const
{
    const int index = Combo().currentIndex();
    // An entry added with level 0 reads the same as no choice.
    return index < 0 ? 0 : std::int16_t(Combo().itemData(index).toInt());
}

void ucboNiveau::SetNiveau(std::int16_t nNiveau)
{
    const int index = Combo().findData(int(nNiveau));
    if (index >= 0) Combo().setCurrentIndex(index);
}
