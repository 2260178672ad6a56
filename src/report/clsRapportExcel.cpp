/*
 * Collects a report as a workbook in memory and writes it to a spreadsheet file, with x read as a
 * column number and y as a row number instead of as distances on paper. Convert2Excel saves the
 * still empty workbook first, so a file that cannot be written is noticed before any report work.
 * The positioning and text calls move a shared selection, a cell or a whole row, and the font
 * calls act on whatever is selected. Changes set a flag that a successful save clears. EndDoc does
 * the final save and closes the workbook for cell text, after which ExcelVisible can open the
 * file.
 */
#include "report/clsRapportExcel.h"

#include "report/XlsxBestand.h"

#include "QebFunc/Shell.h"
#include "frame/Err.h"
#include "platform/ui/Modal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The sheet size of the xlsx format: 2^20 rows and 2^14 columns, both counted from 1.
constexpr int kMaxRij = 1048576;
constexpr int kMaxKolom = 16384;
constexpr int kRijenPerPagina = 5;
// Error numbers carried by Err: the first for a number that does not fit its integer range, the
// second for a cell position outside the sheet.
constexpr long kOverloop = 6;
constexpr long kBuitenBlad = 1004;

const char* const kMislukt = "Opstarten van het excel is mislukt of document niet benaderbaar; ";

bool IsPlaats(int rij, int kolom)
{
    return rij >= 1 && rij <= kMaxRij && kolom >= 1 && kolom <= kMaxKolom;
}

// A whole number as the platform converted one: half to even, overflow an error.
long Geheel(double waarde, double grens, const char* bron)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double afgerond = std::nearbyint(waarde);
    // The range is tested after rounding: with a limit of 32767, 32767.4 passes and 32767.5 fails.
    // The lower bound lies one further out, as for a signed integer. NaN needs the separate finite
    // test, since it would slip through both comparisons.
    if (!std::isfinite(afgerond) || afgerond > grens || afgerond < -grens - 1)
        throw Err(kOverloop, "Overloop", bron);
    return static_cast<long>(afgerond);
}

// What a cell write puts into the cell.
std::variant<std::monostate, double, QString> CelWaarde(const ado::Variant& tekst)
{
    // Null-like values clear the cell, and numbers and booleans become numeric cells; other types
    // are judged by their text below.
    switch (tekst.Type()) {
    case ado::VarType::Empty:
    case ado::VarType::Null:
    case ado::VarType::Missing: return std::monostate{};
    case ado::VarType::Long:
    case ado::VarType::Double:
    case ado::VarType::Bool: return tekst.ToDouble();
    default: break;
    }
    const QString waarde = QString::fromStdString(tekst.ToText());
    // The empty amount, written with the decimal mark of the user's notation.
    if (waarde == QLatin1String("-.--") || waarde == QLatin1String("-,--"))
        return 0.0;
    bool getal = false;
    // Reads the text in the default locale, so with a decimal comma "1.234,56" becomes the number
    // 1234.56. A code made up of digits turns into a number too; SetTekstExcel is there for text
    // that must stay text.
    const double getalWaarde = QLocale().toDouble(waarde.trimmed(), &getal);
    if (getal)
        return getalWaarde;
    return waarde;
}

// A sheet name the workbook can carry: 1 to 31 characters, none of []:*?/\,
// no apostrophe at either end.
bool IsBladNaam(const QString& naam)
{
    if (naam.isEmpty() || naam.size() > 31 || naam.startsWith(u'\'') || naam.endsWith(u'\''))
        return false;
    for (const QChar teken : naam) {
        if (QStringLiteral("[]:*?/\\").contains(teken))
            return false;
    }
    return true;
}

}  // namespace

clsRapportExcel::clsRapportExcel(std::string bestand) : bestand_(std::move(bestand))
{
    // The workbook needs a sheet from the start, because ExcelSheet only renames existing sheets
    // and does not add one.
    werkmap_.bladen.push_back(ExcelWerkblad{QStringLiteral("Blad1"), {}, {}, 9, 1});
}

