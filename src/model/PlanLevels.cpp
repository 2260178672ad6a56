#include "model/PlanLevels.h"

#include "frame/clsDataBase.h"

namespace PlanLevels {

// A link's level counts from 0, a Niveau row's from 1.
std::string Query(clsDataBase& dataBase)
{
    const long named = dataBase
                           .TableValue("SELECT COUNT(*) AS nAantal FROM Niveau WHERE (nType IN (1, 2, 3, 4))",
                                       "nAantal", ado::Variant(0L))
                           .ToLong();
    if (named > 0) return "SELECT nNiveau, nType, sOmschrijving FROM Niveau WHERE (nType IN (1, 2, 3, 4))";
    return "SELECT nNiveau + 1 AS nNiveau, MIN(nChildType) AS nType, 'Niveau ' || (nNiveau + 1) AS sOmschrijving "
           "FROM Koppel WHERE (nChildType IN (1, 2, 3, 4)) AND (nNiveau IS NOT NULL) GROUP BY nNiveau";
}

}  // namespace PlanLevels
