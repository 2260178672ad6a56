/*
 * Parses a combo list text once, in the constructor, and then translates both ways between what a
 * cell holds and what it shows. An item with an id is matched and stored by that id, one without
 * by its shown text.
 */
#include "platform/flexgrid/FlexComboList.h"

namespace flex {

std::string FlexComboList::Item::Shown() const
{
    // Without a TAB, find gives npos and substr takes the whole text.
    return text.substr(0, text.find('\t'));
}

FlexComboList::FlexComboList(std::string_view list)
{
    if (list == "...") {
        button_ = true;
        return;
    }
    if (!list.empty() && list.front() == '|') {
        editable_ = true;
        list.remove_prefix(1);
    }
    while (!list.empty()) {
        auto end = list.find('|');
        std::string_view part = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        Item item;
        // A "#" marks an id only when a ";" follows: "#2;Hoog" gives data "2" and text "Hoog",
        // while "#2" stays plain text.
        if (!part.empty() && part.front() == '#' && part.find(';') != std::string_view::npos) {
            auto semicolon = part.find(';');
            item.data = std::string(part.substr(1, semicolon - 1));
            part.remove_prefix(semicolon + 1);
        }
        item.text = std::string(part);
        if (!item.text.empty() && item.text.front() == '*') item.text.erase(0, 1);
        items_.push_back(std::move(item));
    }
    // "a|b|" ends with a separator, not with an empty item.
    if (!items_.empty() && items_.back().text.empty() && items_.back().data.empty()) items_.pop_back();
}

int FlexComboList::IndexOfValue(std::string_view cellText) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // The first match wins when ids or texts repeat.
        if (item.data.empty() ? item.Shown() == cellText : item.data == cellText) return int(i);
    }
    return -1;
}

std::string FlexComboList::Display(std::string_view cellText) const
{
    int index = IndexOfValue(cellText);
    // A value that is not in the list is shown as it stands.
    if (index < 0 || items_[std::size_t(index)].data.empty()) return std::string(cellText);
    return items_[std::size_t(index)].Shown();
}

std::string FlexComboList::ValueOf(int index) const
{
    if (index < 0 || index >= int(items_.size())) return {};
    const Item& item = items_[std::size_t(index)];
    return item.data.empty() ? item.Shown() : item.data;
}

}  // namespace flex
