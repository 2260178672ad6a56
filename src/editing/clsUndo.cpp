#include "editing/clsUndo.h"

#include "platform/ui/Script.h"

#include <algorithm>

namespace {

std::string WithoutOuterBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// An edit that only adds or takes off outer blanks is no change; Null and
// Empty read as the empty text. Picture data is compared as it is; a value
// without a text form differs from anything.
bool Differs(const ado::Variant& current, const ado::Variant& stored)
{
    if (current.Type() == ado::VarType::Bytes || stored.Type() == ado::VarType::Bytes)
        return !(current == stored);
    try {
        const std::string now = current.IsNull() ? std::string() : current.ToText();
        const std::string before = stored.IsNull() ? std::string() : stored.ToText();
        return WithoutOuterBlanks(now) != WithoutOuterBlanks(before);
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

long clsUndo::GetIndex(long position) const { return position >= 1 && position <= Count() ? position : 0; }

long clsUndo::GetIndex(const std::string& field)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == field) return long(i) + 1;
    entries_.push_back({FieldName(field), ado::Variant::Empty(), ado::Variant::Empty()});
    return Count();
}

clsUndo::Entry* clsUndo::At(long index) { return index > 0 ? &entries_[std::size_t(index - 1)] : nullptr; }

const clsUndo::Entry* clsUndo::At(long index) const
{
    return index > 0 ? &entries_[std::size_t(index - 1)] : nullptr;
}

ado::Variant clsUndo::NewValue(long position) const
{
    const Entry* entry = At(GetIndex(position));
    return entry ? entry->newValue : ado::Variant::Empty();
}

ado::Variant clsUndo::NewValue(const std::string& field) { return At(GetIndex(field))->newValue; }

void clsUndo::SetNewValue(long position, const ado::Variant& value)
{
    if (Entry* entry = At(GetIndex(position))) entry->newValue = value;
}

void clsUndo::SetNewValue(const std::string& field, const ado::Variant& value)
{
    At(GetIndex(field))->newValue = value;
}

ado::Variant clsUndo::OldValue(long position) const
{
    const Entry* entry = At(GetIndex(position));
    return entry ? entry->oldValue : ado::Variant::Empty();
}

ado::Variant clsUndo::OldValue(const std::string& field) { return At(GetIndex(field))->oldValue; }

void clsUndo::SetOldValue(long position, const ado::Variant& value)
{
    if (Entry* entry = At(GetIndex(position))) entry->oldValue = value;
}

void clsUndo::SetOldValue(const std::string& field, const ado::Variant& value)
{
    At(GetIndex(field))->oldValue = value;
}

std::string clsUndo::Field(long position) const
{
    const Entry* entry = At(GetIndex(position));
    return entry ? entry->name.Text() : std::string();
}

long clsUndo::AddRecord(ado::Recordset& recordset, bool differences)
{
    long stored = 0;
    const int fields = recordset.FieldCount();
    // A whole row takes exactly its fields: a paste of a thousand rows keeps
    // thousands of these records, and the list's own doubling would leave up
    // to half of each unused.
    if (!differences) entries_.reserve(entries_.size() + std::size_t(std::max(fields, 0)));
    for (int i = 0; i < fields; ++i) {
        // A field that cannot be read is left out; the rest still count.
        try {
            ado::Field& field = recordset.Fields(i);
            const ado::Variant current = field.Value();
            if (!differences) {
                entries_.push_back({FieldName(field.Name()), current, current});
            } else {
                const ado::Variant underlying = field.UnderlyingValue();
                if (!Differs(current, underlying)) continue;
                entries_.push_back({FieldName(field.Name()), current, underlying});
            }
            ++stored;
        } catch (const ui::Script::Error&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    return stored;
}
