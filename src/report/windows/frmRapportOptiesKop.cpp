// The options window's rules: which controls are enabled, the page header
// items and the options they mirror, the linked year fields, the level
// check on leaving the level list, and the logo file.
#include "report/windows/frmRapportOpties.h"

#include "platform/WindowKeys.h"

#include "report/windows/frmRapportFont2.h"

#include "QebFunc/Files.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uInteger.h"
#include "RapportDef/uJaar.h"
#include "RapportDef/uKopInfoAanUit.h"
#include "RapportDef/uNiveau.h"
#include "RapportDef/uPercentage.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "platform/ado/Error.h"
#include "platform/ado/Field.h"
#include "platform/ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace {

// These numbers index kop_, so changing their order ties options to other header items. The first
// five have a value of their own in the options row, the next five mirror options set elsewhere in
// the window, and page numbering has only a tick and an alignment.
enum eKop { kDatum, kTijd, kProjectNaam, kProjectNr, kValuta, kBedrag1000, kIndexering, kOpslag, kBTW,
            kReservering, kPaginaNummering };

// Null counts as off, so an option that was never stored does not switch its header item on.
bool Waar(const ado::Variant& waarde) { return !waarde.IsNull() && waarde.ToBool(); }

// Text that is empty or no whole number gives 0, which the year rules below read as "no year
// filled in".
int Heel(const uTextBase& vak) { return vak.Box().text().trimmed().toInt(); }

// isAncestorOf does not count a widget as its own ancestor, hence the separate comparison. A null
// widget lies in nothing.
bool Binnen(const QWidget* widget, const QWidget& ouder)
{
    return widget && (widget == &ouder || ouder.isAncestorOf(widget));
}

}  // namespace

// The check boxes are tied through toggled, which also fires when code changes them; the option
// groups through idClicked, which fires only on a click by the user. Loading the window therefore
// does not run the group rules, and PasRegelsToe has to.
void frmRapportOpties::KoppelRegels()
{
    auto vink = [this](const char* naam, auto regel) {
        connect(&Ctl<QCheckBox>(naam), &QCheckBox::toggled, this, regel);
    };
    vink("chkFilterUitvoeringsjaar", [this](bool aan) {
        Ctl<uJaar>("uUitvoeringsJaarVan").SetEnabled(aan);
        Ctl<uJaar>("uUitvoeringsJaarTm").SetEnabled(aan);
    });
    vink("chkInspringen", [this](bool aan) { Ctl<uInteger>("uInspringPosities").SetEnabled(aan); });
    vink("chkLogo", [this](bool aan) { Ctl<QLineEdit>("txtLogo").setEnabled(aan); });
    vink("chkWatermerk", [this](bool aan) { Ctl<QLineEdit>("txtWatermerk").setEnabled(aan); });
    vink("chkMetOpslag", [this] { OpslagClick(); });
    vink("chkMetPrijsstijging", [this] { PrijsstijgingClick(); });
    vink("chkMetBTW", [this] { BTWClick(); });
    connect(optAfdrukken_, &QButtonGroup::idClicked, this, [this] { uVanReserveringenEnable(); });
    connect(optWatAfdrukken_, &QButtonGroup::idClicked, this, [this] { WatAfdrukkenClick(); });
    // The rounding choice is mirrored in a header item, which must follow it at once.
    connect(optAfronden_, &QButtonGroup::idClicked, this, [this] { InitKopInfoControls(); });
    // Percentages, years and ticks changed on one tab show up in the header items because these
    // are filled again at every change of tab.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this] { InitKopInfoControls(); });
    connect(&Ctl<QPushButton>("cmdOpmaak"), &QPushButton::clicked, this, [this] {
        frmRapportFont2 stijlen(this);
        stijlen.AfdrDef = AfdrDef;
        stijlen.Kiezen();
    });
    connect(&Ctl<QPushButton>("cmdLogo"), &QPushButton::clicked, this, [this] { KiesLogo(); });
    // This signal covers the whole application, so the conditions pick out one case: focus moves
    // from inside the level list to a widget outside it while the window is visible. Without the
    // test on naar, switching to another program, which leaves no focus widget, would also bring
    // up the message.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* van, QWidget* naar) {
        // Left for Annuleren the levels are put back, not checked.
        if (isVisible() && Binnen(van, *uNiveau1_) && !Binnen(naar, *uNiveau1_) && naar &&
            !platform::LeavingForCancel(*van))
            NiveausVerlaten();
    });
}

