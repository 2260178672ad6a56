// frmObject: the check and the save. Every row goes through the plan's own
// recordsets in one undo group "Wijzigen object" together with the roll-up
// that follows, so one undo takes the whole change back; a new element gets
// its rows first.
#include "windows/element/frmObject.h"

#include "QebCntrl/LongTextCntrl.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/ADO.h"
#include "QebFunc/UtilsLists.h"
#include "QebFunc/UtilsNumbers.h"
#include "frame/Guard.h"
#include "grid/Grid.h"
#include "plan/PlanWindow.h"
#include "plan/UndoGroup.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>

#include <set>
#include <vector>

namespace {

// The two kinds of element that also have a detail row. The kind decides which ID column that row
// gets and whether WriteCycle or WriteDefect fills it.
constexpr int kAction = 2;
constexpr int kDefect = 5;
constexpr long kWritten = 0;
constexpr long kReadAgain = 2;

// Cut to the column's defined size, counted in characters.
std::string Cut(ado::Recordset& rs, const char* field, const std::string& text)
{
    const long size = rs.Fields(field).DefinedSize();
    // Through QString, since the std::string counts bytes: an accented letter takes two in UTF-8
    // but one place here. With a size of 10, a text of 12 keeps its first 10; a size of 0 or less
    // means no cut.
    const QString value = QString::fromStdString(text);
    return size > 0 && value.size() > size ? value.left(int(size)).toStdString() : text;
}

ado::Variant ItemData(const QComboBox& list)
{
    const int index = list.currentIndex();
    // No choice is stored as Null, so that it stays distinct from an entry whose number is 0.
    if (index < 0) return ado::Variant::Null();
    return ado::Variant(long(list.itemData(index, Utils::ItemDataRole).toInt()));
}

// The stored number to compare a text box with; Null and a value that is not a number both give
// valueForNull.
double Stored(ado::Recordset& rs, const char* field, double valueForNull)
{
    const ado::Variant value = ADO::CheckNull(rs.Fields(field), valueForNull);
    return value.IsNumeric() ? value.ToDouble() : valueForNull;
}

std::string Criterion(const char* field, long id) { return std::string("(") + field + " = " + std::to_string(id) + ")"; }

// Borrows a plan recordset under a filter and gives it its own filter back.
class Filtered {
public:
    // The old filter must be read before the new one is set. The new filter replaces the old one,
    // it does not narrow it further.
    Filtered(ado::Recordset& rs, const std::string& criterion) : rs_(rs), previous_(rs.Filter())
    {
        rs_.SetFilter(criterion);
    }
    // Runs on early returns and exceptions as well, so the plan gets its filter back on each way
    // out. An exception leaving a destructor would end the program, hence the empty catch.
    ~Filtered()
    {
        try {
            rs_.SetFilter(previous_);
        } catch (...) {
        }
    }
    Filtered(const Filtered&) = delete;
    Filtered& operator=(const Filtered&) = delete;

private:
    ado::Recordset& rs_;
    std::string previous_;
};

}  // namespace

bool frmObject::CheckData()
{
    Guard guard("frmObject.CheckData");
    // Starts as false, so an error while the box is read cannot come out as a pass.
    bool ok = false;
    guard.Run([&] {
        ok = !txtCode_->Text().empty();
        if (!ok) ui::MsgBox("Er moet een code worden ingevoerd!", ui::vbCritical);
    });
    return ok;
}

// The letter of the link type; "N" without a choice.
std::string frmObject::LinkType() const
{
    const int index = lstType_->currentIndex();
    // Entries 0, 1 and 2 give N, R and V; the range check keeps any other index from reading
    // outside the literal.
    return index < 0 || index > 2 ? "N" : std::string(1, "NRV"[index]);
}

