// Loading the options window from the options row, and writing back on OK
// what no bound control writes itself.
#include "report/windows/frmRapportOpties.h"

#include "report/clsRapportLibAlgemeen.h"
#include "report/mRapportGlobal.h"
#include "report/windows/mRapportRoutines.h"

#include "QebFunc/ADO.h"
#include "QebFunc/UtilsLists.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uFilter.h"
#include "RapportDef/uInteger.h"
#include "RapportDef/uJaar.h"
#include "RapportDef/uNiveau.h"
#include "RapportDef/uPercentage.h"
#include "frame/Global.h"
#include "frame/clsHelpFile.h"
#include "frame/frmMain.h"
#include "model/PlanLevels.h"
#include "plan/clsPlan.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const char* const kHelpTopic = "5.2.3 Opties";

// A stored option as a button index: Null or no number counts as 0.
int Index(const ado::Variant& waarde)
{
    // The result is cut to a whole number and used as a button id, so an option that was never
    // stored selects the button with id 0.
    return int(LibAlgemeen().fnStr2Single(waarde));
}

// Checks the button whose id equals index and unchecks the others. An index that no button has
// leaves the group without a choice; checkedId() is then -1 and SaveOpties keeps the stored column
// as it is.
void Selecteer(QButtonGroup& groep, int index)
{
    // An exclusive group refuses to uncheck its current button, so exclusivity is lifted while the
    // buttons are set one by one and restored afterwards.
    groep.setExclusive(false);
    for (QAbstractButton* knop : groep.buttons()) knop->setChecked(groep.id(knop) == index);
    groep.setExclusive(true);
}

}  // namespace

// Expects AfdrDef to be set, since it is dereferenced here and in Init without a test. moment_
// gets the definition before Init ties the controls to the options row, thus ahead of the edits
// that those controls write into it.
void frmRapportOpties::Laden()
{
    if (QWidget* hoofd = Global::MainWindow()) setWindowIcon(hoofd->windowIcon());
    mRapportRoutines::CentreerForm(*this);
    moment_.Vastleggen(*AfdrDef);
    Init();
    LeesOpties();
}

// The current options row, or null when there is no definition, its recordset is not open, or it
// stands on no row. Reads and writes of single options go through this test, so a missing row
// makes them do nothing instead of failing.
std::shared_ptr<ado::Recordset> frmRapportOpties::OptieRij() const
{
    auto rs = AfdrDef ? AfdrDef->RsDefOpties() : nullptr;
    if (!rs || rs->State() != ado::adStateOpen || rs->IsBOF() || rs->IsEOF()) return nullptr;
    return rs;
}

// A missing row gives Null, just like a stored Null, so callers need a single test for "no value"
// and cannot tell the two apart.
ado::Variant frmRapportOpties::Kolom(const std::string& kolom) const
{
    auto rs = OptieRij();
    return rs ? rs->Fields(kolom).Value() : ado::Variant::Null();
}

// Writes one column and updates the row at once, so later reads through Kolom see the new value
// before the user presses OK. Without a row the value is dropped silently.
void frmRapportOpties::SchrijfKolom(const std::string& kolom, const ado::Variant& waarde)
{
    auto rs = OptieRij();
    if (!rs) return;
    rs->Fields(kolom).SetValue(waarde);
    rs->Update();
}

