#pragma once
// A drop-down list text as the grid takes it (ColComboList, ComboList):
//   "a|b|c|"            a pick list
//   "#1;Laag|#2;Hoog|"  items that carry an id besides their text
//   "|a|b|"             a list in which the user may also type a value
//   "..."               a cell button instead of a list
//   ""                  a plain text cell
// An item's text may hold TAB-separated columns; the first is what the cell
// shows. A "*" before a column in a built list marks the shown column.

#include <string>
#include <string_view>
#include <vector>

namespace flex {

class FlexComboList {
public:
    struct Item {
        std::string data;  // the id after "#", empty without one
        std::string text;  // the whole item text
        std::string Shown() const;  // the first column of the text
    };

    explicit FlexComboList(std::string_view list);

    bool IsButton() const { return button_; }
    bool IsEditable() const { return editable_; }
    bool IsList() const { return !items_.empty(); }
    const std::vector<Item>& Items() const { return items_; }

    // The index of the item whose id (or, without ids, whose shown text)
    // equals the cell text; -1 when none does.
    int IndexOfValue(std::string_view cellText) const;
    // What a cell whose text is `cellText` shows: the item's text for an id.
    std::string Display(std::string_view cellText) const;
    // What the cell holds when item `index` is picked: its id, else its text.
    std::string ValueOf(int index) const;

private:
    std::vector<Item> items_;
    bool button_ = false;
    bool editable_ = false;
};

}  // namespace flex
