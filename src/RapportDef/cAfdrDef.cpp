/*
 * Loads report definitions through recordsets that stay in memory and are narrowed to one
 * definition by a filter. OpenDefinitie comes first, since it connects and loads the RapportDef
 * rows; LeesDef then makes a definition current, and the other reading operations open their table
 * once, filter it and seed rows when none show. Seeding styles relies on the current RapportDef
 * row, and seeding columns on that table's paper and margins. Filters and cursor positions are
 * shared state, so reading another definition moves the same recordsets for everyone who borrowed
 * them. SaveDefinitie reconnects them and writes their batches.
 */
#include "RapportDef/cAfdrDef.h"

#include "RapportDef/AfdrOpties.h"
#include "RapportDef/AfdrStijl.h"
#include "RapportDef/RapportDatabase.h"
#include "RapportDef/RapportTijd.h"
#include "RapportDef/cLibrary.h"
#include "platform/ado/Error.h"
#include "platform/printer/PaperSizes.h"
#include "platform/ui/Modal.h"

#include <cmath>

namespace {

const char* const kMessageTitle = "Tarvo4";

// The columns a new definition prints, by library column number.
bool fnDefaultSelected(long kolId)
{
    switch (kolId) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 12: case 16: return true;
    default: return false;
    }
}

// Their share of the page width in per cent.
int DefaultPercentage(long kolId)
{
    // The ten columns that fnDefaultSelected turns on take 5+16+3+5+5+5+45+5+5+5 = 99 per cent, so
    // a new definition fits the page. The other six would add 52. A number outside 1 to 16 gets
    // width 0.
    switch (kolId) {
    case 2: case 10: case 11: return 16;
    case 3: return 3;
    case 7: return 45;
    case 1: case 4: case 5: case 6: case 8: case 9: case 12: case 13: case 14: case 15: case 16: return 5;
    default: return 0;
    }
}

// The operator brings its own spaces: "DEF_ID", " = " and 3 give "DEF_ID = 3". The value is a
// number, so no quoting is needed.
std::string Criterion(const std::string& column, const char* op, int n)
{
    return column + op + std::to_string(n);
}

// BOF and EOF hold together only when no row is visible, so a recordset with rows counts as empty
// here when its filter hides them all. EOF alone just means the cursor ran past the last row.
bool IsEmptyView(ado::Recordset& rs) { return rs.IsBOF() && rs.IsEOF(); }

// Whether a row of the recordset, from its first, has exactly this code.
bool HasCode(ado::Recordset& rs, const std::string& column, const std::string& code)
{
    // MoveFirst raises an error on a recordset without rows, hence the test before it.
    if (IsEmptyView(rs)) return false;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        // The comparison is case-sensitive, and values that are not text, Null among them, are
        // passed over. The cursor stays on the match, or past the end, so callers must not count
        // on its old position.
        const ado::Variant& value = rs.Fields(column).Value();
        if (value.IsText() && value.AsText() == code) return true;
    }
    return false;
}

std::string TwoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

// The options recordset is made here, unlike the others, because RsDefOpties and DataMember hand
// out the member as it is and do not create it on demand.
cAfdrDef::cAfdrDef() : rsOpties_(std::make_shared<ado::Recordset>()) {}

cAfdrDef::~cAfdrDef()
{
    try {
        SluitDefinitie();
    } catch (...) {
        // Releasing the store must never fail; what was not saved is dropped.
    }
}

// --- properties ----------------------------------------------------------

std::shared_ptr<cAfdrOptie> cAfdrDef::Opties()
{
    if (!opties_) opties_ = std::make_shared<cAfdrOptie>();
    return opties_;
}

void cAfdrDef::SetOpties(std::shared_ptr<cAfdrOptie> opties) { opties_ = std::move(opties); }

cAfdrProjectInfo& cAfdrDef::ProjectInfo()
{
    if (!projectInfo_) projectInfo_ = std::make_unique<cAfdrProjectInfo>();
    return *projectInfo_;
}