// The order matters. The level lists get their rows before their stored values are set, BindAlles
// fills the boxes and option groups that InitKopInfoControls reads, and PasRegelsToe comes last
// because it derives the enabled state from all of them.
void frmRapportOpties::Init()
{
    cAfdrDef& d = *AfdrDef;
    setWindowTitle("Afdrukopties");
    gebonden_.Bind(Ctl<QCheckBox>("chkOmschrijving"), d.FLD_OPTIE_B_OMSCHRIJVING);
    gebonden_.Bind(Ctl<QCheckBox>("chkNotitie"), d.FLD_OPTIE_B_NOTITIE);
    gebonden_.Bind(Ctl<QCheckBox>("chkBestekstekst"), d.FLD_OPTIE_B_BESTEKSTEKST);
    gebonden_.Bind(Ctl<QCheckBox>("chkOverzichtDocumenten"), d.FLD_OPTIE_B_OVERZICHTDOCUMENTEN);
    VulNiveaus();
    uNiveau1_->SetValue(LibAlgemeen().fnStr2Single(d.Opties()->dSelectieNiveaus));
    uFilter_->SetValue(LibAlgemeen().fnStr2Single(d.Opties()->dFilterNiveaus));
    uNiveau1_->Arrange();
    uFilter_->Arrange();
    VulSortWeergave();
    VulSorteerCodes();
    BindAlles();
    InitKopInfoControls();
    PasRegelsToe();
}

// The plan's levels from the top level down, then the two sort rows; the
// defect level shares its number with the action level and is left out. The
// levels are those a sort view reads: a plan whose Niveau table names none
// has them in its links, and a value of this list keeps only the levels it
// shows, so that without them every level went from the report.
void frmRapportOpties::VulNiveaus()
{
    ado::RecordsetPtr rs = AfdrData->DataBase().Recordset(
        "SELECT * FROM (" + PlanLevels::Query(AfdrData->DataBase()) + ") ORDER BY nNiveau DESC", ado::adOpenStatic,
        ado::adLockReadOnly);
    if (rs && !(rs->IsBOF() && rs->IsEOF())) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const auto nNiveau = std::int16_t(rs->Fields("nNiveau").Value().ToLong());
            // Called without editing, so this only builds the display text of the stored filter; a
            // level without a filter row gives an empty text.
            const std::string filterText = fnFilterText(nNiveau, false);
            const ado::Variant omschrijving = rs->Fields("sOmschrijving").Value();
            const std::string naam = omschrijving.IsNull() ? std::string() : omschrijving.ToText().substr(0, 25);
            // Skipped before either list gets its row, so uNiveau1_ and uFilter_ keep the same
            // rows in the same order.
            if (rs->Fields("nType").Value().ToLong() == 5) continue;
            uNiveau1_->AddNiveau(naam);
            uFilter_->AddNiveau(naam, filterText, nNiveau);
        }
    }
    // The sort rows carry the numbers 0 and -1, below those of the levels. FilterCodeLijst relies
    // on them: -1 takes the options of the first sort-code chooser, 0 those of the second, and
    // numbers above 0 mean a level.
    uNiveau1_->AddNiveau("Sortering #2");
    uFilter_->AddNiveau("Sortering #2", fnFilterText(0, false), 0);
    uNiveau1_->AddNiveau("Sortering #1");
    uFilter_->AddNiveau("Sortering #1", fnFilterText(-1, false), -1);
    // The editor's result comes back through sFilterText, which FilterBewerken replaces with the
    // new display text; the stored filter itself is written in fnFilterText.
    uFilter_->Edit = [this](std::int16_t, std::string& sFilterText, std::int16_t& nNiveauOfType) {
        FilterBewerken(sFilterText, nNiveauOfType);
    };
    uFilter_->Click = [this] { FilterClick(); };
}

// The first entry stands for no sort view and is selected before the table is read. It therefore
// stays selected when the table is empty or no longer holds the stored view, and SaveOpties then
// stores that entry's data.
void frmRapportOpties::VulSortWeergave()
{
    QComboBox& lijst = *lstSortWeergave_;
    Utils::FillListBox(lijst, {"Geen sorteerweergave"}, {0});
    lijst.setCurrentIndex(0);
    const int gekozen = AfdrDef->Opties()->nSorteerBeeld;
    ado::RecordsetPtr rs = AfdrData->DataBase().Recordset("SELECT * FROM SorteerBeeld ORDER BY sOmschrijving",
                                                          ado::adOpenStatic, ado::adLockReadOnly);
    if (!rs || (rs->IsBOF() && rs->IsEOF())) return;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const ado::Variant naam = rs->Fields("sOmschrijving").Value();
        const long id = long(ADO::CheckNull(rs->Fields("ID_Beeld"), 0L).ToLong());
        lijst.addItem(QString::fromStdString("Gesorteerd - " + (naam.IsNull() ? std::string() : naam.ToText())),
                      int(id));
        // The entry just added is the last one, so its index is count() - 1: with two views added
        // after the fixed entry, count() is 3 and the second view has index 2.
        if (id == gekozen) lijst.setCurrentIndex(lijst.count() - 1);
    }
}