// Brings the enabled state in line with the loaded values. The other rules are reached through the
// two calls at the end: WatAfdrukkenClick handles what depends on printing amounts, FilterClick
// the sort-code choosers.
void frmRapportOpties::PasRegelsToe()
{
    for (const char* naam : {"chkFilterUitvoeringsjaar", "chkInspringen", "chkLogo", "chkWatermerk"}) {
        QCheckBox& vink = Ctl<QCheckBox>(naam);
        // Emitted by hand because loading a box with the state it already had emits nothing, so
        // its dependent fields would keep their initial enabled state.
        emit vink.toggled(vink.isChecked());
    }
    WatAfdrukkenClick();
    FilterClick();
}

bool frmRapportOpties::MetBedragen() const { return optWatAfdrukken_->checkedId() == ::Bedragen; }

// Works from coarse to fine: first everything about amounts is switched together, then the three
// click rules switch off again what their own box does not allow. With amounts on and chkMetOpslag
// unticked, uPercOpslag is enabled here and disabled again by OpslagClick. Calling those rules
// first would leave it enabled.
void frmRapportOpties::WatAfdrukkenClick()
{
    const bool b = MetBedragen();
    for (QAbstractButton* knop : optAfdrukken_->buttons()) knop->setEnabled(b);
    uVanReserveringenEnable();
    for (const char* naam : {"chkMetOpslag", "chkMetPrijsstijging", "chkMetBTW", "chkTotalen"})
        Ctl<QCheckBox>(naam).setEnabled(b);
    Ctl<uPercentage>("uPercOpslag").SetEnabled(b);
    Ctl<uJaar>("uVanafPrijsStijging").SetEnabled(b);
    // PrijsstijgingClick does not touch this percentage, so this is the line that decides its
    // state.
    Ctl<uPercentage>("uPercPrijsStijging").SetEnabled(b);
    Ctl<uPercentage>("uPercBTW").SetEnabled(b);
    OpslagClick();
    PrijsstijgingClick();
    BTWClick();
}

// The start year of the reservations can be filled in only when amounts are printed and the button
// with id 1 is chosen, the same id that switches on the reservation item in the page header.
void frmRapportOpties::uVanReserveringenEnable()
{
    Ctl<uJaar>("uVanafReserveringen").SetEnabled(MetBedragen() && optAfdrukken_->checkedId() == 1);
}

// Only the enabled state changes. The tick and the percentage keep their values, so they are there
// again when the user goes back to printing amounts.
void frmRapportOpties::OpslagClick()
{
    const bool aan = MetBedragen() && Ctl<QCheckBox>("chkMetOpslag").isChecked();
    Ctl<uPercentage>("uPercOpslag").SetEnabled(aan);
    Ctl<QCheckBox>("chkInStaartOpslag").setEnabled(aan);
}

// The percentage follows the amounts choice only; the start year its box.
void frmRapportOpties::PrijsstijgingClick()
{
    const bool aan = MetBedragen() && Ctl<QCheckBox>("chkMetPrijsstijging").isChecked();
    Ctl<uJaar>("uVanafPrijsStijging").SetEnabled(aan);
    Ctl<QCheckBox>("chkInStaartPrijsstijging").setEnabled(aan);
}

// Follows the pattern of OpslagClick: percentage and second box need both the amounts choice and
// the tick.
void frmRapportOpties::BTWClick()
{
    const bool aan = MetBedragen() && Ctl<QCheckBox>("chkMetBTW").isChecked();
    Ctl<uPercentage>("uPercBTW").SetEnabled(aan);
    Ctl<QCheckBox>("chkInStaartBTW").setEnabled(aan);
}

// Called once focus has already left the level list. It cannot hold the focus there, so it shows
// the message and then brings the focus back.
void frmRapportOpties::NiveausVerlaten()
{
    if (uNiveau1_->fnbHogerNiveauGeselecteerd()) return;
    ui::MsgBox("Selecteer minimaal één niveau boven acties.", ui::vbOKOnly + ui::vbExclamation, kProgramTitle);
    uNiveau1_->setFocus(Qt::OtherFocusReason);
    // Rows count from 1 here, so RowCount() is itself the number of a row. In an empty list there
    // is no such check box and the focus stays on the list.
    if (uNiveau1_->RowCount() > 0) uNiveau1_->Check(uNiveau1_->RowCount()).setFocus(Qt::OtherFocusReason);
}

