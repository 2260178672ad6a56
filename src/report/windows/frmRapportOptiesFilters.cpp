// The options window's code filters: the display text of a level's or sort
// code's filter row, the filter editor over the codes that exist there, and
// the sort-code choosers that follow the ticks of the two sort rows.
#include "report/windows/frmRapportOpties.h"

#include "report/windows/frmRapportOptiesFilter.h"

#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uFilter.h"
#include "RapportDef/uSortCodeRange.h"
#include "plan/clsPlan.h"

#include <QComboBox>

namespace {

std::string Veld(ado::Recordset& rs, const std::string& kolom)
{
    const ado::Variant waarde = rs.Fields(kolom).Value();
    return waarde.IsNull() ? std::string() : waarde.ToText();
}

}  // namespace

std::string frmRapportOpties::fnsCode(const std::string& sRegel) { return uSortCodeRange::fnsCode(sRegel); }

std::string frmRapportOpties::fnFilterText(std::int16_t nNiveauOfType, bool bEdit, const std::vector<std::string>& colLijst)
{
    const cAfdrDef& d = *AfdrDef;
    auto rs = AfdrDef->RsDefOptiesFilter();
    if (!rs || rs->State() != ado::adStateOpen || (rs->IsBOF() && rs->IsEOF())) return {};
    rs->MoveFirst();
    rs->Find(d.FLD_FILTER_INDEX + "=" + std::to_string(nNiveauOfType));
    if (rs->IsEOF()) return {};
    std::string van = Veld(*rs, d.FLD_FILTER_VAN), tm = Veld(*rs, d.FLD_FILTER_TM);
    std::string plus = Veld(*rs, d.FLD_FILTER_PLUS), muv = Veld(*rs, d.FLD_FILTER_MUV);
    if (bEdit) {
        frmRapportOptiesFilter editor(this);
        editor.Init("Selectie", van, tm, plus, muv, colLijst);
        if (editor.bOK) {
            rs->Fields(d.FLD_FILTER_VAN).SetValue(van);
            rs->Fields(d.FLD_FILTER_TM).SetValue(tm);
            rs->Fields(d.FLD_FILTER_PLUS).SetValue(plus);
            rs->Fields(d.FLD_FILTER_MUV).SetValue(muv);
            rs->Update();
        } else {
            van = Veld(*rs, d.FLD_FILTER_VAN), tm = Veld(*rs, d.FLD_FILTER_TM);
            plus = Veld(*rs, d.FLD_FILTER_PLUS), muv = Veld(*rs, d.FLD_FILTER_MUV);
        }
    }
    return "Van: " + van + " tm: " + tm + " plus: " + plus + " muv: " + muv;
}

std::int16_t frmRapportOpties::fnLegeRegelPagValue(std::int16_t nNiveauOfType)
{
    auto rs = AfdrDef->RsDefOptiesFilter();
    if (!rs || rs->State() != ado::adStateOpen || (rs->IsBOF() && rs->IsEOF())) return 0;
    rs->MoveFirst();
    rs->Find(AfdrDef->FLD_FILTER_INDEX + "=" + std::to_string(nNiveauOfType));
    if (rs->IsEOF()) return 0;
    return std::int16_t(rs->Fields(AfdrDef->FLD_FILTER_LEGEREGELPAGINA).Value().ToLong());
}

// The "..." of a filter row: the codes of the row's level, or the options of
// the sort code chosen beside a sort row, offered in the filter editor.
void frmRapportOpties::FilterBewerken(std::string& sFilterText, std::int16_t nNiveauOfType)
{
    sFilterText = fnFilterText(nNiveauOfType, true, FilterCodeLijst(nNiveauOfType));
}

std::vector<std::string> frmRapportOpties::FilterCodeLijst(std::int16_t nNiveauOfType)
{
    ado::RecordsetPtr rs;
    if (nNiveauOfType <= 0) {
        const ado::Variant code = GekozenSorteerCode(nNiveauOfType == -1 ? 1 : 2);
        rs = AfdrData->DataBase().Recordset(
            "SELECT sOptie AS CODE, sOmschrijving as OMSCHRIJVING From SorteerOptie Where ID_Sorteer = ? ORDER BY sOptie",
            ado::adOpenForwardOnly, ado::adLockReadOnly, {code.IsNull() ? 0L : long(code.ToLong())});
    } else {
        rs = AfdrData->DataBase().Recordset(
            "SELECT Element.sCode as CODE, mOmschrijving as OMSCHRIJVING, Koppel.nNiveau as NIVEAU FROM Element "
            "INNER JOIN Koppel ON (Element.ID_Element = Koppel.ID_Child) WHERE Koppel.nNiveau = ? ORDER BY Element.sCode",
            ado::adOpenForwardOnly, ado::adLockReadOnly, {long(nNiveauOfType - 1)});
    }
    std::vector<std::string> lijst;
    if (!rs) return lijst;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const ado::Variant code = rs->Fields("CODE").Value();
        if (code.IsNull()) continue;
        lijst.push_back(code.ToText() + "\t" + Veld(*rs, "OMSCHRIJVING"));
    }
    return lijst;
}

// A sort-code chooser is enabled exactly while its sort row is ticked.
void frmRapportOpties::FilterClick()
{
    const long v = long(uFilter_->Value());
    cboSorteerCode1_->setEnabled((v & 1) != 0);
    cboSorteerCode2_->setEnabled((v & 2) != 0);
}
