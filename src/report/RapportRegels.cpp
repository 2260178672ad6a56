// The report's columns, their headings, the element rows, the year amounts
// and the total rows.
#include "report/PaginaGeometrie.h"
#include "report/RapportVensters.h"
#include "report/clsRapport2XML.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"
#include "report/clsRapportLibRtfbox.h"

#include "QebCntrl/NumberFormat.h"
#include "RapportDef/cAfdrDef.h"
#include "model/clsElement.h"
#include "plan/clsPlan.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace PaginaGeometrie;

namespace {

// Lays out the columns from the stored definition and turns field values into page text,
// spreadsheet cells and XML attributes. KolomInit fills kolommen_ first; the headings, values and
// descriptions then take their positions from it. Output goes to apparaat_ at its current Y, which
// VolgendeRegel moves down and over page ends, while a running index numbers the spreadsheet
// cells. Long texts pass through the shared box rtfHulp_: VulRTFBox fills it, and
// AfdrukkenOmschrijving or PrintTekst reads its lines straight after. The style in force when a
// text is measured decides how it wraps, so the style has to be set before measuring.
constexpr const char* kHeel = "###,###,##0";
constexpr std::int32_t kTussenruimte = 57;  // 1 mm between neighbouring columns' texts
constexpr const char* kTwee = "###,###,##0.00";

std::string Opgemaakt(double waarde, const char* patroon)
{
    return QebCntrl::NumberFormat::Format(waarde, patroon).toStdString();
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RondEven(double waarde) { return int(std::nearbyint(waarde)); }

// A stored zero counts as empty, just as null does, so fnsBedrag gives both the text chosen for
// rows without costs.
bool IsLeeg(const ado::Variant& waarde) { return waarde.IsNull() || waarde.IsEmpty() || waarde.ToDouble() == 0; }

// The columns of amounts, quantities and years: numbers in a spreadsheet.
// Every other column holds text as it was typed, also a code like 21.10.
bool IsGetalKolom(int kolId)
{
    switch (kolId) {
    case 4: case 5: case 6: case 7: case 8: case 17: case 19: case 20: case 22: return true;
    default: return false;
    }
}

}  // namespace

// ------------------------------------------------------------ columns

void clsRapportAfdrukPlan::KolomInit()
{
    // Without a report number the columns already in kolommen_ stay as they are.
    if (rapportNummer_ == 0) return;
    store_->LeesDefKolommen(rapportNummer_);
    store_->LeesDefOpties(rapportNummer_, false);
    store_->LeesDefOpmaak(rapportNummer_);
    store_->LeesDefOptiesFilter(rapportNummer_, plan_->maxNiveau());

    long positie = fnLinkerMarge(apparaat_);
    bool naRechts = false;  // the enabled column before ends its text at its right edge
    kolommen_.clear();
    ado::Recordset& rs = *store_->RsDefKolommen();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        clsRapportAfdrKolom kolom;
        kolom.ID = std::int16_t(rs.Fields(store_->FLD_KOLOM_ID).Value().ToLong());
        kolom.KolID = std::int16_t(rs.Fields(store_->FLD_KOLOM_KOL_ID).Value().ToLong());
        kolom.Enabled = rs.Fields(store_->FLD_KOLOM_SELECTED).Value().ToLong() != 0;
        kolom.Caption = rs.Fields(store_->FLD_KOLOM_NAAM).Value().ToText();
        // The caption changes only when its number agrees with the column kind, 12 for #1 up to 16
        // for #5. fnSortPositie later looks the sort code up by this caption, so the two must keep
        // matching.
        for (int k = 1; k <= 5; ++k)
            if (kolom.Caption == "sorteercode #" + std::to_string(k) && kolom.KolID == 11 + k)
                kolom.Caption = "Sort #" + std::to_string(k);
        kolom.Uitlijnen = std::int32_t(rs.Fields(store_->FLD_KOLOM_UITLIJNEN).Value().ToLong());
        kolom.Breedte = std::int32_t(rs.Fields(store_->FLD_KOLOM_BREEDTE).Value().ToLong());
        // A disabled column gets a position too but takes no width, so the next enabled column
        // starts at the same place.
        kolom.Links = std::int32_t(positie);
        // A left-aligned text right after a right-aligned or centred one would touch it, so it
        // starts a little further in. The gap is at most half the column: a width of 1000 gives
        // 57, a width of 80 gives 40.
        if (kolom.Uitlijnen == 1 && naRechts) kolom.Voorloop = std::min(kTussenruimte, kolom.Breedte / 2);
        // The IDs must be unique within a report; a second column with the same ID stops the run.
        for (const clsRapportAfdrKolom& eerder : kolommen_)
            if (eerder.ID == kolom.ID) throw std::runtime_error("Kolom " + std::to_string(kolom.ID) + " komt dubbel voor");
        kolommen_.push_back(kolom);
        // Disabled columns leave naRechts alone, so the gap depends on the neighbour that is
        // really printed.
        if (kolom.Enabled) positie += kolom.Breedte, naRechts = kolom.Uitlijnen == 2 || kolom.Uitlijnen == 3;
    }
}

