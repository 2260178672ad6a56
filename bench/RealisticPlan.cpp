/*
 * Builds benchmark plans by arithmetic on element IDs, so two plans of the same size and kind get
 * the same tree, texts and costs. One function starts the database from the template, walks the
 * IDs once in rising order while remembering the current complex, building and part, and has a
 * writer insert each element with its link and extra rows. The level, unit and sort code tables
 * follow, then the commit. The public generators differ only in complex size and attachments, and
 * the cached variants pass a generator to the shared file cache.
 */
#include "RealisticPlan.h"

#include "PlanGenerator.h"

#include "platform/ado/Connection.h"

#include <algorithm>
#include <filesystem>
#include <array>
#include <map>
#include <random>
#include <vector>

namespace bench {

namespace {

// Levels of the tree: the element kind and the link level of each.
enum Kind { kObjectType = 1, kActionType = 2, kDefectType = 5 };
// These sizes count the objects themselves: the first 100 elements after a complex are one
// building, five parts and 94 actions and defects.
constexpr int kPerComplex = 1000, kPerBuilding = 100, kPerPart = 20;
constexpr std::array<const char*, 6> kUnits = {"m¹", "m²", "st", "post", "uur", "m³"};
constexpr std::array<const char*, 5> kWords = {"Schilderwerk", "Dakbedekking", "Kozijnen", "Voegwerk", "Installatie"};

// Holds the connection by reference, so the connection must outlive it.
class Writer {
public:
    Writer(ado::Connection& cn, int elements, bool attachments)
        : cn_(cn), codes_(std::size_t(elements) + 2), attachments_(attachments)
    {
        // Codes handed out in a shuffled order, so that sorting by code is
        // not sorting by ID.
        for (std::size_t i = 0; i < codes_.size(); ++i) codes_[i] = int(i);
        // The fixed seed repeats the order from run to run, and shuffling a filled list instead of
        // drawing numbers keeps every code distinct.
        std::shuffle(codes_.begin(), codes_.end(), std::mt19937(20261213));
    }

    // The parent must have a lower ID that was already written. The kind then decides which extra
    // rows follow, while attachments depend on the ID alone and can land on objects too.
    void Element(int id, int kind, int parent, int parentKind, int level)
    {
        const bool object = kind == kObjectType;
        const char* unit = object ? "post" : kUnits[std::size_t(id) % kUnits.size()];
        const double quantity = object ? 1 : 1 + id % 37;
        // Action 5, for example, gets quantity 1 + 5 = 6 and price 8.75 + 5 = 13.75, so its cost
        // is 82.50; objects cost 0 themselves.
        const double price = object ? 0 : 8.75 + id % 250;
        const std::string word = kWords[std::size_t(id) % kWords.size()];
        cn_.Execute("INSERT INTO Element (ID_Element, nType, sCode, mOmschrijving, sEenheid, dAantal, dPrijs, "
                    "dKosten, bBerekend, mNotitie, mBestektekst) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, kind, "E" + std::to_string(codes_[std::size_t(id)]),
                     word + " " + std::to_string(id) + (kind == kDefectType ? ": scheurvorming" : ""), unit, quantity,
                     price, quantity * price, object,
                     id % 7 == 0 ? ado::Variant("Opgenomen bij inspectie, zie foto's.") : ado::Variant::Null(),
                     id % 11 == 0 ? ado::Variant("Conform bestek: oude lagen verwijderen, voorbehandelen, "
                                                 "twee lagen aanbrengen.")
                                  : ado::Variant::Null()});
        cn_.Execute("INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau, dHoeveelheid, "
                    "dKosten, sType, mRef) VALUES (?, ?, ?, ?, ?, 1, 0, 'V', '')",
                    {parent, parentKind, id, kind, level});
        if (kind == kActionType) Action(id);
        if (kind == kDefectType) Defect(id);
        if (attachments_ && id % 997 == 0) Attachments(id);
    }

private:
    // The element's ID doubles as the key of its cycle row, which works because an action gets
    // exactly one.
    void Action(int id)
    {
        cn_.Execute("INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar, mOverslaan, "
                    "mOpschuiven, mJaren, mAantallen) VALUES (?, ?, ?, 0, ?, 0, '', '', '', '')",
                    {id, id, 3 + id % 25, 2027 + id % 8});
        // Most actions carry all three codes, some fewer.
        for (int code = 0; code < 3; ++code) {
            // Drops at most one code per action: the first for IDs ending in 0, the second for 9,
            // the third for 8.
            if ((id + code) % 10 == 0) continue;
            // Three key values are reserved per element, so keys never collide. Action 5 takes 15,
            // 16 and 17, with options 33, 43 and 53; these numbers must match the ones
            // WriteLevelsAndCodes hands out.
            cn_.Execute("INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (?, ?, ?, ?)",
                        {std::int64_t(id) * 3 + code, id, 30 + code * 10, 31 + code * 10 + id % 3});
        }
    }