// Returns a recordset even before anything was read, so LeesDefKolommen can ask for its State
// without a null test; the accessors for styles and filters work the same way.
cAfdrDef::RecordsetPtr cAfdrDef::RsDefKolommen()
{
    if (!rsKolommen_) rsKolommen_ = std::make_shared<ado::Recordset>();
    return rsKolommen_;
}

cAfdrDef::RecordsetPtr cAfdrDef::RsDefOpmaak()
{
    if (!rsOpmaak_) rsOpmaak_ = std::make_shared<ado::Recordset>();
    return rsOpmaak_;
}

cAfdrDef::RecordsetPtr cAfdrDef::RsDefOptiesFilter()
{
    if (!rsFilter_) rsFilter_ = std::make_shared<ado::Recordset>();
    return rsFilter_;
}

cAfdrDef::RecordsetPtr cAfdrDef::DataMember(const std::string&) const { return rsOpties_; }

// --- opening and closing ---------------------------------------------------

bool cAfdrDef::OpenDefinitie(const std::string& fileName, const std::string& templatePath)
{
    // The upgrade runs over a connection of its own, which goes out of scope before connection_
    // opens the same file.
    if (cLibrary().ExistFile(fileName)) {
        ado::Connection upgrade;
        upgrade.OpenFile(fileName);
        RapportDatabase::fnbUpgradeDatabase(upgrade);
    } else if (!RapportDatabase::MaakUitTemplate(fileName, templatePath)) {
        return false;
    }
    if (!connection_) connection_ = std::make_shared<ado::Connection>();
    // Only the RapportDef rows are reloaded below. Recordsets of the other tables that are still
    // open keep their rows, so call SluitDefinitie before turning to another file.
    if (connection_->State() == ado::adStateOpen) connection_->Close();
    connection_->OpenFile(fileName);
    rsDef_ = OpenDisconnected("select * from RapportDef");
    return true;
}

bool cAfdrDef::ImportDefinitie(const std::string&) { return false; }

bool cAfdrDef::ExportDefinitie(const std::string&) { return false; }

void cAfdrDef::SluitDefinitie()
{
    // The list holds addresses of the members, so that reset clears the members themselves and not
    // copies. The recordsets close before the connection they may still be attached to; the
    // options record, project info and styles survive.
    for (RecordsetPtr* rs : {&rsDef_, &rsKolommen_, &rsOpties_, &rsOpmaak_, &rsFilter_, &seedKolommen_,
                             &optiesTemplate_}) {
        if (*rs && (*rs)->State() == ado::adStateOpen) (*rs)->Close();
        rs->reset();
    }
    if (connection_ && connection_->State() == ado::adStateOpen) connection_->Close();
    connection_.reset();
}

void cAfdrDef::RequireConnection() const
{
    if (!connection_ || connection_->State() != ado::adStateOpen) ado::Raise(ado::err::kObjectClosed);
}

// All rows of a query, kept on the client and cut loose from the file.
cAfdrDef::RecordsetPtr cAfdrDef::OpenDisconnected(const std::string& source)
{
    RequireConnection();
    auto rs = std::make_shared<ado::Recordset>();
    // The batch lock is what keeps each later Update in memory until UpdateBatch; UpdateRecordset
    // also goes by this lock type to choose how to write.
    rs->Open(source, *connection_, ado::adOpenKeyset, ado::adLockBatchOptimistic, ado::adCmdText);
    rs->SetActiveConnection(nullptr);
    return rs;
}

// Unlike OpenDisconnected, this leaves the recordset attached and read-only. The caller picks a
// cursor that suits its walk: forward-only for a single pass, keyset when rows are visited again.
cAfdrDef::RecordsetPtr cAfdrDef::OpenSeed(const std::string& source, ado::CursorTypeEnum cursor)
{
    RequireConnection();
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(source, *connection_, cursor, ado::adLockReadOnly, ado::adCmdText);
    return rs;
}

// --- reading a definition -------------------------------------------------

