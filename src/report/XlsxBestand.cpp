/*
 * Turns a workbook held in memory into an .xlsx file through libxlsxwriter, whose functions are
 * looked up at run time. Schrijf asks Bibliotheek for the function table, opens a workbook, lets
 * SchrijfBlad add the sheets in order and closes it. The table is passed along by reference, and
 * the library is called through its pointers. Opmaken lives for one workbook and shares its
 * formats among sheets, rows and cells. The file is written at workbook_close, so once a workbook
 * is open the result of that call decides what Schrijf returns.
 */
#include "report/XlsxBestand.h"

#include "report/ExcelWerkmap.h"

#include <QFile>

#include <xlsxwriter.h>

#include <dlfcn.h>

#include <map>
#include <optional>
#include <tuple>

namespace XlsxBestand {

namespace {

// The spreadsheet library is loaded when the first workbook is written, not
// when the program starts: most sessions write none, and the library brings
// its own dependencies (a compression and a cryptography library) whose
// loading costs every session some two megabytes and part of its start.
struct Lxw {
    // decltype takes the signature from the library's header without using the function itself, so
    // these members need no link to the library.
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_font_name) format_set_font_name = nullptr;
    decltype(&::format_set_font_size) format_set_font_size = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_italic) format_set_italic = nullptr;
    decltype(&::format_set_underline) format_set_underline = nullptr;
    decltype(&::format_set_font_color) format_set_font_color = nullptr;
    decltype(&::format_set_align) format_set_align = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_set_paper) worksheet_set_paper = nullptr;
    decltype(&::worksheet_set_landscape) worksheet_set_landscape = nullptr;
    decltype(&::worksheet_set_row) worksheet_set_row = nullptr;
    decltype(&::worksheet_activate) worksheet_activate = nullptr;
};

template <class Functie>
bool Zoek(void* bibliotheek, const char* naam, Functie& functie)
{
    functie = reinterpret_cast<Functie>(dlsym(bibliotheek, naam));
    return functie != nullptr;
}

// The library's functions, null when it cannot be loaded whole (the export
// then fails as a file that cannot be written does). Loaded once and kept.
const Lxw* Bibliotheek()
{
    // A static local is initialised once, also when several threads arrive together, and a failure
    // is kept too: the library is not tried again until the program restarts.
    static const std::optional<Lxw> geladen = []() -> std::optional<Lxw> {
        // RTLD_NOW resolves undefined symbols at once, so one that is missing shows here and not
        // at a later call; RTLD_LOCAL keeps the library's symbols out of the lookups of libraries
        // loaded later.
        void* bibliotheek = dlopen(TARVO4_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!bibliotheek) return std::nullopt;
        Lxw lxw;
        // The chain stops at the first name not found, and one missing function rejects the whole
        // table, so callers need no null check per function.
        const bool heel =
            Zoek(bibliotheek, "workbook_new", lxw.workbook_new) &&
            Zoek(bibliotheek, "workbook_close", lxw.workbook_close) &&
            Zoek(bibliotheek, "workbook_add_worksheet", lxw.workbook_add_worksheet) &&
            Zoek(bibliotheek, "workbook_add_format", lxw.workbook_add_format) &&
            Zoek(bibliotheek, "format_set_font_name", lxw.format_set_font_name) &&
            Zoek(bibliotheek, "format_set_font_size", lxw.format_set_font_size) &&
            Zoek(bibliotheek, "format_set_bold", lxw.format_set_bold) &&
            Zoek(bibliotheek, "format_set_italic", lxw.format_set_italic) &&
            Zoek(bibliotheek, "format_set_underline", lxw.format_set_underline) &&
            Zoek(bibliotheek, "format_set_font_color", lxw.format_set_font_color) &&
            Zoek(bibliotheek, "format_set_align", lxw.format_set_align) &&
            Zoek(bibliotheek, "worksheet_write_number", lxw.worksheet_write_number) &&
            Zoek(bibliotheek, "worksheet_write_string", lxw.worksheet_write_string) &&
            Zoek(bibliotheek, "worksheet_write_blank", lxw.worksheet_write_blank) &&
            Zoek(bibliotheek, "worksheet_set_paper", lxw.worksheet_set_paper) &&
            Zoek(bibliotheek, "worksheet_set_landscape", lxw.worksheet_set_landscape) &&
            Zoek(bibliotheek, "worksheet_set_row", lxw.worksheet_set_row) &&
            Zoek(bibliotheek, "worksheet_activate", lxw.worksheet_activate);
        if (!heel) return std::nullopt;
        return lxw;
    }();
    return geladen ? &*geladen : nullptr;
}

constexpr int kMaxTekst = 32767;  // the longest text a cell holds

// Swaps the outer bytes: red sits in the low byte of the input and in the high byte of the
// library's 0xRRGGBB. 0x336699 becomes 0x996633, and bits above the lower 24 are dropped.
lxw_color_t Kleur(long kleur)
{
    const unsigned long waarde = static_cast<unsigned long>(kleur);
    return static_cast<lxw_color_t>(((waarde & 0xFF) << 16) | (waarde & 0xFF00) | ((waarde >> 16) & 0xFF));
}