// Also finds a disabled year column, because the row totals are computed from it whether or not it
// is shown. Null when the report has none.
const clsRapportAfdrKolom* clsRapportAfdrukPlan::JarenKolom() const
{
    for (const clsRapportAfdrKolom& kolom : kolommen_)
        if (kolom.KolID == 7) return &kolom;
    return nullptr;
}

// Both end years count: 2025 up to 2034 gives 10. An end before the start gives zero or less, so
// callers test for that before dividing.
int clsRapportAfdrukPlan::AantalJaren() const { return Opties().nJaarTm - Opties().nJaarVanaf + 1; }

// Takes yyyymmdd or yymmdd, the short form always read as 20yy: "250314" becomes "2025-03-14". Any
// other length gives an empty text.
std::string clsRapportAfdrukPlan::fnsDatumISO(const std::string& sText)
{
    QString tekst;
    if (sText.size() == 8) tekst = QString::fromStdString(sText.substr(0, 4) + "-" + sText.substr(4, 2) + "-" + sText.substr(6, 2));
    else if (sText.size() == 6)
        tekst = QString::fromStdString("20" + sText.substr(0, 2) + "-" + sText.substr(2, 2) + "-" + sText.substr(4, 2));
    else return {};
    // The calendar check rejects dates that merely look right: "20250230" gives an empty text.
    const QDate datum = QDate::fromString(tekst, "yyyy-MM-dd");
    return datum.isValid() ? datum.toString("yyyy-MM-dd").toStdString() : std::string();
}

// ------------------------------------------------------------ headings

void clsRapportAfdrukPlan::PrintKolomKoppen()
{
    ZetStijl(1);
    // Numbers the spreadsheet cells from 1 over the enabled columns. Kolommen counts the same way,
    // which keeps the values under their headings.
    int index = 0;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (!kolom.Enabled) continue;
        ++index;
        if (kolom.KolID == 7) {
            PrintJaarKoppen(index, kolom);
            continue;
        }
        if (kolom.Uitlijnen < 1 || kolom.Uitlijnen > 3) continue;
        const QString caption = QString::fromStdString(kolom.Caption);
        apparaat_.SetText(caption, fnKolomX(kolom.Links, kolom.Breedte, kolom.Uitlijnen) + kolom.Voorloop,
                          apparaat_.CurrentY(), {}, kolom.Uitlijnen == 1 ? 0 : kolom.Uitlijnen == 2 ? 2 : 1,
                          kolom.Breedte - kolom.Voorloop);
        apparaat_.SetTextExcel(caption, index, kolom.Uitlijnen == 1 ? 0 : 1);
    }
    // By now index is the number of the last cell, with the year cells counted separately, so it
    // gives the layout row its full width.
    xml_->MaakLayoutRegel(std::int16_t(index));
    VolgendeRegel();
    apparaat_.SetLine(fnLinkerMarge(apparaat_), apparaat_.CurrentY(), fnRechterKant(apparaat_), apparaat_.CurrentY());
    VolgendeRegel();
}

