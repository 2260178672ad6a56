/*
 * Edits two linked batch recordsets through two grids: the row that is current in the code grid
 * decides which options the second grid shows. The constructor hooks the grid events to the
 * private methods, loads the data and then opens the undo group. OptionsFollowCode is the link
 * between the grids; it runs on a row change and again after a code is added or deleted and after
 * a save. Edits wait in the recordsets until SetData writes them, except for a level change, which
 * deletes element links in the plan straight away and relies on the undo group to bring them back.
 */
#include "windows/setup/frmSorteerCodes.h"

#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "grid/Grid.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/setup/AppearanceSample.h"

#include <algorithm>

namespace {

// The FLD names double as the column keys that the handlers below compare with, so a renamed field
// must be renamed there too. sOpmaak is a button column that shows a sample; the appearance text
// itself is kept in the field mOpmaak.
constexpr const char* kCodeColumns =
    "{[CAP=Sorteercode][FLD=sSorteerCode][POS=1][WDT=2000][ALG=0][FMT=][TYP=8][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Niveau][FLD=nNiveau][POS=2][WDT=2000][ALG=0][FMT=][TYP=3][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Actief][FLD=bActief][POS=3][WDT=1000][ALG=0][FMT=][TYP=0][HID=N][EDT=Y][BUT=N][HYP=N][CHK=Y][TAG=]}"
    "{[CAP=Opmaak][FLD=sOpmaak][POS=4][WDT=3000][ALG=0][FMT=][TYP=8][HID=N][EDT=N][BUT=Y][HYP=N][CHK=N][TAG=]}";
constexpr const char* kOptionColumns =
    "{[CAP=Optie][FLD=sOptie][POS=1][WDT=2000][ALG=0][FMT=][TYP=0][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Omschrijving][FLD=sOmschrijving][POS=2][WDT=3000][ALG=0][FMT=][TYP=0][HID=N][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}";
constexpr const char* kNewCodeAppearance =
    "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]";
constexpr long kButtonBarTwips = 555;
constexpr int kTwipsPerPixel = 15;

// Integer division drops the remainder: 555 twips give 37 pixels, 100 twips give 6.
int Pixels(long twips) { return int(twips / kTwipsPerPixel); }

}  // namespace

frmSorteerCodes::frmSorteerCodes(QWidget* parent)
    : GridEditor("frmSorteerCodes", "Sorteercodes", "4.2 Sorteercodes", parent)
{
    vsSorteercode_ = AddGrid("vsSorteercode", kCodeColumns);
    vsOptie_ = AddGrid("vsOptie", kOptionColumns);
    vsSorteercode_->On.AfterDataRefresh = [this] {
        Guard guard("frmSorteerCodes.vsSorteercode_AfterDataRefresh");
        guard.Run([&] { AppearanceSample::Fill(*vsSorteercode_, "sOpmaak", "mOpmaak"); });
    };
    // The event's arguments are ignored: OptionsFollowCode asks the grid for its current row, so
    // it can also be called where no row change was raised.
    vsSorteercode_->On.RowColChange = [this](ado::Recordset*, long, const std::string&, long, const std::string&,
                                             long) { OptionsFollowCode(); };
    vsSorteercode_->On.ToolClick = [this](GridButton& tool) { CodeToolClick(tool.Key()); };
    vsSorteercode_->On.ValidateEdit = [this](long row, const std::string& key, std::string& text, bool& cancel) {
        ValidateCode(row, key, text, cancel);
    };
    vsSorteercode_->On.AfterEdit = [this](long row, const std::string& key) { AfterCodeEdit(row, key); };
    vsSorteercode_->On.ButtonClick = [this](long row, const std::string& key) { ButtonClick(row, key); };
    vsOptie_->On.ToolClick = [this](GridButton& tool) { OptionToolClick(tool.Key()); };
    vsOptie_->On.ValidateEdit = [this](long row, const std::string& key, std::string& text, bool& cancel) {
        ValidateOption(row, key, text, cancel);
    };
    Guard guard("frmSorteerCodes.Form_Load");
    guard.Run([&] {
        // The text shown is the description, while the data behind an entry is the level number,
        // which LevelChangeRefused reads back from the open list.
        vsSorteercode_->DataComboList(*DataBase().Connection(), "nNiveau",
                                      "SELECT nNiveau, sOmschrijving FROM Niveau WHERE (nType <> 5) ORDER BY nNiveau",
                                      "*sOmschrijving", "nNiveau", 0);
    });
    Load();
    // Opened after loading, so the group covers what is done in the window and not the filling of
    // the grids.
    guard.Run([&] { OpenOwnUndoGroup("Wijziging sorteercodes"); });
}

