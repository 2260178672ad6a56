/*
 * Sends each report operation either to the print surface or to a spreadsheet, and the pointer
 * excel_ alone decides which: while it is set the workbook is written, otherwise the surface.
 * Convert2Excel sets it, and EndDoc moves it to excelKlaar_, which brings back print mode and
 * leaves the finished workbook for ExcelVisible. On the print side callers' positions are
 * multiplied by factorX_ and factorY_ and read back divided by them. Both factors are 0 until
 * StartDoc makes them 1 or SetScaleMode picks a unit, so a unit chosen before StartDoc is lost.
 * PrintDevice and PrintPreview then work on the pages the surface has collected.
 */
#include "report/clsRapportLibAfdrukken.h"

#include "report/RapportVoorbeeld.h"
#include "report/clsRapportExcel.h"

#include "platform/ui/Modal.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextDocument>

#include <cmath>
#include <map>

namespace {

// Follows the floating-point rounding mode, by default halves to the even neighbour: 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// Decides which end SetText cuts from. The user's notation is tried first and the notation with a
// decimal point second, so with Dutch settings both "12,5" and "12.5" count as numbers.
bool IsNumber(const QString& text)
{
    // The test for empty must come first, because front() needs a character. A leading blank makes
    // the text count as plain text, even when digits follow.
    if (text.isEmpty() || text.front() == ' ') return false;
    bool ok = false;
    QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) text.trimmed().toDouble(&ok);
    return ok;
}

// Takes off spaces only; tabs and line ends at the end stay, and so do leading blanks.
QString WithoutTrailingBlanks(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.left(end);
}

// Keyed by paper code. The map keeps its keys in order, so GetPaperSizes lists the papers by
// rising code.
const std::map<int, const char*>& PaperNames()
{
    static const std::map<int, const char*> names = {
        {1, "Letter 8 1/2 x 11 inch"}, {2, "Letter Small 8 1/2 x 11 inch"}, {3, "Tabloid 11 x 17 inch"},
        {4, "Ledger 17 x 11 inch"}, {5, "Legal 8 1/2 x 14 inch"}, {6, "Statement 5 1/2 x 8 1/2 inch"},
        {7, "Executive 7 1/2 x 10 1/2 inch"}, {8, "A3 297 x 420 mm"}, {9, "A4 210 x 297 mm"},
        {10, "A4 Small 210 x 297 mm"}, {11, "A5 148 x 210 mm"}, {12, "B4 250 x 354 mm"},
        {13, "B5 182 x 257 mm"}, {14, "Folio 8 1/2 x 13 inch"}, {15, "Quarto 215 x 275 mm"},
        {16, "10 x 14 inch"}, {17, "10 x 17 inch"}, {18, "Note 8 1/2 x 11 inch"},
        {39, "U.S. Standard Fanfold 14 7/8 x 11 inch"}, {40, "German Standard Fanfold 8 1/2 x 12 inch"},
        {41, "German Legal Fanfold 8 1/2 x 13 inch"},
    };
    return names;
}

}  // namespace

// The object is made at the first call and lives until the program ends; all callers share its
// mode, factors and surface.
clsRapportLibAfdrukken& clsRapportLibAfdrukken::Instance()
{
    static clsRapportLibAfdrukken device;
    return device;
}

// ------------------------------------------------------------ document and pages

void clsRapportLibAfdrukken::StartDoc(const QString& titel)
{
    if (excel_) return;
    // Back to one surface unit per caller unit. SetScaleMode therefore has to be called after
    // StartDoc for each document.
    factorX_ = factorY_ = 1;
    surface_.SetDocName(titel.trimmed());
    surface_.StartDoc();
    surface_.SetTextColor(0);
    if (voorbeeld_) voorbeeld_->SetCaption("Afdrukvoorbeeld " + titel.trimmed());
}

