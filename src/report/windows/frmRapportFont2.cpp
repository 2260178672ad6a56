/*
 * Edits the print style and separation of a report definition's style rows, working directly on
 * those rows. Kiezen records their state, loads the grid and shows the window; GetData hands the
 * rows to the grid, and the refresh handler then turns codes into readable text and fills the
 * style samples. Because edits land in the rows at once, OK has nothing left to save, and leaving
 * any other way relies on the recorded state. AfdrDef must be set before Kiezen.
 */
#include "report/windows/frmRapportFont2.h"

#include "RapportDef/cAfdrDef.h"
#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsDataBase.h"
#include "frame/frmMain.h"
#include "grid/Grid.h"
#include "grid/GridButtons.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"
#include "windows/setup/AppearanceSample.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cctype>

namespace {

// Only the separation column can be edited in its cell (EDT=Y); the style column has a button
// (BUT=Y) that ends up in ButtonClick.
constexpr const char* kColumns =
    "{[CAP=Omschrijving][FLD=sCode][POS=1][WDT=3000][ALG=0][FMT=][TYP=0][HID=N][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Opmaak][FLD=sOpmaak][POS=2][WDT=2000][ALG=0][FMT=][TYP=0][HID=N][EDT=N][BUT=Y][HYP=N][CHK=N][TAG=]}"
    "{[CAP=Niveauscheiding][FLD=nNieuweRegelOfPagina][POS=3][WDT=1400][ALG=0][FMT=][TYP=0][HID=N][EDT=Y][BUT=N][HYP=N]"
    "[CHK=Y][TAG=]}";
// Used in integer divisions, which round down: 8100 / 15 = 540 pixels, but 100 / 15 = 6.
constexpr int kTwipsPerPixel = 15;

// Drops trailing spaces and makes capitals, so a padded or lower-case code still matches the keys
// in fnOmschr.
std::string Boven(std::string tekst)
{
    while (!tekst.empty() && tekst.back() == ' ') tekst.pop_back();
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char above 127 can give.
    std::transform(tekst.begin(), tekst.end(), tekst.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return tekst;
}

}  // namespace

frmRapportFont2::frmRapportFont2(QWidget* parent) : GridEditor("frmRapportFont2", "", "", parent)
{
    resize(8100 / kTwipsPerPixel, 4290 / kTwipsPerPixel);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    vsNiveaus_ = AddGrid("vsNiveaus", kColumns);
    vsNiveaus_->bNoCloseInTerminate = true;  // the rows belong to the definition
    // The tool bar stays empty: the rows are the definition's, none is added or deleted.
    vsNiveaus_->On.ToolsInit = [](GridButtons&) {};
    vsNiveaus_->On.ToolsAvailable = [](GridButtons&) {};
    vsNiveaus_->On.AfterDataRefresh = [this] { AfterDataRefresh(); };
    vsNiveaus_->On.ButtonClick = [this](long row, const std::string& key) { ButtonClick(row, key); };
    // Accepts the edit as typed; the handler only marks the window as changed.
    vsNiveaus_->On.ValidateEdit = [this](long, const std::string&, std::string&, bool&) { MarkChanged(); };
}

// The order counts: level names come from the plan's database, so the plan is taken before Load,
// and the rows are recorded before the user can change one. When the active plan is not a clsPlan
// the cast gives null, and level codes are then shown as they are.
void frmRapportFont2::Kiezen()
{
    AfdrData = dynamic_cast<clsPlan*>(Begrotingen().ActivePlan().get());
    if (QWidget* hoofd = Global::MainWindow()) setWindowIcon(hoofd->windowIcon());
    moment_.Vastleggen(*AfdrDef, true);
    Load();
    ui::ShowModal(*this);
    QApplication::processEvents();
}

void frmRapportFont2::GetData()
{
    Guard guard("frmRapportFont2.GetData");
    guard.Run([&] {
        // Texts and stored values are paired by position: "3 regels overslaan" stands for 3 and
        // "nieuwe pagina" for -1.
        vsNiveaus_->ComboList(AfdrDef->FLD_OPMAAK_NIEUWEREGELOFPAGINA,
                              {"aansluitend", "1 regel overslaan", "2 regels overslaan", "3 regels overslaan",
                               "nieuwe pagina"},
                              {0, 1, 2, 3, -1}, 0);
    });
    guard.Run([&] {
        vsNiveaus_->SetDataMode(2);
        vsNiveaus_->SetRecordset(AfdrDef->RsDefOpmaak().get());
    });
}

bool frmRapportFont2::SetData()
{
    // This flag is what keeps BeforeUnload from putting the old values back.
    bevestigd_ = true;
    ClearChanged();
    return true;
}

void frmRapportFont2::AfterDataRefresh()
{
    Guard guard("frmRapportFont2.vsNiveaus_AfterDataRefresh");
    guard.Run([&] { AppearanceSample::Fill(*vsNiveaus_, "sOpmaak", AfdrDef->FLD_OPMAAK_OPMAAK); });
    guard.Run([&] {
        // Starting at FixedRows skips the heading rows.
        for (long row = vsNiveaus_->FixedRows(); row < vsNiveaus_->Rows(); ++row) {
            const std::string code = vsNiveaus_->Value(AfdrDef->FLD_OPMAAK_CODE, row, 0, std::string()).ToText();
            vsNiveaus_->SetValue("sCode", row, fnOmschr(code));
        }
    });
}

void frmRapportFont2::ButtonClick(long row, const std::string& colKey)
{
    Guard guard("frmRapportFont2.vsNiveaus_ButtonClick");
    guard.Run([&] {
        if (colKey != "sOpmaak") return;
        const std::string opmaak = AppearanceSample::Choose(*vsNiveaus_, row, "sOpmaak", true);
        // An empty answer means no style was chosen, so the row keeps the one it has.
        if (!opmaak.empty()) WriteField(*vsNiveaus_, row, AfdrDef->FLD_OPMAAK_OPMAAK, opmaak);
    });
    MarkChanged();
    Global::SetDialogResult(-1);
}

// Tries the two numbered prefixes first, then the fixed words, which must match whole. "niv_2 "
// becomes "NIV_2", the number 2 is cut out and the name of level 2 is returned, or the code itself
// if that name is empty. A code that fits nothing gives an empty text.
std::string frmRapportFont2::fnOmschr(const std::string& code) const
{
    const std::string t = Boven(code);
    if (t.rfind("NIV_", 0) == 0) {
        const std::string naam = fnNiveauOmschr(std::stoi(t.substr(4)));
        return naam.empty() ? code : naam;
    }
    if (t.rfind("SOR_", 0) == 0) {
        const std::string naam = fnNiveauSortering(std::stoi(t.substr(4)));
        return naam.empty() ? code : naam;
    }
    static const std::pair<const char*, const char*> vast[] = {
        {"KOP", "Koptekst"},         {"VOET", "Voettekst"},        {"NOTITIE", "Notitie"},
        {"BESTEKSTEKST", "Bestekstekst"}, {"OVERZICHT DOCUMENTEN", "Overzicht documenten"},
        {"STAART", "Staarttotalen"}, {"ACHTERGROND", "Achtergrond"}};
    for (const auto& [sleutel, omschrijving] : vast)
        if (t == sleutel) return omschrijving;
    return {};
}

std::string frmRapportFont2::fnNiveauOmschr(int nNiveau) const
{
    // Without a plan there is no database to ask; the empty answer makes fnOmschr fall back on the
    // code.
    if (!AfdrData) return {};
    return AfdrData->DataBase()
        .TableValue("SELECT sOmschrijving FROM Niveau WHERE nNiveau = ?", "sOmschrijving", std::string(), {nNiveau})
        .ToText();
}

std::string frmRapportFont2::fnNiveauSortering(int) { return {}; }

void frmRapportFont2::LayoutGrids(long width, long height)
{
    // Width and height come in twips. A height of 4290 leaves 4290 - 755 = 3535, so 235 pixels;
    // the max keeps a very small window from giving a negative size.
    vsNiveaus_->setGeometry(100 / kTwipsPerPixel, 100 / kTwipsPerPixel, std::max(0L, width - 200) / kTwipsPerPixel,
                            std::max(0L, height - 555 - 200) / kTwipsPerPixel);
}

// Leaving without "&Ok" takes back what the window wrote into the rows.
void frmRapportFont2::BeforeUnload()
{
    if (!bevestigd_) moment_.Terug();
}