// --- page header -------------------------------------------------------------

void frmRapportOpties::InitKopInfoControls()
{
    // Runs on loading, on every change of tab and on a click in the rounding group, so it must be
    // repeatable: it fills each item again from the current options. Without an options row the
    // items stay as they are.
    if (!OptieRij()) return;
    const cAfdrDef& d = *AfdrDef;
    // Accepts alignments from -1 to 2 and turns anything else, Null included, into 0: a stored 2
    // stays 2, a stored 5 becomes 0.
    auto uitlijnen = [&](const std::string& kolom) {
        const ado::Variant waarde = Kolom(kolom);
        const int plaats = waarde.IsNull() ? 0 : int(waarde.ToLong());
        return plaats < -1 || plaats > 2 ? 0 : plaats;
    };
    // For items with a value of their own: tick, value and alignment all come from the options
    // row, and the value can be edited.
    auto eigen = [&](eKop kop, int soort, const std::string& b, const char* caption, const std::string& s,
                     const std::string& u) {
        bool bewerkbaar = true;
        kop_[kop]->Init(soort, Waar(Kolom(b)), caption, Kolom(s), uitlijnen(u), bewerkbaar, true);
    };
    // Formats a number for the header text in the user's locale. Without group separators a year
    // reads 2025 and not 2.025, and the 'g' format with 15 digits drops trailing zeros, so 2.50
    // reads 2,5 in a Dutch locale.
    auto getal = [&](const std::string& kolom) {
        const ado::Variant waarde = Kolom(kolom);
        QLocale regionaal;
        regionaal.setNumberOptions(QLocale::OmitGroupSeparator);
        return waarde.IsNull() ? std::string() : regionaal.toString(waarde.ToDouble(), 'g', 15).toStdString();
    };
    // For items that follow another option: the tick and the text are worked out here and the
    // value is not editable. Only the alignment comes from the item's own column.
    auto gespiegeld = [&](eKop kop, bool aan, const std::string& tekst, const std::string& u) {
        bool bewerkbaar = false;
        kop_[kop]->Init(Tekst, aan, "", tekst, uitlijnen(u), bewerkbaar, true);
    };
    // True when the first box is ticked and the second is not. A percentage whose second box is
    // ticked thus gets no header item.
    auto metNietInStaart = [&](const char* met, const char* staart) {
        return Ctl<QCheckBox>(met).isChecked() && !Ctl<QCheckBox>(staart).isChecked();
    };
    eigen(kDatum, Datum, d.FLD_OPTIE_B_DATUM, "Datum", d.FLD_OPTIE_S_DATUM, d.FLD_OPTIE_U_DATUM);
    eigen(kTijd, Tijd, d.FLD_OPTIE_B_TIJD, "Tijd", d.FLD_OPTIE_S_TIJD, d.FLD_OPTIE_U_TIJD);
    eigen(kProjectNaam, Tekst, d.FLD_OPTIE_B_PROJECTNAAM, "Projectnaam", d.FLD_OPTIE_S_PROJECTNAAM, d.FLD_OPTIE_U_PROJECTNAAM);
    eigen(kProjectNr, Tekst, d.FLD_OPTIE_B_PROJECTNR, "Projectnr", d.FLD_OPTIE_S_PROJECTNR, d.FLD_OPTIE_U_PROJECTNR);
    eigen(kValuta, Tekst, d.FLD_OPTIE_B_VALUTA, "Valuta", d.FLD_OPTIE_S_VALUTA, d.FLD_OPTIE_U_VALUTA);
    // Asks the button group and not the stored column, since SaveOpties writes that column only on
    // OK and until then it may hold the previous choice.
    gespiegeld(kBedrag1000, optAfronden_->checkedId() == DuizendEuro, "Bedragen maal 1000", d.FLD_OPTIE_U_BEDRAGEN_AFRONDEN);
    gespiegeld(kIndexering, metNietInStaart("chkMetPrijsstijging", "chkInStaartPrijsstijging"),
               "Indexering " + getal(d.FLD_OPTIE_F_PERC_PRIJSSTIJGING) + "%", d.FLD_OPTIE_U_PRIJSSTIJGING);
    gespiegeld(kOpslag, metNietInStaart("chkMetOpslag", "chkInStaartOpslag"),
               "Opslag " + getal(d.FLD_OPTIE_F_PERC_OPSLAG) + "%", d.FLD_OPTIE_U_OPSLAG);
    gespiegeld(kBTW, metNietInStaart("chkMetBTW", "chkInStaartBTW"), "BTW " + getal(d.FLD_OPTIE_F_PERC_BTW) + "%",
               d.FLD_OPTIE_U_BTW);
    gespiegeld(kReservering, optAfdrukken_->checkedId() == 1,
               "Reservering vanaf " + getal(d.FLD_OPTIE_N_VANAF_RESERVERING), d.FLD_OPTIE_U_RESERVERING);
    bool bewerkbaar = true;
    kop_[kPaginaNummering]->Init(Tekst, Waar(Kolom(d.FLD_OPTIE_B_PAGINANUMMERING)), "Paginanummering",
                                 std::string(), uitlijnen(d.FLD_OPTIE_U_PAGINANUMMERING), bewerkbaar, false);
    // Its value editor is hidden, so its caption may take that room.
    kop_[kPaginaNummering]->Check().adjustSize();
}