// The options are bound first: binding the codes moves their current row,
// which filters the options.
void frmSorteerCodes::GetData()
{
    Guard guard("frmSorteerCodes.GetData");
    guard.Run([&] { rsOptie_ = Bind(*vsOptie_, "SELECT * FROM SorteerOptie ORDER BY sOptie"); });
    guard.Run([&] { rsCode_ = Bind(*vsSorteercode_, "SELECT * FROM SorteerCode ORDER BY sSorteerCode"); });
    // Also needed when there is no code at all: the current ID is then 0 and the options are
    // filtered on that.
    guard.Run([&] { OptionsFollowCode(); });
}

// Row 0 is the heading, so with three codes Rows() is 4 and rows 1 to 3 are valid. Outside that
// range the result is 0, which callers read as "no current code".
long frmSorteerCodes::CurrentCodeID() const
{
    const long row = vsSorteercode_->Row();
    if (row < 1 || row >= vsSorteercode_->Rows()) return 0;
    return long(vsSorteercode_->Value("ID_Sorteer", row, 0, 0L).ToLong());
}

void frmSorteerCodes::OptionsFollowCode()
{
    Guard guard("frmSorteerCodes.vsSorteercode_RowColChange");
    guard.Run([&] {
        // A row change can arrive before the options are bound, and then there is nothing to
        // filter.
        if (!rsOptie_) return;
        // The filter stays on the recordset until the next call replaces it, for instance
        // "(ID_Sorteer = 12)" for code 12. SetData has to lift it before saving.
        rsOptie_->SetFilter("(ID_Sorteer = " + std::to_string(CurrentCodeID()) + ")");
        ShowRows(*vsOptie_, 1);
    });
}

void frmSorteerCodes::CodeToolClick(const std::string& key)
{
    Guard guard("frmSorteerCodes.vsSorteercode_ToolClick");
    guard.Run([&] {
        if (!rsCode_) return;
        if (key == "New") {
            // The ID is drawn from the plan before the record exists, so options can already refer
            // to the new code while neither has been saved.
            const long id = Plan().NewID();
            rsCode_->AddNew();
            rsCode_->Fields("ID_Sorteer").SetValue(id);
            rsCode_->Fields("sSorteerCode").SetValue(std::string("< Sorteercode >"));
            // A starting value; AfterCodeEdit replaces it as soon as a level is chosen.
            rsCode_->Fields("nType").SetValue(1L);
            // Active from the start: an inactive code is left out of the
            // element window, and a blank flag gave a code nobody could use.
            rsCode_->Fields("bActief").SetValue(true);
            rsCode_->Fields("mOpmaak").SetValue(std::string(kNewCodeAppearance));
            rsCode_->Update();
            ShowRows(*vsSorteercode_, vsSorteercode_->Rows());
            // Moves the filter to the new code's ID, so that the options of the previously current
            // code do not stay on show.
            OptionsFollowCode();
            EditNewRow(*vsSorteercode_, "sSorteerCode");
        } else if (key == "Delete") {
            // The heading counts as a row: 2 means one code is left and the deletion is refused, 3
            // means two codes and it may go on.
            if (vsSorteercode_->Rows() <= 2) {
                Warn("Er moet minimaal één sorteercode aanwezig blijven in de begroting!");
                return;
            }
            const std::string code = vsSorteercode_->Value("sSorteerCode", vsSorteercode_->Row(), 0, std::string()).ToText();
            if (ui::MsgBox("De sorteercode '" + code + "' wordt verwijderd!\r\rWilt U doorgaan?",
                           ui::vbYesNo + ui::vbExclamation) != ui::vbYes)
                return;
            // Delete acts on the recordset's current record, which need not be the grid's row, so
            // the two are brought together first. If that fails, nothing is deleted.
            if (!ToCurrentRecord(*vsSorteercode_)) return;
            rsCode_->Delete();
            ShowRows(*vsSorteercode_, 1);
            OptionsFollowCode();
        }
    });
    MarkChanged();
}

