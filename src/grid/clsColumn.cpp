/*
 * Writes a column's fields as bracketed KEY=value groups and reads them back. Reading cuts the
 * text into groups and hands each in turn to ReadKeyGroup, which sets the one field its key names.
 * A field whose key is absent therefore keeps its value.
 */
#include "grid/clsColumn.h"

#include "grid/ColumnText.h"

#include <string_view>

std::string clsColumn::PropertyBag(int eMode) const
{
    // Each piece closes the group before it and opens its own, so the text lacks a closing bracket
    // until the return adds it.
    std::string text = "[CAP=" + Caption + "][FLD=" + DataField + "][POS=" + std::to_string(Position) +
                       "][WDT=" + std::to_string(Width);
    if (eMode == cmFull) {
        text += "][ALG=" + std::to_string(ColAlignment) + "][FMT=" + ColFormat +
                "][TYP=" + std::to_string(ColDataType) + "][HID=" + ColumnText::Flag(Hidden) +
                "][EDT=" + ColumnText::Flag(Editeable) + "][BUT=" + ColumnText::Flag(Button) +
                "][HYP=" + ColumnText::Flag(Hyperlink) + "][CHK=" + ColumnText::Flag(Checkbox);
    }
    return text + "][TAG=" + Tag + "]";
}

void clsColumn::SetPropertyBag(int eMode, const std::string& sValue)
{
    if (!sValue.empty() && sValue.front() == '|') return;
    std::string_view rest = sValue;
    bool stopped = false;
    while (auto group = ColumnText::NextGroup(rest, '[', ']', stopped)) ReadKeyGroup(eMode, *group);
}

// "KEY=value": the key is the first three characters, matched exactly; the
// fourth character is skipped whatever it is.
void clsColumn::ReadKeyGroup(int eMode, const std::string& group)
{
    const std::string key = group.substr(0, 3);
    // A group shorter than five characters has an empty value: "TAG=" clears the tag, while
    // "WDT=120" gives "120".
    const std::string value = group.size() >= 5 ? group.substr(4) : std::string();
    if (key == "FLD") DataField = value;
    else if (key == "CAP") Caption = value;
    else if (key == "TAG") Tag = value;
    else if (key == "POS" || key == "WDT") {
        // A position or width that is no number leaves the field as it was, whereas an alignment
        // or type without a leading number becomes 0.
        if (!ColumnText::IsNumber(value)) return;
        if (auto number = ColumnText::LeadingWhole(value)) (key == "POS" ? Position : Width) = *number;
    }
    if (eMode != cmFull) return;
    if (key == "ALG") ColAlignment = ColumnText::LeadingWhole(value).value_or(0);
    else if (key == "TYP") ColDataType = ColumnText::LeadingWhole(value).value_or(0);
    else if (key == "FMT") ColFormat = value;
    else if (key == "EDT") Editeable = ColumnText::ReadFlag(value);
    else if (key == "HID") Hidden = ColumnText::ReadFlag(value);
    else if (key == "BUT") Button = ColumnText::ReadFlag(value);
    else if (key == "HYP") Hyperlink = ColumnText::ReadFlag(value);
    else if (key == "CHK") Checkbox = ColumnText::ReadFlag(value);
}