void clsRapportLibAfdrukken::EndDoc()
{
    // The workbook is ended while excel_ still owns it, and moved afterwards. From the move on
    // excel_ is empty, so the next operations go to the surface again.
    if (excel_) {
        excel_->EndDoc();
        excelKlaar_ = std::move(excel_);
        return;
    }
    surface_.EndDoc();
}

void clsRapportLibAfdrukken::NewPage()
{
    if (excel_) excel_->NewPage();
    else surface_.NewPage();
}

// Still gives the surface's page in spreadsheet mode, unlike PageCount, which gives 0 there.
int clsRapportLibAfdrukken::CurrentPage() const { return surface_.CurrentPage(); }

int clsRapportLibAfdrukken::PageCount() const { return excel_ ? 0 : surface_.PageCount(); }

void clsRapportLibAfdrukken::StartOverlay(int pagina)
{
    // Pages count from 1, so 0 or a negative page starts no overlay.
    if (excel_ || pagina <= 0) return;
    surface_.StartOverlay(pagina);
}

void clsRapportLibAfdrukken::EndOverlay()
{
    if (!excel_) surface_.EndOverlay();
}

// The new surface is assigned into the same member, so references from Surface() stay valid. The
// scale factors and both spreadsheet pointers are left alone.
void clsRapportLibAfdrukken::Clear()
{
    // The preview window's print surface is discarded with its document.
    surface_ = printer::PrintSurface();
}

// ------------------------------------------------------------ position and geometry

double clsRapportLibAfdrukken::CurrentY() const
{
    // In spreadsheet mode this is the workbook's current row, passed on without a factor.
    if (excel_) return excel_->CurrentY();
    // Before the first StartDoc or SetScaleMode the factor is 0, and the test avoids dividing by
    // it.
    return factorY_ == 0 ? 0 : surface_.CurrentY() / factorY_;
}

void clsRapportLibAfdrukken::SetCurrentY(double y)
{
    // The row goes in unscaled, matching what CurrentY returns, so adding TextHeight to CurrentY
    // moves one row down.
    if (excel_) excel_->SetCurrentY(y);
    else surface_.SetCurrentY(y * factorY_);
}

double clsRapportLibAfdrukken::MarginLeft() const
{
    // Reads as (excel_ or factor 0) ? 0 : margin. The other margin getters follow the same pattern
    // with the factor of their own axis.
    return excel_ || factorX_ == 0 ? 0 : surface_.MarginLeft() / factorX_;
}
double clsRapportLibAfdrukken::MarginRight() const
{
    return excel_ || factorX_ == 0 ? 0 : surface_.MarginRight() / factorX_;
}
double clsRapportLibAfdrukken::MarginTop() const
{
    return excel_ || factorY_ == 0 ? 0 : surface_.MarginTop() / factorY_;
}
double clsRapportLibAfdrukken::MarginBottom() const
{
    return excel_ || factorY_ == 0 ? 0 : surface_.MarginBottom() / factorY_;
}
void clsRapportLibAfdrukken::SetMarginLeft(double waarde)
{
    // The factor must have been set before, as a margin multiplied by 0 is stored as 0. This holds
    // for the other margin and page size setters too.
    if (!excel_) surface_.SetMarginLeft(waarde * factorX_);
}
void clsRapportLibAfdrukken::SetMarginRight(double waarde)
{
    if (!excel_) surface_.SetMarginRight(waarde * factorX_);
}
void clsRapportLibAfdrukken::SetMarginTop(double waarde)
{
    if (!excel_) surface_.SetMarginTop(waarde * factorY_);
}
void clsRapportLibAfdrukken::SetMarginBottom(double waarde)
{
    if (!excel_) surface_.SetMarginBottom(waarde * factorY_);
}

