// A second walk over the plan that reads every level's children straight
// from the plan database, ordered by code, instead of from the prepared
// element tree: unselected levels are read through nested queries and rows
// with one 12-character code are merged in the level's rows.
#include "report/RapportVensters.h"
#include "report/clsRapportAfdrukPlan.h"

#include "frame/clsDataBase.h"
#include "model/Structs.h"
#include "model/clsElement.h"
#include "model/clsElementen.h"
#include "plan/clsPlan.h"


#include <set>
#include <stdexcept>

namespace {

// Guards the indexes into lNiveauParent_: a level outside 0 to 15 throws instead of reaching past
// the slots.
long NiveauIndex(long niveau)
{
    if (niveau < 0 || niveau > 15) throw std::out_of_range("Niveau " + std::to_string(niveau) + " buiten bereik");
    return niveau;
}

// Reads null and empty as 0, so a row without an amount equals one that holds 0 when merged rows
// are compared.
double Getal(ado::Recordset& rs, const char* veld)
{
    const ado::Variant v = rs.Fields(veld).Value();
    return v.IsNull() || v.IsEmpty() ? 0 : v.ToDouble();
}

}  // namespace

// Builds the query for the children on `niveau`. The slot at `niveau` is only stored here; deeper
// calls nest it, so sNiveauSql_ must still hold what the levels above left behind.
std::string clsRapportAfdrukPlan::fnSql(long parentId, const std::string& code, int overgeslagen, int niveau,
                                        bool samenvoegen)
{
    // The code of merged rows is a value from the plan: it is bound, never
    // put in the text. Its level's sub-select carries the place holder.
    const std::string kinderen = "SELECT ID_CHILD FROM Koppel WHERE ID_Parent = " + std::to_string(parentId) + " ";
    std::string select = "SELECT * FROM Element, Koppel WHERE Element.ID_Element = Koppel.ID_Child ";
    // Indexes outside 0 to 15 are ignored, which covers niveau - 1 at level 0. Leaving out
    // `waarde` clears the slot's old value, so no parameter stays behind without its place holder.
    const auto zet = [this](long index, std::string tekst, std::optional<std::string> waarde = {}) {
        if (index < 0 || index > 15) return;
        sNiveauSql_[std::size_t(index)] = std::move(tekst);
        sqlWaarden_[std::size_t(index)] = std::move(waarde);
    };
    if (!code.empty()) {
        // For a level 2 row the caller passes niveau 3: slot 2 then selects every level 2 element
        // with the same first 12 characters, so the children of all merged siblings come back in
        // one query.
        zet(niveau - 1, "SELECT ID_CHILD FROM ELEMENT,Koppel WHERE Element.ID_Element = Koppel.ID_Child AND "
                        "substr(ELEMENT.sCode,1,12) = ? and nNiveau = " + std::to_string(niveau - 1),
            code);
        zet(niveau, kinderen);
    } else if (samenvoegen) {
        zet(niveau - 1, "SELECT ID_CHILD FROM ELEMENT,Koppel WHERE Element.ID_Element = Koppel.ID_Child AND nNiveau = " +
                            std::to_string(niveau - 1));
        zet(niveau, kinderen);
    } else if (overgeslagen > 0) {
        // The children of every element on the skipped level.
        zet(niveau, "SELECT ID_CHILD FROM Koppel");
    } else {
        select += "and ID_Parent = " + std::to_string(parentId) + " ";
        zet(niveau, kinderen);
    }
    for (int k = 1; k <= overgeslagen; ++k) zet(niveau + k, "SELECT ID_CHILD FROM Koppel");
    // Parameters belong to one query, and are added below in the order in which their place
    // holders appear in the text.
    sqlParameters_.clear();
    std::string sql = select;
    if (niveau > 0) {
        std::string sluiten;
        // Runs from the nearest level outwards. Each sub-select opens inside the previous one, so
        // the closing brackets are saved up and added at the end.
        for (long i = std::min(niveau - 1, 15); i >= 0; --i) {
            if (sNiveauSql_[std::size_t(i)].empty()) continue;
            sql += " AND  ID_PARENT IN (" + sNiveauSql_[std::size_t(i)];
            if (sqlWaarden_[std::size_t(i)]) sqlParameters_.emplace_back(*sqlWaarden_[std::size_t(i)]);
            sluiten += ")";
        }
        sql += sluiten;
    }
    return sql + " ORDER BY Element.sCode;";
}

// A filtered ancestor hides the element too; the climb ends when no parent is found.
bool clsRapportAfdrukPlan::fnbGefilterd(const clsElement& element) const
{
    for (const clsElement* e = &element; e; e = elementen_->Item(e->Parent.ToString()))
        if (e->Filter) return true;
    return false;
}

