#pragma once
// The spreadsheet output of a report run: while the output device is in
// spreadsheet mode, every line of the report becomes a row of a workbook and
// every cell write a cell; one line is one row, a new page five rows down.
//
// The workbook is written to the chosen file at once, empty, so that a name
// that cannot be written is told before the run; the filled workbook is
// written when the document ends, and ExcelVisible(true) then opens it with
// the desktop's program for spreadsheets. Texts that read as numbers in the
// user's notation become numbers, the empty amount ("-.--", in Dutch "-,--")
// becomes 0, anything else stays text.
//
// Writes that address no cell (a column or row outside the sheet) raise an
// error; the other operations skip a step that fails, as the output device
// does.

#include "report/ExcelWerkmap.h"
#include "report/RapportExcelUitvoer.h"

#include "platform/ado/Variant.h"

#include <cstdint>
#include <optional>
#include <string>

class clsRapportExcel : public RapportExcelUitvoer {
public:
    // Switches to spreadsheet mode with a new workbook written at once under
    // `bestand`. nullptr, after the warning the user is shown, when it could
    // not be written.
    static std::unique_ptr<clsRapportExcel> Convert2Excel(const std::string& bestand);
    // Makes Convert2Excel the output device's spreadsheet factory.
    static void Installeer();

    // The row in an absolute address such as "$C$7" (7); raises an error for
    // an address without a row.
    static long fnRow(const std::string& adres);
    static long fnXcell(double x);

    bool ExcelModus() const { return excelModus_; }
    const ExcelWerkmap& Werkmap() const { return werkmap_; }
    const std::string& Bestand() const { return bestand_; }

    // The cell in row y, column x: selected, aligned (0 left, 1 right,
    // 2 centred; others leave it), given the font arguments, and filled.
    // Nothing outside spreadsheet mode.
    void SetTextExcel(const ado::Variant& tekst, double x, double y, std::optional<QString> naam = {},
                      std::optional<float> grootte = {}, std::optional<bool> vet = {},
                      std::optional<bool> onderstreept = {}, std::optional<bool> cursief = {},
                      int uitlijnen = 0);
    void SetTextExcel(const QString& tekst, int kolom, int uitlijnen) override;  // at the current row
    void SetTekstExcel(const QString& tekst, int kolom, int uitlijnen) override;
    void SetRTFText(const QString& tekst, double x, double y);
    void SetRTFText(const QString& tekst) override;

    void NewPage() override;
    double CurrentY() const override { return rij_; }
    void SetCurrentY(double rij) override;
    void EndDoc() override;
    void ExcelSheet(int nummer, const std::string& naam) override;
    void ExcelVisible(bool zichtbaar) override;

    // The whole current row takes the given font properties, or the colour.
    void SetFont(std::optional<QString> naam, std::optional<float> grootte = {}, std::optional<bool> vet = {},
                 std::optional<bool> onderstreept = {}, std::optional<bool> cursief = {});
    void SetColor(long kleur);
    // The font of the selection: the current row after SetFont or SetColor,
    // else the active cell.
    QString FontName() const;
    void SetFontName(const QString& naam);
    float FontSize() const;
    void SetFontSize(float punten);

    int PaperSize() const { return Blad().papierFormaat; }
    void SetPaperSize(int code);
    int Orientation() const { return Blad().orientatie; }
    void SetOrientation(int orientatie);  // 1 portrait, 2 landscape

private:
    explicit clsRapportExcel(std::string bestand);

    ExcelWerkblad& Blad() { return werkmap_.bladen.at(werkmap_.actiefBlad); }
    const ExcelWerkblad& Blad() const { return werkmap_.bladen.at(werkmap_.actiefBlad); }
    ExcelCel& Selecteer(int rij, int kolom);
    void SelecteerRij(int rij);
    ExcelLettertype SelectieLettertype() const;
    template <class Wijziging>
    void WijzigSelectie(Wijziging wijziging);
    bool Opslaan();

    std::string bestand_;
    ExcelWerkmap werkmap_;
    bool excelModus_ = true;
    int rij_ = 1;
    int kolom_ = 1;
    bool rijGeselecteerd_ = false;
    bool gewijzigd_ = false;
    bool opgeslagen_ = false;
};