double clsRapportLibAfdrukken::PageWidth() const
{
    // A workbook has no page edge to report, so both page sizes are a fixed 999 there.
    return excel_ ? 999 : factorX_ == 0 ? 0 : surface_.PageWidth() / factorX_;
}
double clsRapportLibAfdrukken::PageHeight() const
{
    return excel_ ? 999 : factorY_ == 0 ? 0 : surface_.PageHeight() / factorY_;
}
void clsRapportLibAfdrukken::SetPageWidth(double waarde)
{
    if (!excel_) surface_.SetPageWidth(waarde * factorX_);
}
void clsRapportLibAfdrukken::SetPageHeight(double waarde)
{
    if (!excel_) surface_.SetPageHeight(waarde * factorY_);
}

// Measured in the font the surface has at this moment, so set the font before asking.
double clsRapportLibAfdrukken::TextWidth(const QString& tekst) const
{
    if (excel_ || factorX_ == 0) return 0;
    return surface_.TextWidth(tekst) / factorX_;
}

double clsRapportLibAfdrukken::TextHeight(const QString& tekst) const
{
    // One line of text is one row. This is tested before the factor, which may still be 0 when a
    // workbook is written.
    if (excel_) return 1;
    if (factorY_ == 0) return 0;
    return surface_.TextHeight(tekst) / factorY_;
}

// Each factor is the number of twips in one caller unit, with 1440 twips to the inch: 20 for a
// point, 1440 / 2.54 = 566.9 for a centimetre. Ten millimetres in mode 6 thus become about 567
// twips. Values already on the surface are not converted; the getters simply express them in the
// new unit.
void clsRapportLibAfdrukken::SetScaleMode(int code)
{
    switch (code) {
    case 2: factorX_ = factorY_ = 20; break;
    case 3:
        // Asked per axis, since a pixel need not be square.
        factorX_ = float(printer::PrintSurface::TwipsPerPixelX());
        factorY_ = float(printer::PrintSurface::TwipsPerPixelY());
        break;
    case 4: factorX_ = 120, factorY_ = 240; break;
    case 5: factorX_ = factorY_ = 1440; break;
    case 6: factorX_ = factorY_ = float(144 / 2.54); break;
    case 7: factorX_ = factorY_ = float(1440 / 2.54); break;
    // Mode 1 and unknown codes count in twips.
    default: factorX_ = factorY_ = 1; break;
    }
}

// Turns the four margins with the page, in surface units and without factors. Leaving 0, margins
// left 10, right 20, top 30, bottom 40 become left 30, right 40, top 20, bottom 10; the other
// branch turns exactly these back. The direction follows from oud alone.
void clsRapportLibAfdrukken::MarginsByOrientation(int oud, int nieuw)
{
    if (oud == nieuw) return;
    // All four are read before one is written, because each new margin comes from another old one.
    const double left = surface_.MarginLeft(), right = surface_.MarginRight();
    const double top = surface_.MarginTop(), bottom = surface_.MarginBottom();
    if (oud == 0) {
        surface_.SetMarginLeft(top), surface_.SetMarginRight(bottom);
        surface_.SetMarginTop(right), surface_.SetMarginBottom(left);
    } else {
        surface_.SetMarginLeft(bottom), surface_.SetMarginRight(top);
        surface_.SetMarginTop(left), surface_.SetMarginBottom(right);
    }
}

// ------------------------------------------------------------ fonts

void clsRapportLibAfdrukken::SetFont(std::optional<QString> naam, std::optional<float> grootte,
                                     std::optional<bool> vet, std::optional<bool> onderstreept,
                                     std::optional<bool> cursief)
{
    // An argument that is not given leaves that property of the surface's font as it is.
    if (naam) surface_.SetFontName(*naam);
    if (grootte) surface_.SetFontSize(*grootte);
    if (vet) surface_.SetFontBold(*vet);
    if (onderstreept) surface_.SetFontUnderline(*onderstreept);
    if (cursief) surface_.SetFontItalic(*cursief);
}

// ------------------------------------------------------------ drawing