// Compares neighbours only, so it relies on the ORDER BY of fnSql. With codes A, A, B the second
// row merges into the first and B starts a new run.
void clsRapportAfdrukPlan::RecordsSamenvoegen(ado::Recordset& rs)
{
    vensters_.Status("Verdichten regels...");
    // Deletion waits until all runs are compared, because the loops below still look rows up by
    // id.
    std::set<long> weg;
    std::vector<long> ids;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) ids.push_back(long(rs.Fields("ID_ELEMENT").Value().ToLong()));
    std::size_t r = 0;
    while (r < ids.size()) {
        rs.MoveFirst();
        rs.Find("ID_ELEMENT = " + std::to_string(ids[r]));
        const std::string code = rs.Fields("sCode").Value().ToText().substr(0, 12);
        const double aantal = Getal(rs, "dAantal"), prijs = Getal(rs, "dPrijs");
        clsElement* houder = elementen_->Find(long(rs.Fields("nType").Value().ToLong()), ids[r]);
        std::size_t d = r + 1;
        for (; d < ids.size(); ++d) {
            rs.MoveFirst();
            rs.Find("ID_ELEMENT = " + std::to_string(ids[d]));
            if (rs.Fields("sCode").Value().ToText().substr(0, 12) != code) break;
            clsElement* ander = elementen_->Find(long(rs.Fields("nType").Value().ToLong()), ids[d]);
            if (houder) {
                // 2 marks a different quantity and 4 a different price from the holder's, so 6
                // means both differ.
                std::int64_t tag = Getal(rs, "dAantal") != aantal ? 2 : 0;
                if (Getal(rs, "dPrijs") != prijs) tag += 4;
                houder->Tag = ado::Variant(tag);
            }
            MergeCyclussen(houder, ander);
            weg.insert(ids[d]);
        }
        r = d;
    }
    for (long id : weg) {
        rs.MoveFirst();
        rs.Find("ID_ELEMENT = " + std::to_string(id));
        if (!rs.IsEOF()) rs.Delete();
    }
    vensters_.Status("");
}

// Walks one level and calls itself for each subtree. With `afdrukken` false it still descends but
// prints no rows.
void clsRapportAfdrukPlan::PrintElement(long parentId, const std::string& code, int overgeslagen, bool afdrukken,
                                        int niveau, bool samenvoegen)
{
    // -1 stands for the top: the first item of the tree, with id 1 in the database.
    clsElement* ouder = parentId == -1 ? elementen_->Item(1) : elementen_->FindById(parentId);
    if (parentId == -1) parentId = 1;
    if (!ouder) return;
    const std::string sql = fnSql(parentId, code, overgeslagen, niveau + 1, samenvoegen);
    ado::RecordsetPtr rs =
        plan_->DataBase().Recordset(sql, ado::adOpenKeyset, ado::adLockBatchOptimistic, sqlParameters_);
    if (!rs || (rs->IsBOF() && rs->IsEOF())) return;
    // Detached first, so that the rows RecordsSamenvoegen deletes vanish from this record set and
    // not from the plan.
    rs->SetActiveConnection(nullptr);
    // Captures by reference, so a later call also sees parents that deeper calls have recorded in
    // lNiveauParent_.
    const auto samenvoegModus = [&] {
        return samenvoegen || overgeslagen > 0 || (niveau >= 1 && lNiveauParent_[std::size_t(NiveauIndex(niveau))] != 0);
    };
    samenvoegen = samenvoegModus();
    if (samenvoegen) RecordsSamenvoegen(*rs);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        Voortgang();
        // Ends this level only; each caller asks again at its own next row.
        if (vensters_.Geannuleerd()) {
            geannuleerd_ = true;
            break;
        }
        clsKey kind;
        kind.InitKey(int(rs->Fields("nChildType").Value().ToLong()), int(rs->Fields("ID_Child").Value().ToLong()),
                     int(rs->Fields("nNiveau").Value().ToLong()));
        clsElement* element = elementen_->FindAndMatch(kind, ouder->Key);
        if (!element || element->Filter) continue;
        const long id = kind.ID;
        const auto plaats = rs->AbsolutePosition();
        if (fnbNiveau(element->Niveau)) {
            if (afdrukken && !fnbGefilterd(*element)) {
                ZoekElement(*element);
                switch (element->Key.Kind) {
                case Structs::dkObject: PrintRegelObject(*element); break;
                case Structs::dkAction: PrintRegelActie(*element); break;
                case 3:
                case 4: PrintRegelMiddel(*element, element->Key.Kind); break;
                default: break;
                }
            }
            Voortgang();
            const int kindNiveau = int(element->Niveau);
            if (kindNiveau <= 0) {
                PrintElement(id, {}, 0, afdrukken, kindNiveau, samenvoegen);
            } else if (samenvoegen) {
                // Cut to 12 characters without padding, to match the substr in fnSql. An empty
                // code makes fnSql take its branch for merging without a code.
                std::string code12 = element->Code.substr(0, std::min<std::size_t>(12, element->Code.size()));
                PrintElement(id, code12, 0, afdrukken, kindNiveau, samenvoegen);
                lNiveauParent_[std::size_t(NiveauIndex(kindNiveau))] = id;
            } else {
                PrintElement(id, {}, 0, afdrukken, kindNiveau, false);
            }
        } else if (lNiveauParent_[std::size_t(NiveauIndex(element->Niveau))] != parentId) {
            lNiveauParent_[std::size_t(element->Niveau)] = element->Key.ID;
            parentId = element->Key.ID;
            PrintElement(parentId, {}, overgeslagen + 1, afdrukken, int(element->Niveau), samenvoegen);
            samenvoegen = true;
        }
        // Back to the row just handled, so that MoveNext goes on from there.
        rs->SetAbsolutePosition(plaats);
        if (!samenvoegen) samenvoegen = samenvoegModus();
    }
}