// Comes in with the number of the first year's cell and leaves index on the last one. With three
// years starting at cell 4 it fills 4, 5 and 6 and returns 6, after which the caller's increment
// gives the next column 7.
void clsRapportAfdrukPlan::PrintJaarKoppen(int& index, const clsRapportAfdrKolom& kolom)
{
    const int n = AantalJaren();
    const float c = n > 0 ? float(kolom.Breedte) / float(n) : 0;
    const JaarKopVorm vorm = JaarKopVormVoor(RondEven(c));
    for (int i = 0; i < n; ++i) {
        // The start is rounded from the exact product, so rounding does not pile up: 1000 over 3
        // years starts at 0, 333 and 667 from the column's left.
        const int start = RondEven(kolom.Links + i * c);
        if (kolom.Uitlijnen >= 1 && kolom.Uitlijnen <= 3) {
            const QString jaar = QString::number(Opties().nJaarVanaf + i);
            if ((n - 1 - i) % vorm.stap == 0)  // the last year always, the first cell free
                apparaat_.SetText(vorm.kort ? jaar.right(2) : jaar, fnKolomX(start, RondEven(c), kolom.Uitlijnen),
                                  apparaat_.CurrentY(), {}, kolom.Uitlijnen == 1 ? 0 : kolom.Uitlijnen == 2 ? 2 : 1,
                                  -1);
            // The spreadsheet gets the full year in each cell, also where the page shortens or
            // skips the heading.
            apparaat_.SetTextExcel(jaar, index, kolom.Uitlijnen == 1 ? 0 : 1);
        }
        ++index;
    }
    --index;
}

// Year headings are printed at their own width, so with more years than the
// column holds they would run into each other ("20272028"): a year that does
// not fit its cell with a blank beside it is shortened to its last two
// digits, and when even those do not fit only every so many years are headed,
// counted back from the last, so that the first cell's heading cannot run into
// the column before the years.
clsRapportAfdrukPlan::JaarKopVorm clsRapportAfdrukPlan::JaarKopVormVoor(int celBreedte) const
{
    // Measured in the style now set, so PrintKolomKoppen sets the heading style before it gets
    // here.
    const double tussenruimte = apparaat_.TextWidth(QStringLiteral(" "));
    const double vol = apparaat_.TextWidth(QStringLiteral("0000")) + tussenruimte;
    // A width of zero or less has to leave here, as the step below divides by it.
    if (celBreedte <= 0 || vol <= celBreedte) return {};
    const double kort = apparaat_.TextWidth(QStringLiteral("00")) + tussenruimte;
    // With two digits and a blank taking 130 and a cell of 50, 130 / 50 = 2.6 is rounded up to a
    // heading once in 3 years.
    return {true, kort <= celBreedte ? 1 : int(std::ceil(kort / celBreedte))};
}

// ------------------------------------------------------------ line advance and values

void clsRapportAfdrukPlan::VolgendeRegel()
{
    // In a spreadsheet Y is a row number: it goes up by one and there are no page ends.
    if (actie_ == AfdrukPlan_Export_xls) {
        apparaat_.SetCurrentY(apparaat_.CurrentY() + 1);
        return;
    }
    // On a page the method leaves room for one more full line. With a limit of 1000 and lines of
    // 100, Y 750 moves to 850 and stays; Y 850 moves to 950, where the next line would end at
    // 1050, so a new page starts.
    if (apparaat_.CurrentY() + regelHoogte_ > onderGrens_) {
        NieuwePagina();
        return;
    }
    apparaat_.SetCurrentY(apparaat_.CurrentY() + regelHoogte_);
    if (apparaat_.CurrentY() + regelHoogte_ > onderGrens_) NieuwePagina();
}

// Writes one value to the page, the spreadsheet and the XML. A disabled column writes to none of
// them; an index below zero leaves out just the spreadsheet.
void clsRapportAfdrukPlan::Afdrukken(const ado::Variant& waarde, const clsRapportAfdrKolom& kolom, int index,
                                     double inspringen)
{
    if (!kolom.Enabled) return;
    const QString tekst = QString::fromStdString(waarde.IsNull() ? std::string() : waarde.ToText());
    if (kolom.Uitlijnen >= 1 && kolom.Uitlijnen <= 3) {
        const double x = fnKolomX(kolom.Links, kolom.Breedte, kolom.Uitlijnen) + kolom.Voorloop + inspringen;
        // A left-aligned text loses the gap and the indent from its width, so it still ends at the
        // column's right edge.
        const long breedte = kolom.Uitlijnen == 1 ? long(kolom.Breedte - kolom.Voorloop - inspringen) : kolom.Breedte;
        apparaat_.SetText(tekst, x, apparaat_.CurrentY(), {}, kolom.Uitlijnen == 1 ? 0 : kolom.Uitlijnen == 2 ? 2 : 1,
                          breedte);
        // Text columns go through SetTekstExcel, so that a code such as 21.10 is not taken for a
        // number and shortened to 21.1.
        if (index >= 0 && IsGetalKolom(kolom.KolID)) apparaat_.SetTextExcel(tekst, index, kolom.Uitlijnen == 1 ? 0 : 1);
        else if (index >= 0) apparaat_.SetTekstExcel(tekst, index, kolom.Uitlijnen == 1 ? 0 : 1);
    }
    // The XML gets the value itself, not the page text, and gets it even when the alignment is
    // outside 1 to 3 and nothing is printed.
    xmlAttribuut(kolom.Caption, waarde);
}