void clsRapportLibAfdrukken::SetText(const QString& tekst, std::optional<double> x, std::optional<double> y,
                                     const TekstFont& font, int uitlijnen, long maxBreedte)
{
    // Spreadsheet text comes in through SetTextExcel, which in turn does nothing in print mode, so
    // of the two calls just one has effect.
    if (excel_) return;
    QString text = tekst;
    double w = maxBreedte == -1 ? double(RoundHalfEven(surface_.TextWidth(text.trimmed()))) : double(maxBreedte);
    if (y) surface_.SetCurrentY(*y * factorY_);
    if (font.naam) surface_.SetFontName(*font.naam);
    if (font.grootte) surface_.SetFontSize(*font.grootte);
    if (font.vet) surface_.SetFontBold(*font.vet);
    if (font.cursief) surface_.SetFontItalic(*font.cursief);
    if (font.onderstreept) surface_.SetFontUnderline(*font.onderstreept);
    if (maxBreedte > 0) {
        // Measured again, now that the font arguments have been applied.
        w = surface_.TextWidth(WithoutTrailingBlanks(text));
        if (w > maxBreedte) {
            // Decided once on the whole text, before cutting changes what it looks like.
            const bool number = IsNumber(text);
            bool cut = false;
            // Numbers lose characters at the front and texts at the end, one at a time with a new
            // measurement. It stops at two characters, even if these are still too wide.
            while (text.size() > 2 && w > maxBreedte) {
                if (number) text.remove(0, 1);
                else text.chop(1);
                cut = true;
                w = surface_.TextWidth(WithoutTrailingBlanks(text));
            }
            // The mark replaces the first character left, so a shortened amount cannot pass for a
            // whole one: "1234567" cut to "34567" is printed as "!4567".
            if (number && cut) text = text.size() <= 1 ? QStringLiteral("!") : "!" + text.mid(1);
        }
    }
    // With x at 1000 and a text 200 wide the pen starts at 1000 (left), 800 (right) or 900
    // (centred). Without x, or with another alignment code, it stays where it is.
    if (x) {
        const double position = *x * factorX_;
        switch (uitlijnen) {
        case 0: surface_.SetCurrentX(position); break;
        case 1: surface_.SetCurrentX(position - w); break;
        case 2: surface_.SetCurrentX(position - w / 2); break;
        default: break;
        }
    }
    QString line = WithoutTrailingBlanks(text);
    // Line ends are deleted, not replaced by a blank, so "a" and "b" on two lines are printed as
    // "ab".
    line.remove('\r');
    line.remove('\n');
    surface_.TextOut(line);
}

void clsRapportLibAfdrukken::SetTextExcel(const QString& tekst, int kolom, int uitlijnen)
{
    if (excel_) excel_->SetTextExcel(tekst, kolom, uitlijnen);
}

void clsRapportLibAfdrukken::SetTekstExcel(const QString& tekst, int kolom, int uitlijnen)
{
    if (excel_) excel_->SetTekstExcel(WithoutTrailingBlanks(tekst), kolom, uitlijnen);
}

void clsRapportLibAfdrukken::SetRTFText(const QString& tekst, double x, double y, double breedte, double hoogte)
{
    // Position and size have no meaning in a sheet; the text goes to the current row.
    if (excel_) {
        excel_->SetRTFText(tekst);
        return;
    }
    QTextDocument document;
    // A text that starts with the RTF header is kept from the HTML reader and set as plain text.
    if (Qt::mightBeRichText(tekst) && !tekst.startsWith("{\\rtf")) document.setHtml(tekst);
    else document.setPlainText(tekst);
    surface_.DrawRichText(document, x * factorX_, y * factorY_, breedte, hoogte);
}

