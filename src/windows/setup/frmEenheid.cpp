/*
 * Shows the rows of table Eenheid in one grid and turns the grid's events into edits on the
 * recordset bound to it. The constructor adds the grid, hooks its events and then loads; GetData
 * binds the recordset that ToolClick, ValidateEdit and SetData work on. SetData first drops rows
 * that still carry the placeholder, then saves the batch, and binds afresh when the save answers
 * 2.
 */
#include "windows/setup/frmEenheid.h"

#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "grid/Grid.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"

namespace {

constexpr const char* kColumns =
    "{[CAP=Eenheid][FLD=sEenheid][POS=1][WDT=3000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}";
// ID_Eenheid has no column in kColumns but must stay in the query: ToolClick fills it and
// ValidateEdit reads it.
constexpr const char* kQuery = "SELECT ID_Eenheid, sEenheid FROM Eenheid ORDER BY sEenheid";
// ToolClick writes this text and DropPlaceholders looks for exactly the same text, so both need
// this one constant.
constexpr const char* kPlaceholder = "< Eenheid >";

}  // namespace

frmEenheid::frmEenheid(QWidget* parent) : GridEditor("frmEenheid", "Eenheden", {}, parent)
{
    SetKeyHelp("4.3 Eenheden");
    vsEenheid_ = AddGrid("vsEenheid", kColumns);
    vsEenheid_->On.ToolClick = [this](GridButton& tool) { ToolClick(tool.Key()); };
    vsEenheid_->On.ValidateEdit = [this](long row, const std::string& key, std::string& text, bool& cancel) {
        ValidateEdit(row, key, text, cancel);
    };
    Load();
}

void frmEenheid::GetData()
{
    Guard guard("frmEenheid.GetData");
    guard.Run([&] { rsEenheid_ = Bind(*vsEenheid_, kQuery); });
}

void frmEenheid::ToolClick(const std::string& key)
{
    Guard guard("frmEenheid.vsEenheid_ToolClick");
    guard.Run([&] {
        if (!rsEenheid_) return;
        if (key == "New") {
            const long id = Plan().NewID();
            rsEenheid_->AddNew();
            rsEenheid_->Fields("ID_Eenheid").SetValue(id);
            rsEenheid_->Fields("sEenheid").SetValue(std::string(kPlaceholder));
            rsEenheid_->Update();
            ShowRows(*vsEenheid_, vsEenheid_->Rows());
            EditNewRow(*vsEenheid_, "sEenheid");
        } else if (key == "Delete") {
            // The count includes one row that is no unit: at 3 rows two units are left and one may
            // go, at 2 the last unit stays.
            if (vsEenheid_->Rows() > 2) {
                if (!DeleteAgreed(vsEenheid_->Row())) return;
                // Delete removes the recordset's current record, so the recordset has to stand on
                // the grid's row first.
                if (!ToCurrentRecord(*vsEenheid_)) return;
                rsEenheid_->Delete();
                ShowRows(*vsEenheid_, 1);
            } else {
                Warn("Er moet minimaal één eenheid aanwezig blijven in de begroting!");
            }
        }
    });
    MarkChanged();
}

// Elements keep their unit as text, so a unit that elements use would only
// vanish from the unit list; that is not done without a question.
bool frmEenheid::DeleteAgreed(long row) const
{
    const std::string unit = vsEenheid_->Value("sEenheid", row, 0, std::string()).ToText();
    const long users = long(
        DataBase().TableValue("SELECT COUNT(*) AS n FROM Element WHERE (sEenheid = ?)", "n", 0L, {unit}).ToLong());
    if (users == 0) return true;
    return ui::MsgBox("De eenheid '" + unit + "' wordt nog gebruikt in de begroting en wordt verwijderd!\r\r"
                      "Wilt U doorgaan?",
                      ui::vbYesNo + ui::vbExclamation) == ui::vbYes;
}

void frmEenheid::ValidateEdit(long row, const std::string& colKey, const std::string& text, bool& cancel)
{
    Guard guard("frmEenheid.vsEenheid_ValidateEdit");
    guard.Run([&] {
        if (colKey != "sEenheid") return;
        if (text.empty()) {
            cancel = Warn("Een code is verplicht!");
            return;
        }
        // The row's own ID is left out of the search, or a name confirmed unchanged would clash
        // with itself: for ID 7 and "m2" only a row other than 7 named "m2" cancels the edit.
        const std::string id = vsEenheid_->Value("ID_Eenheid", row, 0, 0L).ToText();
        if (AnyOther(*rsEenheid_, "(ID_Eenheid <> " + id + ") AND (sEenheid = " + Quoted(text) + ")"))
            cancel = Warn("Er moet een unieke code worden ingevoerd!");
    });
    MarkChanged();
}

bool frmEenheid::SetData()
{
    Guard guard("frmEenheid.SetData");
    // Starts at -1 so that a save that ends in an error is not taken for the 0 that means success.
    long answer = -1;
    guard.Run([&] { DropPlaceholders(); });
    guard.Run([&] { answer = SaveBatch(rsEenheid_.get()); });
    guard.Run([&] {
        if (answer == 2) GetData();
    });
    ClearChanged();
    return answer == 0;
}

// A new row whose name was never typed over names no unit: it is left out
// rather than stored as a unit called "< Eenheid >".
void frmEenheid::DropPlaceholders()
{
    if (!rsEenheid_ || rsEenheid_->RecordCount() == 0) return;
    for (rsEenheid_->MoveFirst(); !rsEenheid_->IsEOF(); rsEenheid_->MoveNext())
        if (rsEenheid_->Fields("sEenheid").Value().ToText() == kPlaceholder) rsEenheid_->Delete();
}