uint8_t Uitlijning(ExcelUitlijning uitlijning)
{
    switch (uitlijning) {
    case ExcelUitlijning::Links: return LXW_ALIGN_LEFT;
    case ExcelUitlijning::Rechts: return LXW_ALIGN_RIGHT;
    case ExcelUitlijning::Midden: return LXW_ALIGN_CENTER;
    default: return LXW_ALIGN_NONE;
    }
}

// One format per distinct font and alignment, made on first use.
class Opmaken {
public:
    Opmaken(const Lxw& lxw, lxw_workbook* werkmap) : lxw_(lxw), werkmap_(werkmap) {}

    // The formats belong to the workbook, which frees them on closing, so the pointers returned
    // are valid until then.
    lxw_format* Voor(const ExcelLettertype& font, ExcelUitlijning uitlijning)
    {
        // The key must hold every property set below; one left out would give two different fonts
        // the same format.
        const auto sleutel = std::make_tuple(font.naam, font.grootte, font.vet, font.cursief,
                                             font.onderstreept, font.kleur, uitlijning);
        auto gevonden = opmaken_.find(sleutel);
        if (gevonden != opmaken_.end())
            return gevonden->second;
        lxw_format* opmaak = lxw_.workbook_add_format(werkmap_);
        lxw_.format_set_font_name(opmaak, font.naam.toUtf8().constData());
        lxw_.format_set_font_size(opmaak, font.grootte);
        if (font.vet) lxw_.format_set_bold(opmaak);
        if (font.cursief) lxw_.format_set_italic(opmaak);
        if (font.onderstreept) lxw_.format_set_underline(opmaak, LXW_UNDERLINE_SINGLE);
        if (font.kleur != 0) lxw_.format_set_font_color(opmaak, Kleur(font.kleur));
        if (uitlijning != ExcelUitlijning::Standaard) lxw_.format_set_align(opmaak, Uitlijning(uitlijning));
        opmaken_.emplace(sleutel, opmaak);
        return opmaak;
    }

private:
    using Sleutel = std::tuple<QString, double, bool, bool, bool, long, ExcelUitlijning>;
    const Lxw& lxw_;
    lxw_workbook* werkmap_;
    std::map<Sleutel, lxw_format*> opmaken_;
};

void SchrijfCel(const Lxw& lxw, lxw_worksheet* blad, int rij, int kolom, const ExcelCel& cel, lxw_format* opmaak)
{
    // Rows and columns count from 1 in the workbook and from 0 in the library: row 2, column 3
    // becomes (1, 2). A row 0 would wrap round to a huge number.
    const lxw_row_t r = static_cast<lxw_row_t>(rij - 1);
    const lxw_col_t k = static_cast<lxw_col_t>(kolom - 1);
    // Text is cut at kMaxTekst UTF-16 units before conversion, and a cell with neither number nor
    // text is written as a blank so that its format still shows.
    if (const double* getal = std::get_if<double>(&cel.waarde))
        lxw.worksheet_write_number(blad, r, k, *getal, opmaak);
    else if (const QString* tekst = std::get_if<QString>(&cel.waarde))
        lxw.worksheet_write_string(blad, r, k, tekst->left(kMaxTekst).toUtf8().constData(), opmaak);
    else
        lxw.worksheet_write_blank(blad, r, k, opmaak);
}

void SchrijfBlad(const Lxw& lxw, lxw_workbook* werkmap, Opmaken& opmaken, const ExcelWerkblad& bron, bool actief)
{
    lxw_worksheet* blad = lxw.workbook_add_worksheet(werkmap, bron.naam.toUtf8().constData());
    if (!blad)
        return;
    lxw.worksheet_set_paper(blad, static_cast<uint8_t>(bron.papierFormaat));
    if (bron.orientatie == 2)
        lxw.worksheet_set_landscape(blad);
    // A row's format applies to cells that are not written; the cells below carry their own
    // format, which wins over it.
    for (const auto& [rij, font] : bron.rijen)
        lxw.worksheet_set_row(blad, static_cast<lxw_row_t>(rij - 1), LXW_DEF_ROW_HEIGHT,
                          opmaken.Voor(font, ExcelUitlijning::Standaard));
    for (const auto& [plaats, cel] : bron.cellen)
        SchrijfCel(lxw, blad, plaats.first, plaats.second, cel, opmaken.Voor(cel.lettertype, cel.uitlijning));
    if (actief)
        lxw.worksheet_activate(blad);
}

}  // namespace

bool Schrijf(const ExcelWerkmap& werkmap, const QString& pad)
{
    const Lxw* lxw = Bibliotheek();
    if (!lxw)
        return false;
    lxw_workbook* boek = lxw->workbook_new(QFile::encodeName(pad).constData());
    if (!boek)
        return false;
    Opmaken opmaken(*lxw, boek);
    // actiefBlad counts from 0; a value outside the list activates no sheet.
    for (std::size_t i = 0; i < werkmap.bladen.size(); ++i)
        SchrijfBlad(*lxw, boek, opmaken, werkmap.bladen[i], static_cast<int>(i) == werkmap.actiefBlad);
    // Closing also frees the workbook and its formats, on an error as well, so neither may be used
    // after this call.
    return lxw->workbook_close(boek) == LXW_NO_ERROR;
}

}  // namespace XlsxBestand