    void Defect(int id)
    {
        // All scores follow from the ID: defect 18 gets 1, 4, 1, 4 and condition 1.
        cn_.Execute("INSERT INTO Gebrek (ID_Gebrek, ID_Element, nPositie, nBelang, nOmvang, nIntensiteit, nZwaarte, "
                    "nConditie, bVerholpen, bBerekend) VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0, 1)",
                    {id, id, 1 + id % 3, 1 + id % 5, 1 + id % 3, 1 + id % 5, 1 + id % 6});
    }

    void Attachments(int id)
    {
        // The picture is 4096 equal bytes, there for its size and not as a readable image.
        cn_.Execute("INSERT INTO Foto (ID_Foto, ID_Element, sCode, sOmschrijving, sLocatie, nPositie, oleFoto) "
                    "VALUES (?, ?, ?, 'Overzicht', '', 1, ?)",
                    {id, id, "F" + std::to_string(id), ado::Variant(ado::Bytes(4096, 0x5a))});
        // Only the path is stored; no document is created there.
        cn_.Execute("INSERT INTO Document (ID_Document, ID_Element, sCode, sOmschrijving, sLocatie) "
                    "VALUES (?, ?, ?, 'Inspectierapport', ?)",
                    {id, id, "D" + std::to_string(id), "/srv/documenten/inspectie-" + std::to_string(id) + ".pdf"});
    }

    ado::Connection& cn_;
    // Indexed by element ID, entry 0 staying unused.
    std::vector<int> codes_;
    bool attachments_;
};

void WriteLevelsAndCodes(ado::Connection& cn)
{
    // Levels count from 1 here but from 0 in Koppel: a complex is linked at level 0 and described
    // by level 1, and actions and defects share 3 and 4.
    cn.Execute("INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving) VALUES (1, 1, 1, 'Complex'), "
               "(2, 2, 1, 'Gebouw'), (3, 3, 1, 'Bouwdeel'), (4, 4, 2, 'Actie'), (5, 4, 5, 'Gebrek')");
    for (int unit = 0; unit < int(kUnits.size()); ++unit)
        cn.Execute("INSERT INTO Eenheid (ID_Eenheid, sEenheid) VALUES (?, ?)", {10 + unit, kUnits[std::size_t(unit)]});
    const std::array<const char*, 3> codes = {"Discipline", "Onderhoudstype", "Prioriteit"};
    const std::array<std::array<const char*, 3>, 3> options = {{{"BK", "W", "E"}, {"PO", "CO", "NO"}, {"1", "2", "3"}}};
    for (int code = 0; code < 3; ++code) {
        const int id = 30 + code * 10;
        cn.Execute("INSERT INTO SorteerCode (ID_Sorteer, sSorteerCode, nType, nNiveau, bActief, nPositie) "
                   "VALUES (?, ?, 2, 4, 1, ?)",
                   {id, codes[std::size_t(code)], code + 1});
        for (int option = 0; option < 3; ++option)
            cn.Execute("INSERT INTO SorteerOptie (ID_Optie, ID_Sorteer, sOptie, sOmschrijving) VALUES (?, ?, ?, ?)",
                       {id + 1 + option, id, options[std::size_t(code)][std::size_t(option)],
                        std::string(codes[std::size_t(code)]) + " " + std::to_string(option + 1)});
    }
    // ProgramOpenBench chooses the sort views by these descriptions, so a change of wording must
    // be made there as well.
    cn.Execute("INSERT INTO SorteerBeeld (ID_Beeld, sOmschrijving) VALUES (1, 'Per discipline'), (2, 'Per prioriteit')");
    // Ties the first view to sort code 30 (Discipline) and the second to 50 (Prioriteit).
    cn.Execute("INSERT INTO SorteerInstelling (ID_Instelling, ID_Beeld, ID_Sorteer, nBoven, nPositie) "
               "VALUES (1, 1, 30, 1, 1), (2, 2, 50, 1, 1)");
}

}  // namespace

