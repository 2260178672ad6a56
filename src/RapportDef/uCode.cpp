/*
 * Copies the choices of the combo box out as texts and appends new ones.
 */
#include "RapportDef/uCode.h"

std::vector<std::string> uCode::Lijst() const
{
    std::vector<std::string> items;
    for (int i = 0; i < Combo().count(); ++i) items.push_back(Combo().itemText(i).toStdString());
    return items;
}

void uCode::SetLijst(const std::vector<std::string>& lijst)
{
    // Filling an empty combo box selects its first item, which would replace the typed text.
    const QString typed = Combo().currentText();
    for (const std::string& item : lijst) Combo().addItem(QString::fromStdString(item));
    Combo().setEditText(typed);
}
