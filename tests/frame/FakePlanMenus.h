#pragma once
// The menus of a plan window as designed: each menu array with its designed
// number of items (File 0 to 16 with the recent files at 11 to 14, Edit 0 to
// 18, one item in each add submenu, ...). A key tag is kept as
// "kind/ID/data" so that tests can read it without the row-key format.

#include "frame/PlanMenus.h"

#include <QAction>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace frame_test {

class FakePlanMenus : public PlanMenus {
public:
    FakePlanMenus()
    {
        const std::map<eMenu, int> designed{{mnuBestand, 17},   {mnuBewerken, 19},  {mnuToevoegen, 1},
                                            {mnuSelecteren, 5}, {mnuBeeld, 6},      {popBewerken, 13},
                                            {popToevoegen, 1},  {popSelecteren, 5}};
        for (const auto& [menu, count] : designed)
            for (int index = 0; index < count; ++index) Load(menu, index);
        Item(mnuBestand, 15)->setSeparator(true);
        Item(mnuBestand, 16)->setText("&Afsluiten");
    }

    QAction* Item(eMenu menu, int index) override
    {
        auto& items = arrays_[menu];
        return index >= 0 && index < int(items.size()) ? items[index] : nullptr;
    }
    int UBound(eMenu menu) const override
    {
        const auto found = arrays_.find(menu);
        return found == arrays_.end() ? -1 : int(found->second.size()) - 1;
    }
    QAction* Load(eMenu menu, int index) override
    {
        auto& items = arrays_[menu];
        while (int(items.size()) <= index) items.push_back(new QAction(&owner_));
        return items[index];
    }
    void Unload(eMenu menu, int index) override
    {
        auto& items = arrays_[menu];
        if (index == 0) {
            ++firstUnloads;
            return;
        }
        if (index >= int(items.size())) return;
        delete items[index];
        items.erase(items.begin() + index);
    }
    void SetKeyTag(eMenu menu, int index, int kind, int id, int data) override
    {
        if (QAction* item = Item(menu, index)) item->setData(QString("%1/%2/%3").arg(kind).arg(id).arg(data));
    }

    // The captions of the visible items of an array, in order.
    std::vector<std::string> VisibleCaptions(eMenu menu)
    {
        std::vector<std::string> captions;
        for (QAction* item : arrays_[menu])
            if (item->isVisible()) captions.push_back(item->text().toStdString());
        return captions;
    }

    int firstUnloads = 0;  // the first item cannot be removed; counts the tries

private:
    QObject owner_;
    std::map<eMenu, std::vector<QAction*>> arrays_;
};

}  // namespace frame_test