namespace {

// `perComplex` elements under each complex; pictures and documents on a few
// elements when `attachments`.
void GenerateShapedPlan(const std::string& path, int elements, int perComplex, bool attachments = true)
{
    ado::Connection cn;
    StartPlanFromTemplate(path, cn);
    Writer writer(cn, elements, attachments);
    int complex = 0, building = 0, part = 0;
    // Starts at 2 because ID 1 serves as the root that complexes hang under. IDs 2, 3 and 4 become
    // complex, building and part, 5 to 23 are actions and defects, and 24 opens the next part.
    for (int id = 2; id <= elements; ++id) {
        const int at = id - 2;
        if (at % perComplex == 0) {
            writer.Element(complex = id, kObjectType, 1, -1, 0);
        } else if (at % kPerBuilding == 1 || building < complex) {
            // The ID comparison forces a new building after each complex, even for a complex size
            // that is no multiple of 100; the part test below does the same for buildings.
            writer.Element(building = id, kObjectType, complex, kObjectType, 1);
        } else if (at % kPerPart == 2 || part < building) {
            writer.Element(part = id, kObjectType, building, kObjectType, 2);
        } else {
            writer.Element(id, id % 9 == 0 ? kDefectType : kActionType, part, kObjectType, 3);
        }
    }
    WriteLevelsAndCodes(cn);
    // No transaction is begun in this function, so the commit relies on StartPlanFromTemplate
    // leaving one open.
    cn.CommitTrans();
}

}  // namespace

void GenerateRealisticPlan(const std::string& path, int elements)
{
    GenerateShapedPlan(path, elements, kPerComplex);
}

void GenerateOneComplexPlan(const std::string& path, int elements)
{
    // The position stays below `elements`, so its remainder is 0 only for the first element and no
    // second complex starts.
    GenerateShapedPlan(path, elements, elements);
}

void GeneratePlanWithoutAttachments(const std::string& path, int elements)
{
    GenerateShapedPlan(path, elements, kPerComplex, false);
}

const std::string& CachedRealisticPlan(int elements)
{
    // Files are kept between runs under this name, so a change to the generated rows needs a new
    // name, or old files would still be measured.
    return CachedPlanFile("tarvo4_bench_realistic_v1", elements, GenerateRealisticPlan);
}

const std::string& CachedOneComplexPlan(int elements)
{
    return CachedPlanFile("tarvo4_bench_onecomplex_v1", elements, GenerateOneComplexPlan);
}

const std::string& CachedPlanWithoutAttachments(int elements)
{
    return CachedPlanFile("tarvo4_bench_plain_v1", elements, GeneratePlanWithoutAttachments);
}

void StoreInDefectsView(const std::string& plan, const std::string& copy)
{
    std::filesystem::copy_file(plan, copy, std::filesystem::copy_options::overwrite_existing);
    ado::Connection cn;
    cn.Open(copy);
    // Removing the entry first leaves exactly one stored view, whether or not the plan already had
    // one.
    cn.Execute("DELETE FROM INI WHERE [User] = 'Tarvo4' AND Section = 'Taken' AND Entry = 'Weergave'");
    cn.Execute("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'Weergave', '-3')");
}

}  // namespace bench