// Both combos list the plan's sort codes and show the code whose ID_Sorteer
// the options row holds.
void frmRapportOpties::VulSorteerCodes()
{
    // A static cursor, because the loop below walks the same recordset twice, once for each combo,
    // and has to return to the first row in between.
    adoSortCode_ = AfdrData->DataBase().Recordset("select * from SORTEERCODE order by sSorteerCode",
                                                  ado::adOpenStatic, ado::adLockReadOnly);
    const std::string kolommen[] = {AfdrDef->FLD_OPTIE_N_SORTEER_FILTERINDEX1, AfdrDef->FLD_OPTIE_N_SORTEER_FILTERINDEX2};
    QComboBox* combos[] = {cboSorteerCode1_, cboSorteerCode2_};
    for (int i = 0; i < 2; ++i) {
        QComboBox& combo = *combos[i];
        combo.clear();
        if (adoSortCode_ && !(adoSortCode_->IsBOF() && adoSortCode_->IsEOF()))
            for (adoSortCode_->MoveFirst(); !adoSortCode_->IsEOF(); adoSortCode_->MoveNext())
                combo.addItem(QString::fromStdString(ADO::CheckNull(adoSortCode_->Fields("sSorteerCode"), "").ToText()),
                              int(adoSortCode_->Fields("ID_Sorteer").Value().ToLong()));
        // With Null stored, or a code that is no longer in the table (findData gives -1), the
        // combo shows no choice. GekozenSorteerCode then returns Null and SaveOpties leaves the
        // stored code alone.
        const ado::Variant opgeslagen = Kolom(kolommen[i]);
        combo.setCurrentIndex(opgeslagen.IsNull() ? -1 : combo.findData(int(opgeslagen.ToLong())));
    }
}

