// clsPlan: the accessors, positioning on row keys, the ID counter and the
// queries the report engine asks.
#include "plan/clsPlan.h"

#include "frame/Err.h"
#include "model/Structs.h"
#include "plan/PlanHost.h"
#include "platform/ui/Script.h"
#include "QebFunc/ADO.h"

namespace {

// Strips spaces only, so tabs and line ends stay. Text that is all blanks gives an empty string,
// because the early return keeps npos out of the substr arithmetic.
std::string TrimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Builds the filter text for ADO::GetRecord: "ID_Sorteer" with 12 gives "(ID_Sorteer = 12)". The
// column name goes in as it stands, so pass only fixed names.
std::string Criterion(const char* column, long id) { return std::string("(") + column + " = " + std::to_string(id) + ")"; }

std::string TextOf(ado::Recordset& rs, const char* field)
{
    // A null field reads as empty text, so callers need no null check of their own.
    const ado::Variant value = ADO::CheckNull(rs.Fields(field), std::string());
    return value.ToText();
}

}  // namespace

clsDataBase& clsPlan::DataBase()
{
    // Callers may use the reference without a check, since a plan without a database ends here
    // with an error.
    if (!dataBase_) throw Err::Numbered(Err::kObjectNotSet, "clsPlan.DataBase");
    return *dataBase_;
}

std::string clsPlan::ViewModeKey(long viewMode)
{
    // The three negative modes have fixed keys and a positive mode is put into its key, so 7 gives
    // "Sort:7". Zero and anything below -3 give an empty key.
    if (viewMode == -2) return "Bedragen";
    if (viewMode == -1) return "Aantallen";
    if (viewMode == -3) return "Gebreken";
    if (viewMode > 0) return "Sort:" + std::to_string(viewMode);
    return {};
}

void clsPlan::SetEdited(bool value)
{
    // The flag and the row marks are set before the window is looked at, so a plan without a
    // window still keeps its edited state.
    edited_ = value;
    if (value) MarkRowsEdited();
    if (!window_) return;
    try {
        const std::string caption = window_->Caption();
        // The last character of the caption tells whether the mark is there, so repeated calls
        // never add a second star.
        const bool marked = !caption.empty() && caption.back() == '*';
        if (value && !marked) window_->SetCaption(caption + " *");
        // "Plan A *" loses its star, leaving "Plan A ", and the trim then takes the blank that was
        // added with it. Leading blanks of the caption go as well.
        if (!value && marked) window_->SetCaption(TrimBlanks(caption.substr(0, caption.size() - 1)));
    } catch (const ui::Script::Error&) {
        // Script errors must reach the caller, while any other standard exception from the caption
        // is dropped and leaves edited_ as set.
        throw;
    } catch (const std::exception&) {
    }
}

ado::RecordsetPtr clsPlan::DataSet(long eKind) const
{
    // Kinds 0 to 5 share the one element recordset. SetDataSet has the same mapping, so a new kind
    // must be added to both.
    switch (eKind) {
    case 0: case 1: case 2: case 3: case 4: case 5: return mrsElement;
    case tkKoppel: return mrsKoppel;
    case tkCyclus: return mrsCyclus;
    case tkGebrek: return mrsGebrek;
    case tkSorteerKoppel: return mrsSorteerKoppel;
    case tkSorteerCode: return mrsSorteerCode;
    case tkSorteerOptie: return mrsSorteerOptie;
    case tkFoto: return mrsFotos;
    case tkDocument: return mrsDocument;
    default: return nullptr;
    }
}

ado::RecordsetPtr clsPlan::ReaderClone(long eKind)
{
    const ado::RecordsetPtr source = DataSet(eKind);
    if (!source) return nullptr;
    // Clones are kept by the address of their source, and the reference lets the assignment below
    // replace the kept one in place. An address can be used again after a recordset is gone, so
    // finding an entry does not prove that it fits.
    ado::RecordsetPtr& kept = readerClones_[source.get()];
    // The recordset read its rows again, or another one lives at its place.
    if (!kept || !kept->HoldsRows(source->HoldRows())) kept = source->Clone();
    return kept;
}