namespace {

bool IsRtf(const std::string& tekst) { return tekst.rfind("{\\rtf", 0) == 0; }

// Five full stops in a row mark a place left open in a standard text: they
// do not print. A text ending in "#" loses every "#" it holds.
QString Opgeschoond(QString tekst)
{
    // Longer rows of stops keep their remainder: seven stops leave two.
    tekst.replace(QStringLiteral("....."), QString());
    // "#12 beton #" becomes "12 beton ", while "#12 beton" stays as it is because it does not end
    // in the sign.
    if (tekst.endsWith('#')) tekst.remove('#');
    return tekst;
}

// The box's display lines, tabs printed as blanks.
QStringList Regels(const RtfHulpBox& box)
{
    QStringList regels = clsRapportLibRtfbox::GetLines(box);
    for (QString& regel : regels) regel.replace('\t', ' ');
    return regels;
}

}  // namespace

// Type 0 has a box of its own, so filling it leaves the row text in rtfHulp_ intact. All other
// types share rtfHulp_, and each fill replaces the text before it.
void clsRapportAfdrukPlan::VulRTFBox(const std::string& tekst, long soort, const clsRapportAfdrKolom* kolom)
{
    RtfHulpBox& box = soort == 0 ? rtfHulp2_ : rtfHulp_;
    // A row's description is measured, then printed: the same plain text
    // again keeps its layout (a long text takes long to lay out), and only
    // a style or width that differs lays it out anew.
    const bool zelfde = &box == &rtfHulp_ && !IsRtf(tekst) && rtfTekst_ && *rtfTekst_ == std::pair(soort, tekst);
    // The shortcut is right only as long as rtfTekst_ describes what rtfHulp_ holds. Code that
    // fills that box another way must reset rtfTekst_, or an old text would be printed.
    if (!zelfde) {
        box.Clear();
        const QString schoon = Opgeschoond(QString::fromStdString(tekst));
        if (IsRtf(tekst)) box.SetTextRTF(schoon);
        else box.SetText(schoon);
    }
    if (&box == &rtfHulp_) rtfTekst_ = std::pair(soort, tekst);
    if (!tekst.empty() && !IsRtf(tekst)) ZetStijl(soort);
    // Types 0, 1 and 2, and a text without a column, wrap over the full print width; the others
    // wrap within their column.
    const bool paginaBreed = soort == 0 || soort == 1 || soort == 2 || !kolom;
    box.SetWidth(paginaBreed ? fnPrintBreedte(apparaat_) : kolom->Breedte);
}

bool clsRapportAfdrukPlan::EenRegel(const std::string& tekst, const clsRapportAfdrKolom& kolom) const
{
    // A short plain text needs no layout: it is its own only line.
    if (tekst.size() > 200 || IsRtf(tekst)) return false;
    // These characters would be changed or would break the line in Opgeschoond or Regels, so such
    // a text has to go through the box.
    if (tekst.find_first_of("\r\n\t#") != std::string::npos || tekst.find(".....") != std::string::npos) return false;
    return apparaat_.TextWidth(QString::fromStdString(tekst)) <= kolom.Breedte;
}