// The column names never change, so the handlers can be tied before the
// window has its store.
void frmRapportOpties::KoppelKop()
{
    // Static because the Checked handler at the end uses it without capturing it, long after this
    // method has returned.
    static const cAfdrDefNamen n;
    // The column names are captured by value, so each handler owns its copies and does not depend
    // on the arguments of this helper.
    auto eigen = [this](eKop kop, const std::string& b, const std::string& s, const std::string& u) {
        kop_[kop]->Changed = [this, b, s, u](bool bAan, const ado::Variant& vWaarde, int eUitlijnen) {
            KopGewijzigd(b, s, u, bAan, vWaarde, eUitlijnen);
        };
    };
    eigen(kDatum, n.FLD_OPTIE_B_DATUM, n.FLD_OPTIE_S_DATUM, n.FLD_OPTIE_U_DATUM);
    eigen(kTijd, n.FLD_OPTIE_B_TIJD, n.FLD_OPTIE_S_TIJD, n.FLD_OPTIE_U_TIJD);
    eigen(kProjectNaam, n.FLD_OPTIE_B_PROJECTNAAM, n.FLD_OPTIE_S_PROJECTNAAM, n.FLD_OPTIE_U_PROJECTNAAM);
    eigen(kProjectNr, n.FLD_OPTIE_B_PROJECTNR, n.FLD_OPTIE_S_PROJECTNR, n.FLD_OPTIE_U_PROJECTNR);
    eigen(kValuta, n.FLD_OPTIE_B_VALUTA, n.FLD_OPTIE_S_VALUTA, n.FLD_OPTIE_U_VALUTA);
    const std::pair<eKop, const std::string*> gespiegeld[] = {
        {kBedrag1000, &n.FLD_OPTIE_U_BEDRAGEN_AFRONDEN}, {kIndexering, &n.FLD_OPTIE_U_PRIJSSTIJGING},
        {kOpslag, &n.FLD_OPTIE_U_OPSLAG},                 {kBTW, &n.FLD_OPTIE_U_BTW},
        {kReservering, &n.FLD_OPTIE_U_RESERVERING},       {kPaginaNummering, &n.FLD_OPTIE_U_PAGINANUMMERING}};
    // These items store only their alignment. The tick and text of the mirrored ones belong to
    // other controls, so writing them here would create a second source; the tick of page
    // numbering goes through Checked below.
    for (const auto& [kop, kolom] : gespiegeld)
        kop_[kop]->Changed = [this, kolom = *kolom](bool, const ado::Variant&, int eUitlijnen) {
            SchrijfKolom(kolom, long(eUitlijnen));
        };
    // Besides storing the tick, this enables the numbering choices and the first page number only
    // while page numbering is on.
    kop_[kPaginaNummering]->Checked = [this](bool bChecked) {
        for (QAbstractButton* knop : optPaginaNummering_->buttons()) knop->setEnabled(bChecked);
        Ctl<uInteger>("uEerstePag").SetEnabled(bChecked);
        SchrijfKolom(n.FLD_OPTIE_B_PAGINANUMMERING, bChecked);
    };
}

