/*
 * Edits the plan's level structure through one grid bound to a batch recordset on the table
 * Niveau. GetData binds the two, and each refresh of the grid then draws the appearance samples
 * from the stored appearance texts. Adding and removing pass through ToolClick, which refuses both
 * once the plan has elements; NewLevel and DeleteLevel work on the recordset and have Renumber
 * close or open the gap in the numbers. SetData writes the batch, so the database sees the changes
 * together.
 */
#include "windows/setup/frmNiveau.h"

#include "frame/Global.h"
#include "frame/Guard.h"
#include "grid/Grid.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/setup/AppearanceSample.h"

namespace {

constexpr const char* kColumns =
    "{[CAP=Niveau][FLD=nNiveau][POS=1][WDT=1000][ALG=0][FMT=][TYP=0][HID=N][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Omschrijving][FLD=sOmschrijving][POS=2][WDT=3000][ALG=0][FMT=][TYP=0][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Type][FLD=nType][POS=3][WDT=1000][ALG=0][FMT=][TYP=0][HID=N][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Opmaak][FLD=sOpmaak][POS=4][WDT=3000][ALG=0][FMT=][TYP=0][HID=N][EDT=N][BUT=Y][HYP=N][CHK=N][TAG=]}";
// mOpmaak has no grid column of its own: it is fetched so that AfterDataRefresh can turn it into
// the sample shown in sOpmaak, which the query does not supply.
constexpr const char* kQuery = "SELECT ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak FROM Niveau ORDER BY nNiveau";

}  // namespace

frmNiveau::frmNiveau(QWidget* parent) : GridEditor("frmNiveau", "Niveaus", "4.1 Niveaus", parent)
{
    // The handlers are attached before Load, so they are in place when the grid first gets its
    // data.
    vsNiveaus_ = AddGrid("vsNiveaus", kColumns);
    vsNiveaus_->On.AfterDataRefresh = [this] { AfterDataRefresh(); };
    vsNiveaus_->On.ToolClick = [this](GridButton& tool) { ToolClick(tool.Key()); };
    vsNiveaus_->On.ValidateEdit = [this](long, const std::string& key, std::string& text, bool& cancel) {
        ValidateEdit(key, text, cancel);
    };
    vsNiveaus_->On.ButtonClick = [this](long row, const std::string& key) { ButtonClick(row, key); };
    Global::SetDialogValue(false);
    Load();
}

void frmNiveau::GetData()
{
    Guard guard("frmNiveau.GetData");
    guard.Run([&] {
        // Texts and numbers pair up by position, so an nType of 3 shows as "Begroting". Both lists
        // must keep the same length and order.
        vsNiveaus_->ComboList("nType", {"Object", "Actie", "Begroting", "Middel", "Gebrek"}, {1, 2, 3, 4, 5}, 0);
    });
    guard.Run([&] { rsNiveau_ = Bind(*vsNiveaus_, kQuery); });
}

void frmNiveau::AfterDataRefresh()
{
    Guard guard("frmNiveau.vsNiveaus_AfterDataRefresh");
    guard.Run([&] { AppearanceSample::Fill(*vsNiveaus_, "sOpmaak", "mOpmaak"); });
}

void frmNiveau::ToolsAvailable(::Grid& grid, GridButtons& tools)
{
    if (auto* tool = tools.Item("New")) tool->SetEnabled(true);
    // Rows count from 1, so a current row of 0 leaves Delete off, as does a level of another type
    // than 1 (object).
    if (auto* tool = tools.Item("Delete"))
        tool->SetEnabled(grid.Row() > 0 && grid.Value("nType", grid.Row(), 0, 0L).ToLong() == 1);
}

bool frmNiveau::PlanHasElements()
{
    ado::RecordsetPtr elements = Plan().DataSet(clsPlan::tkElement);
    return elements && !(elements->IsBOF() && elements->IsEOF());
}

void frmNiveau::ToolClick(const std::string& key)
{
    Guard guard("frmNiveau.vsNiveaus_ToolClick");
    // The return inside the lambda leaves only the lambda, so this flag carries the refusal out to
    // the method.
    bool refused = false;
    guard.Run([&] {
        if (!PlanHasElements()) return;
        ui::MsgBox("Er zijn al objecten toegevoegd. De niveaustructuur is niet meer te wijzigen!", ui::vbCritical);
        refused = true;
    });
    if (refused || guard.Left()) return;
    guard.Run([&] {
        if (!rsNiveau_) return;
        if (key == "New") NewLevel();
        else if (key == "Delete") DeleteLevel();
    });
    MarkChanged();
}

