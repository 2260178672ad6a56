#include "report/XlsxBestand.h"

#include "report/ExcelWerkmap.h"

#include <QFile>

#include <xlsxwriter.h>

#include <map>
#include <tuple>

namespace XlsxBestand {

namespace {

constexpr int kMaxTekst = 32767;  // the longest text a cell holds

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
    explicit Opmaken(lxw_workbook* werkmap) : werkmap_(werkmap) {}

    lxw_format* Voor(const ExcelLettertype& font, ExcelUitlijning uitlijning)
    {
        const auto sleutel = std::make_tuple(font.naam, font.grootte, font.vet, font.cursief,
                                             font.onderstreept, font.kleur, uitlijning);
        auto gevonden = opmaken_.find(sleutel);
        if (gevonden != opmaken_.end())
            return gevonden->second;
        lxw_format* opmaak = workbook_add_format(werkmap_);
        format_set_font_name(opmaak, font.naam.toUtf8().constData());
        format_set_font_size(opmaak, font.grootte);
        if (font.vet) format_set_bold(opmaak);
        if (font.cursief) format_set_italic(opmaak);
        if (font.onderstreept) format_set_underline(opmaak, LXW_UNDERLINE_SINGLE);
        if (font.kleur != 0) format_set_font_color(opmaak, Kleur(font.kleur));
        if (uitlijning != ExcelUitlijning::Standaard) format_set_align(opmaak, Uitlijning(uitlijning));
        opmaken_.emplace(sleutel, opmaak);
        return opmaak;
    }

private:
    using Sleutel = std::tuple<QString, double, bool, bool, bool, long, ExcelUitlijning>;
    lxw_workbook* werkmap_;
    std::map<Sleutel, lxw_format*> opmaken_;
};

void SchrijfCel(lxw_worksheet* blad, int rij, int kolom, const ExcelCel& cel, lxw_format* opmaak)
{
    const lxw_row_t r = static_cast<lxw_row_t>(rij - 1);
    const lxw_col_t k = static_cast<lxw_col_t>(kolom - 1);
    if (const double* getal = std::get_if<double>(&cel.waarde))
        worksheet_write_number(blad, r, k, *getal, opmaak);
    else if (const QString* tekst = std::get_if<QString>(&cel.waarde))
        worksheet_write_string(blad, r, k, tekst->left(kMaxTekst).toUtf8().constData(), opmaak);
    else
        worksheet_write_blank(blad, r, k, opmaak);
}

void SchrijfBlad(lxw_workbook* werkmap, Opmaken& opmaken, const ExcelWerkblad& bron, bool actief)
{
    lxw_worksheet* blad = workbook_add_worksheet(werkmap, bron.naam.toUtf8().constData());
    if (!blad)
        return;
    worksheet_set_paper(blad, static_cast<uint8_t>(bron.papierFormaat));
    if (bron.orientatie == 2)
        worksheet_set_landscape(blad);
    for (const auto& [rij, font] : bron.rijen)
        worksheet_set_row(blad, static_cast<lxw_row_t>(rij - 1), LXW_DEF_ROW_HEIGHT,
                          opmaken.Voor(font, ExcelUitlijning::Standaard));
    for (const auto& [plaats, cel] : bron.cellen)
        SchrijfCel(blad, plaats.first, plaats.second, cel, opmaken.Voor(cel.lettertype, cel.uitlijning));
    if (actief)
        worksheet_activate(blad);
}

}  // namespace

bool Schrijf(const ExcelWerkmap& werkmap, const QString& pad)
{
    lxw_workbook* boek = workbook_new(QFile::encodeName(pad).constData());
    if (!boek)
        return false;
    Opmaken opmaken(boek);
    for (std::size_t i = 0; i < werkmap.bladen.size(); ++i)
        SchrijfBlad(boek, opmaken, werkmap.bladen[i], static_cast<int>(i) == werkmap.actiefBlad);
    return workbook_close(boek) == LXW_NO_ERROR;
}

}  // namespace XlsxBestand