bool cAfdrDef::LeesDef(int n)
{
    if (!rsDef_) ado::Raise(ado::err::kObjectClosed);
    // Find searches from the current row onward, so without this step a definition before the
    // cursor would be missed.
    if (!IsEmptyView(*rsDef_)) rsDef_->MoveFirst();
    rsDef_->Find(Criterion(FLD_DEF_ID, "=", n));
    if (rsDef_->IsEOF()) ado::Raise(ado::err::kNoCurrentRecord);
    return false;
}

bool cAfdrDef::LeesDefKolommen(int n)
{
    // The query fetches the columns of all definitions once; later calls only change the filter,
    // which keeps unsaved edits of other definitions alive.
    if (RsDefKolommen()->State() != ado::adStateOpen)
        rsKolommen_ = OpenDisconnected("select * from RapportDefKolommen order by " + FLD_KOLOM_VOLGORDE + "," +
                                       FLD_KOLOM_KOL_ID);
    rsKolommen_->SetFilter(Criterion(FLD_KOLOM_DEF_ID, " = ", n));
    if (IsEmptyView(*rsKolommen_)) SeedKolommen(n);
    return false;
}

void cAfdrDef::SeedKolommen(int n)
{
    // The recordset may be open already because rsKolommen() lent it out, with its cursor
    // anywhere, so it is rewound. A newly opened one stands on its first row, and its forward-only
    // cursor is used for one pass.
    if (seedKolommen_ && seedKolommen_->State() == ado::adStateOpen) {
        if (!IsEmptyView(*seedKolommen_)) seedKolommen_->MoveFirst();
    } else {
        seedKolommen_ = OpenSeed("select * from Kolommen", ado::adOpenForwardOnly);
    }
    const long pageWidth = fnPaginaBreedte(n);
    for (; !seedKolommen_->IsEOF(); seedKolommen_->MoveNext()) {
        const long kolId = long(seedKolommen_->Fields("ID").Value().ToLong());
        // The number is taken before AddNew, while no row is being edited. The Update that ended
        // the previous pass makes that row count, so successive columns get, say, 41, 42 and 43.
        const long id = NewKolID();
        rsKolommen_->AddNew();
        rsKolommen_->Fields(FLD_KOLOM_ID).SetValue(id);
        rsKolommen_->Fields(FLD_KOLOM_DEF_ID).SetValue(n);
        rsKolommen_->Fields(FLD_KOLOM_KOL_ID).SetValue(kolId);
        rsKolommen_->Fields(FLD_KOLOM_SELECTED).SetValue(fnDefaultSelected(kolId));
        rsKolommen_->Fields(FLD_KOLOM_NAAM).SetValue(seedKolommen_->Fields("Naam").Value());
        rsKolommen_->Fields(FLD_KOLOM_BREEDTE).SetValue(fnDefaultBreedte(kolId, pageWidth));
        rsKolommen_->Fields(FLD_KOLOM_UITLIJNEN).SetValue(seedKolommen_->Fields("Uitlijnen").Value());
        rsKolommen_->Fields(FLD_KOLOM_VOLGORDE).SetValue(kolId);
        rsKolommen_->Update();
    }
    seedKolommen_->Close();
}

// The share of the page width, halves going to the even neighbour.
long cAfdrDef::fnDefaultBreedte(long kolId, long pageWidth)
{
    // With 5 per cent, a page of 10190 gives 509.5 and becomes 510, while 10210 gives 510.5 and
    // also becomes 510. The product is computed as a double, so it cannot overflow a long.
    return long(std::nearbyint(double(pageWidth) * DefaultPercentage(kolId) / 100.0));
}

