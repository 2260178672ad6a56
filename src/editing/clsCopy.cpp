/*
 * Keeps a row as name and value pairs; every access by position or name goes through a GetIndex
 * overload, which yields an index counted from 1.
 */
#include "editing/clsCopy.h"

#include "platform/ui/Script.h"

#include <algorithm>

// With three entries, 3 stays 3, while 0 and 4 become 0, which callers must test before
// subtracting 1.
long clsCopy::GetIndex(long position) const { return position >= 1 && position <= Count() ? position : 0; }

long clsCopy::GetIndex(const std::string& field)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == field) return long(i) + 1;
    // The new entry goes last, so the count is its position.
    entries_.push_back({FieldName(field), ado::Variant::Empty()});
    return Count();
}

ado::Variant clsCopy::Value(long position) const
{
    const long index = GetIndex(position);
    return index > 0 ? entries_[std::size_t(index - 1)].value : ado::Variant::Empty();
}

// A name lookup never yields 0, so subtracting 1 is in range even for a new name.
ado::Variant clsCopy::Value(const std::string& field) { return entries_[std::size_t(GetIndex(field) - 1)].value; }

void clsCopy::SetValue(long position, const ado::Variant& value)
{
    if (const long index = GetIndex(position); index > 0) entries_[std::size_t(index - 1)].value = value;
}

void clsCopy::SetValue(const std::string& field, const ado::Variant& value)
{
    entries_[std::size_t(GetIndex(field) - 1)].value = value;
}

std::string clsCopy::Field(long position) const
{
    const long index = GetIndex(position);
    return index > 0 ? entries_[std::size_t(index - 1)].name.Text() : std::string();
}

long clsCopy::AddRecord(ado::Recordset& recordset)
{
    const int fields = recordset.FieldCount();
    // A whole row takes exactly its fields: a copy of a thousand rows keeps
    // thousands of these records.
    if (entries_.empty()) entries_.reserve(std::size_t(std::max(fields, 0)));
    for (int i = 0; i < fields; ++i) {
        try {
            ado::Field& field = recordset.Fields(i);
            SetValue(field.Name(), field.Value());
        } catch (const ui::Script::Error&) {
            // A script error ends the row, keeping fields already stored; other standard
            // exceptions skip one field.
            throw;
        } catch (const std::exception&) {
        }
    }
    // Columns sharing a name share one entry, so this can exceed the entries added.
    return fields;
}
