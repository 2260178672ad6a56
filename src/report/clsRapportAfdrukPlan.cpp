// The run driver: from the chooser through the page set-up and both passes to
// the output of the run's action.
#include "report/clsRapportAfdrukPlan.h"

#include "report/RapportVensters.h"
#include "report/RapportXmlKop.h"
#include "report/clsRapport2XML.h"
#include "report/clsRapportLibAfdrukken.h"

#include "RapportDef/cAfdrDef.h"
#include "model/clsElementen.h"
#include "plan/clsPlan.h"
#include "platform/printer/PdfConverter.h"
#include "platform/ui/Modal.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

// One string for the whole process, handed out by reference so that a caller can change it in
// place. It starts empty and outlives each run: MaakStore puts it in the new store, and Maken
// selects the device with it.
std::string& LaatsteRapportApparaat()
{
    static std::string device;
    return device;
}

clsRapportAfdrukPlan::clsRapportAfdrukPlan(RapportVensters& vensters, clsRapportLibAfdrukken& apparaat,
                                           std::string programmaMap)
    : vensters_(vensters), apparaat_(apparaat), programmaMap_(std::move(programmaMap))
{
    // The empty amount follows the decimal separator of the regional settings.
    legeBedrag_ = QLocale().toString(1.23).contains('.') ? "-.--" : "-,--";
}

clsRapportAfdrukPlan::~clsRapportAfdrukPlan() = default;

// Dereferences store_, so it may only be called once MaakStore has run. The reference ends with
// that store, which the next MaakStore call replaces.
cAfdrOptie& clsRapportAfdrukPlan::Opties() const { return *store_->Opties(); }

bool clsRapportAfdrukPlan::GeenPrinter(enumAfdrukPlan actie) const
{
    // Only printing needs a printer: the preview, the PDF file and the exports
    // are made on the print surface alone, so a machine without printers can
    // still make them.
    if (actie != AfdrukPlan_Afdrukken || apparaat_.DeviceCount() > 0) return false;
    ui::MsgBox("Geen printer ge\xC3\xAFnstalleerd. Er kan\rgeen afdruk gemaakt worden.", ui::vbExclamation);
    return true;
}

void clsRapportAfdrukPlan::Maken(const std::string& sDocName, enumAfdrukPlan actie, clsPlan& plan)
{
    if (GeenPrinter(actie)) return;

    // Made for every action, because the XML heading further down is written through this object
    // whatever the run produces.
    xml_ = std::make_unique<clsRapport2XML>(programmaMap_);
    if (actie == AfdrukPlan_XML) xml_->InitBestand(sDocName);

    MaakStore(plan);
    int nummer = 0;
    // The chooser gets the requested action but may answer with another one. From here on the
    // answer counts, kept in actie_. A cancel leaves before the hourglass is shown or the output
    // device is touched.
    const enumAfdrukPlan gekozen = vensters_.KiesRapport(*store_, plan, actie, nummer);
    if (gekozen == AfdrukPlan_Annuleren) return;

    vensters_.Zandloper(true);
    actie_ = gekozen;
    rapportNummer_ = nummer;
    apparaat_.SetDevice(QString::fromStdString(LaatsteRapportApparaat()));

    LeesAfdrukInstellingen(std::int16_t(rapportNummer_));
    apparaat_.StartDoc(QString::fromStdString(sDocName));
    LeesAfdrukInstellingen(std::int16_t(rapportNummer_));
    InitLettertype();

    KolomInit();
    OverruleOpties();
    RapportXmlKop::Schrijf(*xml_, plan.OriginalDatabase(), Opties());

    // An old file of that name goes first, then the workbook is set up before either pass, so that
    // a failure costs no layout work. This early return has to take the hourglass away itself,
    // since it skips the closing steps below.
    if (actie_ == AfdrukPlan_Export_xls) {
        QFile::remove(QString::fromStdString(sDocName));
        if (!apparaat_.Convert2Excel(sDocName)) {
            vensters_.Zandloper(false);
            return;
        }
        apparaat_.ExcelSheet(1, "onderhoudsplanning");
    }

    eerstePagina_ = true;
    geannuleerd_ = false;
    vensters_.VoortgangInit(1);
    vensters_.VoortgangTekst(actie_ == AfdrukPlan_Export_PDF || actie_ == AfdrukPlan_Mail_PDF ? "Aanmaken PDF-bestand"
                             : actie_ == AfdrukPlan_XML ? "Aanmaken XML-bestand"
                                                        : "Voorbereiden van de afdruk");
    vensters_.Status("Afdrukken van " + sDocName);

    // Taken from the chosen options before the passes start, so that both work with the same
    // highest level.
    hoogsteNiveau_ = fnnHoogsteNiveau();
    PrintOnderhoudsplan(false);
    PrintOnderhoudsplan(true);

    // Read while the document is still open; the numbering after EndDoc needs this count.
    const int paginas = apparaat_.CurrentPage();
    if (!geannuleerd_) vensters_.VoortgangZetten(100);
    apparaat_.EndDoc();
    if (actie_ == AfdrukPlan_Export_xls) apparaat_.ExcelVisible(true);
    else PrintPaginaNummers(std::int16_t(paginas));

    vensters_.VoortgangWeg();
    vensters_.Zandloper(false);
    vensters_.Status("Gereed...");

    // A cancelled run still closes its document and clears the progress display, but goes no
    // further than that.
    if (!geannuleerd_) Uitvoer(sDocName);
}