// Stores the tick, value and alignment of one item in a single update, then passes the value on to
// the project info of the definition.
void frmRapportOpties::KopGewijzigd(const std::string& bKolom, const std::string& sKolom, const std::string& uKolom,
                                    bool bAan, const ado::Variant& vWaarde, int eUitlijnen)
{
    auto rs = OptieRij();
    if (!rs) return;
    rs->Fields(bKolom).SetValue(bAan);
    rs->Fields(sKolom).SetValue(vWaarde);
    rs->Fields(uKolom).SetValue(long(eUitlijnen));
    rs->Update();
    cAfdrProjectInfo& info = AfdrDef->ProjectInfo();
    const std::string tekst = vWaarde.IsNull() ? std::string() : vWaarde.ToText();
    // The column name tells which item changed. Date and time match none of the three, so they
    // leave the project info as it was. The text is copied whether the item is ticked or not, and
    // a Null value becomes an empty text.
    if (sKolom == AfdrDef->FLD_OPTIE_S_PROJECTNAAM) info.ProjectNaam = tekst;
    else if (sKolom == AfdrDef->FLD_OPTIE_S_PROJECTNR) info.ProjectNr = tekst;
    else if (sKolom == AfdrDef->FLD_OPTIE_S_VALUTA) info.Valuta = tekst;
}

// --- linked years -----------------------------------------------------------

void frmRapportOpties::KoppelJaren()
{
    // Static, so that the pointers to column names in the table below stay valid; the handlers
    // take copies of the names.
    static const cAfdrDefNamen n;
    struct Groep {
        const char* van;
        const char* tm;
        const char* aantal;
        const std::string* tmKolom;
        const std::string* aantalKolom;
    };
    // Controls are looked up by these names, so the spelling counts: uJaaroverzichtVan has a small
    // o where its two companions have a capital, the same as in BindAlles.
    const Groep groepen[] = {
        {"uJaaroverzichtVan", "uJaarOverzichtTm", "uJaarOverzichtAantal", &n.FLD_OPTIE_N_TM_JAAR, &n.FLD_OPTIE_N_AANTAL_JAAR},
        {"uUitvoeringsJaarVan", "uUitvoeringsJaarTm", "uUitvoeringsJaarAantal", &n.FLD_OPTIE_N_TM_UITVOERINGSJAAR,
         &n.FLD_OPTIE_N_AANTAL_UITVOERINGSJAAR}};
    for (const Groep& g : groepen) {
        uJaar& van = Ctl<uJaar>(g.van);
        uJaar& tm = Ctl<uJaar>(g.tm);
        uInteger& aantal = Ctl<uInteger>(g.aantal);
        // A new from-year moves only the start year of the to-field; the to-year and the count are
        // not worked out again here.
        van.Change = [&tm](std::int16_t nJaar) { tm.StartJaar = nJaar; };
        // van and tm are captured by reference, which means the controls themselves and not the
        // loop's local names, so the handlers stay valid after the loop as long as the controls
        // exist.
        aantal.Change = [this, &van, &tm, kolom = *g.tmKolom](std::int16_t nWaarde) {
            AantalJarenGewijzigd(van, tm, kolom, nWaarde);
        };
        tm.Change = [this, &van, &aantal, kolom = *g.aantalKolom](std::int16_t nJaar) {
            TmJaarGewijzigd(van, aantal, kolom, nJaar);
        };
    }
}

// Works out the to-year from the count, both years included: from 2024 with a count of 3 gives 3 +
// 2024 - 1 = 2026. An empty or zero to-year means no end was set and is left that way. Without a
// from-year, counting starts at the year that Vandaag gives.
void frmRapportOpties::AantalJarenGewijzigd(uJaar& van, uJaar& tm, const std::string& tmKolom, std::int16_t nWaarde)
{
    if (Heel(tm) == 0) return;
    const int begin = Heel(van) != 0 ? Heel(van) : van.Vandaag().year();
    const long laatste = nWaarde + begin - 1;
    SchrijfKolom(tmKolom, laatste);
    tm.Box().setText(QString::number(laatste));
}