// Ties the remaining controls to their columns, so that their edits need no code in SaveOpties.
// The option groups are the exception: they are only loaded here and are written back on OK.
void frmRapportOpties::BindAlles()
{
    cAfdrDef& d = *AfdrDef;
    auto jaar = [&](const char* naam, const std::string& kolom, const std::string& basis) {
        uJaar& vak = Ctl<uJaar>(naam);
        // Both fields of a year range take their start year from the from-year column: with 2024
        // stored there, the to-year field also gets StartJaar 2024. KoppelJaren keeps that up when
        // the from-year changes. An empty basis leaves StartJaar untouched.
        if (!basis.empty()) vak.StartJaar = std::int16_t(Kolom(basis).IsNull() ? 0 : Kolom(basis).ToLong());
        vak.SetDataSource(&d);
        vak.SetDataField(kolom);
    };
    // Generic because uInteger and uPercentage are tied through the same two setters.
    auto vak = [&](auto* box, const std::string& kolom) {
        box->SetDataSource(&d);
        box->SetDataField(kolom);
    };
    auto vink = [&](const char* naam, const std::string& kolom) { gebonden_.Bind(Ctl<QCheckBox>(naam), kolom); };
    vink("chkFilterUitvoeringsjaar", d.FLD_OPTIE_B_UITVOERINGSJAAR);
    jaar("uUitvoeringsJaarVan", d.FLD_OPTIE_N_VANAF_UITVOERINGSJAAR, d.FLD_OPTIE_N_VANAF_UITVOERINGSJAAR);
    jaar("uUitvoeringsJaarTm", d.FLD_OPTIE_N_TM_UITVOERINGSJAAR, d.FLD_OPTIE_N_VANAF_UITVOERINGSJAAR);
    vak(&Ctl<uInteger>("uUitvoeringsJaarAantal"), d.FLD_OPTIE_N_AANTAL_UITVOERINGSJAAR);
    jaar("uJaaroverzichtVan", d.FLD_OPTIE_N_VANAF_JAAR, d.FLD_OPTIE_N_VANAF_JAAR);
    jaar("uJaarOverzichtTm", d.FLD_OPTIE_N_TM_JAAR, d.FLD_OPTIE_N_VANAF_JAAR);
    vak(&Ctl<uInteger>("uJaarOverzichtAantal"), d.FLD_OPTIE_N_AANTAL_JAAR);
    ZetOptieGroepen();
    jaar("uVanafReserveringen", d.FLD_OPTIE_N_VANAF_RESERVERING, {});
    vink("chkMetOpslag", d.FLD_OPTIE_B_OPSLAG);
    vak(&Ctl<uPercentage>("uPercOpslag"), d.FLD_OPTIE_F_PERC_OPSLAG);
    vink("chkInStaartOpslag", d.FLD_OPTIE_B_INSTAART_OPSLAG);
    vink("chkMetPrijsstijging", d.FLD_OPTIE_B_PRIJSSTIJGING);
    jaar("uVanafPrijsStijging", d.FLD_OPTIE_N_VANAF_PRIJSSTIJGING, {});
    vak(&Ctl<uPercentage>("uPercPrijsStijging"), d.FLD_OPTIE_F_PERC_PRIJSSTIJGING);
    vink("chkInStaartPrijsstijging", d.FLD_OPTIE_B_INSTAART_PRIJSSTIJGING);
    vink("chkMetBTW", d.FLD_OPTIE_B_BTW);
    vak(&Ctl<uPercentage>("uPercBTW"), d.FLD_OPTIE_F_PERC_BTW);
    vink("chkInStaartBTW", d.FLD_OPTIE_B_INSTAART_BTW);
    vink("chkTotalen", d.FLD_OPTIE_B_TOTALEN);
    vink("chkInspringen", d.FLD_OPTIE_B_INSPRINGEN);
    vak(&Ctl<uInteger>("uInspringPosities"), d.FLD_OPTIE_N_POSITIES_INSPRINGEN);
    vink("chkLegeRegels", d.FLD_OPTIE_B_REGEL_ZONDERKOSTEN);
    vink("chkAfbeeldingen", d.FLD_OPTIE_B_AFBEELDING);
    vak(&Ctl<uInteger>("uEerstePag"), d.FLD_OPTIE_N_EERSTE_PAGINA);
    vink("chkLogo", d.FLD_OPTIE_B_LOGO);
    gebonden_.Bind(Ctl<QLineEdit>("txtLogo"), d.FLD_OPTIE_S_LOGO);
    vink("chkWatermerk", d.FLD_OPTIE_B_WATERMERK);
    gebonden_.Bind(Ctl<QLineEdit>("txtWatermerk"), d.FLD_OPTIE_S_TEKST_WATERMERK);
    ToonLogo();
}

// Checking a button from code does not emit idClicked, so none of the rules tied to these groups
// run here; Init applies them afterwards through PasRegelsToe.
void frmRapportOpties::ZetOptieGroepen()
{
    const cAfdrDef& d = *AfdrDef;
    Selecteer(*optWatAfdrukken_, Index(Kolom(d.FLD_OPTIE_N_AFDRUKKEN)));
    Selecteer(*optAfdrukken_, Index(Kolom(d.FLD_OPTIE_N_BEDRAGEN_AFDRUKKEN)));
    Selecteer(*optNulKosten_, Index(Kolom(d.FLD_OPTIE_N_INDIEN_GEEN_KOSTEN)));
    Selecteer(*optAfronden_, Index(Kolom(d.FLD_OPTIE_N_BEDRAGEN_AFRONDEN)));
    Selecteer(*optPaginaNummering_, Index(Kolom(d.FLD_OPTIE_N_NUMMERINGSWIJZE)));
}

