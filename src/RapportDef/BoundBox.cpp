/*
 * Carries a value between an input box and one column of the current row. Setting the source or
 * the field refreshes the box, while WriteColumn takes the opposite path when it is called. Both
 * directions ask Rows for the recordset each time and do nothing when it answers null.
 */
#include "RapportDef/BoundBox.h"

#include "QebCntrl/NumberText.h"
#include "RapportDef/cAfdrDef.h"
#include "platform/ado/AdoTypes.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

bool IsNumberType(long type)
{
    switch (type) {
    case ado::adSmallInt: case ado::adInteger: case ado::adSingle: case ado::adDouble:
    case ado::adCurrency: case ado::adDecimal: case ado::adTinyInt: case ado::adUnsignedTinyInt:
    case ado::adUnsignedSmallInt: case ado::adUnsignedInt: case ado::adBigInt:
    case ado::adUnsignedBigInt: case ado::adNumeric:
        return true;
    default: return false;
    }
}

// Meaningful only after IsNumberType has said yes, as it answers true for text types as well.
bool IsWholeType(long type)
{
    return type != ado::adSingle && type != ado::adDouble && type != ado::adCurrency &&
           type != ado::adDecimal && type != ado::adNumeric;
}

// A number in the user's notation, read as every number box reads it.
std::optional<double> ReadNumber(const QString& text)
{
    return QebCntrl::NumberText::ReadDouble(text);
}

QString ShowValue(const ado::Variant& value)
{
    switch (value.Type()) {
    case ado::VarType::Empty:
    case ado::VarType::Null:
    case ado::VarType::Missing:
    case ado::VarType::Bytes: return {};
    // Fifteen significant digits drop the binary tail: 0.1 + 0.2 shows as 0.3, with the user's own
    // decimal sign.
    case ado::VarType::Double: return QLocale().toString(value.AsDouble(), 'g', 15);
    case ado::VarType::Bool: return value.AsBool() ? "-1" : "0";
    default: return QString::fromStdString(value.ToText());
    }
}

}  // namespace

BoundBox::BoundBox(std::function<QString()> readBox, std::function<void(const QString&)> showInBox)
    : readBox_(std::move(readBox)), showInBox_(std::move(showInBox))
{
}

void BoundBox::SetDataSource(cAfdrDef* source)
{
    // The source is not owned: it must stay alive until another one, or null, is set here.
    source_ = source;
    ShowColumn();
}

void BoundBox::SetDataField(const std::string& field)
{
    field_ = field;
    ShowColumn();
}

bool BoundBox::IsBound() const { return source_ && !field_.empty(); }

std::shared_ptr<ado::Recordset> BoundBox::Rows() const
{
    if (!IsBound()) return nullptr;
    auto rows = source_->DataMember(field_);
    // Before the first row, past the last row and in an empty recordset there is no current row to
    // read or write.
    if (!rows || rows->State() != ado::adStateOpen || rows->IsBOF() || rows->IsEOF()) return nullptr;
    return rows;
}

void BoundBox::ShowColumn()
{
    if (auto rows = Rows()) showInBox_(ShowValue(rows->Fields(field_).Value()));
}

void BoundBox::WriteColumn()
{
    auto rows = Rows();
    if (!rows) return;
    ado::Field& field = rows->Fields(field_);
    const QString text = readBox_();
    // Blanks alone count as empty for a number column but are kept as text in a text column.
    if (text.trimmed().isEmpty() && (IsNumberType(field.Type()) || text.isEmpty())) {
        field.SetValue(ado::Variant::Null());
    } else if (IsNumberType(field.Type())) {
        auto number = ReadNumber(text);
        // Leaves before Update, so neither the field nor the row is touched.
        if (!number) return;
        // Under the default rounding mode halves go to the even neighbour: 2.5 is stored as 2 and
        // 3.5 as 4.
        if (IsWholeType(field.Type()))
            field.SetValue(static_cast<long long>(std::nearbyint(*number)));
        else
            field.SetValue(*number);
    } else {
        field.SetValue(text.toStdString());
    }
    rows->Update();
}