// The reverse of AantalJarenGewijzigd: 2024 up to 2026 gives 2026 - 2024 + 1 = 3. The two formulas
// must stay each other's inverse, so that a change passed back from one field to the other ends on
// the same numbers. A to-year of 0 leaves the count alone.
void frmRapportOpties::TmJaarGewijzigd(uJaar& van, uInteger& aantal, const std::string& aantalKolom, std::int16_t nJaar)
{
    if (nJaar == 0) return;
    const int begin = Heel(van) != 0 ? Heel(van) : van.Vandaag().year();
    const long jaren = nJaar - begin + 1;
    SchrijfKolom(aantalKolom, jaren);
    aantal.Box().setText(QString::number(jaren));
}

// --- logo -------------------------------------------------------------------

void frmRapportOpties::KiesLogo()
{
    // The current path is the starting point for the dialog. OpenDialog empties pad on cancel, so
    // the method must return before pad is used.
    std::string pad = Ctl<QLineEdit>("txtLogo").text().toStdString();
    if (!OpenDialog(pad)) return;
    auto rs = OptieRij();
    if (!rs) return;
    Foto_SaveThumbnailToRecordset2(&rs->Fields(AfdrDef->FLD_OPTIE_O_LOGO), pad);
    rs->Fields(AfdrDef->FLD_OPTIE_S_LOGO).SetValue(pad);
    rs->Update();
    Ctl<QLineEdit>("txtLogo").setText(QString::fromStdString(pad));
    // Comes after the update because ToonLogo reads the picture from the options row and not from
    // the chosen file.
    ToonLogo();
}

// sFileName works both ways: it goes in as the proposed name and comes back as the chosen path, or
// empty when the user cancels. Callers should go by the return value and keep their own copy of
// the old name if they still need it.
bool frmRapportOpties::OpenDialog(std::string& sFileName)
{
    ui::FileRequest vraag;
    vraag.fileName = sFileName;
    // PNG is the picture format of this desktop; the others are the classic ones.
    vraag.filter = "Grafische bestanden|*.jpg;*.gif;*.bmp;*.png";
    vraag.flags = ui::cdlOFNHideReadOnly;
    const auto keuze = ui::ChooseFile(vraag);
    sFileName = keuze ? keuze->Path() : std::string();
    return keuze.has_value();
}

// Stores the bytes of the file unchanged, without scaling; ToonLogo fits the picture only when
// showing it. True means the field was set. The record is not updated here, so that is left to the
// caller.
bool frmRapportOpties::Foto_SaveThumbnailToRecordset2(ado::Field* oFld, const std::string& sFile)
{
    if (!oFld || !Files::ExistFile(sFile)) return false;
    Guard guard("Foto.Foto_SaveThumbnailToRecordset2");
    bool gelukt = false;
    // A return inside this block leaves only the block. gelukt becomes true after SetValue, so an
    // empty file or a failure on the way is reported as false.
    guard.Run([&] {
        QFile bestand(QString::fromStdString(sFile));
        if (!bestand.open(QIODevice::ReadOnly)) throw ado::Error(53, "Bestand niet gevonden", sFile);
        const QByteArray inhoud = bestand.readAll();
        // An empty file is no picture: the stored one stays.
        if (inhoud.isEmpty()) return;
        oFld->SetValue(ado::Bytes(inhoud.begin(), inhoud.end()));
        gelukt = true;
    });
    return gelukt;
}

// The stored logo, fitted in its box.
void frmRapportOpties::ToonLogo()
{
    // Cleared first, so that each early return below leaves an empty box and not the previous
    // logo.
    picLogo_->clear();
    const ado::Variant logo = Kolom(AfdrDef->FLD_OPTIE_O_LOGO);
    // The type is tested before AsBytes is called, so a Null from a missing row or an empty column
    // ends here.
    if (logo.Type() != ado::VarType::Bytes || logo.AsBytes().empty()) return;
    QPixmap plaatje;
    const ado::Bytes& bytes = logo.AsBytes();
    // Data that Qt cannot read as an image leaves the box empty, without a message.
    if (!plaatje.loadFromData(bytes.data(), uint(bytes.size()))) return;
    // Leaves 4 pixels free in both directions and keeps the proportions: in a box of 204 by 104
    // there is room for 200 by 100, so a picture of 400 by 400 is shown at 100 by 100.
    picLogo_->setPixmap(plaatje.scaled(picLogo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
