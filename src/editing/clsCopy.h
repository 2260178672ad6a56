#pragma once
// One database row of a copied element subtree, as the copy buffer keeps it:
// an element, its link, its cycle or defect row, a sort link, a photo or a
// document. Per stored column its name and its value, counted from 1; a name
// that has no entry yet gets one with an empty value as soon as it is read or
// written.
//
// A sort link does not keep its row's IDs for the paste (the target plan has
// its own codes and options) but the texts of its sort code and option,
// each in a field of its own, so that any character in them is harmless.

#include "editing/FieldName.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <string>
#include <vector>

class clsCopy {
public:
    std::string KeyField;  // the row's key column; empty for links
    long ID = 0;           // the element's ID (a link's child), else the row's key
    long Table = 0;        // the table kind; elements carry their kind 1 to 5
    long Niveau = 0;       // depth of the row's element below the copied root, which is 1
    std::string SortCode;    // a sort link's sSorteerCode
    std::string SortOption;  // a sort link's sOptie
    ado::Variant Tag;        // free for the buffer's callers

    long Count() const { return long(entries_.size()); }

    ado::Variant Value(long position) const;
    ado::Variant Value(const std::string& field);
    void SetValue(long position, const ado::Variant& value);
    void SetValue(const std::string& field, const ado::Variant& value);
    // The column name of an entry; empty out of range.
    std::string Field(long position) const;

    // Stores every field of the recordset's current row by its name (a name
    // stored before gets the new value) and answers the number of fields of
    // the row. A field that cannot be read is left out but still counted.
    long AddRecord(ado::Recordset& recordset);

private:
    struct Entry {
        FieldName name;
        ado::Variant value;
    };

    // A position stays a position (0 out of range); a name finds its entry,
    // letter case included, made when missing.
    long GetIndex(long position) const;
    long GetIndex(const std::string& field);

    std::vector<Entry> entries_;
};