// Returns null when the first save fails; Opslaan has told the user by then, so the caller need
// not show a message.
std::unique_ptr<clsRapportExcel> clsRapportExcel::Convert2Excel(const std::string& bestand)
{
    std::unique_ptr<clsRapportExcel> excel(new clsRapportExcel(bestand));
    if (!excel->Opslaan())
        return nullptr;
    return excel;
}

// Registers this class as the maker of spreadsheet output. It has to run before the first export
// that asks the factory for a workbook.
void clsRapportExcel::Installeer()
{
    RapportExcelUitvoer::Fabriek() = [](const std::string& bestand) -> std::unique_ptr<RapportExcelUitvoer> {
        return Convert2Excel(bestand);
    };
}

// Takes the row from an absolute cell address: the search starts at position 1 to pass over the
// leading dollar sign, so "$B$12" leaves "12" and gives 12. Without a second dollar sign the whole
// text must be a number, otherwise a type mismatch is thrown.
long clsRapportExcel::fnRow(const std::string& adres)
{
    const std::size_t dollar = adres.find('$', 1);
    const QString rest = QString::fromStdString(dollar == std::string::npos ? adres : adres.substr(dollar + 1));
    bool getal = false;
    const double rij = rest.trimmed().toDouble(&getal);
    if (!getal)
        throw Err::Numbered(Err::kTypeMismatch, "clsRapportLibAfdrukken.fnRow");
    return Geheel(rij, std::numeric_limits<std::int32_t>::max(), "clsRapportLibAfdrukken.fnRow");
}

// No conversion from twips takes place: x already is the column number and is only rounded.
long clsRapportExcel::fnXcell(double x)
{
    return Geheel(x, std::numeric_limits<std::int32_t>::max(), "clsRapportLibAfdrukken.fnXcell");
}

// Makes a cell the selection and creates it if needed. A position outside the sheet throws before
// the selection changes.
ExcelCel& clsRapportExcel::Selecteer(int rij, int kolom)
{
    if (!IsPlaats(rij, kolom))
        throw Err(kBuitenBlad, "Door toepassing of object gedefinieerde fout", "clsRapportLibAfdrukken");
    rij_ = rij;
    kolom_ = kolom;
    rijGeselecteerd_ = false;
    ExcelWerkblad& blad = Blad();
    auto [plaats, nieuw] = blad.cellen.try_emplace({rij, kolom});
    // A new cell starts with the font set earlier for its row; an existing cell keeps its own.
    if (nieuw) {
        auto rijFont = blad.rijen.find(rij);
        if (rijFont != blad.rijen.end())
            plaats->second.lettertype = rijFont->second;
    }
    return plaats->second;
}

// Selects the row without creating any cells.
void clsRapportExcel::SelecteerRij(int rij)
{
    rij_ = rij;
    kolom_ = 1;
    rijGeselecteerd_ = true;
}

void clsRapportExcel::SetTextExcel(const ado::Variant& tekst, double x, double y, std::optional<QString> naam,
                                   std::optional<float> grootte, std::optional<bool> vet,
                                   std::optional<bool> onderstreept, std::optional<bool> cursief, int uitlijnen)
{
    if (!excelModus_)
        return;
    // The column must fit 16 bits here and the sheet width in Selecteer, so column 40000 gives an
    // overflow and column 20000 the outside-the-sheet error.
    const long kolom = Geheel(fnXcell(x), std::numeric_limits<std::int16_t>::max(), "clsRapportLibAfdrukken.SetTextExcel");
    const long rij = Geheel(y, std::numeric_limits<std::int32_t>::max(), "clsRapportLibAfdrukken.SetTextExcel");
    ExcelCel& cel = Selecteer(int(rij), int(kolom));
    // These codes differ from those in clsRapportAfdrKolom: here 1 is right and 2 is centred. Any
    // other value leaves the alignment as it was.
    switch (uitlijnen) {
    case 0: cel.uitlijning = ExcelUitlijning::Links; break;
    case 1: cel.uitlijning = ExcelUitlijning::Rechts; break;
    case 2: cel.uitlijning = ExcelUitlijning::Midden; break;
    default: break;
    }
    // Only the properties passed in change; the others stay as the cell had them or took them from
    // its row.
    if (naam) cel.lettertype.naam = *naam;
    if (grootte) cel.lettertype.grootte = *grootte;
    if (vet) cel.lettertype.vet = *vet;
    if (onderstreept) cel.lettertype.onderstreept = *onderstreept;
    if (cursief) cel.lettertype.cursief = *cursief;
    cel.waarde = CelWaarde(tekst);
    gewijzigd_ = true;
}

