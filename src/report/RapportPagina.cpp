// Page set-up, new pages, page numbers, the page header and the print styles
// of a report run.
#include "report/PaginaGeometrie.h"
#include "report/clsRapportAfdrukPlan.h"
#include "report/clsRapportLibAfdrukken.h"

#include "RapportDef/cAfdrDef.h"
#include "platform/printer/PrintTypes.h"

#include <QLocale>

#include <cmath>

using namespace PaginaGeometrie;

namespace {

constexpr double kWatermerkY = 3968.503937;  // 7 cm from the top of the page
constexpr long kWatermerkKleur = 14737632;   // light grey

// Seven significant digits hide the noise of widening a float: 2.1f becomes 2.0999999 as a double
// but still prints as 2.1, with the decimal sign of the locale.
QString Getal(float waarde) { return QLocale().toString(double(waarde), 'g', 7); }

}  // namespace

// ------------------------------------------------------------ page set-up

void clsRapportAfdrukPlan::LeesAfdrukInstellingen(std::int16_t nRapportNr)
{
    // The definition has to be loaded before RsDef is read. Paper size, orientation and margins
    // set here feed the page limit that InitLettertype works out, so this method comes first.
    store_->LeesDef(nRapportNr);
    ado::Recordset& rs = *store_->RsDef();
    apparaat_.SetPaperSize(int(rs.Fields(store_->FLD_DEF_PAPIERFORMAAT).Value().ToLong()));
    apparaat_.SetOrientation(int(rs.Fields(store_->FLD_DEF_ORIENTATIE).Value().ToLong()));
    apparaat_.SetMarginLeft(rs.Fields(store_->FLD_DEF_MARGE_LINKS).Value().ToDouble());
    apparaat_.SetMarginRight(rs.Fields(store_->FLD_DEF_MARGE_RECHTS).Value().ToDouble());
    apparaat_.SetMarginTop(rs.Fields(store_->FLD_DEF_MARGE_BOVEN).Value().ToDouble());
    apparaat_.SetMarginBottom(rs.Fields(store_->FLD_DEF_MARGE_ONDER).Value().ToDouble());
    apparaat_.SetFontName("Arial");
    apparaat_.SetFontSize(9);
}

// Fixes onderGrens_, the limit against which the page breaks are tested, from the page height and
// bottom margin as they are now. Changing paper or margins afterwards leaves the limit stale until
// this runs again. The font is set before TextHeight, because the line height is measured in the
// current font.
void clsRapportAfdrukPlan::InitLettertype()
{
    apparaat_.SetScaleMode(1);
    apparaat_.SetFontName("Arial");
    apparaat_.SetFontSize(9);
    rtfHulp_.SetFont(apparaat_.FontName(), apparaat_.FontSize());
    // No footer lines are printed, so no room is kept for them.
    onderGrens_ = long(std::nearbyint(apparaat_.PageHeight() - apparaat_.MarginBottom()));
    regelHoogte_ = long(apparaat_.TextHeight("W"));
    apparaat_.SetDuplex(printer::dupSimplex);
}

void clsRapportAfdrukPlan::NieuwePagina()
{
    // A sheet has no pages: its one heading row stands at its top.
    if (actie_ == AfdrukPlan_Export_xls) return;
    // The cursor still at the top of the body means nothing has been printed on this page, so
    // repeated requests give no blank pages. bodyTop_ is a float; the cursor is narrowed the same
    // way, since a double with more digits would never compare equal.
    if (float(apparaat_.CurrentY()) == bodyTop_) return;
    apparaat_.NewPage();
    PrintKopVoet();
    PrintKolomKoppen();
    bodyTop_ = float(apparaat_.CurrentY());
}

