#include "plan/clsPlan.h"

#include "QebFunc/ADO.h"

std::vector<std::pair<std::string, long>> clsPlan::ReadViewModes()
{
    std::vector<std::pair<std::string, long>> modes{{"Bedragen", -2}, {"Aantallen", -1}};
    if (!HasDataBase()) return modes;
    ado::RecordsetPtr views = DataBase().Recordset("SELECT * FROM SorteerBeeld ORDER BY sOmschrijving",
                                                   ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (!views) return modes;
    for (; !views->IsEOF(); views->MoveNext())
        modes.emplace_back("Gesorteerd - " + ADO::CheckNull(views->Fields("sOmschrijving"), "").ToText(),
                           long(ADO::CheckNull(views->Fields("ID_Beeld"), 0).ToLong()));
    return modes;
}
