// FlexGrid: rows read from a recordset, and edits written back to it.
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/FlexGridModel.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Error.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/flexgrid/FlexNumberText.h"

#include <QLocale>

#include <algorithm>

namespace flex {

namespace {

constexpr long adLongVarBinary = 205;

// A field's value as the cell shows it: numbers in the regional format.
std::string CellText(const ado::Variant& value)
{
    switch (value.Type()) {
    case ado::VarType::Empty: case ado::VarType::Null: case ado::VarType::Missing: case ado::VarType::Bytes:
        return {};
    case ado::VarType::Double: {
        // Without group separators, 1234.5 reads "1234,5" under a German locale, not "1.234,5".
        // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
        QLocale locale;  // the regional settings, as the program set them
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.AsDouble(), 'g', 15).toStdString();
    }
    default: return value.ToText();
    }
}

}  // namespace

void FlexGrid::SetDataSource(ado::Recordset* recordset)
{
    // An open edit is finished while source_ is still the old recordset.
    if (IsEditing()) FinishEditing(true);
    // Only the pointer is kept, and later refreshes and writes go through it: the recordset must
    // live until another one or null is set.
    source_ = recordset;
    model_->cellsFromRecords = source_ != nullptr;
    if (!source_) {
        SetRows(FixedRows());
        return;
    }
    DataRefresh();
}

// One column per field, one row per record; the recordset's current record
// stays where it was.
void FlexGrid::ReadSource()
{
    ado::Recordset& rs = *source_;
    int fields = rs.FieldCount();
    // The old data rows go first, so that the records below are appended straight after the fixed
    // rows.
    data_.SetRows(FixedRows());
    data_.SetCols(fields);
    for (int i = 0; i < fields; ++i) {
        ado::Field& field = rs.Fields(i);
        FlexColumn& column = data_.Column(i);
        column.key = field.Name();
        column.dataType = int(field.Type());
        if (FixedRows() > 0) data_.SetTextMatrix(0, i, field.Name());
    }
    // Both ends at once means no records; the columns and headings are already set by then.
    if (rs.IsBOF() && rs.IsEOF()) return;
    // Before the first or past the last record there is nothing to bookmark; the recordset then
    // ends on its first record.
    auto bookmark = rs.IsBOF() || rs.IsEOF() ? std::optional<ado::Bookmark>() : rs.GetBookmark();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        long row = data_.AddItem({});
        // Binary fields are skipped before their value is read, and their cells stay empty.
        for (int i = 0; i < fields; ++i)
            if (rs.Fields(i).Type() != adLongVarBinary) data_.SetTextMatrix(row, i, CellText(rs.Fields(i).Value()));
    }
    if (bookmark) rs.SetBookmark(*bookmark); else rs.MoveFirst();
}

void FlexGrid::DataRefresh()
{
    if (!source_) return;
    // The former state is put back at the end, so a caller that had switched redrawing off finds
    // it still off.
    bool redraw = redraw_;
    SetRedraw(false);
    ReadSource();
    // The selection shrinks to one cell in the first data row, or in row 0 when there is none. The
    // column is kept if it still exists: column 7 of a grid now five wide becomes 4.
    row_ = rowSel_ = Rows() > FixedRows() ? FixedRows() : 0;
    col_ = colSel_ = std::min(col_, std::max(0L, Cols() - 1));
    SetRedraw(redraw);
    if (On.AfterDataRefresh) On.AfterDataRefresh();
}

// Data row n is the record at absolute position n - FixedRows + 1.
void FlexGrid::WriteToSource(long row, long col, const std::string& text)
{
    ado::Recordset& rs = *source_;
    std::string key = ColKey(col);
    if (!rs.HasField(key)) return;
    // With one fixed row, grid row 3 is record 3. This needs the rows in the order ReadSource
    // added them, and it leaves the recordset on the written record.
    rs.SetAbsolutePosition(row - FixedRows() + 1);
    ado::Field& field = rs.Fields(key);
    ado::Variant value = text;
    // Empty text is written as Null. Fields of type 8 or of 128 and up take the text as typed, so
    // "007" keeps its zeros; other fields get the parsed number, or the text if it is none.
    if (text.empty()) value = ado::Variant::Null();
    else if (auto number = FlexNumberText::Parse(text); number && field.Type() != 8 && field.Type() < 128)
        value = *number;
    field.SetValue(value);
    rs.Update();
}

int FlexGrid::SourceTextLimit(long col) const
{
    // 0 is also the answer for a column that is no field and for a field of another type than the
    // two text types below.
    if (!source_ || dataMode_ == dataFree) return 0;
    const std::string key = ColKey(col);
    if (key.empty() || !source_->HasField(key)) return 0;
    const ado::Field& field = source_->Fields(key);
    if (field.Type() != ado::adVarWChar && field.Type() != ado::adWChar) return 0;
    return int(std::max(0L, field.DefinedSize()));
}

// Fields "Code, *Name" with key field "Id" turn a record 7, A, Alpha into "#7;Alpha\tA|"; the star
// marks the shown field. At least one field must be named, or `at` throws on the first record. The
// recordset is left past its last record.
std::string FlexGrid::BuildComboList(ado::Recordset& recordset, const std::string& fieldList,
                                     const std::string& keyField, Colour)
{
    std::vector<std::string> fields;
    int shown = 0;
    for (std::size_t start = 0; start <= fieldList.size();) {
        auto end = fieldList.find(',', start);
        std::string name = fieldList.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // For a name of blanks alone both searches find nothing and the erasures leave it empty,
        // so it is dropped.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        // `shown` takes the position the name is about to get in `fields`, so it must be set
        // before the push.
        if (!name.empty() && name.front() == '*') shown = int(fields.size()), name.erase(0, 1);
        if (!name.empty()) fields.push_back(name);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string list;
    if (recordset.IsBOF() && recordset.IsEOF()) return list;
    for (recordset.MoveFirst(); !recordset.IsEOF(); recordset.MoveNext()) {
        if (!keyField.empty()) list += "#" + CellText(recordset.Fields(keyField).Value()) + ";";
        // The shown field goes first: it is what the cell shows.
        std::string item = CellText(recordset.Fields(fields.at(std::size_t(shown))).Value());
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (int(i) != shown) item += "\t" + CellText(recordset.Fields(fields[i]).Value());
        list += item + "|";
    }
    return list;
}

}  // namespace flex