// Runs once the number of pages is known and writes over pages that already exist. Overlays count
// from 1, printed numbers from nEerstePagina: with a first page of 5 and 3 pages, overlays 1 to 3
// get 5, 6 and 7, and the long form reads "Blz. 5 van 7".
void clsRapportAfdrukPlan::PrintPaginaNummers(std::int16_t nPaginas)
{
    const cAfdrOptie& opties = Opties();
    const int eerste = opties.nEerstePagina;
    const int laatste = eerste + nPaginas - 1;
    // The highest printed number has to fit a signed 16-bit integer; the test comes before the
    // loop, so no page is numbered when it fails.
    if (laatste > 32767) throw std::overflow_error("Overloop");
    for (int p = eerste; p <= laatste; ++p) {
        apparaat_.StartOverlay(p - eerste + 1);
        ZetStijl(1);
        apparaat_.SetCurrentY(fnBovenMarge(apparaat_));
        // A new page asked for by the header's row would land inside the
        // overlay; while numbering only its blank lines count.
        RegelsVoorStijl("KOP", true);
        QString tekst;
        if (opties.eNummeringswijze == Normaal) tekst = "Blz. " + QString::number(p);
        else if (opties.eNummeringswijze == xVany)
            tekst = "Blz. " + QString::number(p) + " van " + QString::number(laatste);
        if (opties.bPaginaNummering) {
            // The height that KopItems kept free while the last header was printed, used here for
            // all pages. A copy is passed because ZetKopTekst takes y by reference.
            double y = paginaNummerPos_;
            ZetKopTekst(tekst, opties.nPaginaNummeringUitlijnen, false, y);
        }
        apparaat_.EndOverlay();
    }
}

// ------------------------------------------------------------ page header

void clsRapportAfdrukPlan::PrintKopVoet()
{
    if (actie_ == AfdrukPlan_Export_xls) {
        eerstePagina_ = false;
        return;
    }
    const double boven = fnBovenMarge(apparaat_);
    apparaat_.SetCurrentY(boven);
    ZetStijl(1);
    double logoHoogte = 0;
    PrintLogo(logoHoogte);
    // The next free height of the left, middle and right header column. The logo stands at the
    // left, so only that column starts below it; without a logo its height is 0 and all three
    // start level.
    kopPositie_ = {boven + logoHoogte, boven, boven};
    RegelsVoorStijl("KOP", true);
    KopItems();
    // The rule goes under the longest of the three columns, so that no header text crosses it.
    apparaat_.SetCurrentY(std::max({kopPositie_[0], kopPositie_[1], kopPositie_[2]}));
    const double links = fnLinkerMarge(apparaat_), rechts = fnRechterKant(apparaat_);
    apparaat_.SetLine(links, apparaat_.CurrentY(), rechts, apparaat_.CurrentY());
    apparaat_.SetCurrentY(apparaat_.CurrentY() + regelHoogte_);
    // Background, watermark and footer rows can all move the cursor, so the start of the body is
    // kept here and put back after them. They are drawn before any row of the body.
    const double body = apparaat_.CurrentY();
    ZetAchtergrondKleur(body, links, fnOnderKant(apparaat_), rechts);
    Watermerk();
    RegelsVoorStijl("VOET", false);
    apparaat_.SetLine(links, fnOnderKant(apparaat_), rechts, fnOnderKant(apparaat_));
    apparaat_.SetCurrentY(body);
    eerstePagina_ = false;
    // The watermark may have left its 100 point font and line height behind; without this the
    // blank lines that follow would be that high.
    ZetStijl(1);
    RegelsVoorStijl("KOP", true);
}