// True when there was nothing to save or EndSave finished the save; false when a step threw or the
// data had to be read again. Script errors are passed on to the caller, with the busy state
// switched off first.
bool frmObject::SetData()
{
    SetBusy(true);
    bool done = false;
    try {
        if (!IsChanged()) {
            done = true;
        } else {
            UndoGroup group(*plan_, "Wijzigen object");
            long result = kWritten;
            bool quantityChanged = false;
            bool priceChanged = false;
            // A save that stopped half-way has already added the new rows.
            if (!new_ || inserted_) plan_->SetKey(&key_);
            else if (!InsertData()) throw std::runtime_error("InsertData");
            result = WriteElement(quantityChanged, priceChanged);
            // Each later step runs only while the answer so far is kWritten, so the first row that
            // is refused skips the rest, and its answer goes to EndSave.
            if (result == kWritten) result = WriteDetail();
            if (result == kWritten && changed_[chSorteerKoppel]) WriteSortCodes();
            if (result == kWritten && changed_[chDocument]) result = WriteFiles(*vsDocument_, clsPlan::tkDocument, "ID_Document");
            if (result == kWritten && changed_[chFoto]) result = WriteFiles(*vsFoto_, clsPlan::tkFoto, "ID_Foto");
            // Comes after WriteElement because it can only add to quantityChanged, and before
            // EndSave, which starts the roll-up from it.
            if (result == kWritten) result = WriteLink(quantityChanged);
            EndSave(result, quantityChanged, priceChanged, done);
        }
    } catch (const ui::Script::Error&) {
        SetBusy(false);
        throw;
    } catch (const std::exception&) {
        done = false;
    }
    SetBusy(false);
    return done;
}

void frmObject::EndSave(long result, bool quantityChanged, bool priceChanged, bool& done)
{
    if (result == kReadAgain) {
        ReadData();
        done = false;
    } else {
        // The quantity goes first: when both changed, only SetAantal is called. Either call needs
        // the new values to be in the recordsets already.
        if (quantityChanged) plan_->SetAantal(key_);
        else if (priceChanged) plan_->SetPrijs(key_);
        done = true;
    }
    if (new_ && plan_->PlanWindow()) plan_->PlanWindow()->SetCurrentKey(key_);
    // Done on both paths, so the form also counts as unchanged after the data was read again.
    SetChanged(false);
    plan_->SetEdited(true);
}

// Writes the current row, again while the user asks to retry; the last
// answer of the data-error dialog. A change not saved is dropped, so that
// it does not stay pending in the plan's recordset.
long frmObject::WriteRow(ado::Recordset& rs)
{
    long answer = kWritten;
    do {
        // An answer of 1 means retry, and the same pending row is offered once more; any other
        // answer ends the loop.
        answer = plan_->DataBase().UpdateRecordset(rs);
    } while (answer == 1);
    if (answer != kWritten) {
        try {
            // Cancelling takes back pending field values, or the whole row if it was just added.
            // An error here is swallowed so that the caller still gets the dialog's answer.
            if (rs.EditMode() != ado::adEditNone) rs.CancelUpdate();
        } catch (const std::exception&) {
        }
    }
    return answer;
}

// --- Rows of a new element ----------------------------------------------------

