/*
 * Keeps columns in an order set by their positions, with Insert as the one place that adds
 * entries. Sorting is built on it: the list is emptied, the columns are inserted again and then
 * renumbered from 1. Removing ends in that sort, and so does reading a string that was not stopped
 * early. Columns are shared with callers, so a position changed from outside moves its column only
 * at the next sort.
 */
#include "grid/clsColumns.h"

#include "grid/ColumnText.h"

#include <string_view>

clsColumns::ColumnPtr clsColumns::add(const std::string& sCaption, const std::string& sDataField,
                                      long& nPosition)
{
    if (nPosition <= 0) nPosition = Count() + 1;
    auto column = std::make_shared<clsColumn>();
    column->Caption = sCaption;
    column->Width = 1000;
    column->DataField = sDataField;
    column->Position = nPosition;
    column->Hidden = false;
    Insert(column);
    return column;
}

void clsColumns::Insert(const ColumnPtr& oColumn)
{
    if (!oColumn || KeyIndex(oColumn->DataField) >= 0) return;
    // The key is a copy of the data field as it is now. If the field is changed later, Item goes
    // on searching by the old key while ColIndex compares the new field, until a sort builds the
    // entries anew.
    Entry entry{oColumn->DataField, oColumn};
    auto at = entries_.end();
    // A position above the last one goes straight to the end. Otherwise the first greater position
    // is sought: 2 put into 1, 2, 3 lands before the 3, behind its equal.
    if (!entries_.empty() && entries_.back().column->Position >= oColumn->Position) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->column->Position > oColumn->Position) {
                at = it;
                break;
            }
    }
    entries_.insert(at, std::move(entry));
    ColumnChanged = true;
}

clsColumns::ColumnPtr clsColumns::Item(long index) const
{
    if (index < 1 || index > Count()) return nullptr;
    return entries_[std::size_t(index - 1)].column;
}

clsColumns::ColumnPtr clsColumns::Item(const std::string& key) const
{
    const long at = KeyIndex(key);
    return at < 0 ? nullptr : entries_[std::size_t(at)].column;
}

long clsColumns::ColIndex(const std::string& sKey) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (ColumnText::SameKey(entries_[i].column->DataField, sKey)) return long(i) + 1;
    return 0;
}

long clsColumns::ColByPosition(long lPosition) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].column->Position == lPosition) return long(i) + 1;
    return 0;
}

void clsColumns::Remove(long index)
{
    if (index >= 1 && index <= Count()) RemoveAt(index - 1);
    SortByPosition();
}

void clsColumns::Remove(const std::string& key)
{
    const long at = KeyIndex(key);
    if (at >= 0) RemoveAt(at);
    SortByPosition();
}

void clsColumns::Clear() { entries_.clear(); }

void clsColumns::SortByPosition()
{
    std::vector<Entry> previous;
    previous.swap(entries_);
    for (const Entry& entry : previous) Insert(entry.column);
    // Renumbered only once all are in, because Insert compares the old positions: 5, 2, 5 is
    // ordered as 2, 5, 5 and then becomes 1, 2, 3.
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].column->Position = long(i) + 1;
}

std::vector<clsColumns::ColumnPtr> clsColumns::NewEnum() const
{
    // The caller gets its own list of pointers, so removing columns inside the loop does not
    // disturb it.
    std::vector<ColumnPtr> columns;
    columns.reserve(entries_.size());
    for (const Entry& entry : entries_) columns.push_back(entry.column);
    return columns;
}

std::string clsColumns::PropertyBag(int eMode) const
{
    std::string text;
    for (const Entry& entry : entries_) text += "{" + entry.column->PropertyBag(eMode) + "}";
    return text;
}

void clsColumns::SetPropertyBag(int eMode, const std::string& sValue)
{
    std::string_view rest = sValue;
    bool stopped = false;
    clsColumn scratch;  // one for every group of this call
    while (auto text = ColumnText::NextGroup(rest, '{', '}', stopped)) {
        scratch.SetPropertyBag(eMode, *text);
        if (ColumnPtr listed = Item(scratch.DataField)) {
            // In short mode this leaves the column's format, alignment and flags untouched.
            listed->SetPropertyBag(eMode, *text);
        } else {
            long position = scratch.Position;
            add(scratch.Caption, scratch.DataField, position)->SetPropertyBag(clsColumn::cmFull, *text);
        }
    }
    if (!stopped) SortByPosition();
}

long clsColumns::KeyIndex(const std::string& key) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (ColumnText::SameKey(entries_[i].key, key)) return long(i);
    return -1;
}

void clsColumns::RemoveAt(long index0) { entries_.erase(entries_.begin() + index0); }