// Called twice for a row. With eersteRegel true it prints the first line level with the other
// columns and writes the XML attribute; with false it prints the remaining lines, once the row has
// advanced. A text that fits on one line prints nothing the second time.
void clsRapportAfdrukPlan::AfdrukkenOmschrijving(const std::string& tekst, const clsRapportAfdrKolom& kolom,
                                                 bool eersteRegel)
{
    if (!tekst.empty() && EenRegel(tekst, kolom)) {
        if (eersteRegel) {
            const QString regel = QString::fromStdString(tekst);
            apparaat_.SetText(regel, kolom.Links + kolom.Voorloop, apparaat_.CurrentY(), {}, 0, kolom.Breedte - kolom.Voorloop);
            apparaat_.SetTekstExcel(regel, kolom.KolID, 0);
        }
    } else if (!tekst.empty()) {
        VulRTFBox(tekst, -1, &kolom);
        const QStringList regels = Regels(rtfHulp_);
        for (int i = 0; i < int(regels.size()) && !AfgebrokenBijRegel(i); ++i) {
            if (actie_ != AfdrukPlan_Export_xls && apparaat_.CurrentY() > onderGrens_) NieuwePagina();
            if (eersteRegel != (i == 0)) continue;
            const QString& regel = regels[i];
            apparaat_.SetText(regel, kolom.Links + kolom.Voorloop, apparaat_.CurrentY(), {}, 0, kolom.Breedte - kolom.Voorloop);
            apparaat_.SetTekstExcel(regel, kolom.KolID, 0);
            if (eersteRegel) break;
            // Only the second call moves Y. The first must leave it, as the other columns still
            // have to print on the same line.
            apparaat_.SetCurrentY(apparaat_.CurrentY() + regelHoogte_);
        }
    }
    if (eersteRegel) xmlAttribuut(kolom.Caption, ado::Variant(tekst));
}

// Prints what belongs under the row: the rest of the description, then the note, then the
// specification text.
void clsRapportAfdrukPlan::PrintTeksten(clsElement& /*element*/, const std::string& omschrijving,
                                        const std::string& notitie, const std::string& bestek)
{
    const cAfdrOptie& o = Opties();
    const clsRapportAfdrKolom* gevonden = nullptr;
    std::string samen;
    for (const clsRapportAfdrKolom& kolom : kolommen_) {
        if (!kolom.Enabled || kolom.KolID != 2) continue;
        gevonden = &kolom;
        if (o.bOmschrijving) AfdrukkenOmschrijving(omschrijving, kolom, false);
        // The XML gets the whole description, also when the option to print it is off.
        samen = omschrijving;
        if (o.bNotitie) {
            // The line break is added even for an empty note, so the number of breaks depends on
            // the options and not on the contents.
            samen += "\r\n" + notitie;
            if (!notitie.empty()) {
                // The box must hold the note before PrintTekst, which takes its lines from the box
                // and not from its argument.
                VulRTFBox(notitie, Notitie, &kolom);
                PrintTekst(notitie, Notitie, kolom);
            }
        }
        if (o.bBesteksTekst) {
            samen += "\r\n" + bestek;
            if (!bestek.empty()) {
                VulRTFBox(bestek, BestekTekst, &kolom);
                RegelsVoorStijl("BESTEKSTEKST", false);
                PrintTekst(bestek, BestekTekst, kolom);
            }
        }
    }
    // Written once after the loop, under the same caption that the first description line used.
    if (gevonden) xmlAttribuut(gevonden->Caption, ado::Variant(samen));
}

void clsRapportAfdrukPlan::PrintTekst(const std::string& /*tekst*/, int stijl, const clsRapportAfdrKolom& kolom)
{
    // The box was filled by the caller; its lines print one under the other
    // in the block's style, blank lines left out.
    if (clsRapportLibRtfbox::GetLineCount(rtfHulp_) == 0) return;
    ZetStijl(stijl);
    const QStringList regels = Regels(rtfHulp_);
    for (int i = 0; i < int(regels.size()) && !AfgebrokenBijRegel(i); ++i) {
        const QString& regel = regels[i];
        if (regel.isEmpty()) continue;
        if (actie_ != AfdrukPlan_Export_xls && apparaat_.CurrentY() + regelHoogte_ > onderGrens_) {
            NieuwePagina();
            // The new page may have left another style set, and the rest of the block must
            // continue in its own.
            ZetStijl(stijl);
        }
        apparaat_.SetText(regel, kolom.Links + kolom.Voorloop, apparaat_.CurrentY(), {}, 0, kolom.Breedte - kolom.Voorloop);
        apparaat_.SetTekstExcel(regel, kolom.KolID, 0);
        apparaat_.SetCurrentY(apparaat_.CurrentY() + regelHoogte_);
    }
}

// A text of thousands of lines takes a while to print: Annuleren is heard
// within it too, and the run then ends as after a cancelled row.
bool clsRapportAfdrukPlan::AfgebrokenBijRegel(int regel)
{
    // The window is asked at the 500th line, the 1000th and so on. Once set, geannuleerd_ stays
    // set, so later texts stop at their first line.
    if (!geannuleerd_ && regel % 500 == 499 && vensters_.Geannuleerd()) geannuleerd_ = true;
    return geannuleerd_;
}

