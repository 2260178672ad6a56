/*
 * Reads a plan file into recordsets and derives from them a matrix of the years in which actions
 * fall. Init must come first, as Open needs its connection; ReInit then loads the element, link
 * and cycle sets and lets VulJaren fill jaren_ action by action, which Jaar reads back. NiveauNaam
 * searches the level set loaded by Init, while maxNiveau runs a query of its own.
 */
#include "report/clsRapportAfdrData.h"

#include "RapportDef/cAfdrDef.h"
#include "frame/Err.h"
#include "platform/ado/Error.h"

#include <cmath>

namespace {

// The width of one matrix row: IDs run from 0 up to and including kMaxElement.
constexpr std::size_t kElementen = clsRapportAfdrData::kMaxElement + 1;

std::int16_t Int16(const ado::Variant& waarde)
{
    const std::int64_t n = waarde.ToLong();
    // Checked before narrowing, so a number too large raises an overflow instead of wrapping to
    // another value.
    if (n < INT16_MIN || n > INT16_MAX) ado::Raise(ado::err::kOverflow);
    return std::int16_t(n);
}

bool InMatrix(long offset, long id)
{
    return offset >= 0 && offset <= clsRapportAfdrData::kMaxOffset && id >= 0 && id <= clsRapportAfdrData::kMaxElement;
}

}  // namespace

// One flat block of 101 rows by 10001 IDs, all 0 at the start. The cell for offset 2 and ID 5 is 2
// * 10001 + 5 = 20007.
clsRapportAfdrData::clsRapportAfdrData() : jaren_(std::size_t(kMaxOffset + 1) * kElementen, 0) {}

void clsRapportAfdrData::Init(const std::string& sFileName)
{
    fileName_ = sFileName;
    connection_ = std::make_unique<ado::Connection>();
    connection_->OpenFile(sFileName);
    rsNiveau_ = Open("select * from " + TBL_NIVEAU);
}

clsRapportAfdrData::RecordsetPtr clsRapportAfdrData::Open(const std::string& sql,
                                                          const std::vector<ado::Variant>& parameters)
{
    if (!connection_) throw Err::Numbered(Err::kObjectNotSet, "clsRapportAfdrData.Open");
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(sql, *connection_, ado::adOpenKeyset, ado::adLockBatchOptimistic, ado::adCmdText, parameters);
    rs->SetActiveConnection(nullptr);
    return rs;
}

clsRapportAfdrData::RecordsetPtr clsRapportAfdrData::Elementen(int soort, bool opCode)
{
    return Open("select * from " + TBL_ELEMENT + " where " + FLD_ELEMENT_TYPE + "=?" +
                    (opCode ? " ORDER BY " + FLD_ELEMENT_CODE : std::string()),
                {ado::Variant(std::int64_t(soort))});
}

void clsRapportAfdrData::ReInit(cAfdrDef& definitie)
{
    definitie_ = &definitie;
    rsDefOpties_ = definitie.RsDefOpties();

    rsKoppel_ = Open("select * from " + TBL_KOPPEL + " where " + FLD_KOPPEL_NIVEAU + "=?",
                     {ado::Variant(std::int64_t(3))});
    rsObject_ = Elementen(1, true);
    rsWerkzaamheid_ = Elementen(2);
    rsBegroting_ = Elementen(3);
    rsCyclus_ = Open("select * from " + TBL_CYCLUS);

    if (!rsDefOpties_) throw Err::Numbered(Err::kObjectNotSet, "clsRapportAfdrData.ReInit");
    const long eerste = Int16(rsDefOpties_->Fields(definitie.FLD_OPTIE_N_VANAF_UITVOERINGSJAAR).Value());
    const long laatste = Int16(rsDefOpties_->Fields(definitie.FLD_OPTIE_N_TM_UITVOERINGSJAAR).Value());
    // Both end years count: 2020 to 2029 gives 10.
    const long span = laatste - eerste + 1;

    // End and begin both true means an empty set, on which MoveFirst would fail.
    if (rsWerkzaamheid_->IsEOF() && rsWerkzaamheid_->IsBOF()) return;
    for (rsWerkzaamheid_->MoveFirst(); !rsWerkzaamheid_->IsEOF(); rsWerkzaamheid_->MoveNext())
        VulJaren(long(rsWerkzaamheid_->Fields(FLD_ELEMENT_ID_ELEMENT).Value().ToLong()), eerste, span);
    // Lifts the filter VulJaren left for the last action, so that RsCyclus shows the cycles of all
    // actions again.
    rsCyclus_->SetFilter("");
}