// Writes in the current row, so the row must have been set first, for example with SetCurrentY.
void clsRapportExcel::SetTextExcel(const QString& tekst, int kolom, int uitlijnen)
{
    SetTextExcel(ado::Variant(tekst.toStdString()), kolom, rij_, {}, {}, {}, {}, {}, uitlijnen);
}

void clsRapportExcel::SetTekstExcel(const QString& tekst, int kolom, int uitlijnen)
{
    SetTextExcel(tekst, kolom, uitlijnen);
    // The first call places and aligns the cell but may turn the text into a number. Storing the
    // text again keeps a code such as "0012" intact. The mode test prevents a cell from being
    // created after EndDoc.
    if (excelModus_) Selecteer(rij_, kolom).waarde = tekst;
}

void clsRapportExcel::SetRTFText(const QString& tekst, double x, double y)
{
    // The values are clamped before the cast, because converting a double beyond the range of int
    // is undefined. The clamp bounds themselves lie outside the sheet, so a position that is too
    // far off is still refused.
    const bool plaats = std::isfinite(x) && std::isfinite(y) &&
                        IsPlaats(int(std::nearbyint(std::clamp(y, -1.0, 2.0 * kMaxRij))),
                                 int(std::nearbyint(std::clamp(x, -1.0, 2.0 * kMaxKolom))));
    if (!plaats)
        return;  // skipped, as the output device skips a failing step
    Selecteer(int(std::nearbyint(y)), int(std::nearbyint(x))).waarde = tekst;
    gewijzigd_ = true;
}

void clsRapportExcel::SetRTFText(const QString& /*tekst*/)
{
    // The only rich text of a run is the watermark, placed at the left
    // margin, which is 0 in spreadsheet mode: no column, so the step is
    // skipped and the sheet carries no watermark.
}

// A new page is only a jump down the sheet: from row 10 the output goes on at row 15.
void clsRapportExcel::NewPage()
{
    SetCurrentY(rij_ + kRijenPerPagina);
}

// Unlike Selecteer, this ignores an impossible row and keeps the old selection. A valid one
// selects the cell in column 1 and ends a row selection.
void clsRapportExcel::SetCurrentY(double rij)
{
    if (!std::isfinite(rij))
        return;
    const double afgerond = std::nearbyint(rij);
    if (!IsPlaats(int(std::clamp(afgerond, -1.0, 2.0 * kMaxRij)), 1))
        return;
    rij_ = int(afgerond);
    kolom_ = 1;
    rijGeselecteerd_ = false;
}

// Leaving spreadsheet mode makes later SetTextExcel calls do nothing and keeps a second EndDoc
// from saving again.
void clsRapportExcel::EndDoc()
{
    SetCurrentY(1);
    if (excelModus_ && gewijzigd_)
        Opslaan();
    excelModus_ = false;
}

void clsRapportExcel::ExcelSheet(int nummer, const std::string& naam)
{
    const QString bladNaam = QString::fromStdString(naam);
    if (bladNaam.isEmpty() || nummer < 1 || nummer > int(werkmap_.bladen.size()) || !IsBladNaam(bladNaam))
        return;
    // Names are compared without regard to case. The sheet itself is left out, so it can be
    // renamed to its own name in other capitals.
    for (int i = 0; i < int(werkmap_.bladen.size()); ++i) {
        if (i != nummer - 1 && werkmap_.bladen[i].naam.compare(bladNaam, Qt::CaseInsensitive) == 0)
            return;  // the workbook refuses a second sheet of that name
    }
    werkmap_.bladen[nummer - 1].naam = bladNaam;
    werkmap_.actiefBlad = nummer - 1;
    gewijzigd_ = true;
}

