#pragma once
// The workbook a report is written into in spreadsheet mode, held in memory
// until it is saved: sheets of cells with their value, font and alignment,
// whole-row fonts, and each sheet's paper size and orientation.

#include <QString>

#include <map>
#include <utility>
#include <variant>
#include <vector>

struct ExcelLettertype {
    QString naam = QStringLiteral("Calibri");
    double grootte = 11;
    bool vet = false;
    bool cursief = false;
    bool onderstreept = false;
    long kleur = 0;  // as the program stores colours: red in the low byte

    bool operator==(const ExcelLettertype&) const = default;
};

// Horizontal alignment of a cell; Standaard leaves it to the value.
enum class ExcelUitlijning { Standaard, Links, Rechts, Midden };

struct ExcelCel {
    std::variant<std::monostate, double, QString> waarde;
    ExcelLettertype lettertype;
    ExcelUitlijning uitlijning = ExcelUitlijning::Standaard;
};

struct ExcelWerkblad {
    QString naam;
    std::map<std::pair<int, int>, ExcelCel> cellen;  // (row, column), both from 1
    std::map<int, ExcelLettertype> rijen;           // rows formatted as a whole
    int papierFormaat = 9;  // the paper size code (9: A4)
    int orientatie = 1;     // 1 portrait, 2 landscape
};

struct ExcelWerkmap {
    std::vector<ExcelWerkblad> bladen;
    int actiefBlad = 0;  // index into bladen
};
