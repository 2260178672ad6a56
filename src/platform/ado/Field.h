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
    // The value of the current row (throws when there is none): the value
    // the row holds whole, or else one made in the field, which the next
    // read of this field replaces. A reader that keeps it copies it.
    const Variant& Value() const;
    // The same made in `scratch` where the row does not hold it whole, for
    // a reader that takes the value at once. It may end with the next
    // change of the row.
    const Variant& ValueIn(Variant& scratch) const;
    void SetValue(const Variant& value);
    Variant OriginalValue() const;
    Variant UnderlyingValue() const;
    long Type() const;
    long DefinedSize() const;
    long ActualSize() const;  // bytes of the current value, -1 for Null
    const std::string& Table() const;  // the base table, "" for a computed column
    int Index() const { return index_; }

private:
    Recordset& recordset_;
    int index_;
    mutable Variant made_;  // the value last read where the row keeps it narrow
};

}  // namespace ado