void clsRapportExcel::ExcelVisible(bool zichtbaar)
{
    if (!zichtbaar)
        return;
    // After the end of the document a failed save has been told already.
    if (gewijzigd_ && excelModus_)
        Opslaan();
    // Opens the file only if the latest save succeeded.
    if (opgeslagen_)
        Shell::ExecuteCommand(nullptr, "open", bestand_, {}, {}, Shell::SW_SHOWNORMAL);
}

bool clsRapportExcel::Opslaan()
{
    opgeslagen_ = XlsxBestand::Schrijf(werkmap_, QString::fromStdString(bestand_));
    // After a failure the change flag keeps its value, so unsaved changes stay marked as such.
    if (opgeslagen_)
        gewijzigd_ = false;
    else
        ui::MsgBox(kMislukt, ui::vbOKOnly + ui::vbExclamation);
    return opgeslagen_;
}

// Looks for the font in the selected cell, then in its row, and falls back on the default font.
// Reading creates no cell.
ExcelLettertype clsRapportExcel::SelectieLettertype() const
{
    const ExcelWerkblad& blad = Blad();
    if (!rijGeselecteerd_) {
        auto cel = blad.cellen.find({rij_, kolom_});
        if (cel != blad.cellen.end())
            return cel->second.lettertype;
    }
    auto rij = blad.rijen.find(rij_);
    return rij != blad.rijen.end() ? rij->second : ExcelLettertype{};
}

// Applies a change to the font of the selection: a whole row changes its own
// font and that of every cell in it; a cell changes its own.
template <class Wijziging>
void clsRapportExcel::WijzigSelectie(Wijziging wijziging)
{
    ExcelWerkblad& blad = Blad();
    if (!rijGeselecteerd_) {
        wijziging(Selecteer(rij_, kolom_).lettertype);
        gewijzigd_ = true;
        return;
    }
    // The row keeps a font of its own besides those of its cells, because Selecteer copies it into
    // cells made later. The change is applied to each font separately, so properties it does not
    // touch may still differ from cell to cell.
    auto [rij, nieuw] = blad.rijen.try_emplace(rij_);
    wijziging(rij->second);
    for (auto& [plaats, cel] : blad.cellen) {
        if (plaats.first == rij_)
            wijziging(cel.lettertype);
    }
    gewijzigd_ = true;
}

void clsRapportExcel::SetFont(std::optional<QString> naam, std::optional<float> grootte, std::optional<bool> vet,
                              std::optional<bool> onderstreept, std::optional<bool> cursief)
{
    // Widens the selection to the whole current row and leaves it so: a later SetFontName or
    // SetFontSize also works on the row until a cell is selected again.
    SelecteerRij(rij_);
    WijzigSelectie([&](ExcelLettertype& font) {
        if (naam) font.naam = *naam;
        if (grootte) font.grootte = *grootte;
        if (vet) font.vet = *vet;
        if (onderstreept) font.onderstreept = *onderstreept;
        if (cursief) font.cursief = *cursief;
    });
}

void clsRapportExcel::SetColor(long kleur)
{
    // As with SetFont, the colour goes to the whole row, which stays selected.
    SelecteerRij(rij_);
    WijzigSelectie([&](ExcelLettertype& font) { font.kleur = kleur; });
}

QString clsRapportExcel::FontName() const
{
    return SelectieLettertype().naam;
}

void clsRapportExcel::SetFontName(const QString& naam)
{
    WijzigSelectie([&](ExcelLettertype& font) { font.naam = naam; });
}

float clsRapportExcel::FontSize() const
{
    return float(SelectieLettertype().grootte);
}

void clsRapportExcel::SetFontSize(float punten)
{
    // Zero, negative and NaN sizes all fail this test and leave the font alone.
    if (punten > 0)
        WijzigSelectie([&](ExcelLettertype& font) { font.grootte = punten; });
}

void clsRapportExcel::SetPaperSize(int code)
{
    // A code outside this range is ignored and the sheet keeps its paper size.
    if (code >= 1 && code <= 255) {
        Blad().papierFormaat = code;
        gewijzigd_ = true;
    }
}

void clsRapportExcel::SetOrientation(int orientatie)
{
    if (orientatie == 1 || orientatie == 2) {
        Blad().orientatie = orientatie;
        gewijzigd_ = true;
    }
}