// The usable width of definition n's own page: its paper, turned for
// landscape, less its side margins. New columns are laid out on it, so that a
// definition read for the first time (by the report run, by a copy, or after
// "Toevoegen") never gets columns of width 0 from a caller that did not know
// the page. PageWidth, set by a caller that measured the page itself, serves
// only a definition whose paper the store does not know.
long cAfdrDef::fnPaginaBreedte(int n) const
{
    if (!rsDef_ || rsDef_->State() != ado::adStateOpen) return PageWidth;
    // A clone has its own filter and cursor, so looking up n leaves the current definition in
    // rsDef_ where it was.
    auto row = rsDef_->Clone();
    row->SetFilter(Criterion(FLD_DEF_ID, " = ", n));
    if (IsEmptyView(*row)) return PageWidth;
    // A margin that was never filled in counts as 0 instead of raising a conversion error.
    const auto number = [&](const std::string& field) {
        const ado::Variant& v = row->Fields(field).Value();
        return v.IsNull() || v.IsEmpty() ? 0.0 : v.ToDouble();
    };
    QSizeF paper = printer::PaperSizes::SizeInTwips(int(number(FLD_DEF_PAPIERFORMAAT)));
    if (paper.isEmpty()) return PageWidth;
    if (number(FLD_DEF_ORIENTATIE) == 1) paper.transpose();
    // For a paper of 12000 by 17000 twips in landscape with side margins of 1000 each, the width
    // is 17000 - 1000 - 1000 = 15000. Margins that use up the whole paper lead back to PageWidth.
    const double width = paper.width() - number(FLD_DEF_MARGE_LINKS) - number(FLD_DEF_MARGE_RECHTS);
    return width > 0 ? std::lround(width) : PageWidth;
}

bool cAfdrDef::LeesDefOpties(int n, bool overrule)
{
    // The null test matters after SluitDefinitie, which resets the pointer that the constructor
    // had filled.
    if (!rsOpties_ || rsOpties_->State() != ado::adStateOpen) rsOpties_ = OpenDisconnected("select * from RapportDefOpties");
    rsOpties_->SetFilter(Criterion(FLD_OPTIE_DEF_ID, " = ", n));
    if (IsEmptyView(*rsOpties_)) SeedOpties(n);
    // The project data goes into the row first, because InitOpties fills the options record from
    // that row.
    if (overrule) SchrijfProjectInfo();
    InitOpties();
    return false;
}

// A new options row from the template row (DEF_ID 0): every value it holds.
void cAfdrDef::SeedOpties(int n)
{
    // The recordset itself is filtered on n and hides the template row, so a clone with its own
    // filter reads it. Without a template row nothing is added.
    optiesTemplate_ = rsOpties_->Clone();
    optiesTemplate_->SetFilter(Criterion(FLD_OPTIE_DEF_ID, " = ", 0));
    if (IsEmptyView(*optiesTemplate_)) return;
    rsOpties_->AddNew();
    // Copying by field name carries over each column the table has, so a new column needs no
    // change here. Null values are skipped, which leaves the new row's own initial value in place.
    for (int i = 0; i < optiesTemplate_->FieldCount(); ++i) {
        ado::Field& source = optiesTemplate_->Fields(i);
        if (source.Name() == FLD_OPTIE_DEF_ID)
            rsOpties_->Fields(source.Name()).SetValue(n);
        else if (!source.Value().IsNull())
            rsOpties_->Fields(source.Name()).SetValue(source.Value());
    }
    rsOpties_->Update();
}

void cAfdrDef::SchrijfProjectInfo()
{
    cAfdrProjectInfo& info = ProjectInfo();
    rsOpties_->Fields(FLD_OPTIE_S_PROJECTNR).SetValue(info.ProjectNr);
    rsOpties_->Fields(FLD_OPTIE_S_PROJECTNAAM).SetValue(info.ProjectNaam);
    rsOpties_->Fields(FLD_OPTIE_S_VALUTA).SetValue(info.Valuta);
    rsOpties_->Fields(FLD_OPTIE_S_DATUM).SetValue(fnsDatumNow());
    rsOpties_->Fields(FLD_OPTIE_S_TIJD).SetValue(fnsTijdNow());
    rsOpties_->Update();
}

