#include "PlanGenerator.h"

#include "platform/ado/Connection.h"

#include <filesystem>

namespace bench {

void GeneratePlan(const std::string& path, int elements)
{
    std::filesystem::remove(path);
    std::filesystem::copy_file(std::string(TARVO4_PROGRAM_DIR) + "/Template.mjd", path);
    ado::Connection cn;
    cn.Open(path);
    cn.BeginTrans();
    cn.Execute("INSERT INTO Element (ID_Element, nType, dAantal) VALUES (1, -1, 1)");
    for (int id = 2; id <= elements; ++id) {
        const bool object = id % 10 == 2;
        const int parent = object ? 1 : id - (id - 2) % 10;
        cn.Execute("INSERT INTO Element (ID_Element, nType, sCode, mOmschrijving, sEenheid, dAantal, "
                   "dPrijs, dKosten, bBerekend, mNotitie) VALUES (?, ?, ?, ?, 'st', ?, ?, ?, ?, '')",
                   {id, object ? 1 : 2, "C" + std::to_string(id),
                    "Onderhoud van onderdeel " + std::to_string(id), 1 + id % 7, 12.5 + id % 100,
                    (1 + id % 7) * (12.5 + id % 100), object});
        cn.Execute("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau, "
                   "dHoeveelheid, dKosten, sType) VALUES (?, ?, ?, ?, ?, 1, 0, 'N')",
                   {parent, object ? -1 : 1, id, object ? 1 : 2, object ? 0 : 1});
    }
    cn.CommitTrans();
}

}  // namespace bench
