#pragma once
// One column of a recordset, read and written at the recordset's current row.

#include "platform/ado/Variant.h"

#include <string>

namespace ado {

class Recordset;

class Field {
public:
    Field(Recordset& recordset, int index) : recordset_(recordset), index_(index) {}

    const std::string& Name() const;
    const Variant& Value() const;  // throws when there is no current row
    void SetValue(const Variant& value);
    const Variant& OriginalValue() const;
    const Variant& UnderlyingValue() const;
    long Type() const;
    long DefinedSize() const;
    long ActualSize() const;  // bytes of the current value, -1 for Null
    const std::string& Table() const;  // the base table, "" for a computed column
    int Index() const { return index_; }

private:
    Recordset& recordset_;
    int index_;
};

}  // namespace ado
