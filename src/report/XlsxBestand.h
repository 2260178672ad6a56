#pragma once
// Writes a workbook held in memory as an .xlsx file.

#include <QString>

struct ExcelWerkmap;

namespace XlsxBestand {

// Creates or replaces the file; false when it could not be written whole.
// Texts stay texts (a leading "=" makes no formula).
bool Schrijf(const ExcelWerkmap& werkmap, const QString& pad);

}  // namespace XlsxBestand