void clsRapportLibAfdrukken::SetLine(double x1, double y1, double x2, double y2, bool box, bool gevuld, long kleur,
                                     int vulStijl, int tekenStijl, double tekenBreedte)
{
    if (excel_) return;
    surface_.SetPenStyle(tekenStijl);
    surface_.SetPenWidth(tekenBreedte);
    surface_.SetPenColor(printer::Color(kleur));
    // Scaled once here, for the line as well as the rectangle.
    x1 *= factorX_, x2 *= factorX_, y1 *= factorY_, y2 *= factorY_;
    if (!box) {
        surface_.DrawLine(x1, y1, x2, y2);
        return;
    }
    // Without filling the brush is transparent and vulStijl is ignored; with filling the inside
    // takes the colour of the outline.
    if (!gevuld) {
        surface_.SetBrushColor(0xFFFFFF);
        surface_.SetBrushStyle(printer::brushTransparent);
    } else {
        surface_.SetBrushColor(printer::Color(kleur));
        surface_.SetBrushStyle(vulStijl);
    }
    surface_.DrawRectangle(x1, y1, x2, y2);
}

void clsRapportLibAfdrukken::SetPicture(const std::variant<QString, QImage>& plaatje, double x1, double y1,
                                        double x2, double y2)
{
    // Returns before the picture is looked at, so a bad picture raises no error in spreadsheet
    // mode.
    if (excel_) return;
    QImage image;
    if (const QString* pad = std::get_if<QString>(&plaatje)) {
        // The tests run from left to right, so the file is loaded only when the path is not blank
        // and exists.
        if (pad->trimmed().isEmpty() || !QFileInfo::exists(pad->trimmed()) || !image.load(pad->trimmed()))
            throw std::runtime_error("Ongeldige afbeelding: " + pad->toStdString());
    } else {
        image = std::get<QImage>(plaatje);
        if (image.isNull()) throw std::runtime_error("Ongeldige afbeelding");
    }
    surface_.DrawPicture(image, x1 * factorX_, y1 * factorY_, x2 * factorX_, y2 * factorY_);
}

// ------------------------------------------------------------ devices and paper

int clsRapportLibAfdrukken::DeviceCount() const
{
    try {
        return surface_.DeviceCount();
    } catch (...) {
        // A failing printer system counts as no devices, which also keeps GetDevices from asking
        // for names.
        return 0;
    }
}

int clsRapportLibAfdrukken::GetDevices(std::vector<QString>& namen) const
{
    const int count = DeviceCount();
    // Fills only the places the caller made: with five devices and room for three, three names are
    // set and 5 is returned. A call with an empty vector therefore tells the size needed.
    for (int i = 0; i < count; ++i)
        if (std::size_t(i) < namen.size()) namen[std::size_t(i)] = surface_.DeviceName(i);
    return count;
}

void clsRapportLibAfdrukken::SetDevice(const QString& naam) { surface_.SetDevice(naam); }

void clsRapportLibAfdrukken::SetCopies(int n)
{
    // The paper and job setters from here to SetPhysicalPage do nothing in spreadsheet mode; they
    // reach neither surface nor workbook.
    if (!excel_) surface_.SetCopies(n);
}
void clsRapportLibAfdrukken::SetDuplex(int duplex)
{
    if (!excel_) surface_.SetDuplex(duplex);
}
void clsRapportLibAfdrukken::SetPaperSize(int code)
{
    if (!excel_) surface_.SetPaperSize(code);
}
void clsRapportLibAfdrukken::SetPaperBin(int bin)
{
    if (!excel_) surface_.SetPaperBin(bin);
}
void clsRapportLibAfdrukken::SetOrientation(int orientatie)
{
    if (!excel_) surface_.SetOrientation(orientatie);
}
void clsRapportLibAfdrukken::SetPhysicalPage(bool aan)
{
    if (!excel_) surface_.SetPhysicalPage(aan);
}