// Leaves hoogte untouched when there is no logo or it cannot be decoded, so the caller sets it to
// 0 beforehand. The decoded picture stays in logo_ and is reused on later pages.
void clsRapportAfdrukPlan::PrintLogo(double& hoogte)
{
    const cAfdrOptie& opties = Opties();
    if (!opties.bLogo) return;
    if (logo_.isNull()) {
        const ado::Variant data = opties.oLogo.Value();
        if (data.IsNull() || data.IsEmpty()) return;
        const auto bytes = data.AsBytes();
        logo_.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
        if (logo_.isNull()) return;
    }
    // The picture's own size is taken as twips; a logo taller than four
    // header lines is scaled down to four.
    const double H = logo_.height(), W = logo_.width();
    const double T = apparaat_.TextHeight("W");
    // With a line height of 200 the limit is 800: a logo of 3000 wide and 2000 high gets deler
    // 2.5, so h = 800 and w = 800 / 0.6667 = 1200. A smaller logo keeps its size.
    const double deler = H > 4 * T ? H / (4 * T) : 1;
    const double h = std::nearbyint(H / deler);
    const double w = std::nearbyint(h / float(H / W));
    const double links = fnLinkerMarge(apparaat_), y = apparaat_.CurrentY();
    apparaat_.SetPicture(logo_, links, y, links + w, y + h);
    hoogte = h;
}

// Items that share a column stack in the order of the calls below, as ZetKopTekst moves that
// column's free height down after each one. An item that is off takes no room. Percentages that
// are added in the report's tail are left out of the header.
void clsRapportAfdrukPlan::KopItems()
{
    const cAfdrOptie& o = Opties();
    const auto item = [this](bool aan, const QString& tekst, int kolom) {
        if (!aan || kolom < 0 || kolom > 2) return;
        double y = kopPositie_[std::size_t(kolom)];
        ZetKopTekst(tekst, kolom, false, y);
    };
    item(o.bDatum, QString::fromStdString(o.sDatum), o.nDatumUitlijnen);
    item(o.bTijd, QString::fromStdString(o.sTijd), o.nTijdUitlijnen);
    item(o.bProjectNaam, QString::fromStdString(o.sProjectNaam), o.nProjectnaamUitlijnen);
    item(o.bProjectNummer, QString::fromStdString(o.sProjectNummer), o.nProjectnummerUitlijnen);
    item(o.bValuta, QString::fromStdString(o.sValuta), o.nValutaUitlijnen);
    item(o.eBedragenAfronden == DuizendEuro, "Bedragen maal 1000", o.nBedragenAfrondenUitlijnen);
    item(o.bPrijsstijging && !o.bInStaartPrijsstijging, "Indexering " + Getal(o.fPrijsstijgingPerc) + "%",
         o.nPrijsstijgingUitlijnen);
    item(std::nearbyint(o.bOpslag) != 0 && !o.bInStaartOpslag, "Opslag " + Getal(o.fOpslagPerc) + "%",
         o.nOpslagUitlijnen);
    item(o.bBTW && !o.bInStaartBTW, "Incl. BTW " + Getal(o.fBTWPerc) + "%", o.nBTWUitlijnen);
    item(o.eAfdrukkenBedragen == Reserveringen, "Reserveringen vanaf " + QString::number(o.nReserveringenVanaf),
         o.nReserveringenUitlijnen);
    const int kolom = o.nPaginaNummeringUitlijnen;
    // Comes after the other items, so the page number stands below them. Nothing is drawn yet:
    // only a line is kept free, and its height is remembered for PrintPaginaNummers.
    if (o.bPaginaNummering && kolom >= 0 && kolom <= 2) {
        double y = kopPositie_[std::size_t(kolom)];
        ZetKopTekst("blz", kolom, true, y);
        paginaNummerPos_ = float(y);
    }
}

void clsRapportAfdrukPlan::Watermerk()
{
    const cAfdrOptie& o = Opties();
    if (!o.bWatermerk) return;
    const QString tekst = QString::fromStdString(o.sWatermerkTekst);
    rtfHulp2_.Clear();
    // Text that is itself RTF is not drawn, as the call below builds HTML. Escaping there keeps
    // characters such as < and & of plain text literal.
    if (tekst.isEmpty() || tekst.startsWith("{\\rtf")) return;
    ZetStijl(0);
    const double links = fnLinkerMarge(apparaat_);
    apparaat_.SetRTFText(tekst.toHtmlEscaped().prepend("<p align=\"center\" style=\"font-family:Arial; "
                                                        "font-size:100pt; font-weight:bold; color:#E0E0E0\">")
                             .append("</p>"),
                         links, kWatermerkY, fnRechterKant(apparaat_) - links, 0);
}