void clsPlan::SetDataSet(long eKind, ado::RecordsetPtr rsData)
{
    // Clones belong to the recordsets being replaced, so all of them go, whichever kind is set.
    // ReaderClone makes them again on demand.
    readerClones_.clear();
    switch (eKind) {
    case 0: case 1: case 2: case 3: case 4: case 5: mrsElement = std::move(rsData); break;
    case tkKoppel: mrsKoppel = std::move(rsData); break;
    case tkCyclus: mrsCyclus = std::move(rsData); break;
    case tkGebrek: mrsGebrek = std::move(rsData); break;
    case tkSorteerKoppel: mrsSorteerKoppel = std::move(rsData); break;
    case tkSorteerCode: mrsSorteerCode = std::move(rsData); break;
    case tkSorteerOptie: mrsSorteerOptie = std::move(rsData); break;
    case tkFoto: mrsFotos = std::move(rsData); break;
    case tkDocument: mrsDocument = std::move(rsData); break;
    default: break;
    }
}

// maximumID_ holds the last number handed out: at 41 the call returns 42 and leaves 42 behind.
long clsPlan::NewID() { return ++maximumID_; }

void clsPlan::SetKey(const clsKey* cKey)
{
    // A null key leaves every recordset where it is.
    if (cKey) Position(*cKey, true);
}

// A fill reads the element and its link, and finds an action's cycle or a
// defect's own row itself: the cycle and defect tables stay where they are.
void clsPlan::PositionForFill(const clsKey& key) { Position(key, false); }

void clsPlan::PrefetchForFill(const clsKey& key)
{
    // The ID of a sort row names a sort code or option, not an element, so looking it up in the
    // link and element indexes would address unrelated rows.
    if (key.Kind == Structs::dkSortCode || key.Kind == Structs::dkSortOption) return;
    linkIndex_.Prefetch(key.ID);
    elementIndex_.Prefetch(key.ID);
}

// Sort codes and options are found in their own table and return early. For other kinds the link
// is sought first, then the element, then, if ownRows is set, the cycle of an action or the row of
// a defect.
void clsPlan::Position(const clsKey& key, bool ownRows)
{
    try {
        if (key.Kind == Structs::dkSortCode) {
            if (mrsSorteerCode) ADO::GetRecord(*mrsSorteerCode, Criterion("ID_Sorteer", key.ID));
            return;
        }
        if (key.Kind == Structs::dkSortOption) {
            if (mrsSorteerOptie) ADO::GetRecord(*mrsSorteerOptie, Criterion("ID_Optie", key.ID));
            return;
        }
        // Keyed look-ups: a find would walk every row of the table.
        linkIndex_.Seek(mrsKoppel, key.ID);
        // The result of the link seek is not tested, but a missing element ends the positioning,
        // so the cycle and defect tables then keep their old row.
        if (!elementIndex_.Seek(mrsElement, key.ID) || !ownRows) return;
        if (key.Kind == Structs::dkAction) cycleIndex_.Seek(mrsCyclus, key.ID);
        if (key.Kind == Structs::dkDefect) gebrekIndex_.Seek(mrsGebrek, key.ID);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        // The positioning stops where it is.
    }
}

