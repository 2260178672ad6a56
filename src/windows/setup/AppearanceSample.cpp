/*
 * Carries cell looks between a grid, stored appearance strings and the look dialog. Fill goes from
 * string to cell for the data rows; Choose goes the other way for one row: Read loads the cell's
 * settings into the dialog, Write puts the confirmed ones back, and the grid then renders the cell
 * as a string. Apart from the grid, the dialog's Settings() is the only store between those steps,
 * and it lives for one call.
 */
#include "windows/setup/AppearanceSample.h"

#include "frame/Global.h"
#include "grid/Grid.h"
#include "grid/frmOpmaak.h"
#include "platform/ui/Modal.h"

namespace AppearanceSample {

namespace {

// The cell settings of Grid::Value that carry a look.
enum eCell { cFore = 7, cBack = 6, cName = 11, cSize = 12, cBold = 13, cItalic = 14, cUnderline = 15, cStrike = 16 };

// The style's own font name, size and colours go in as fallbacks, while the four flags fall back
// to false.
void Read(const Grid& grid, long row, const std::string& key, frmOpmaak::Style& style)
{
    style.FontName = grid.Value(key, row, cName, style.FontName).ToText();
    style.FontSize = grid.Value(key, row, cSize, style.FontSize).ToDouble();
    style.FontBold = grid.Value(key, row, cBold, false).ToBool();
    style.FontItalic = grid.Value(key, row, cItalic, false).ToBool();
    style.FontUnderline = grid.Value(key, row, cUnderline, false).ToBool();
    style.FontStrikethru = grid.Value(key, row, cStrike, false).ToBool();
    style.ForeColor = long(grid.Value(key, row, cFore, style.ForeColor).ToLong());
    style.BackColor = long(grid.Value(key, row, cBack, style.BackColor).ToLong());
}

void Write(Grid& grid, long row, const std::string& key, const frmOpmaak::Style& style)
{
    grid.SetValue(key, row, cName, style.FontName);
    grid.SetValue(key, row, cSize, style.FontSize);
    grid.SetValue(key, row, cBold, style.FontBold);
    grid.SetValue(key, row, cItalic, style.FontItalic);
    grid.SetValue(key, row, cUnderline, style.FontUnderline);
    grid.SetValue(key, row, cStrike, style.FontStrikethru);
    grid.SetValue(key, row, cFore, style.ForeColor);
    grid.SetValue(key, row, cBack, style.BackColor);
}

}  // namespace

void Fill(Grid& grid, const std::string& sampleKey, const std::string& appearanceField)
{
    const long col = grid.ColIndex(sampleKey);
    if (col < 0) return;
    for (long row = grid.FixedRows(); row < grid.Rows(); ++row) {
        grid.SetValue(sampleKey, row, std::string("AaBcGgMm"));
        grid.SetRowAppearance(row, col, grid.Value(appearanceField, row, 0, std::string()).ToText());
    }
}

std::string Choose(Grid& grid, long row, const std::string& sampleKey, bool noBackColor)
{
    frmOpmaak dialog;
    Read(grid, row, sampleKey, dialog.Settings());
    dialog.SetGeenAchterGrondKleur(noBackColor);
    // Refreshed last, once both the cell's look and the back colour choice are in the dialog.
    dialog.RefreshPreview();
    ui::ShowModal(dialog);
    // Any result but 1 leaves before Write, so the cell keeps its look.
    if (Global::DialogResult() != 1) return {};
    Write(grid, row, sampleKey, dialog.Settings());
    return grid.RowAppearance(row, grid.ColIndex(sampleKey));
}

}  // namespace AppearanceSample
