// Grid: the look of cells as appearance strings. The cell writer always
// writes the ten items FNM, FSZ, FWD, FBD, FIT, FUN, FST, CFR, CBK, ALG; the
// reader takes the items one after the other from the first character on,
// so text between items costs the item that follows it, exactly as stored
// strings have always been read.
#include "grid/Grid.h"

#include "grid/AppearanceText.h"

#include <string_view>

namespace {

using AppearanceText::FlagText;
using AppearanceText::Item;

// One item's setting of the cell grid; -1 for keys the grid does not apply.
int CellSettingOf(std::string_view key)
{
    if (key == "FNM") return flex::cellFontName;
    if (key == "FSZ") return flex::cellFontSize;
    if (key == "FWD") return flex::cellFontWidth;
    if (key == "FBD") return flex::cellBold;
    if (key == "FIT") return flex::cellItalic;
    if (key == "FUN") return flex::cellUnderline;
    if (key == "FST") return flex::cellStrikethru;
    if (key == "CFR") return flex::cellForeColor;
    if (key == "CBK") return flex::cellBackColor;
    return -1;
}

ado::Variant CellValueOf(int setting, std::string_view value)
{
    switch (setting) {
    case flex::cellFontName: return std::string(value);
    case flex::cellFontSize: return AppearanceText::Number(value) / 100;
    case flex::cellFontWidth: return AppearanceText::Number(value);
    case flex::cellForeColor:
    case flex::cellBackColor: return long(AppearanceText::Number(value));
    default: return AppearanceText::IsOn(value);
    }
}

}  // namespace

// A cell without a font of its own shows the grid's font, and reports it.
std::string Grid::RowAppearance(long lRow, long lCol) const
{
    const flex::FlexGrid& g = *vsGrid_;
    const long row = lRow < 0 ? g.Row() : lRow;
    const long col = lCol < 0 ? g.Col() : lCol;
    auto cell = [&](int setting) { return g.Cell(setting, row, col); };
    std::string name = cell(flex::cellFontName).ToText();
    if (name.empty()) name = g.font().family().toStdString();
    double size = cell(flex::cellFontSize).ToDouble();
    if (size <= 0) size = g.font().pointSizeF();
    std::string text = Item("FNM", name);
    text += Item("FSZ", AppearanceText::RegionalNumber(size * 100));
    text += Item("FWD", AppearanceText::RegionalNumber(cell(flex::cellFontWidth).ToDouble()));
    text += Item("FBD", FlagText(cell(flex::cellBold).ToBool()));
    text += Item("FIT", FlagText(cell(flex::cellItalic).ToBool()));
    text += Item("FUN", FlagText(cell(flex::cellUnderline).ToBool()));
    text += Item("FST", FlagText(cell(flex::cellStrikethru).ToBool()));
    text += Item("CFR", std::to_string(cell(flex::cellForeColor).ToLong()));
    text += Item("CBK", std::to_string(cell(flex::cellBackColor).ToLong()));
    text += Item("ALG", std::to_string(cell(flex::cellAlignment).ToLong()));
    return text;
}

// The character after each "]" stands for the next "[" without being
// checked, and the one after the key for "=".
std::vector<Grid::AppearanceItem> Grid::ReadAppearance(const std::string& sAppearance)
{
    std::vector<AppearanceItem> items;
    const std::string_view text = sAppearance;
    std::size_t p = 0;  // just past the previous "]"
    while (true) {
        const std::size_t close = text.find(']', p);
        if (close == std::string_view::npos) break;
        // A "]" straight after the previous one leaves no room for an item.
        const std::string_view item = close > p ? text.substr(p + 1, close - p - 1) : std::string_view();
        p = close + 1;
        if (item.size() < 5) continue;
        const std::string_view key = item.substr(0, 3);
        const std::string_view value = item.substr(4);
        if (key == "FMT") {
            items.push_back({kColumnFormat, std::string(value)});
            continue;
        }
        const int setting = CellSettingOf(key);
        if (setting >= 0) items.push_back({setting, CellValueOf(setting, value)});
    }
    return items;
}

void Grid::SetRowAppearance(long lRow, long lCol, const std::string& sAppearance)
{
    SetRowAppearance(lRow, lCol, ReadAppearance(sAppearance));
}

// Every item is applied to the whole range before the next one, so a later
// item of the same key wins.
void Grid::SetRowAppearance(long lRow, long lCol, std::span<const AppearanceItem> items)
{
    flex::FlexGrid& g = *vsGrid_;
    const long row = lRow < 0 ? g.Row() : lRow;
    const long firstCol = lCol >= 0 ? lCol : 0;
    const long lastCol = lCol >= 0 ? lCol : g.Cols() - 1;
    for (const AppearanceItem& item : items) {
        if (item.setting == kColumnFormat) {
            g.SetColFormat(firstCol, item.value.ToText());
            continue;
        }
        if (lastCol < firstCol) continue;
        g.SetCell(item.setting, row, firstCol, row, lastCol, item.value);
    }
}