bool cAfdrDef::LeesDefOpmaak(int n)
{
    if (RsDefOpmaak()->State() != ado::adStateOpen)
        rsOpmaak_ = OpenDisconnected("select * from  RapportDefopmaak order by " + FLD_OPMAAK_CODE);
    rsOpmaak_->SetFilter(Criterion(FLD_OPMAAK_DEF_ID, " = ", n));
    // A keyset cursor is needed because SeedOpmaak and both HasCode checks may each walk this
    // table from its first row.
    auto seed = OpenSeed("select * from Opmaak", ado::adOpenKeyset);
    if (IsEmptyView(*rsOpmaak_)) SeedOpmaak(n, *seed);
    // These calls follow SeedOpmaak so that their check sees the rows it just added. The first
    // makes NIV_10 to NIV_15 with OPM_ID 18 to 23, the second SOR_01 to SOR_05 with 34 to 38.
    SeedOpmaakReeks(n, "NIV_10", 10, 15, 8, *seed);
    SeedOpmaakReeks(n, "SOR_01", 1, 5, 33, *seed);
    seed->Close();
    InitStijlen(n);
    return false;
}

void cAfdrDef::SeedOpmaak(int n, ado::Recordset& seed)
{
    if (IsEmptyView(seed)) return;
    for (seed.MoveFirst(); !seed.IsEOF(); seed.MoveNext())
        AddOpmaakRow(n, long(seed.Fields("ID").Value().ToLong()), seed.Fields("Code").Value().ToText());
}

// Styles that older files lack: a row per number from..to, unless the
// definition or the seed table has the first code already.
void cAfdrDef::SeedOpmaakReeks(int n, const std::string& firstCode, int from, int to, int opmOffset,
                               ado::Recordset& seed)
{
    // Only the first code of a series is tested: when NIV_10 is present, a missing NIV_12 is not
    // filled in.
    if (HasCode(*rsOpmaak_, FLD_OPMAAK_CODE, firstCode) || HasCode(seed, "Code", firstCode)) return;
    const std::string prefix = firstCode.substr(0, 4);
    for (int i = from; i <= to; ++i) AddOpmaakRow(n, i + opmOffset, prefix + TwoDigits(i));
}

void cAfdrDef::AddOpmaakRow(int n, long opmId, const std::string& code)
{
    if (!rsDef_) ado::Raise(ado::err::kObjectClosed);
    // The text comes from the row on which rsDef_ stands, not from a lookup of n, so LeesDef(n)
    // has to come first. A Null here would later make InitStijlen raise its error.
    const ado::Variant opmaak = rsDef_->Fields(FLD_DEF_OPMAAK).Value();
    const long id = NewOpmaakID();
    rsOpmaak_->AddNew();
    rsOpmaak_->Fields(FLD_OPMAAK_ID).SetValue(id);
    rsOpmaak_->Fields(FLD_OPMAAK_DEF_ID).SetValue(n);
    rsOpmaak_->Fields(FLD_OPMAAK_OPM_ID).SetValue(opmId);
    rsOpmaak_->Fields(FLD_OPMAAK_CODE).SetValue(code);
    rsOpmaak_->Fields(FLD_OPMAAK_OPMAAK).SetValue(opmaak);
    rsOpmaak_->Fields(FLD_OPMAAK_NIEUWEREGELOFPAGINA).SetValue(0);
    rsOpmaak_->Update();
}

bool cAfdrDef::LeesDefOptiesFilter(int n, int levels)
{
    if (RsDefOptiesFilter()->State() != ado::adStateOpen) rsFilter_ = OpenDisconnected("select * from  " + TBL_FILTER);
    rsFilter_->SetFilter(Criterion(FLD_FILTER_DEF_ID, " = ", n));
    if (!IsEmptyView(*rsFilter_)) return false;
    // With three levels the rows get index 1, 2, 3, 0 and -1. A definition that has any filter row
    // is left alone, even when it is read again with more levels.
    for (int index = 1; index <= levels; ++index) AddFilterRow(n, index);
    AddFilterRow(n, 0);
    AddFilterRow(n, -1);
    return false;
}