int clsRapportLibAfdrukken::GetPaperSizes(std::vector<QString>& namen, std::vector<int>& codes) const
{
    // Place 0 stays unused. The 21 named papers and the user-defined one take at most 22 places,
    // so the 42 suffice.
    namen.resize(42), codes.resize(42);  // places 1 to 41
    int count = 0;
    for (const auto& [code, name] : PaperNames()) {
        // Unsupported papers leave no gap: if just codes 5 and 9 are supported, they land in
        // places 1 and 2 and the function returns 2.
        if (!surface_.PaperSizeSupported(code)) continue;
        ++count;
        namen[std::size_t(count)] = QString::fromUtf8(name);
        codes[std::size_t(count)] = code;
    }
    if (surface_.PaperSizeSupported(printer::paperUser)) {
        ++count;
        namen[std::size_t(count)] = QStringLiteral("Door de gebruiker gedefinieerd formaat");
        codes[std::size_t(count)] = printer::paperUser;
    }
    // Without supported papers both vectors keep their 42 places, so callers must go by the
    // returned count.
    if (count > 0) namen.resize(std::size_t(count) + 1), codes.resize(std::size_t(count) + 1);
    return count;
}

bool clsRapportLibAfdrukken::PrintDialog(int soort)
{
    try {
        return surface_.PrintDialog(soort);
    } catch (...) {
        // A dialog that fails looks to the caller like one that returned false.
        return false;
    }
}

// ------------------------------------------------------------ output

bool clsRapportLibAfdrukken::PrintDevice(int kopieen, int vanPagina, int totPagina)
{
    // Swapped first, then limited to the pages there are: with ten pages, 8 to 3 prints 3 to 8,
    // and 0 to 0 prints 1 to 10.
    if (vanPagina > totPagina) std::swap(vanPagina, totPagina);
    const int pages = surface_.PageCount();
    if (vanPagina > pages || vanPagina < 1) vanPagina = 1;
    if (totPagina > pages || totPagina < 1) totPagina = pages;
    // Several copies are several jobs of the same pages.
    surface_.SetCopies(1);
    bool printed = true;
    // PrintDoc stands before the &&, so later copies are still tried after one fails, while the
    // failure stays in the result.
    for (int copy = 0; copy < kopieen; ++copy) printed = surface_.PrintDoc(vanPagina, totPagina) && printed;
    // Zero copies is reported as not printed, since the loop alone would leave true.
    return printed && kopieen > 0;
}

void clsRapportLibAfdrukken::PrintPreview(int eerstePagina)
{
    const int pages = surface_.PageCount();
    int page = eerstePagina < 1 ? 1 : eerstePagina > pages ? pages : eerstePagina;
    // Without a window from SetVoorbeeld nothing is shown.
    if (voorbeeld_) voorbeeld_->ToonModaal(surface_, page);
}

bool clsRapportLibAfdrukken::Convert2Excel(const std::string& bestand)
{
    // The previous finished workbook is let go first, so ExcelVisible cannot show it any more,
    // even if making the new one fails.
    excelKlaar_.reset();
    // Without a factory of its own the program writes .xlsx workbooks; a
    // failure has been told by the maker.
    std::unique_ptr<RapportExcelUitvoer> sheet = RapportExcelUitvoer::Fabriek()
                                                     ? RapportExcelUitvoer::Fabriek()(bestand)
                                                     : clsRapportExcel::Convert2Excel(bestand);
    // On failure excel_ is untouched, so a device in print mode stays in it.
    if (!sheet) return false;
    excel_ = std::move(sheet);
    return true;
}

void clsRapportLibAfdrukken::ExcelSheet(int nummer, const std::string& naam)
{
    // An empty name leaves the sheet alone.
    if (excel_ && !naam.empty()) excel_->ExcelSheet(nummer, naam);
}

void clsRapportLibAfdrukken::ExcelVisible(bool zichtbaar)
{
    // A workbook still being written goes before a finished one. After EndDoc the call reaches the
    // finished one, and with neither it does nothing.
    if (excel_) excel_->ExcelVisible(zichtbaar);
    else if (excelKlaar_) excelKlaar_->ExcelVisible(zichtbaar);
}