// Runs before the new text reaches the row; setting cancel refuses the edit. For a level the
// decision lies with LevelChangeRefused, for a code text it must be filled in and unique.
void frmSorteerCodes::ValidateCode(long row, const std::string& colKey, const std::string& text, bool& cancel)
{
    Guard guard("frmSorteerCodes.vsSorteercode_ValidateEdit");
    guard.Run([&] {
        if (colKey == "nNiveau") {
            cancel = LevelChangeRefused(row);
        } else if (colKey == "sSorteerCode") {
            if (text.empty()) {
                cancel = Warn("Een code is verplicht!");
                return;
            }
            const std::string id = vsSorteercode_->Value("ID_Sorteer", row, 0, 0L).ToText();
            // The row's own ID is left out, or confirming an unchanged code would find itself as a
            // duplicate. Looking in the recordset instead of the table also catches codes added
            // since the last save.
            if (AnyOther(*rsCode_, "(ID_Sorteer <> " + id + ") AND (sSorteerCode = " + Quoted(text) + ")"))
                cancel = Warn("Er moet een unieke code worden ingevoerd!");
        }
    });
    MarkChanged();
}

// The level picked in the open list against the one the code has; a new
// level costs the code its element links, after a question.
bool frmSorteerCodes::LevelChangeRefused(long row)
{
    flex::FlexGrid& cells = vsSorteercode_->vsGrid();
    const long picked = cells.ComboIndex();
    if (picked < 0) return false;
    // The leading "0" lets an empty text through as 0, where stol would throw; "3" becomes "03"
    // and still gives 3.
    const long level = std::stol("0" + cells.ComboData(picked));
    // During validation the row still holds the old level, which makes this comparison possible.
    // AfterCodeEdit, which runs later, reads the new one from the same cell.
    const long before = long(vsSorteercode_->Value("nNiveau", row, 0, 0L).ToLong());
    if (level == before) return false;
    const long sortID = long(vsSorteercode_->Value("ID_Sorteer", row, 0, 0L).ToLong());
    if (!HasLinks(sortID)) return false;  // nothing given, so nothing to lose or to warn of
    if (ui::MsgBox("Als U doorgaat worden al toegekende sorteercodes verwijderd!", ui::vbYesNo + ui::vbExclamation) !=
        ui::vbYes)
        return true;
    DeleteLinks(sortID);
    return false;
}

// Whether any element carries the code; the plan's link recordset is left
// unfiltered, as every user of it leaves it.
bool frmSorteerCodes::HasLinks(long sortID)
{
    ado::RecordsetPtr links = Plan().DataSet(clsPlan::tkSorteerKoppel);
    if (!links) return false;
    links->SetFilter("(ID_Sorteer = " + std::to_string(sortID) + ")");
    // In ADO a recordset is empty when BOF and EOF are both true.
    const bool any = !(links->IsBOF() && links->IsEOF());
    links->SetFilter("");
    return any;
}

// Through the plan's own recordset, so that the plan records every deletion
// in the window's undo group and clears the element's sort cell.
void frmSorteerCodes::DeleteLinks(long sortID)
{
    ado::RecordsetPtr links = Plan().DataSet(clsPlan::tkSorteerKoppel);
    if (!links) return;
    links->SetFilter("(ID_Sorteer = " + std::to_string(sortID) + ")");
    try {
        if (!(links->IsBOF() && links->IsEOF())) {
            // Works from the last link to the first: after a deletion MovePrevious steps to a
            // record the deletion did not touch. With three links it deletes the third, second and
            // first, and then BOF ends the loop.
            links->MoveLast();
            while (!links->IsBOF() && !links->IsEOF()) {
                links->Delete();
                links->MovePrevious();
            }
        }
    } catch (...) {
        // The recordset is shared with the rest of the plan, so the filter must come off after a
        // failure too; the error then goes on to the guard in ValidateCode.
        links->SetFilter("");
        throw;
    }
    links->SetFilter("");
}

// A code carries the data kind of its level.
void frmSorteerCodes::AfterCodeEdit(long row, const std::string& colKey)
{
    if (colKey != "nNiveau") return;
    const long level = long(vsSorteercode_->Value("nNiveau", row, 0, 0L).ToLong());
    // The 1 is the fallback for a level without a value in Niveau, the same kind a new code starts
    // with.
    const ado::Variant kind = DataBase().TableValue("SELECT nType FROM Niveau WHERE (nNiveau = ?)", "nType", 1L, {level});
    WriteField(*vsSorteercode_, row, "nType", kind.ToLong());
}

