#pragma once
// One changed database row of a plan, as the undo list keeps it: which table
// and row changed, how (0 edited, 1 inserted, 2 deleted), to which element
// and undo group it belongs, and per stored column its value before and
// after. Entries are counted from 1; a name that has no entry yet gets one
// with empty values as soon as it is read or written.

#include "editing/FieldName.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <string>
#include <vector>

class clsUndo {
public:
    enum eChange : long { chEdited = 0, chInserted = 1, chDeleted = 2 };

    long ID = 0;        // the element the row belongs to, else the key ID
    long Kind = 0;      // the element kind, or the table kind
    long Change = 0;    // eChange
    long Group = 0;     // the undo group
    std::string KeyField;  // the row's key column; empty for links
    long KeyID = 0;     // the value of that column
    long KeyTable = 0;  // the table kind of the recordset holding the row
    ado::Variant Tag;   // free for the recorder (a grid row's collapsed state)

    long Count() const { return long(entries_.size()); }

    ado::Variant NewValue(long position) const;
    ado::Variant NewValue(const std::string& field);
    void SetNewValue(long position, const ado::Variant& value);
    void SetNewValue(const std::string& field, const ado::Variant& value);
    ado::Variant OldValue(long position) const;
    ado::Variant OldValue(const std::string& field);
    void SetOldValue(long position, const ado::Variant& value);
    void SetOldValue(const std::string& field, const ado::Variant& value);
    // The column name of an entry; empty out of range.
    std::string Field(long position) const;

    // Stores the fields of the recordset's current row and answers how many.
    // Without `differences` every field, old value = new value = the current
    // value; with it only the fields whose current value differs from the
    // value in the database (compared as text without outer blanks, Null as
    // the empty text), old value = the database's, new value = the current.
    long AddRecord(ado::Recordset& recordset, bool differences);

private:
    struct Entry {
        FieldName name;
        ado::Variant newValue;
        ado::Variant oldValue;
    };

    // A position stays a position (0 out of range); a name finds its entry,
    // made when missing.
    long GetIndex(long position) const;
    long GetIndex(const std::string& field);
    Entry* At(long index);
    const Entry* At(long index) const;

    std::vector<Entry> entries_;
};
