/*
 * Answers for one column by asking the recordset's row store, using only the column index and the
 * recordset's current row, so the answers change as the recordset moves.
 */
#include "platform/ado/Field.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/RowStore.h"

namespace ado {

const std::string& Field::Name() const { return recordset_.store_->Columns()[index_].name; }

void Field::SetValue(const Variant& value) { recordset_.SetFieldValue(index_, value); }

// No separate original is kept: both calls give the store's underlying value.
Variant Field::OriginalValue() const { return UnderlyingValue(); }

Variant Field::UnderlyingValue() const { return recordset_.store_->Underlying(recordset_.Current(), index_); }

long Field::Type() const
{
    recordset_.RequireOpen();
    return recordset_.store_->Columns()[index_].type;
}

long Field::DefinedSize() const
{
    recordset_.RequireOpen();
    return recordset_.store_->Columns()[index_].definedSize;
}

long Field::ActualSize() const
{
    // Null gives -1 and Empty 0; numbers, dates and flags report the column's defined size.
    const Variant v = Value();
    switch (v.Type()) {
    case VarType::Null: return -1;
    case VarType::Empty: return 0;
    case VarType::Text: return long(v.AsText().size());
    case VarType::Bytes: return long(v.AsBytes().size());
    default: return DefinedSize();
    }
}

const std::string& Field::Table() const
{
    recordset_.RequireOpen();
    return recordset_.store_->Columns()[index_].table;
}

}  // namespace ado