void cAfdrDef::AddFilterRow(int n, int index)
{
    const long id = NewFilterID();
    rsFilter_->AddNew();
    rsFilter_->Fields(FLD_FILTER_ID).SetValue(id);
    rsFilter_->Fields(FLD_FILTER_DEF_ID).SetValue(n);
    rsFilter_->Fields(FLD_FILTER_INDEX).SetValue(index);
    for (const std::string* column : {&FLD_FILTER_VAN, &FLD_FILTER_TM, &FLD_FILTER_PLUS, &FLD_FILTER_MUV})
        rsFilter_->Fields(*column).SetValue("");
    rsFilter_->Fields(FLD_FILTER_LEGEREGELPAGINA).SetValue(0);
    rsFilter_->Update();
}

// --- options and styles ---------------------------------------------------

void cAfdrDef::Update()
{
    if (!rsOpties_) ado::Raise(ado::err::kObjectClosed);
    rsOpties_->Update();
}

void cAfdrDef::InitOpties()
{
    // The existing options object is refilled, not replaced, so whoever holds the pointer from
    // Opties() sees the newly read values.
    AfdrOpties::Vul(*Opties(), rsOpties_, *this, Klok());
}

void cAfdrDef::InitStijlen(int n)
{
    // The collection must start empty, since Add refuses a key it already holds and this runs
    // again after each reading and saving of styles.
    stijl_ = StijlCollectie();
    RecordsetPtr opmaak = RsDefOpmaak();
    // Setting a filter also puts the cursor on the first matching row, so the loop below needs no
    // MoveFirst after seeding or saving moved it. The filter on rsDef_ likewise stays set after
    // the return.
    opmaak->SetFilter(Criterion(FLD_OPMAAK_DEF_ID, "=", n));
    if (rsDef_) rsDef_->SetFilter(Criterion(FLD_DEF_ID, "=", n));
    for (; !opmaak->IsEOF(); opmaak->MoveNext()) {
        const long opmId = long(opmaak->Fields(FLD_OPMAAK_OPM_ID).Value().ToLong());
        const std::string code = opmaak->Fields(FLD_OPMAAK_CODE).Value().ToText();
        const ado::Variant& text = opmaak->Fields(FLD_OPMAAK_OPMAAK).Value();
        if (text.IsNull())
            ado::Raise(ado::err::kInvalidUseOfNull, "De opmaak '" + code + "' van de rapportdefinitie is leeg.");
        stijl_.Add(AfdrStijl::KeyOf(code, opmId), AfdrStijl::FromOpmaak(text.ToText(), code));
    }
}

// --- saving ---------------------------------------------------------------

void cAfdrDef::SaveDefinitie(int n)
{
    if (!rsDef_) ado::Raise(ado::err::kObjectClosed);
    SaveRecordset(rsDef_);
    if (rsKolommen_ && rsKolommen_->State() == ado::adStateOpen) SaveRecordset(rsKolommen_);
    if (rsOpties_ && rsOpties_->State() == ado::adStateOpen) SaveRecordset(rsOpties_);
    if (rsOpmaak_ && rsOpmaak_->State() == ado::adStateOpen) {
        SaveRecordset(rsOpmaak_);
        // Rebuilds the styles from the rows just saved, which a window may have edited, and
        // restores the filter on n that SaveRecordset removed from the styles and RapportDef.
        InitStijlen(n);
    }
    if (rsFilter_ && rsFilter_->State() == ado::adStateOpen) SaveRecordset(rsFilter_);
}

void cAfdrDef::SaveRecordset(const RecordsetPtr& rs)
{
    RequireConnection();
    rs->SetActiveConnection(connection_.get());
    // With a criterion still set, adAffectAll would reach only the visible rows, and changes to
    // other definitions would stay behind. The filter is not put back, so read the definition
    // again before relying on it.
    rs->SetFilter("");
    rs->UpdateBatch(ado::adAffectAll);
}

// --- new row numbers -------------------------------------------------------

