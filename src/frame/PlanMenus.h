#pragma once
// The menus of a plan window as the command state sets them: arrays of menu
// items by index, as the window designs them. The command state enables,
// checks and captions the items, builds the two add-level submenus from the
// plan's levels and copies the recent files into the File menu. The plan
// window implements it; tests fake it.
//
// An item is a QAction: its text is the caption, its data the tag, and its
// enabled, checked and visible states are the item's.

class QAction;

class PlanMenus {
public:
    enum eMenu {
        mnuBestand,     // File: the recent files are the four items before the last separator
        mnuBewerken,    // Edit
        mnuToevoegen,   // Edit's "&Toevoegen" submenu: one item per level
        mnuSelecteren,  // Edit's "&Selecteren" submenu
        mnuBeeld,       // View
        popBewerken,    // the plan grid's popup menu
        popToevoegen,   // the popup's "&Toevoegen" submenu
        popSelecteren,  // the popup's "&Selecteren" submenu
    };

    virtual ~PlanMenus() = default;

    // The item at the index; nullptr when the array has none there.
    virtual QAction* Item(eMenu menu, int index) = 0;
    // The highest index of the array; -1 when it holds no item.
    virtual int UBound(eMenu menu) const = 0;
    // Makes sure the array has an item at the index (a new one goes at the
    // array's end, after the item before it) and answers it.
    virtual QAction* Load(eMenu menu, int index) = 0;
    // Removes the item at the index. The first item of an array exists from
    // design and stays.
    virtual void Unload(eMenu menu, int index) = 0;
    // Sets the item's tag to the row key text of the kind, ID and data, as
    // the window reads its add items back.
    virtual void SetKeyTag(eMenu menu, int index, int kind, int id, int data) = 0;
};