// ------------------------------------------------------------ styles and header texts

void clsRapportAfdrukPlan::PasStijlToe(const std::string& lettertype, float grootte, bool vet, bool cursief,
                                      bool onderstreept, long kleur)
{
    // SetFont takes underline before italic, the reverse of this method's own parameters; keep the
    // swap when changing either. The line height is measured last, as it depends on the font just
    // set.
    apparaat_.SetFont(QString::fromStdString(lettertype), grootte, vet, onderstreept, cursief);
    apparaat_.SetColor(kleur);
    regelHoogte_ = long(apparaat_.TextHeight("W"));
}

// Besides setting the font this may start a new page, so the cursor can move. Style 0 is the
// watermark, -1 keeps the current font and passes it on to rtfHulp_, and a number without a style
// keeps the font and only measures the line again.
void clsRapportAfdrukPlan::ZetStijl(long n)
{
    if (n == 0) {
        PasStijlToe("Arial", 100, true, false, false, kWatermerkKleur);
        rtfHulp2_.SetFont("Arial", 100, true, false, false, kWatermerkKleur);
        rtfHulp2_.SetCentreren(true);
    } else if (n == -1) {
        // Descriptions keep the font of their row.
        PasStijlToe(apparaat_.FontName().toStdString(), apparaat_.FontSize(), apparaat_.GetFontBold(),
                    apparaat_.GetFontItalic(), apparaat_.GetFontUnderline(), apparaat_.GetFontColor());
        rtfHulp_.SetFont(apparaat_.FontName(), apparaat_.FontSize(), apparaat_.GetFontBold(), apparaat_.GetFontItalic(),
                         apparaat_.GetFontUnderline(), apparaat_.GetFontColor());
    } else if (store_->Stijl().Exists(std::to_string(n))) {
        const cAfdrFont& f = store_->Stijl().Item(std::to_string(n));
        PasStijlToe(f.Lettertype, f.Lettergrootte, f.Vet, f.Cursief, f.Onderstreept, f.Kleur);
        rtfHulp_.SetFont(QString::fromStdString(f.Lettertype), f.Lettergrootte, f.Vet, f.Cursief, f.Onderstreept,
                         f.Kleur);
    } else {
        regelHoogte_ = long(apparaat_.TextHeight("W"));
    }
    // Breaks the page when not even one line of the new style fits. Style 0 is exempt: it is set
    // while a page is being started, and its very high line must not ask for another page.
    if (actie_ != AfdrukPlan_Export_xls && apparaat_.CurrentY() + regelHoogte_ > onderGrens_ && n != 0)
        NieuwePagina();
}

// An unknown code keeps the font and line height, but the page limit is still tested. rtfHulp_ is
// not updated here; ZetStijl(-1) hands it the row's font.
void clsRapportAfdrukPlan::PasStijlCodeToe(const std::string& code)
{
    if (store_->Stijl().Exists(code)) {
        const cAfdrFont& f = store_->Stijl().Item(code);
        PasStijlToe(f.Lettertype, f.Lettergrootte, f.Vet, f.Cursief, f.Onderstreept, f.Kleur);
    }
    if (actie_ != AfdrukPlan_Export_xls && apparaat_.CurrentY() + regelHoogte_ > onderGrens_) NieuwePagina();
}