long cAfdrDef::NewIdIn(const RecordsetPtr& rs, const std::string& key)
{
    if (!rs || rs->State() != ado::adStateOpen) ado::Raise(ado::err::kObjectClosed);
    // Highest first (Nulls last). The clone stands on the table's first row
    // while it sorts and moves, so a row that a caller is adding at the end
    // through another cursor stays in its edit.
    auto all = rs->Clone();
    all->SetSort(key + " DESC");
    if (IsEmptyView(*all)) return 1;
    all->MoveFirst();
    const ado::Variant& highest = all->Fields(key).Value();
    // Rows numbered 7, 3 and Null give 8. As Nulls sort last, a Null in first place means that no
    // row has a number yet, and counting starts at 1.
    return highest.IsNull() ? 1 : long(highest.ToLong()) + 1;
}

long cAfdrDef::NewDefID() { return NewIdIn(rsDef_, FLD_DEF_ID); }
long cAfdrDef::NewKolID() { return NewIdIn(rsKolommen_, FLD_KOLOM_ID); }
// The options row has no number of its own and is keyed by its definition; with only the template
// row 0 present this gives 1.
long cAfdrDef::NewOptID() { return NewIdIn(rsOpties_, FLD_OPTIE_DEF_ID); }
long cAfdrDef::NewOpmaakID() { return NewIdIn(rsOpmaak_, FLD_OPMAAK_ID); }
long cAfdrDef::NewFilterID() { return NewIdIn(rsFilter_, FLD_FILTER_ID); }

// --- date, time and other services ----------------------------------------

std::string cAfdrDef::fnsTijdNow() const { return RapportTijd::TijdTekst(Klok()); }

std::string cAfdrDef::fnsDatumNow() const { return RapportTijd::DatumTekst(Klok()); }

cAfdrDef::RecordsetPtr cAfdrDef::GetRecordset(const std::string& source, ado::CursorTypeEnum cursor,
                                              ado::LockTypeEnum lock)
{
    try {
        // Inside the try, so that a store that is not open also leads to the message and a null
        // result instead of an error for the caller.
        RequireConnection();
        auto rs = std::make_shared<ado::Recordset>();
        rs->Open(source, *connection_, cursor, lock, ado::adCmdText);
        // A statement that returns no rows leaves the recordset closed; the caller then gets null
        // without a message.
        return rs->State() == ado::adStateOpen ? rs : nullptr;
    } catch (const ado::Error& error) {
        ui::MsgBox("Er is een fout opgetreden bij het opvragen van gegevens uit de database!\r\r"
                   "Code : " + std::to_string(error.Number()) + "\rMelding : " + error.Description(),
                   ui::vbCritical, kMessageTitle);
        return nullptr;
    }
}

eUpdateStatusEnum cAfdrDef::UpdateRecordset(ado::Recordset& rs)
{
    lastUpdateError_.clear();
    try {
        // A batch recordset writes its pending rows together; any other kind can have only its
        // current row pending, and Update is skipped when that row is not in edit.
        if (rs.LockType() == ado::adLockBatchOptimistic) rs.UpdateBatch(ado::adAffectAll);
        else if (rs.EditMode() != ado::adEditNone) rs.Update();
        return erOk;
    } catch (const ado::Error& error) {
        // One batch can fail on several rows, so the texts in the connection's error list are
        // joined, each ended by a carriage return. The caught error's own text serves when that
        // list gives nothing.
        for (const ado::ErrorInfo& info : connection_ ? connection_->Errors() : std::vector<ado::ErrorInfo>{})
            lastUpdateError_ += info.description + "\r";
        if (lastUpdateError_.empty()) lastUpdateError_ = error.Description();
        return erRetry;
    }
}

// Shares seedKolommen_ with SeedKolommen, which closes it when done. Ask for it again after
// LeesDefKolommen instead of keeping the pointer.
cAfdrDef::RecordsetPtr cAfdrDef::rsKolommen()
{
    if (!seedKolommen_ || seedKolommen_->State() != ado::adStateOpen)
        seedKolommen_ = OpenDisconnected("select * from Kolommen");
    return seedKolommen_;
}
