// Grid: drop-down lists and cell buttons in the cell grid's own list text,
// and definitions made from a plain list of fields.
#include "grid/Grid.h"

#include "grid/AppearanceText.h"
#include "grid/GridSteps.h"
#include "platform/ado/Recordset.h"

using GridSteps::Quietly;

namespace {

constexpr long kEditableList = 1;

}  // namespace

// Texts A and B with numbers 1 and 2 give "#1;A|#2;B|", and "|#1;A|#2;B|" when editable. Texts
// beyond the end of nItems go in without a number. An empty key only builds the text and sets no
// column.
std::string Grid::ComboList(const std::string& sColKey, const std::vector<std::string>& sList,
                            const std::vector<long>& nItems, long eComboKind)
{
    std::string text;
    for (std::size_t i = 0; i < sList.size(); ++i) {
        if (i < nItems.size()) text += "#" + std::to_string(nItems[i]) + ";";
        text += sList[i] + "|";
    }
    if (eComboKind == kEditableList) text = "|" + text;
    if (sColKey.empty()) return text;
    Quietly([&] {
        const long col = vsGrid_->ColIndex(sColKey);
        if (col >= 0) vsGrid_->SetColComboList(col, text);
    });
    // The definition must hold the list too: SetColumn sets the column's list again from it at
    // each refresh, which would otherwise undo the one set above.
    Quietly([&] {
        if (auto definition = columns_->Item(sColKey)) definition->ComboList = text;
    });
    return text;
}

std::string Grid::DataComboList(ado::Connection& cnConnection, const std::string& sColKey, const std::string& sSql,
                                const std::string& sFieldList, const std::string& sKeyField, long eComboKind,
                                long lBackColor)
{
    std::string text;
    const bool built = Quietly([&] {
        ado::Recordset rs;
        rs.Open(sSql, cnConnection, ado::adOpenDynamic, ado::adLockReadOnly, ado::adCmdText);
        text = flex::FlexGrid::BuildComboList(rs, sFieldList, sKeyField, flex::Colour(lBackColor));
        rs.Close();
    });
    // A failed query leaves the column and its definition with the list they had.
    if (!built) return {};
    if (eComboKind == kEditableList) text = "|" + text;
    if (sColKey.empty()) return text;
    Quietly([&] {
        const long col = vsGrid_->ColIndex(sColKey);
        if (col >= 0) vsGrid_->SetColComboList(col, text);
    });
    Quietly([&] {
        if (auto definition = columns_->Item(sColKey)) definition->ComboList = text;
    });
    return text;
}

// An entry reads "field|caption|N": "Name" alone is also its own caption, and "Name|Full name|N"
// is hidden. The definitions there before are dropped.
void Grid::SetFieldList(const std::vector<std::string>& entries)
{
    columns_->Clear();
    long visible = 0;
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        for (std::size_t start = 0;;) {
            const std::size_t bar = entry.find('|', start);
            parts.push_back(entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        const std::string& field = parts[0];
        const std::string caption = parts.size() > 1 ? parts[1] : field;
        const bool hide = parts.size() >= 3 && parts[2] == "N";
        auto definition = columns_->add(caption, field, 0);
        definition->Width = 1000;
        definition->Hidden = field.rfind("ID_", 0) == 0 || hide;
        if (!definition->Hidden) ++visible;
    }
    // With no visible column there is nothing to divide by, and the width of 1000 stays. Otherwise
    // a control 8400 twips wide with 4 visible columns gives (8400 - 400) / 4 = 2000 to each
    // definition, hidden ones included.
    if (visible > 0) {
        const long share =
            AppearanceText::RoundHalfEven(double(vsGrid_->ToTwipsX(width()) - 400) / double(visible));
        for (const auto& definition : columns_->NewEnum()) definition->Width = share;
    }
    RefreshColumns();
}

// A list set grid-wide stays when the button is switched on, and goes when
// it is switched off.
void Grid::SetButton(bool button)
{
    button_ = button;
    if (button && !vsGrid_->ComboList().empty()) return;
    // The list text "..." asks for a cell button, as SetColumn does for a definition with Button
    // set.
    vsGrid_->SetComboList(button ? "..." : "");
}