void frmSorteerCodes::OptionToolClick(const std::string& key)
{
    Guard guard("frmSorteerCodes.vsOptie_ToolClick");
    guard.Run([&] {
        if (!rsOptie_) return;
        if (key == "New") {
            const long code = CurrentCodeID();
            // An option cannot exist without a code to belong to.
            if (code <= 0) return;
            const long id = Plan().NewID();
            rsOptie_->AddNew();
            // Must be the current code: with another ID the new row would fall outside the active
            // filter and not appear in the grid.
            rsOptie_->Fields("ID_Sorteer").SetValue(code);
            rsOptie_->Fields("ID_Optie").SetValue(id);
            rsOptie_->Fields("sOptie").SetValue(std::string("< Optie >"));
            rsOptie_->Update();
            ShowRows(*vsOptie_, vsOptie_->Rows());
            EditNewRow(*vsOptie_, "sOptie");
        } else if (key == "Delete") {
            if (!ToCurrentRecord(*vsOptie_)) return;
            rsOptie_->Delete();
            ShowRows(*vsOptie_, 1);
        }
    });
    MarkChanged();
}

void frmSorteerCodes::ValidateOption(long row, const std::string& colKey, const std::string& text, bool& cancel)
{
    Guard guard("frmSorteerCodes.vsOptie_ValidateEdit");
    guard.Run([&] {
        if (colKey != "sOptie") return;
        if (text.empty()) {
            cancel = Warn("Een code is verplicht!");
            return;
        }
        const std::string id = vsOptie_->Value("ID_Optie", row, 0, 0L).ToText();
        // Options need to be unique within their own code, so codes 7 and 8 may both have an
        // option "A". The row itself is excluded by its ID.
        if (AnyOther(*rsOptie_, "(ID_Sorteer = " + std::to_string(CurrentCodeID()) + ") AND (ID_Optie <> " + id +
                                    ") AND (sOptie = " + Quoted(text) + ")"))
            cancel = Warn("Er moet een unieke code worden ingevoerd!");
    });
    MarkChanged();
}

void frmSorteerCodes::ButtonClick(long row, const std::string& colKey)
{
    Guard guard("frmSorteerCodes.vsSorteercode_ButtonClick");
    guard.Run([&] {
        if (colKey != "sOpmaak") return;
        const std::string appearance = AppearanceSample::Choose(*vsSorteercode_, row, "sOpmaak");
        // An empty text means nothing was chosen, and the stored appearance stays as it was.
        if (appearance.empty()) return;
        WriteField(*vsSorteercode_, row, "mOpmaak", appearance);
        Global::SetDialogValue(true);
    });
    MarkChanged();
    Global::SetDialogResult(-1);
}

// The codes first; the options only after them, every code's at once.
bool frmSorteerCodes::SetData()
{
    Guard guard("frmSorteerCodes.SetData");
    // Starts as a failure, so a save that breaks off before giving an answer is not taken for a
    // success; 0 is the answer that counts as saved.
    long answer = -1;
    guard.Run([&] { answer = SaveBatch(rsCode_.get()); });
    guard.Run([&] {
        // Options refer to codes by ID, so they are not written when saving the codes did not
        // succeed.
        if (answer != 0 || !rsOptie_) return;
        rsOptie_->SetFilter("");
        answer = SaveBatch(rsOptie_.get());
    });
    guard.Run([&] {
        // Answer 2 reads both tables afresh; otherwise the filter lifted above is put back for the
        // current code.
        if (answer == 2) GetData();
        else OptionsFollowCode();
    });
    ClearChanged();
    return answer == 0;
}

// Unsaved changes take the link deletions of level changes back with them.
void frmSorteerCodes::BeforeUnload()
{
    Guard guard("frmSorteerCodes.Form_Unload");
    guard.Run([&] { TakeBackOwnGroup(); });
}

// Splits the height by a percentage from the user's settings, in twips. With height 6000 and ratio
// 50 the code grid gets 3000 - 50 = 2950, from 100 to 3050. The option grid starts at 3100 and
// gets 6000 - 555 - 100 - 2950 - 200 = 2195. The max calls keep a very small window from giving
// negative sizes.
void frmSorteerCodes::LayoutGrids(long width, long height)
{
    double ratio = 50;
    if (auto* settings = Global::Settings()) {
        bool ok = false;
        ratio = QString::fromStdString(settings->Variable(Global::SettingsUser(), "SorteerCode", "Verhouding", 50L).ToText())
                    .toDouble(&ok);
        if (!ok) ratio = 1.0;
    }
    const long left = 100, top = 100, w = std::max(0L, width - 200);
    const long h = std::max(0L, long(height * ratio / 100) - 50);
    vsSorteercode_->setGeometry(Pixels(left), Pixels(top), Pixels(w), Pixels(h));
    vsOptie_->setGeometry(Pixels(left), Pixels(top + h + 50), Pixels(w),
                          Pixels(std::max(0L, height - kButtonBarTwips - top - h - 200)));
}
