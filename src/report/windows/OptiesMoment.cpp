/*
 * Stores rows as bookmarks with their column values and later writes back the columns that differ.
 * Vastleggen builds one part per recordset, and Terug replays those parts in the same order before
 * restoring the project data. The store is kept by pointer, so it must still exist when Terug
 * runs.
 */
#include "report/windows/OptiesMoment.h"

#include "RapportDef/cAfdrDef.h"

namespace {

bool Open(const std::shared_ptr<ado::Recordset>& rs)
{
    // Both flags together mean there are no rows; one alone means the cursor is just outside them.
    return rs && rs->State() == ado::adStateOpen && !(rs->IsBOF() && rs->IsEOF());
}

}  // namespace

void OptiesMoment::Vastleggen(cAfdrDef& store, bool alleenStijlen)
{
    store_ = &store;
    project_ = store.ProjectInfo();
    delen_.clear();
    delen_.push_back(Lees(store.RsDefOpmaak(), false));
    // The project data is already captured here, so Terug restores it in this mode too.
    if (alleenStijlen) return;
    delen_.push_back(Lees(store.RsDefOpties(), true));
    delen_.push_back(Lees(store.RsDefOptiesFilter(), false));
}

OptiesMoment::Rijen OptiesMoment::Lees(const std::shared_ptr<ado::Recordset>& rs, bool alleenHuidige)
{
    Rijen deel;
    deel.recordset = rs;
    // A closed or empty recordset keeps leeg true, which makes Zet skip it.
    if (!Open(rs)) return deel;
    deel.leeg = false;
    auto leesRij = [&] {
        Rij rij{rs->GetBookmark(), {}};
        for (int i = 0; i < rs->FieldCount(); ++i) rij.waarden.push_back(rs->Fields(i).Value());
        deel.rijen.push_back(std::move(rij));
    };
    // A bookmark needs a current row, so a cursor outside the rows goes to the first.
    if (rs->IsBOF() || rs->IsEOF()) rs->MoveFirst();
    deel.huidige = rs->GetBookmark();
    if (alleenHuidige) {
        leesRij();
        return deel;
    }
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) leesRij();
    // The loop ended past the last row; this returns the cursor to where the caller had it.
    rs->SetBookmark(deel.huidige);
    return deel;
}

void OptiesMoment::Zet(Rijen& deel)
{
    const auto& rs = deel.recordset;
    if (deel.leeg || !rs || rs->State() != ado::adStateOpen) return;
    for (const Rij& rij : deel.rijen) {
        rs->SetBookmark(rij.plaats);
        bool anders = false;
        for (int i = 0; i < rs->FieldCount() && i < int(rij.waarden.size()); ++i) {
            if (rs->Fields(i).Value() == rij.waarden[std::size_t(i)]) continue;
            rs->Fields(i).SetValue(rij.waarden[std::size_t(i)]);
            anders = true;
        }
        // Unchanged rows are not committed.
        if (anders) rs->Update();
    }
    rs->SetBookmark(deel.huidige);
}

void OptiesMoment::Terug()
{
    if (!store_) return;
    for (Rijen& deel : delen_) Zet(deel);
    store_->ProjectInfo() = project_;
}