bool frmObject::InsertData()
{
    try {
        AddElementRow();
        Mark(chElement);
        if (key_.Kind == kAction || key_.Kind == kDefect) {
            AddDetailRow();
            // Needed even if the user touched nothing on the detail tab: WriteDetail looks only at
            // this mark, not at new_, and would leave the row pending.
            Mark(chDetail);
        }
        if (parentKey_ && parentKey_->ID > 0) {
            AddLinkRow();
            Mark(chKoppel);
        }
        EnableControls();
        // Set last, once the rows are there, so that a second try at saving takes the SetKey
        // branch and does not add them twice.
        inserted_ = true;
        return true;
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

void frmObject::AddElementRow()
{
    rsElement_->AddNew();
    rsElement_->Fields("ID_Element").SetValue(long(key_.ID));
    rsElement_->Fields("nType").SetValue(long(key_.Kind));
    // The starting quantity; WriteElement overwrites it if the user entered another.
    rsElement_->Fields("dAantal").SetValue(parentAantal_);
    rsElement_->Fields("sEenheid").SetValue(std::string());
}

void frmObject::AddDetailRow()
{
    rsDetail_->AddNew();
    if (key_.Kind == kAction) {
        const long year = QDate::currentDate().year();
        rsDetail_->Fields("ID_Cyclus").SetValue(plan_->NewID());
        rsDetail_->Fields("ID_Element").SetValue(long(key_.ID));
        rsDetail_->Fields("nStartjaar").SetValue(year);
        // Starting values only: in the year 2000 the row would run from 2000 to 2030 with a cycle
        // of 3, until WriteCycle puts in what the user changed.
        rsDetail_->Fields("nEindjaar").SetValue(year + 30);
        rsDetail_->Fields("nCyclus").SetValue(3L);
        rsDetail_->Fields("nType").SetValue(0L);
    } else {
        rsDetail_->Fields("ID_Gebrek").SetValue(plan_->NewID());
        rsDetail_->Fields("ID_Element").SetValue(long(key_.ID));
    }
}

// Level 0 under the plan's root, else one below the parent's own.
void frmObject::AddLinkRow()
{
    // A parent whose link is at level 3 gives 4. For a kind below 1 no level is looked up.
    const long level = parentKey_->Kind < 1 ? 0 : LinkLevel(*parentKey_) + 1;
    rsKoppel_->AddNew();
    rsKoppel_->Fields("ID_Parent").SetValue(long(parentKey_->ID));
    rsKoppel_->Fields("ID_Child").SetValue(long(key_.ID));
    rsKoppel_->Fields("nParentType").SetValue(long(parentKey_->Kind));
    rsKoppel_->Fields("nChildType").SetValue(long(key_.Kind));
    rsKoppel_->Fields("nNiveau").SetValue(level);
    rsKoppel_->Fields("sType").SetValue(std::string("N"));
    rsKoppel_->Fields("dHoeveelheid").SetValue(1.0);
}

// --- The parts ------------------------------------------------------------------

long frmObject::WriteElement(bool& quantityChanged, bool& priceChanged)
{
    if ((!changed_[chElement] && !new_) || rsElement_->IsEOF()) return kWritten;
    ado::Recordset& rs = *rsElement_;
    const Shown now = NowShown();
    const bool quantity = Differs(now.aantal, read_.aantal);
    const bool price = Differs(now.prijs, read_.prijs);
    const bool berekend = Differs(now.berekend, read_.berekend);
    // Must be worked out before the fields are set, or the stored value would already equal the
    // box. A quantity read as 5 and changed to 7 counts only if the recordset does not hold 7 yet;
    // a change of bBerekend counts in any case.
    quantityChanged = (quantity && txtAantal_->Value() != Stored(rs, "dAantal", 0)) || berekend;
    priceChanged = price && txtPrijs_->Value() != Stored(rs, "dPrijs", 0);
    // Only fields that differ from what was read are set; the others keep what the recordset
    // holds. The short text columns are cut to size, the m columns are not.
    if (Differs(now.code, read_.code)) rs.Fields("sCode").SetValue(Cut(rs, "sCode", now.code));
    if (Differs(now.omschrijving, read_.omschrijving)) rs.Fields("mOmschrijving").SetValue(now.omschrijving);
    if (Differs(now.eenheid, read_.eenheid)) rs.Fields("sEenheid").SetValue(Cut(rs, "sEenheid", now.eenheid));
    if (quantity) rs.Fields("dAantal").SetValue(txtAantal_->Value());
    if (price) rs.Fields("dPrijs").SetValue(txtPrijs_->Value());
    if (berekend) rs.Fields("bBerekend").SetValue(now.berekend);
    if (Differs(now.notitie, read_.notitie)) rs.Fields("mNotitie").SetValue(now.notitie);
    if (Differs(now.bestek, read_.bestek)) rs.Fields("mBestektekst").SetValue(now.bestek);
    return WriteRow(rs);
}

long frmObject::WriteDetail()
{
    if (!changed_[chDetail] || !rsDetail_ || rsDetail_->IsEOF()) return kWritten;
    if (key_.Kind == kAction) WriteCycle();
    else if (key_.Kind == kDefect) WriteDefect();
    else return kWritten;
    return WriteRow(*rsDetail_);
}

void frmObject::WriteCycle()
{
    ado::Recordset& rs = *rsDetail_;
    const Shown now = NowShown();
    if (Differs(now.startjaar, read_.startjaar)) rs.Fields("nStartjaar").SetValue(long(txtJaar_[0]->Value()));
    if (Differs(now.eindjaar, read_.eindjaar)) rs.Fields("nEindjaar").SetValue(long(txtJaar_[1]->Value()));
    if (Differs(now.cyclus, read_.cyclus)) rs.Fields("nCyclus").SetValue(long(txtCyclus_->Value()));
    // Without a choice the stored type stays as it is, whereas the lists in WriteDefect would
    // store Null.
    if (lstJaar_->currentIndex() >= 0 && Differs(now.cycleType, read_.cycleType))
        rs.Fields("nType").SetValue(ItemData(*lstJaar_));
    // The four year fields are compared as one and written together, so they stay in step with
    // each other.
    if (!Differs(now.years, read_.years)) return;
    rs.Fields("mOverslaan").SetValue(now.years.overslaan);
    rs.Fields("mOpschuiven").SetValue(now.years.opschuiven);
    rs.Fields("mJaren").SetValue(now.years.jaren);
    rs.Fields("mAantallen").SetValue(now.years.aantallen);
}

void frmObject::WriteDefect()
{
    ado::Recordset& rs = *rsDetail_;
    const Shown now = NowShown();
    if (Differs(now.belang, read_.belang)) rs.Fields("nBelang").SetValue(ItemData(*lstBelang_));
    if (Differs(now.omvang, read_.omvang)) rs.Fields("nOmvang").SetValue(ItemData(*lstOmvang_));
    if (Differs(now.intensiteit, read_.intensiteit)) rs.Fields("nIntensiteit").SetValue(ItemData(*lstIntensiteit_));
    if (Differs(now.conditie, read_.conditie)) rs.Fields("nConditie").SetValue(ItemData(*lstConditie_));
    if (Differs(now.zwaarte, read_.zwaarte)) rs.Fields("nZwaarte").SetValue(long(txtZwaarte_->Value()));
    if (Differs(now.berekendGebrek, read_.berekendGebrek)) rs.Fields("bBerekend").SetValue(now.berekendGebrek);
    if (Differs(now.opgelost, read_.opgelost)) rs.Fields("bVerholpen").SetValue(now.opgelost);
}

// One link per sort code that has an option; the rows are written one by
// one as they change.
void frmObject::WriteSortCodes()
{
    if (!rsSorteerKoppel_) return;
    ado::Recordset& rs = *rsSorteerKoppel_;
    // Stays in force for the whole loop and is undone when the method ends.
    Filtered element(rs, Criterion("ID_Element", key_.ID));
    for (long row = 1; row < vsSorteercode_->Rows(); ++row) {
        // Slot 20 of the cell holds the ID of the chosen option, the cell's text its code. Without
        // a number there, the option counts as 0 and an existing link is deleted.
        const ado::Variant data = vsSorteercode_->Value("sOptie", row, 20, 0L);
        const long option = data.IsNumeric() ? long(data.ToLong()) : 0;
        const long code = long(vsSorteercode_->Value("ID_Sorteer", row, 0, 0L).ToLong());
        const bool found = ADO::GetRecord(rs, Criterion("ID_Sorteer", code));
        if (option < 1) {
            if (found) rs.Delete();
        } else if (!found) {
            rs.AddNew();
            rs.Fields("ID_Koppel").SetValue(plan_->NewID());
            rs.Fields("ID_Element").SetValue(long(key_.ID));
            rs.Fields("ID_Sorteer").SetValue(code);
            rs.Fields("ID_Optie").SetValue(option);
            rs.Update();
        } else if (ADO::CheckNull(rs.Fields("ID_Optie"), 0L).ToLong() != option) {
            rs.Fields("ID_Optie").SetValue(option);
            rs.Update();
        }
    }
}

// The documents or pictures as the tab shows them become the element's rows
// of the plan's own table: rows added, changed and deleted there are added,
// changed and deleted through the plan's recordset, inside the undo group.
long frmObject::WriteFiles(Grid& grid, long tableKind, const char* idField)
{
    ado::Recordset* shown = grid.Recordset();
    ado::RecordsetPtr table = plan_->DataSet(tableKind);
    if (!shown || !table) return kWritten;
    std::set<long> kept;
    // A clone has its own position and filter, so walking through it does not move the grid's
    // current row.
    auto rows = shown->Clone();
    for (rows->SetFilter(""); !rows->IsEOF(); rows->MoveNext()) {
        const long id = long(rows->Fields(idField).Value().ToLong());
        kept.insert(id);
        Filtered one(*table, Criterion(idField, id));
        if (table->IsEOF()) table->AddNew();
        // A new row must be written even if no field turns out to differ.
        bool differs = table->EditMode() == ado::adEditAdd;
        for (int field = 0; field < rows->FieldCount(); ++field) {
            const std::string& name = rows->Fields(field).Name();
            // Columns that the plan's table lacks are passed over, and equal values are not set,
            // so an unchanged row is never written.
            if (!table->HasField(name) || table->Fields(name).Value() == rows->Fields(field).Value()) continue;
            table->Fields(name).SetValue(rows->Fields(field).Value());
            differs = true;
        }
        if (differs) {
            if (const long answer = WriteRow(*table); answer != kWritten) return answer;
        }
    }
    // Collected first and deleted afterwards, because deleting while walking the filtered rows
    // would disturb the position. If the plan has 4, 5 and 6 and the grid 4, 6 and 9, then 9 was
    // added above and 5 is deleted here.
    std::vector<long> gone;
    {
        Filtered element(*table, Criterion("ID_Element", key_.ID));
        for (; !table->IsEOF(); table->MoveNext())
            if (const long id = long(table->Fields(idField).Value().ToLong()); !kept.count(id)) gone.push_back(id);
    }
    for (const long id : gone) {
        Filtered one(*table, Criterion(idField, id));
        if (!table->IsEOF()) table->Delete();
    }
    return kWritten;
}

long frmObject::WriteLink(bool& quantityChanged)
{
    if ((!changed_[chKoppel] && !new_) || !parentKey_ || parentKey_->ID <= 0 || rsKoppel_->IsEOF()) return kWritten;
    ado::Recordset& rs = *rsKoppel_;
    const Shown now = NowShown();
    const bool factor = Differs(now.hoeveelheid, read_.hoeveelheid);
    const bool type = Differs(now.linkType, read_.linkType);
    if (!factor && !type) return kWritten;
    const std::string letter = LinkType();
    const ado::Variant stored = ADO::CheckNull(rs.Fields("sType"), std::string());
    // Compared before the fields are set, as in WriteElement. A factor going from 1 to 2 or
    // another letter asks for the quantity roll-up; a flag that is already true stays true.
    quantityChanged = quantityChanged || (factor && Stored(rs, "dHoeveelheid", 0) != txtHoeveelheid_->Value()) ||
                      (type && (stored.IsEmpty() ? std::string() : stored.ToText()) != letter);
    if (factor) rs.Fields("dHoeveelheid").SetValue(txtHoeveelheid_->Value());
    if (type) rs.Fields("sType").SetValue(letter);
    return WriteRow(rs);
}
