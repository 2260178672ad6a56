/*
 * Keeps the entries in a vector for their order and their folded keys in a set for quick tests;
 * both must change together. Resolve first turns an index into a row and a key, and add, Remove
 * and Exists then decide by the key. The callbacks run after the list has changed, so a handler
 * sees the new state. AnnounceChange raises Changed at once or, during a Batch, just notes it.
 */
#include "grid/clsSelections.h"

#include "frame/Err.h"
#include "frame/Guard.h"
#include "grid/ColumnText.h"
#include "grid/Grid.h"
#include "platform/flexgrid/FlexNumberText.h"

#include <QString>

#include <algorithm>
#include <utility>

clsSelections::~clsSelections()
{
    try {
        Clear();
    } catch (...) {
        // the list ends all the same
    }
}

clsSelections::SelectionPtr clsSelections::add(const ado::Variant& index)
{
    Guard guard("clsSelections.Add");
    SelectionPtr entry;
    guard.Run([&] {
        long row = 0;
        std::string key;
        Resolve(index, row, key);
        // Resolve lets row 0 through, as it lies within the grid; it is refused here, as is a key
        // that no row carries.
        if (row <= 0) return;
        // The insert tests and records in one step: with "ABC" listed, "abc" folds to the same
        // text and is refused.
        if (!keys_.insert(Folded(key)).second) return;
        entry = std::make_shared<clsSelection>(grid_, key);
        entries_.push_back(entry);
        if (Selected) Selected(row);
        AnnounceChange();
    });
    return entry;
}

clsSelections::SelectionPtr clsSelections::Item(long index) const
{
    if (index < 1 || index > Count()) return nullptr;
    return entries_[std::size_t(index - 1)];
}

clsSelections::SelectionPtr clsSelections::Item(const std::string& key) const
{
    const long at = Find(key);
    return at < 0 ? nullptr : entries_[std::size_t(at)];
}

void clsSelections::Remove(const ado::Variant& index)
{
    long row = 0;
    std::string key;
    Resolve(index, row, key);
    const long at = Find(key);
    if (at < 0) throw Err::Numbered(Err::kInvalidCall, "clsSelections.Remove");
    // The set is updated first, while the entry that supplies the key is still in the vector.
    keys_.erase(Folded(entries_[std::size_t(at)]->Key()));
    entries_.erase(entries_.begin() + at);
    if (Unselected) Unselected(row);
    AnnounceChange();
}

void clsSelections::Clear()
{
    Guard guard("clsSelections.Clear");
    // The entries leave the list first: each is unpainted after, in the
    // order they were added.
    const std::vector<SelectionPtr> leaving = std::exchange(entries_, {});
    keys_.clear();
    for (const SelectionPtr& entry : leaving)
        guard.Run([&] {
            const long row = entry->Row();
            if (row > 0 && Unselected) Unselected(row);
        });
    guard.Run([&] { AnnounceChange(); });
}

void clsSelections::AnnounceChange()
{
    if (batches_ > 0)
        changedInBatch_ = true;
    else if (Changed)
        Changed();
}

clsSelections::Batch::Batch(clsSelections& list) : list_(list) { ++list_.batches_; }

clsSelections::Batch::~Batch()
{
    // An inner batch leaves the count above 0 and returns before the exchange, so the note
    // survives for the outermost one. Three adds within two nested batches thus raise Changed
    // once, and the exchange resets the note for the next batch.
    if (--list_.batches_ > 0 || !std::exchange(list_.changedInBatch_, false)) return;
    try {
        if (list_.Changed) list_.Changed();
    } catch (...) {
        // the batch ends all the same; the grid's handler reports its own faults
    }
}

std::string clsSelections::Folded(std::string_view key)
{
    // Plain ASCII keys avoid the conversion to QString. Both ways fold ASCII letters alike, so the
    // set's texts stay comparable.
    if (std::all_of(key.begin(), key.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; })) {
        std::string folded(key);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return folded;
    }
    return QString::fromUtf8(key.data(), qsizetype(key.size())).toCaseFolded().toStdString();
}

bool clsSelections::Exists(const ado::Variant& index) const
{
    try {
        long row = 0;
        std::string key;
        Resolve(index, row, key);
        return keys_.count(Folded(key)) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

void clsSelections::Repaint()
{
    // NewEnum returns a copy, so a handler may change the list during the loop.
    for (const auto& entry : NewEnum()) {
        const long row = entry->Row();
        if (row > 0 && Selected) Selected(row);
    }
}

long clsSelections::KeyRow(const std::string& key) const
{
    if (!grid_ || key.empty()) return 0;
    const long row = grid_->FindRow(key);
    return row > 0 ? row : 0;
}

bool clsSelections::IsRowNumber(const ado::Variant& index)
{
    if (index.IsText()) return flex::FlexNumberText::Parse(index.AsText()).has_value();
    return index.IsNumeric();
}

// A row number out of the grid is an error, as its key cannot be read.
void clsSelections::Resolve(const ado::Variant& index, long& row, std::string& key) const
{
    if (IsRowNumber(index)) {
        // Numeric text is a row number even if a key reads the same: "12" means row 12. Fractions
        // are cut off, so 12.7 is row 12 too.
        row = long(index.IsText() ? *flex::FlexNumberText::Parse(index.AsText()) : index.ToDouble());
        if (!grid_ || row < 0 || row >= grid_->Rows()) throw Err::Numbered(Err::kSubscriptOutOfRange);
        key = grid_->RowData(row);
    } else {
        key = index.ToText();
        row = KeyRow(key);
    }
}

long clsSelections::Find(const std::string& key) const
{
    // The set answers for unlisted keys without a scan of the entries.
    if (keys_.count(Folded(key)) == 0) return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (ColumnText::SameKey(entries_[i]->Key(), key)) return long(i);
    return -1;
}