namespace {

// Pads the number to two digits. Plan levels count from 0 and their styles from 1, so level 0
// gives NIV_01; sort levels are used as they are, so 1 gives SOR_01.
std::string StijlCode(const char* voorvoegsel, long nummer)
{
    return QString("%1%2").arg(voorvoegsel).arg(nummer, 2, 10, QChar('0')).toStdString();
}

}  // namespace

void clsRapportAfdrukPlan::ZetStijlNiveau(long niveau) { PasStijlCodeToe(StijlCode("NIV_", niveau + 1)); }

void clsRapportAfdrukPlan::ZetStijlSortcode(long sortNiveau)
{
    // A definition has styles for the sort levels 1 to 5; the outermost sort
    // rows (level 0) take the first of them when it has none of their own.
    std::string code = StijlCode("SOR_", sortNiveau);
    if (sortNiveau == 0 && !store_->Stijl().Exists(code)) code = StijlCode("SOR_", 1);
    PasStijlCodeToe(code);
}

void clsRapportAfdrukPlan::RegelsVoorStijl(const std::string& code, bool geforceerd)
{
    if (!geforceerd && apparaat_.CurrentY() <= bodyTop_) return;
    // With an empty series Scheiding ignores the counter and returns the row's own value, so the
    // -1 passed here has no meaning.
    const long regels = Scheiding({}, code, -1);
    if (regels == kGeenRij) return;
    // The header, background and footer rows are applied while a page is
    // started: a new page there would start pages without end, so it counts
    // as nothing for them.
    const bool kopRij = code == "KOP" || code == "ACHTERGROND" || code == "VOET";
    if (regels == -1 && !kopRij) NieuwePagina();
    for (long i = 0; i < regels; ++i) VolgendeRegel();
}

// koppelNiveau picks the style row and niveau the counter, shifted by one so that level -1 has a
// place too. A level outside the 16 counters counts as 0, which gives no separation. The style is
// set after any page break, since the new page's header sets fonts of its own. On the early
// returns it is not set at all.
void clsRapportAfdrukPlan::ZetLegeRegelsNieuwePagina(long koppelNiveau, long niveau, bool geforceerd)
{
    if (!geforceerd && apparaat_.CurrentY() <= bodyTop_) return;
    const long teller = niveau + 1 >= 0 && niveau + 1 < 16 ? niveauTellers_[std::size_t(niveau + 1)] : 0;
    const long regels = Scheiding("NIV_", StijlCode("NIV_", koppelNiveau + 1), teller);
    if (regels == kGeenRij) return;
    if (regels == -1) NieuwePagina();
    for (long i = 0; i < regels; ++i) VolgendeRegel();
    ZetStijlNiveau(koppelNiveau);
}

void clsRapportAfdrukPlan::ZetLegeRegelsNieuwePaginaSortCode(long niveau, long sortNiveau, bool geforceerd)
{
    if (!geforceerd && apparaat_.CurrentY() <= bodyTop_) return;
    const long teller = niveau + 1 >= 0 && niveau + 1 < 16 ? niveauTellers_[std::size_t(niveau + 1)] : 0;
    const long regels = Scheiding("SOR_", StijlCode("SOR_", sortNiveau), teller);
    if (regels == kGeenRij) return;
    if (regels == -1) NieuwePagina();
    for (long i = 0; i < regels; ++i) VolgendeRegel();
    ZetStijlSortcode(sortNiveau);
}

bool clsRapportAfdrukPlan::StijlRijGekozen(const std::string& code) const
{
    // Sort rows print whatever the selection; a level row counts when its
    // level is printed.
    if (code.rfind("NIV_", 0) != 0) return true;
    bool ok = false;
    const int nummer = QString::fromStdString(code.substr(4)).toInt(&ok);
    // For NIV_03 the number is 3 and level 2 is tested. A suffix that is not a number counts as
    // not selected.
    return ok && fnbNiveau(nummer - 1);
}

