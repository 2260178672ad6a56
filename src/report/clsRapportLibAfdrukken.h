#pragma once
// The report's output device: every report run draws its text, lines,
// rectangles and pictures through this one object, and prints or previews
// the finished document through it. In print mode everything goes to the
// print surface it owns (shown by the preview window); between Convert2Excel
// and EndDoc the shared operations write into a spreadsheet instead.
//
// Callers work in their own unit (twips after ScaleMode 1); positions and
// sizes are multiplied by the factor of their axis on the way in and divided
// on the way out. A step the surface cannot take is passed over; only the
// pictures and the font reads let their errors through.

#include "report/PaginaMaten.h"
#include "report/RapportExcelUitvoer.h"

#include "platform/printer/PrintSurface.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class RapportVoorbeeld;

class clsRapportLibAfdrukken : public PaginaMaten {
public:
    // The one program-wide output device.
    static clsRapportLibAfdrukken& Instance();

    clsRapportLibAfdrukken() = default;
    clsRapportLibAfdrukken(const clsRapportLibAfdrukken&) = delete;
    clsRapportLibAfdrukken& operator=(const clsRapportLibAfdrukken&) = delete;

    // The preview window that PrintPreview and StartDoc's caption go to.
    void SetVoorbeeld(RapportVoorbeeld* voorbeeld) { voorbeeld_ = voorbeeld; }
    printer::PrintSurface& Surface() { return surface_; }
    const printer::PrintSurface& Surface() const { return surface_; }
    bool ExcelModus() const { return excel_ != nullptr; }

    // Document and pages.
    void StartDoc(const QString& titel);
    void EndDoc();
    void NewPage();
    int CurrentPage() const;
    int PageCount() const;
    void StartOverlay(int pagina);
    void EndOverlay();
    void Clear();

    // Position, geometry and measuring (caller units).
    double CurrentY() const;
    void SetCurrentY(double y);
    double MarginLeft() const override;
    double MarginRight() const override;
    double MarginTop() const override;
    double MarginBottom() const override;
    void SetMarginLeft(double waarde);
    void SetMarginRight(double waarde);
    void SetMarginTop(double waarde);
    void SetMarginBottom(double waarde);
    double PageWidth() const override;
    double PageHeight() const override;
    void SetPageWidth(double waarde);
    void SetPageHeight(double waarde);
    double TextWidth(const QString& tekst) const;
    double TextHeight(const QString& tekst) const;
    void SetScaleMode(int code);
    void MarginsByOrientation(int oud, int nieuw);

    // Fonts and colour.
    QString FontName() const { return surface_.FontName(); }
    void SetFontName(const QString& naam) { surface_.SetFontName(naam); }
    float FontSize() const { return float(surface_.FontSize()); }
    void SetFontSize(float punten) { surface_.SetFontSize(punten); }
    void SetFont(std::optional<QString> naam, std::optional<float> grootte = {}, std::optional<bool> vet = {},
                 std::optional<bool> onderstreept = {}, std::optional<bool> cursief = {});
    void SetColor(long kleur) { surface_.SetTextColor(printer::Color(kleur)); }
    bool GetFontBold() const { return surface_.FontBold(); }
    bool GetFontItalic() const { return surface_.FontItalic(); }
    bool GetFontUnderline() const { return surface_.FontUnderline(); }
    bool GetFontStrikethru() const { return surface_.FontStrikethru(); }
    long GetFontColor() const { return long(surface_.TextColor()); }

    // Drawing. SetText: alignment 0 left, 1 right (ends at X), 2 centred;
    // maximum width -1 measures the text, above 0 cuts it to fit.
    struct TekstFont {
        std::optional<QString> naam;
        std::optional<float> grootte;
        std::optional<bool> vet, onderstreept, cursief;
    };
    void SetText(const QString& tekst, std::optional<double> x = {}, std::optional<double> y = {},
                 const TekstFont& font = {}, int uitlijnen = 0, long maxBreedte = -1);
    void SetTextExcel(const QString& tekst, int kolom, int uitlijnen);
    // A text cell whatever the text looks like, without trailing blanks.
    void SetTekstExcel(const QString& tekst, int kolom, int uitlijnen);
    void SetRTFText(const QString& tekst, double x, double y, double breedte, double hoogte);
    void SetLine(double x1, double y1, double x2, double y2, bool box = false, bool gevuld = false,
                 long kleur = 0, int vulStijl = 0, int tekenStijl = 0, double tekenBreedte = 2);
    // A file path or a picture; raises an error when neither gives a picture.
    void SetPicture(const std::variant<QString, QImage>& plaatje, double x1, double y1, double x2, double y2);

    // Devices and paper.
    int DeviceCount() const;
    int GetDevices(std::vector<QString>& namen) const;
    QString Device() const { return surface_.Device(); }
    void SetDevice(const QString& naam);
    int Copies() const { return surface_.Copies(); }
    void SetCopies(int n);
    int Duplex() const { return surface_.Duplex(); }
    void SetDuplex(int duplex);
    int PaperSize() const { return surface_.PaperSize(); }
    void SetPaperSize(int code);
    int PaperBin() const { return surface_.PaperBin(); }
    void SetPaperBin(int bin);
    int Orientation() const { return surface_.Orientation(); }
    void SetOrientation(int orientatie);
    void SetPhysicalPage(bool aan);
    int GetPaperSizes(std::vector<QString>& namen, std::vector<int>& codes) const;
    bool PrintDialog(int soort);

    // Output of the ended document.
    bool PrintDevice(int kopieen, int vanPagina, int totPagina);
    void PrintPreview(int eerstePagina);

    // Spreadsheet mode (the spreadsheet output does the work).
    bool Convert2Excel(const std::string& bestand);
    void ExcelSheet(int nummer, const std::string& naam);
    void ExcelVisible(bool zichtbaar);

private:
    printer::PrintSurface surface_;
    std::unique_ptr<RapportExcelUitvoer> excel_;
    // The finished spreadsheet, kept after EndDoc so that ExcelVisible can show it.
    std::unique_ptr<RapportExcelUitvoer> excelKlaar_;
    RapportVoorbeeld* voorbeeld_ = nullptr;
    float factorX_ = 0;
    float factorY_ = 0;
};