// The result is not meant to be printed: KolomWaarde measures the zeros and uses their width as
// the indent. Two positions at level 3 give "000000".
std::string clsRapportAfdrukPlan::fnsInspringen(long niveau) const
{
    const cAfdrOptie& o = Opties();
    if (!o.bInspringen || niveau <= 0) return {};
    return std::string(std::size_t(o.nInspringenPosities * niveau), '0');
}

// Counts a row at its level and restarts the deeper levels: counters 1, 2, 3 become 1, 3, 0 when
// the second level counts on. Level -1 uses place 0 and level 14 place 15.
void clsRapportAfdrukPlan::PO_PLUS(long niveau)
{
    if (niveau < -1 || niveau > 14) throw std::out_of_range("Niveau " + std::to_string(niveau) + " buiten bereik");
    const std::size_t plek = std::size_t(niveau + 1);
    ++niveauTellers_[plek];
    for (std::size_t i = plek + 1; i < niveauTellers_.size(); ++i) niveauTellers_[i] = 0;
}

// The keys of sorteerIds_ must be in lower case to be found. The result is -1 for an unknown
// caption, and KolomWaarde then leaves the column out.
long clsRapportAfdrukPlan::fnSortPositie(const clsRapportAfdrKolom& kolom) const
{
    // The caption names its sort code without regard to case.
    const auto found = sorteerIds_.find(QString::fromStdString(kolom.Caption).toLower().toStdString());
    return found == sorteerIds_.end() ? -1 : found->second;
}

// Type 0 reads n as an interval, "om de 5 jaar"; any other type reads it as a frequency, "2 x per
// jaar".
std::string clsRapportAfdrukPlan::fnCyclusOmschr(long n, long cyclusType)
{
    return cyclusType == 0 ? "om de " + std::to_string(n) + " jaar" : std::to_string(n) + " x per jaar";
}

// Reads the record where rsElement_ now stands, so it must stand on the element being printed.
ado::Variant clsRapportAfdrukPlan::Veld(const char* naam) const { return rsElement_->Fields(naam).Value(); }

std::string clsRapportAfdrukPlan::VeldTekst(const char* naam) const
{
    const ado::Variant waarde = Veld(naam);
    return waarde.IsNull() || waarde.IsEmpty() ? std::string() : waarde.ToText();
}

// Null prints as zero with two decimals, unlike fnsBedrag, which follows the option for missing
// costs.
std::string clsRapportAfdrukPlan::fnsAantal(const ado::Variant& waarde)
{
    const double getal = waarde.IsNull() || waarde.IsEmpty() ? 0 : waarde.ToDouble();
    return Opgemaakt(getal, kTwee);
}

std::string clsRapportAfdrukPlan::fnsBedrag(const ado::Variant& waarde) const
{
    const cAfdrOptie& o = Opties();
    const bool bedragen = o.eAfdrukken != Aantallen;
    if (!IsLeeg(waarde)) {
        const double v = waarde.ToDouble();
        if (!bedragen) return Opgemaakt(v, kHeel);
        switch (o.eBedragenAfronden) {
        case TweeDecimalen: return Opgemaakt(v, kTwee);
        case HeleEuros: return Opgemaakt(v, kHeel);
        // The choice for empty amounts was made on the full value, so 400 in thousands prints as a
        // rounded 0 and not as a dash.
        case DuizendEuro: return Opgemaakt(v / 1000, kHeel);
        default: return {};
        }
    }
    if (!bedragen) {
        if (o.eIndienGeenKosten == NulKommaNulNul) return Opgemaakt(0, kHeel);
        if (o.eIndienGeenKosten == Streejes) return "-";
        return {};
    }
    const bool afronden = o.eBedragenAfronden == HeleEuros || o.eBedragenAfronden == DuizendEuro;
    if (o.eIndienGeenKosten == NulKommaNulNul) {
        if (o.eBedragenAfronden == TweeDecimalen) return Opgemaakt(0, kTwee);
        if (afronden) return Opgemaakt(0, kHeel);
    }
    if (o.eIndienGeenKosten == Streejes) {
        // With two decimals the dash text comes from legeBedrag_; whole amounts and quantities use
        // a plain "-".
        if (o.eBedragenAfronden == TweeDecimalen) return legeBedrag_;
        if (afronden) return "-";
    }
    return {};
}