std::optional<clsKey> clsPlan::ParentKey(const clsKey* cKey)
{
    if (!cKey || !mrsKoppel) return std::nullopt;
    try {
        // This moves the plan's own link recordset to the element's link; a caller that needs its
        // former place must restore it.
        if (!linkIndex_.Seek(mrsKoppel, cKey->ID)) return std::nullopt;
        const ado::Variant parentType = mrsKoppel->Fields("nParentType").Value();
        const ado::Variant level = mrsKoppel->Fields("nNiveau").Value();
        const ado::Variant parent = mrsKoppel->Fields("ID_Parent").Value();
        if (parentType.IsNull() || level.IsNull() || parent.IsNull()) return std::nullopt;
        // A parent type of -1 or a level of 0 marks an element directly under the root, which has
        // no parent element to name.
        if (parentType.ToLong() == -1 || level.ToLong() == 0) return std::nullopt;
        clsKey key;
        key.InitKey(int(parentType.ToLong()), int(parent.ToLong()), 0);
        return key;
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void clsPlan::Afdrukken(bool bAfdrukvoorbeeld) { host_.PrintReport(bAfdrukvoorbeeld); }

int clsPlan::maxNiveau()
{
    // This stands outside the try, so a missing database or a failing query is not turned into 0;
    // only a failing conversion is.
    const ado::Variant value = DataBase().TableValue("SELECT COUNT(*) AS Aantal FROM NIVEAU", "Aantal", 0L);
    try {
        return int(value.ToLong());
    } catch (const std::exception&) {
        return 0;
    }
}

ado::Variant clsPlan::fnGetKoppelInfo(long fParentId, long fChildId, long eField)
{
    try {
        // A quantity falls back to 0 and a type to "N". An eField other than these two, or a
        // swallowed exception, gives an empty Variant instead.
        if (eField == kiHoeveelheid)
            return DataBase().TableValue("SELECT dHoeveelheid FROM Koppel WHERE (ID_Parent = ?) AND (ID_Child = ?)",
                                         "dHoeveelheid", 0L, {fParentId, fChildId});
        if (eField == kiType)
            return DataBase().TableValue("SELECT sType FROM Koppel WHERE (ID_Parent = ?) AND (ID_Child = ?)", "sType",
                                         std::string("N"), {fParentId, fChildId});
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
    }
    return {};
}

// A read-only recordset of a query; a failed query has been shown by the
// connection wrapper, and the error that follows reaches the caller.
ado::RecordsetPtr clsPlan::ReadOnly(const std::string& sql, const std::vector<ado::Variant>& parameters,
                                    const char* context)
{
    // Callers can use the result without a null check, and each closes it when done.
    auto rs = DataBase().Recordset(sql, ado::adOpenStatic, ado::adLockReadOnly, parameters);
    if (!rs) throw Err::Numbered(Err::kObjectNotSet, context);
    return rs;
}

bool clsPlan::GetSorteercode(long fElementID, long nPositie, std::string& sSortCode, std::string& sSortOmschr)
{
    // Both texts are emptied before the query, so a caller never keeps those of an earlier call
    // when no row is found.
    sSortCode.clear();
    sSortOmschr.clear();
    // nPositie is compared with ID_Sorteer, so it is the ID of a sort code and not a place in a
    // list. Only the first matching option is read.
    auto rs = ReadOnly("SELECT * FROM SorteerOptie WHERE ID_Optie IN (SELECT ID_Optie FROM SorteerCode, SorteerKoppel "
                       "WHERE SorteerCode.ID_Sorteer = SorteerKoppel.ID_Sorteer AND SorteerCode.ID_Sorteer = ? "
                       "AND SorteerKoppel.ID_Element = ?)",
                       {nPositie, fElementID}, "clsPlan.GetSorteercode");
    bool found = false;
    if (!rs->IsEOF()) {
        sSortCode = TextOf(*rs, "sOptie");
        sSortOmschr = TextOf(*rs, "sOmschrijving");
        found = true;
    }
    rs->Close();
    return found;
}

bool clsPlan::GetSorteercode2(long nPositie, std::string& sSortCode, std::string& sSortOmschr, long& nSortNiveau)
{
    sSortCode.clear();
    sSortOmschr.clear();
    // Here nPositie is the ID of an option. The join with SorteerCode adds the level, which the
    // option row is not asked for.
    auto rs = ReadOnly("SELECT SorteerOptie.*, SorteerCode.nNiveau FROM SorteerOptie, SorteerCode "
                       "WHERE SorteerOptie.ID_Sorteer = SorteerCode.ID_Sorteer AND ID_Optie = ?",
                       {nPositie}, "clsPlan.GetSorteercode2");
    bool found = false;
    if (!rs->IsEOF()) {
        sSortCode = TextOf(*rs, "sOptie");
        sSortOmschr = TextOf(*rs, "sOmschrijving");
        const ado::Variant level = rs->Fields("nNiveau").Value();
        // A null level counts as 0. nSortNiveau is written only when a row is found, unlike the
        // two texts.
        nSortNiveau = level.IsNull() ? 0 : long(level.ToLong());
        found = true;
    }
    rs->Close();
    return found;
}

long clsPlan::GetSorteercodeID(long nNiveau, long nSortPositie)
{
    // nNiveau counts from 0 and the table from 1, so level 0 asks for the rows with nNiveau 1.
    auto rs = ReadOnly("SELECT * FROM SorteerCode WHERE nNiveau = ? AND bActief <> 0", {nNiveau + 1},
                       "clsPlan.GetSorteercodeID");
    long result = -1;
    // nSortPositie counts from 1. With three active codes on the level, 1 to 3 are accepted, while
    // 0 and 4 leave the result at -1.
    if (!rs->IsEOF() && nSortPositie >= 1 && nSortPositie <= rs->RecordCount()) {
        rs->SetAbsolutePosition(nSortPositie);
        if (!rs->IsEOF()) result = long(rs->Fields("ID_Sorteer").Value().ToLong());
    }
    rs->Close();
    return result;
}

long clsPlan::GetSorteercodeNiveau(long nSortID, long& nSortPositie)
{
    // The sort code alone: joined with the options without a condition, a
    // plan without options would hide every code.
    auto rs = ReadOnly("SELECT * FROM SorteerCode WHERE ID_Sorteer = ? AND bActief <> 0", {nSortID},
                       "clsPlan.GetSorteercodeNiveau");
    // With no active code of this ID, both the result and nSortPositie are -1; a code whose level
    // is null gives 0, so the two cases stay apart.
    long result = -1;
    nSortPositie = -1;
    if (!rs->IsEOF()) {
        const ado::Variant level = rs->Fields("nNiveau").Value();
        result = level.IsNull() ? 0 : long(level.ToLong());
        nSortPositie = rs->AbsolutePosition();
    }
    rs->Close();
    return result;
}

void clsPlan::VoegToeChild()
{
    // Without a window this command does nothing, and the three below keep to the same rule.
    if (window_) window_->VoegToeChild();
}

void clsPlan::StructuurAanUit()
{
    if (window_) window_->StructuurAanUit();
}

void clsPlan::JarenOverzichtAanUit()
{
    if (window_) window_->JarenOverzichtAanUit();
}

void clsPlan::BringWindowToFront()
{
    if (window_) window_->BringToFront();
}

// Answers from a row index where one exists for this table and column. No value means that no
// index serves the request, which differs from an empty list, where the index was asked and had no
// rows.
std::optional<std::vector<ado::Bookmark>> clsPlan::IndexedRows(long eKind, std::string_view column,
                                                               ado::Recordset& reader, long id)
{
    // The index belongs to the plan's own recordset, while the bookmarks are asked for the
    // caller's reader. A table that is not loaded counts as having no index.
    const auto on = [&](PlanRowIndex& index, const ado::RecordsetPtr& rs) -> std::optional<std::vector<ado::Bookmark>> {
        if (!rs) return std::nullopt;
        return index.RowsOn(rs, reader, id);
    };
    const bool byElement = column == "ID_Element";
    if (eKind >= tkElement && eKind <= 5 && byElement) return on(elementIndex_, mrsElement);
    // Links have two indexes: by child for an element's own link, by parent for the links below
    // it.
    if (eKind == tkKoppel && column == "ID_Child") return on(linkIndex_, mrsKoppel);
    if (eKind == tkKoppel && column == "ID_Parent") return on(childLinkIndex_, mrsKoppel);
    // The tables below are indexed by element only, so any other column ends here.
    if (!byElement) return std::nullopt;
    switch (eKind) {
    case tkCyclus: return on(cycleIndex_, mrsCyclus);
    case tkGebrek: return on(gebrekIndex_, mrsGebrek);
    case tkSorteerKoppel: return on(sortLinkIndex_, mrsSorteerKoppel);
    case tkFoto: return on(fotoIndex_, mrsFotos);
    case tkDocument: return on(documentIndex_, mrsDocument);
    default: return std::nullopt;
    }
}