// Every level moves one down and the new object level becomes level 1.
void frmNiveau::NewLevel()
{
    // The ID is taken before anything is renumbered, so that without a usable one the existing
    // levels stay as they are.
    const long id = Plan().NewID();
    if (id < 1) return;
    // Frees number 1 for the new record: levels 1, 2, 3 become 2, 3, 4.
    Renumber(0, 1);
    rsNiveau_->AddNew();
    rsNiveau_->Fields("ID_Niveau").SetValue(id);
    rsNiveau_->Fields("nNiveau").SetValue(1L);
    rsNiveau_->Fields("nType").SetValue(1L);
    rsNiveau_->Fields("sOmschrijving").SetValue(std::string("Niveau 1"));
    rsNiveau_->Fields("mOpmaak").SetValue("[CFR=" + std::to_string(0) + "][CBK=" + std::to_string(16777215) + "]");
    rsNiveau_->Update();
    rsNiveau_->SetSort("nNiveau");
    // The new level is the current row, so that it can be taken back at once.
    ShowRows(*vsNiveaus_, 1);
}

void frmNiveau::DeleteLevel()
{
    const long row = vsNiveaus_->Row();
    if (vsNiveaus_->Value("nType", row, 0, 0L).ToLong() != 1) {
        Warn("De niveau's activiteit, begroting, middel en gebrek kunnen niet worden verwijderd!");
        return;
    }
    if (!ToCurrentRecord(*vsNiveaus_)) return;
    // The number must be read while the record still exists. Deleting level 2 of 1, 2, 3, 4 then
    // leaves 1, 3, 4, which Renumber(2, -1) turns into 1, 2, 3.
    const long level = long(rsNiveau_->Fields("nNiveau").Value().ToLong());
    rsNiveau_->Delete();
    Renumber(level, -1);
    ShowRows(*vsNiveaus_, 1);
}

// Moves every level numbered above `above` by `step`.
void frmNiveau::Renumber(long above, long step)
{
    // BOF and EOF together mean an empty recordset, on which MoveFirst would fail.
    if (rsNiveau_->IsBOF() && rsNiveau_->IsEOF()) return;
    for (rsNiveau_->MoveFirst(); !rsNiveau_->IsEOF(); rsNiveau_->MoveNext()) {
        const long level = long(rsNiveau_->Fields("nNiveau").Value().ToLong());
        if (level <= above) continue;
        rsNiveau_->Fields("nNiveau").SetValue(level + step);
        rsNiveau_->Update();
    }
}

void frmNiveau::ValidateEdit(const std::string& colKey, const std::string& text, bool& cancel)
{
    Guard guard("frmNiveau.vsNiveaus_ValidateEdit");
    guard.Run([&] {
        if (colKey == "sOmschrijving" && text.empty()) cancel = Warn("Een omschrijving is verplicht!");
    });
    MarkChanged();
}

void frmNiveau::ButtonClick(long row, const std::string& colKey)
{
    Guard guard("frmNiveau.vsNiveaus_ButtonClick");
    guard.Run([&] {
        if (colKey == "sOpmaak" && AppearanceChosen(row)) Global::SetDialogValue(true);
    });
    MarkChanged();
    // The appearance dialog's own result is not this window's.
    Global::SetDialogResult(-1);
}

bool frmNiveau::AppearanceChosen(long row)
{
    const std::string appearance = AppearanceSample::Choose(*vsNiveaus_, row, "sOpmaak");
    // An empty text means that no appearance was chosen; the stored one is kept and the dialog
    // value stays as it was.
    if (appearance.empty()) return false;
    WriteField(*vsNiveaus_, row, "mOpmaak", appearance);
    return true;
}

bool frmNiveau::SetData()
{
    Guard guard("frmNiveau.SetData");
    // Stays -1 when the save does not finish, so the method then returns false. Only 0 counts as
    // saved; 2 makes the window read the levels again.
    long answer = -1;
    guard.Run([&] { answer = SaveBatch(rsNiveau_.get()); });
    guard.Run([&] {
        if (answer == 2) GetData();
    });
    ClearChanged();
    return answer == 0;
}