// The ID_Sorteer held as data by the chosen entry of chooser nr, or Null when nothing is chosen.
// FilterCodeLijst turns that Null into 0 for its query.
ado::Variant frmRapportOpties::GekozenSorteerCode(int nr) const
{
    const QComboBox& combo = SorteerCode(nr);
    if (combo.currentIndex() < 0) return ado::Variant::Null();
    return ado::Variant(long(combo.currentData().toInt()));
}

// Writes the choices of the controls that have no binding: the sort choosers, the two level lists,
// the option groups and the sort view. Bound boxes have no line here.
void frmRapportOpties::SaveOpties()
{
    cAfdrDef& d = *AfdrDef;
    auto rs = OptieRij();
    if (!rs) return;
    auto zet = [&](const std::string& kolom, const ado::Variant& waarde) { rs->Fields(kolom).SetValue(waarde); };
    // A chooser without a choice must not overwrite its column, or a stored code that the combo
    // could not show would be lost on OK.
    if (!GekozenSorteerCode(1).IsNull()) zet(d.FLD_OPTIE_N_SORTEER_FILTERINDEX1, GekozenSorteerCode(1));
    if (!GekozenSorteerCode(2).IsNull()) zet(d.FLD_OPTIE_N_SORTEER_FILTERINDEX2, GekozenSorteerCode(2));
    zet(d.FLD_OPTIE_D_SELECTIENIVEAUS, double(uNiveau1_->Value()));
    zet(d.FLD_OPTIE_D_FILTERNIVEAUS, double(uFilter_->Value()));
    const std::pair<QButtonGroup*, const std::string*> groepen[] = {
        {optWatAfdrukken_, &d.FLD_OPTIE_N_AFDRUKKEN},
        {optAfdrukken_, &d.FLD_OPTIE_N_BEDRAGEN_AFDRUKKEN},
        {optNulKosten_, &d.FLD_OPTIE_N_INDIEN_GEEN_KOSTEN},
        {optAfronden_, &d.FLD_OPTIE_N_BEDRAGEN_AFRONDEN},
        {optPaginaNummering_, &d.FLD_OPTIE_N_NUMMERINGSWIJZE}};
    // checkedId() is -1 for a group without a checked button; the column then keeps its old value.
    for (const auto& [groep, kolom] : groepen)
        if (groep->checkedId() >= 0) zet(*kolom, long(groep->checkedId()));
    // The path is taken from the row, not from the text box, and the file is read again, so a path
    // typed by hand also gets its picture stored. When the file does not exist or is empty, the
    // stored picture stays.
    const ado::Variant logo = rs->Fields(d.FLD_OPTIE_S_LOGO).Value();
    if (!logo.IsNull() && !logo.ToText().empty())
        Foto_SaveThumbnailToRecordset2(&rs->Fields(d.FLD_OPTIE_O_LOGO), logo.ToText());
    // The code of the first chooser is stored twice: as the filter index of sort row 1 and here as
    // the sort index of the report.
    if (!GekozenSorteerCode(1).IsNull()) zet(d.FLD_OPTIE_N_SORTEERINDEX, GekozenSorteerCode(1));
    if (lstSortWeergave_->currentIndex() >= 0)
        zet(d.FLD_OPTIE_N_SORTEER_BEELD, long(lstSortWeergave_->currentData().toInt()));
    // zet only sets field values, unlike SchrijfKolom, which updates after each one; this single
    // call closes the whole series.
    d.Update();
}

void frmRapportOpties::ToonHelp() { Global::HelpFile().Help(Global::MainWindow(), kHelpTopic); }

// Only the value 0 leaves the level list open for changes; any other value disables it.
void frmRapportOpties::NiveausAan(int waarde) { uNiveau1_->SetEnabled(waarde == 0); }
