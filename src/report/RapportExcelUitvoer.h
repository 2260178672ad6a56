#pragma once
// What the output device needs of a spreadsheet while it writes a report
// into one instead of onto pages: the shared operations that act in that mode.
// The spreadsheet output implements it and is put in place by Convert2Excel
// through the factory the program installs (RapportExcelUitvoer::Fabriek).

#include <QString>

#include <functional>
#include <memory>
#include <string>

class RapportExcelUitvoer {
public:
    virtual ~RapportExcelUitvoer() = default;

    // Writes a cell at the current row; alignment 0 left, 1 right, 2 centred.
    virtual void SetTextExcel(const QString& text, int kolom, int uitlijnen) = 0;
    // The same, always a text cell: a code such as 21.10 stays as typed.
    virtual void SetTekstExcel(const QString& text, int kolom, int uitlijnen) = 0;
    virtual void SetRTFText(const QString& tekst) = 0;
    virtual void NewPage() = 0;        // a few rows down
    virtual double CurrentY() const = 0;  // the active row
    virtual void SetCurrentY(double rij) = 0;
    virtual void EndDoc() = 0;
    virtual void ExcelSheet(int nummer, const std::string& naam) = 0;
    virtual void ExcelVisible(bool zichtbaar) = 0;

    // Opens a new workbook saved at once under the name; nullptr (after a
    // warning of its own) when that failed. Empty: no spreadsheet output.
    using Maker = std::function<std::unique_ptr<RapportExcelUitvoer>(const std::string& bestand)>;
    static Maker& Fabriek()
    {
        static Maker maker;
        return maker;
    }
};
