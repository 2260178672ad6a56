/*
 * Keeps the change records in one row, with index_ as the border: records up to it can be undone,
 * those after it redone. Adding a record cuts off the part beyond the border, trims old groups at
 * the front, appends, and moves the border to the end. A record is stamped with the group number
 * current at that moment, so a group has to be opened before the changes it should cover.
 */
#include "editing/clsUndoList.h"

#include "frame/Guard.h"

#include <algorithm>

clsUndo* clsUndoList::add(long change, long keyID, long tableKind, const std::string& keyField,
                          long elementID, long elementKind)
{
    clsUndo* result = nullptr;
    Guard guard("clsUndoList.Add");
    guard.Run([&] {
        auto record = std::make_unique<clsUndo>();
        ++keyCounter_;
        record->Change = change;
        record->KeyField = keyField;
        record->KeyTable = tableKind;
        record->KeyID = keyID;
        record->Kind = elementKind == -1 ? tableKind : elementKind;
        record->ID = elementID > 0 ? elementID : keyID;
        record->Group = group_;
        // The tail goes first, so the limit is measured from a record that stays.
        DropRedoTail();
        ApplyGroupLimit();
        result = record.get();
        records_.push_back({"CHG" + std::to_string(keyCounter_), std::move(record)});
        index_ = Count();
    });
    if (result) RaiseChanged();
    return result;
}

void clsUndoList::DropRedoTail()
{
    while (index_ < Count()) records_.pop_back();
}

// The limit comes from the newest record before the new one joins it, so a
// newly opened group does not push an older one out.
void clsUndoList::ApplyGroupLimit()
{
    if (records_.empty()) return;
    // With 105 as the newest recorded group the limit is 5: groups 0 to 4 go, 5 to 105 stay.
    const long limit = records_.back().record->Group - kGroupLimit;
    while (!records_.empty() && records_.front().record->Group < limit) {
        actionTexts_.erase(records_.front().record->Group);
        records_.pop_front();
        // Each record taken from the front shifts the rest down one position, so the border moves
        // along to stay behind the same record.
        if (index_ > 0) --index_;
    }
}

clsUndo* clsUndoList::Item(long position) const
{
    if (position < 1 || position > Count()) return nullptr;
    return records_[std::size_t(position - 1)].record.get();
}

clsUndo* clsUndoList::Item(const std::string& key) const
{
    for (const Entry& entry : records_)
        if (entry.key == key) return entry.record.get();
    return nullptr;
}

void clsUndoList::Remove(long position)
{
    Guard guard("clsUndoList.Remove");
    guard.Run([&] {
        if (position < 1 || position > Count()) return;
        records_.erase(records_.begin() + (position - 1));
        index_ = std::min(index_, Count());
    });
}

void clsUndoList::Remove(const std::string& key)
{
    // Returns straight after the removal, as the positions have shifted by then; an unknown key
    // changes nothing.
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].key == key) return Remove(long(i) + 1);
}

void clsUndoList::Clear()
{
    Guard guard("clsUndoList.Clear");
    guard.Run([&] {
        // The key counter and group number run on, so keys given out earlier do not come back.
        records_.clear();
        index_ = 0;
    });
    RaiseChanged();
}

std::vector<clsUndo*> clsUndoList::NewEnum() const
{
    // The pointers are borrowed: each is valid only while the list keeps its record.
    std::vector<clsUndo*> records;
    for (const Entry& entry : records_) records.push_back(entry.record.get());
    return records;
}

void clsUndoList::NewGroup(const std::string& actionText)
{
    Guard guard("clsUndoList.NewGroup");
    guard.Run([&] {
        ++group_;
        actionTexts_[group_] = actionText;
    });
}

std::string clsUndoList::ActionText(long group) const
{
    const auto found = actionTexts_.find(group);
    return found == actionTexts_.end() ? std::string() : found->second;
}

void clsUndoList::SetActionText(long group, const std::string& text) { actionTexts_[group] = text; }

void clsUndoList::AddListener(UndoListEvents* listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void clsUndoList::RemoveListener(UndoListEvents* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void clsUndoList::RaiseChanged()
{
    // Loops over a copy, so a listener may add or remove listeners during the call; one removed
    // meanwhile is still called in this round.
    const auto listeners = listeners_;
    for (UndoListEvents* listener : listeners) listener->Changed(CanUndo(), CanRedo());
}
