/*
 * Writes benchmark plans by filling a copy of the program's template, and keeps finished ones in
 * the temporary folder for later runs. GeneratePlan lays down a root, objects and actions in one
 * transaction; AddDeepBranch later extends such a file with budget lines and resources below one
 * action. CachedPlan runs the generator only when no file of that name and size exists. Its file
 * is shared between runs, so copy it before changing it.
 */
#include "PlanGenerator.h"

#include "platform/ado/Connection.h"

#include <filesystem>
#include <map>

namespace bench {

// Leaves cn open inside a transaction that the caller must commit. The old file is removed first
// because copy_file without options fails on an existing target.
void StartPlanFromTemplate(const std::string& path, ado::Connection& cn)
{
    std::filesystem::remove(path);
    std::filesystem::copy_file(std::string(TARVO4_PROGRAM_DIR) + "/Template.mjd", path);
    cn.Open(path);
    cn.BeginTrans();
    cn.Execute("INSERT INTO Element (ID_Element, nType, dAantal) VALUES (1, -1, 1)");
}

void GeneratePlan(const std::string& path, int elements)
{
    ado::Connection cn;
    StartPlanFromTemplate(path, cn);
    for (int id = 2; id <= elements; ++id) {
        // Ids run in tens, an object followed by its nine actions: 12 is an object under root 1,
        // and 17 gets parent 17 - 15 % 10 = 12.
        const bool object = id % 10 == 2;
        const int parent = object ? 1 : id - (id - 2) % 10;
        // The cost is quantity times price: id 17 has 1 + 3 = 4 at 29.5, which makes 118.
        cn.Execute("INSERT INTO Element (ID_Element, nType, sCode, mOmschrijving, sEenheid, dAantal, "
                   "dPrijs, dKosten, bBerekend, mNotitie) VALUES (?, ?, ?, ?, 'st', ?, ?, ?, ?, '')",
                   {id, object ? 1 : 2, "C" + std::to_string(id),
                    "Onderhoud van onderdeel " + std::to_string(id), 1 + id % 7, 12.5 + id % 100,
                    (1 + id % 7) * (12.5 + id % 100), object});
        cn.Execute("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau, "
                   "dHoeveelheid, dKosten, sType) VALUES (?, ?, ?, ?, ?, 1, 0, 'N')",
                   {parent, object ? -1 : 1, id, object ? 1 : 2, object ? 0 : 1});
        if (object) continue;
        cn.Execute("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar) "
                   "VALUES (?, ?, ?, 0, ?, 0)",
                   {id, id, 1 + id % 10, 2020 + id % 5});
        // The option falls in 1 to 3, matching the SorteerOptie rows added after the loop; action
        // 17 gets 3, "Later".
        cn.Execute("INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) "
                   "VALUES (?, ?, 1, ?)",
                   {id, id, 1 + id % 3});
    }
    // Objects on level 1, actions on level 2; the view "Per fase" shows the
    // actions' phases above the objects.
    cn.Execute("INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving) VALUES "
               "(1, 1, 1, 'Object'), (2, 2, 2, 'Activiteit')");
    cn.Execute("INSERT INTO SorteerCode (ID_Sorteer, sSorteerCode, nNiveau) VALUES (1, 'Fase', 2)");
    cn.Execute("INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie) VALUES "
               "(1, 1, 'Direct'), (2, 1, 'Binnen vijf jaar'), (3, 1, 'Later')");
    cn.Execute("INSERT INTO SorteerBeeld (ID_Beeld, sOmschrijving) VALUES (1, 'Per fase')");
    cn.Execute("INSERT INTO SorteerInstelling (ID_Instelling, ID_Beeld, ID_Sorteer, nBoven, nPositie) "
               "VALUES (1, 1, 1, 1, 1)");
    cn.CommitTrans();
}

// Needs a plan that already holds kAction, and may run once per file, since the ids are fixed and
// a second run would insert them again.
void AddDeepBranch(const std::string& path)
{
    ado::Connection cn;
    cn.Open(path);
    cn.BeginTrans();
    for (long line = 0; line < 5; ++line) {
        const long lineID = kFirstLine + line;
        // Lines start with price and cost 0; nothing is rolled up here, so the resources' costs
        // are not yet in them.
        cn.Execute("INSERT INTO Element (ID_Element, nType, sCode, dAantal, dPrijs, dKosten, bBerekend) "
                   "VALUES (?, 3, ?, 2, 0, 0, 1)",
                   {lineID, "B" + std::to_string(lineID)});
        cn.Execute("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau, dHoeveelheid, "
                   "dKosten, sType) VALUES (?, 2, ?, 3, 2, 1, 0, 'N')",
                   {kAction, lineID});
        for (long resource = 0; resource < 5; ++resource) {
            const long resourceID = kFirstResource + line * 10 + resource;
            cn.Execute("INSERT INTO Element (ID_Element, nType, sCode, dAantal, dPrijs, dKosten, bBerekend) "
                       "VALUES (?, 4, ?, 4, 12.5, 50, 0)",
                       {resourceID, "R" + std::to_string(resourceID)});
            cn.Execute("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau, dHoeveelheid, "
                       "dKosten, sType) VALUES (?, 3, ?, 4, 3, 2, 0, 'N')",
                       {lineID, resourceID});
        }
    }
    cn.CommitTrans();
}

const std::string& CachedPlanFile(const std::string& name, int elements,
                                  void (*generate)(const std::string&, int))
{
    static std::map<std::string, std::string> made;
    // The name carries the generator's version: a change to what it writes
    // must not reuse an older file.
    const std::string stem = name + "_" + std::to_string(elements);
    // The reference stays valid as other sizes are added, because a std::map does not move its
    // entries.
    std::string& path = made[stem];
    if (!path.empty()) return path;
    const auto folder = std::filesystem::temp_directory_path();
    path = (folder / (stem + ".mjp")).string();
    if (!std::filesystem::exists(path)) {
        // Written under another name first, so that a run broken off halfway
        // leaves no partial plan to be taken for a whole one.
        const std::string partial = (folder / (stem + ".partial")).string();
        // A leftover partial file does no harm with GeneratePlan, which removes it before
        // starting. Its connection is local and gone before the rename.
        generate(partial, elements);
        std::filesystem::rename(partial, path);
    }
    return path;
}

const std::string& CachedPlan(int elements)
{
    // Raise the version for a changed template too, since the cached file begins as a copy of it.
    return CachedPlanFile("tarvo4_bench_plan_v1", elements, GeneratePlan);
}

}  // namespace bench