long clsRapportAfdrukPlan::Scheiding(const std::string& reeks, const std::string& code, long teller)
{
    // The separation a style row asks for before a row or block: lines, -1
    // for a new page, 0 for none. A level or sort row's own 0 takes the
    // first separation of the selected rows of its kind that follow it; the
    // first row of a level under its parent gets none.
    ado::RecordsetPtr rs = store_->RsDefOpmaak();
    if (!rs || (rs->IsBOF() && rs->IsEOF())) return kGeenRij;
    const QString gezocht = QString::fromStdString(code);
    const auto scheiding = [&] {
        const ado::Variant v = rs->Fields(store_->FLD_OPMAAK_NIEUWEREGELOFPAGINA).Value();
        return v.IsNull() || v.IsEmpty() ? 0L : long(v.ToLong());
    };
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        if (QString::fromStdString(rs->Fields(store_->FLD_OPMAAK_CODE).Value().ToText())
                .compare(gezocht, Qt::CaseInsensitive) == 0)
            break;
    if (rs->IsEOF()) return kGeenRij;
    long c = scheiding();
    const bool geldt = reeks.empty() || teller > 1;
    if (!geldt) return 0;
    // Relies on the rows of one series standing together: the search stops at the first code of
    // another series. If NIV_02 has 0, NIV_03 is not selected and NIV_04 has 2, the result for
    // NIV_02 is 2.
    if (!reeks.empty() && c == 0)
        for (rs->MoveNext(); !rs->IsEOF(); rs->MoveNext()) {
            const std::string volgende = rs->Fields(store_->FLD_OPMAAK_CODE).Value().ToText();
            if (volgende.rfind(reeks, 0) != 0) break;
            if (!StijlRijGekozen(volgende)) continue;
            c = scheiding();
            if (c != 0) break;
        }
    return c < -1 ? 0 : c;
}

// Prints or only reserves a text in a header column, then moves that column's free height below
// it: y = 1000 with a text 200 high gives 1200. A y of -1 asks for the column's free height and is
// replaced by it for the caller.
void clsRapportAfdrukPlan::ZetKopTekst(const QString& tekst, int kolom, bool alleenReserveren, double& y)
{
    if (kolom < 0 || kolom > 2) return;
    if (y == -1) y = kopPositie_[std::size_t(kolom)];
    if (alleenReserveren) {
        apparaat_.SetCurrentY(y);
    } else {
        const double links = fnLinkerMarge(apparaat_);
        const double x = kolom == 0 ? links : kolom == 1 ? KopMiddenX(links, fnPrintBreedte(apparaat_))
                                                         : double(fnRechterKant(apparaat_));
        const int uitlijnen = kolom == 0 ? 0 : kolom == 1 ? 2 : 1;
        apparaat_.SetText(tekst, x, y, {}, uitlijnen, -1);
    }
    // An empty text still takes the height of one line.
    kopPositie_[std::size_t(kolom)] = y + apparaat_.TextHeight(tekst.isEmpty() ? "W" : tekst);
    apparaat_.SetCurrentY(kopPositie_[std::size_t(kolom)]);
}

// For example, a left margin of 567 and a width of 10773 give 5953.5, so 5953.
double clsRapportAfdrukPlan::KopMiddenX(double links, double breedte)
{
    // The middle of the printable area: the left margin plus half its
    // width, in whole twips with a half dropped.
    return std::floor(links + breedte / 2);
}

void clsRapportAfdrukPlan::ZetAchtergrondKleur(double boven, double links, double onder, double rechts)
{
    const double y = apparaat_.CurrentY();
    RegelsVoorStijl("ACHTERGROND", true);
    if (store_->Stijl().Exists("17")) {
        const long kleur = store_->Stijl().Item("17").Kleur;
        // A colour of 0 means no background, so black cannot be chosen as one.
        if (kleur > 0) apparaat_.SetLine(links, boven, rechts, onder, true, true, kleur, 0, 0, 2);
    }
    apparaat_.SetCurrentY(y);
}
