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
    Variant Value() const;  // throws when there is no current row
    // The same without a copy, for a reader that takes the value at once:
    // the value the row holds, or else the value made in `scratch`. It may
    // end with the next change of the row.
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
};

}  // namespace ado