void clsRapportAfdrukPlan::BeheerDefinities(clsPlan& plan)
{
    MaakStore(plan);
    int nummer = 0;
    vensters_.KiesRapport(*store_, plan, AfdrukPlan_Definitie, nummer);
}

// The plan is kept as a bare pointer and must outlive its use here. It is set before the pick list
// is built, because fnsPickListSorteringen reads the sort codes through plan_.
void clsRapportAfdrukPlan::MaakStore(clsPlan& plan)
{
    plan_ = &plan;
    store_ = std::make_unique<cAfdrDef>();
    store_->Device = LaatsteRapportApparaat();
    store_->PickListSorteringen = fnsPickListSorteringen();
}

// Sends the finished document on according to actie_. An action without a case, such as the
// spreadsheet, needs no step here: Maken has already shown the workbook.
void clsRapportAfdrukPlan::Uitvoer(const std::string& sDocName)
{
    switch (actie_) {
    case AfdrukPlan_Afdrukken: apparaat_.PrintDevice(1, 0, 0); break;
    case AfdrukPlan_Voorbeeld: apparaat_.PrintPreview(1); break;
    case AfdrukPlan_Export_PDF: {
        printer::PdfConverter pdf;
        // A failed conversion is only reported to the user; nothing is thrown and the run ends as
        // usual.
        if (!pdf.ConvertDocument(apparaat_.Surface(), QString::fromStdString(sDocName)))
            ui::MsgBox("Het PDF-bestand " + sDocName + " kon niet worden geschreven: " + pdf.ErrorText().toStdString(),
                       ui::vbExclamation);
        break;
    }
    case AfdrukPlan_XML:
        xml_->Maak_CSS(*store_, plan_->DataBase());
        xml_->Opslaan();
        break;
    default: break;
    }
}

void clsRapportAfdrukPlan::StartEerstePagina() { apparaat_.NewPage(); }

// Builds the list text and, along the way, the lookup from code to ID. Each code is preceded by a
// bar, so codes A and B give "|A|B"; without a database or recordset the list is empty and the
// lookup stays cleared.
std::string clsRapportAfdrukPlan::fnsPickListSorteringen()
{
    std::string lijst;
    sorteerIds_.clear();
    // A plan without a working copy has no sort codes to offer.
    if (!plan_->HasDataBase()) return lijst;
    ado::RecordsetPtr rs = plan_->DataBase().Recordset(
        "Select * from SORTEERCODE WHERE bActief ORDER BY sSorteerCode", ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (!rs) return lijst;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const std::string code = rs->Fields("sSorteerCode").Value().ToText();
        lijst += "|" + code;
        // The keys are in lower case, so a lookup must lower its code as well. Of codes that
        // differ only in case, emplace keeps the ID of the first one read.
        sorteerIds_.emplace(QString::fromStdString(code).toLower().toStdString(), long(rs->Fields("ID_SORTEER").Value().ToLong()));
    }
    return lijst;
}

// Finds the lowest set bit from 1 to 9 and returns its number less 2, so the results run from -1
// to 7. A mask of 12 has bits 2 and 3 set and gives 0. Bit 0 is not looked at, and -2 means that
// no level is chosen.
std::int16_t clsRapportAfdrukPlan::fnnHoogsteNiveau() const
{
    const auto bits = std::int64_t(Opties().dSelectieNiveaus);
    for (int bit = 1; bit <= 9; ++bit)
        if (bits & (std::int64_t(1) << bit)) return std::int16_t(bit - 2);
    return -2;
}

void clsRapportAfdrukPlan::HfdstkParTotalen() { ui::MsgBox("Sub HfdstkParTotalen", ui::vbOKOnly); }
void clsRapportAfdrukPlan::PrintTotaalBegroting() { ui::MsgBox("Sub PrintTotaalBegroting", ui::vbOKOnly); }
void clsRapportAfdrukPlan::PrintTotaalStrepenBegroting()
{
    ui::MsgBox("Sub PrintTotaalStrepenBegroting", ui::vbOKOnly);
}