void clsRapportAfdrData::VulJaren(long id, long eerste, long span)
{
    // Narrows the shared cycle set to this action. Only the first matching row is used.
    rsCyclus_->SetFilter(FLD_CYCLUS_ID_ELEMENT + "=" + std::to_string(id));
    if (rsCyclus_->IsEOF()) return;
    rsCyclus_->MoveFirst();
    const long start = long(rsCyclus_->Fields(FLD_CYCLUS_START_JAAR).Value().ToLong());
    // A cycle without an end year runs to the end of the execution years.
    const ado::Variant eindVeld = rsCyclus_->Fields(FLD_CYCLUS_EIND_JAAR).Value();
    long eind = eindVeld.IsNull() ? 0 : long(eindVeld.ToLong());
    // The cycle is kept in months; halves go to the even number of years.
    const long stap = long(std::nearbyint(rsCyclus_->Fields(FLD_CYCLUS_CYCLUS).Value().ToDouble() / 12.0));
    if (eind <= 0) eind = start + span;
    // 6 months or less rounds to 0. Leaving here keeps the remainder below from dividing by zero.
    if (stap <= 0) return;
    for (long jaar = start; jaar <= eind; ++jaar) {
        if (jaar - eerste < 0 || jaar - eerste > span) continue;
        // Counted from the cycle's own start, not from the report's first year. With start 2018
        // and a step of 3, 2021 has offset 3 and gets 1, 2022 has offset 4 and gets 0.
        const long offset = jaar - start;
        ZetJaar(offset, id, offset % stap == 0 ? 1 : 0);
    }
}

void clsRapportAfdrData::ZetJaar(long offset, long id, std::int16_t waarde)
{
    // A year or an ID beyond the matrix cannot be asked for by Jaar; passing
    // it over keeps the actions after it from going without their years.
    if (!InMatrix(offset, id)) return;
    jaren_[std::size_t(offset) * kElementen + std::size_t(id)] = waarde;
}

std::int16_t clsRapportAfdrData::Jaar(std::int16_t nOffsetJaar, std::int16_t nElementRecNr) const
{
    // Unlike ZetJaar, which passes over such a cell, reading outside the matrix raises an error.
    if (!InMatrix(nOffsetJaar, nElementRecNr))
        throw Err::Numbered(Err::kSubscriptOutOfRange, "clsRapportAfdrData.Jaar");
    return jaren_[std::size_t(nOffsetJaar) * kElementen + std::size_t(nElementRecNr)];
}

std::string clsRapportAfdrData::NiveauNaam(std::int16_t niveau)
{
    if (!rsNiveau_ || (rsNiveau_->IsEOF() && rsNiveau_->IsBOF())) return {};
    // Moves the cursor of the same set rsNiveau hands out, so a caller walking that set loses its
    // place.
    for (rsNiveau_->MoveFirst(); !rsNiveau_->IsEOF(); rsNiveau_->MoveNext()) {
        const ado::Variant nummer = rsNiveau_->Fields(FLD_NIVEAU_NIVEAU).Value();
        if (!nummer.IsNull() && nummer.ToLong() == niveau) {
            const ado::Variant naam = rsNiveau_->Fields(FLD_NIVEAU_OMSCHRIJVING).Value();
            return naam.IsNull() ? std::string() : naam.ToText();
        }
    }
    return {};
}

std::int16_t clsRapportAfdrData::maxNiveau()
{
    const RecordsetPtr rs = Open("SELECT MAX(" + FLD_NIVEAU_NIVEAU + ") AS Aantal FROM " + TBL_NIVEAU);
    if (rs->IsEOF()) return 0;
    const ado::Variant aantal = rs->Fields("Aantal").Value();
    // MAX over a table without rows still gives one row, holding Null; that is the case turned
    // into 0 here.
    return aantal.IsNull() ? 0 : Int16(aantal);
}
