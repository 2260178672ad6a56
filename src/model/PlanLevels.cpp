#include "model/PlanLevels.h"

namespace PlanLevels {

// A link's level counts from 0, a Niveau row's from 1. The links add every
// level the table does not name, so that a converted plan whose table names
// only its upper levels still lists (and shows) the levels below them.
std::string Query(clsDataBase& /*dataBase*/)
{
    return "SELECT nNiveau, nType, sOmschrijving FROM Niveau WHERE (nType IN (1, 2, 3, 4)) UNION ALL "
           "SELECT nNiveau + 1 AS nNiveau, MIN(nChildType) AS nType, 'Niveau ' || (nNiveau + 1) AS sOmschrijving "
           "FROM Koppel WHERE (nChildType IN (1, 2, 3, 4)) AND (nNiveau IS NOT NULL) AND ((nNiveau + 1) NOT IN "
           "(SELECT nNiveau FROM Niveau WHERE (nType IN (1, 2, 3, 4)) AND (nNiveau IS NOT NULL))) GROUP BY nNiveau";
}

}  // namespace PlanLevels
