/*
 * Builds a plan window's menus as Qt actions and reports each choice as a (menu, index) pair
 * through Clicked. The constructor creates everything once. Each built item enters items_ under
 * its fixed position in the design, and parents_ remembers which QMenu takes later additions to an
 * array. Lookups, Load, Unload and SetKeyTag work through these two maps. The window list under
 * mnuVenster is kept apart in windowList_, so its entries have no index in items_ and call their
 * own function instead of Clicked.
 */
#include "windows/plan/PlanWindowMenus.h"

#include "model/clsKey.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

PlanWindowMenus::PlanWindowMenus(QWidget* owner) : owner_(owner)
{
    BuildBestand();
    BuildBewerken();
    BuildBeeld();
    BuildOthers();
    BuildPopup();
}

// The top menus and the pop-up are created without a Qt parent, so they must be deleted here.
// Submenus and actions are children of those menus and go with them.
PlanWindowMenus::~PlanWindowMenus()
{
    for (QMenu* menu : top_) delete menu;
    delete popup_;
}

QMenu* PlanWindowMenus::AddTop(const char* caption)
{
    auto* menu = new QMenu(caption);
    const int index = int(top_.size());
    menu->setObjectName(QString("hmnuMain%1").arg(index));
    // The index is taken before the push_back, so it equals the menu's place in top_: 0 for the
    // first one built, 5 for the last. The order of the Build calls in the constructor therefore
    // fixes what hmnuMain reports.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, index] {
        if (Clicked) Clicked(hmnuMain, index);
    });
    top_.push_back(menu);
    return menu;
}

QAction* PlanWindowMenus::AddItem(int menu, QMenu& parent, int index, const Spec& spec)
{
    QAction* item = nullptr;
    if (std::string(spec.caption) == "-") {
        item = parent.addSeparator();
    } else {
        item = parent.addAction(QString::fromUtf8(spec.caption));
        if (spec.shortcut && *spec.shortcut) {
            item->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
            item->setShortcutContext(Qt::WindowShortcut);
        }
    }
    item->setObjectName(QString("m%1_%2").arg(menu).arg(index));
    items_[menu][index] = item;
    Connect(menu, index, item);
    return item;
}

// Menu and index are captured by value, so an action reports the same pair for as long as it
// lives. Clicked is looked up at the moment of the click, so it may be set after construction;
// while it is empty, clicks do nothing.
void PlanWindowMenus::Connect(int menu, int index, QAction* item)
{
    QObject::connect(item, &QAction::triggered, this, [this, menu, index] {
        if (Clicked) Clicked(menu, index);
    });
}

void PlanWindowMenus::Fill(int menu, QMenu& parent, const std::vector<Spec>& items)
{
    parents_[menu] = &parent;
    // The position in the list is the item's index. An entry without a caption is skipped but
    // still uses up its number, so the items after it keep theirs.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].caption) AddItem(menu, parent, int(i), items[i]);
}

void PlanWindowMenus::BuildBestand()
{
    QMenu* menu = AddTop("&Bestand");
    Fill(mnuBestand, *menu,
         {{"&Nieuw...", "Ctrl+N"}, {"&Openen...", "Ctrl+O"}, {"Op&slaan", "Ctrl+S"}, {"Opslaan a&ls...", ""},
          {"Slui&ten", ""}, {"-", ""}, {"A&fdrukken", "Ctrl+P"}, {"Af&drukvoorbeeld", ""}, {"-", ""},
          {"&Eigenschappen...", ""}, {"-", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"-", ""},
          {"&Afsluiten", ""}});
    // Indexes 11 to 15 are the four blank entries and the separator after them. They exist but
    // stay hidden, so that the last item keeps index 16.
    for (int index = 11; index <= 15; ++index) items_[mnuBestand][index]->setVisible(false);
}

void PlanWindowMenus::BuildBewerken()
{
    QMenu* menu = AddTop("&Bewerken");
    parents_[mnuBewerken] = menu;
    // The null entry leaves index 16 without an item: ItemOf gives nullptr there, while the
    // separator and the last item stay at 17 and 18.
    const std::vector<Spec> items = {
        {"Toevoegen op &gelijk niveau...", "Shift+Ins"}, {"Toevoegen aan &samenstelling...", "Ctrl+Ins"},
        {"&Toevoegen", ""}, {"&Wissen", "Del"}, {"-", ""}, {"&Knippen", "Ctrl+X"}, {"&Kopiëren", "Ctrl+C"},
        {"&Plakken", "Ctrl+V"}, {"-", ""}, {"&Ongedaan maken", "Ctrl+Z"}, {"Opnie&uw", "Ctrl+Y"}, {"-", ""},
        {"&Selecteren", ""}, {"-", ""}, {"&Zoeken...", "Ctrl+F"}, {"Selectie &muteren...", "Ctrl+M"},
        {nullptr, nullptr}, {"-", ""}, {"&Eigenschappen...", "Ctrl+G"}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].caption) continue;
        // Entries 2 and 12 open submenus with arrays of their own. Opening one reports the
        // parent's pair, such as (mnuBewerken, 2), just before it shows, so a handler can still
        // change its contents; the items inside report mnuToevoegen or mnuSelecteren.
        if (i == 2 || i == 12) {
            auto* sub = new QMenu(QString::fromUtf8(items[i].caption), menu);
            const int subMenu = i == 2 ? mnuToevoegen : mnuSelecteren;
            QAction* item = menu->addMenu(sub);
            item->setObjectName(QString("m%1_%2").arg(mnuBewerken).arg(i));
            items_[mnuBewerken][int(i)] = item;
            const int index = int(i);
            QObject::connect(sub, &QMenu::aboutToShow, this, [this, index] {
                if (Clicked) Clicked(mnuBewerken, index);
            });
            if (subMenu == mnuToevoegen) {
                parents_[mnuToevoegen] = sub;
                AddItem(mnuToevoegen, *sub, 0, {"&Object...", ""});
            } else {
                Fill(mnuSelecteren, *sub,
                     {{"&Regel", ""}, {"&Niveau", ""}, {"&Selecteren speciaal...", ""}, {"-", ""},
                      {"&Ongedaan maken", ""}});
            }
            continue;
        }
        AddItem(mnuBewerken, *menu, int(i), items[i]);
    }
}

void PlanWindowMenus::BuildBeeld()
{
    QMenu* menu = AddTop("&Beeld");
    Fill(mnuBeeld, *menu,
         {{"&Structuur", "Ctrl+T"}, {"&Jarenoverzicht", "Ctrl+J"}, {"-", ""}, {"Sortering", ""}, {"-", ""},
          {"&Bibliotheek", ""}, {"-", ""}, {"&Verversen", "F5"}});
    // Qt flips the check mark of a checkable item before it emits triggered, so the handler runs
    // with the new state already set.
    for (int index : {0, 1, 5}) items_[mnuBeeld][index]->setCheckable(true);
}

void PlanWindowMenus::BuildOthers()
{
    Fill(mnuExtra, *AddTop("&Extra"),
         {{"&Niveau's...", ""}, {"&Sorteercodes...", ""}, {"&Eenheden...", ""}, {"-", ""},
          {"&Actualiseren prijzen", ""}, {"-", ""}, {"&Opties...", ""}});
    items_[mnuExtra][5]->setVisible(false);
    items_[mnuExtra][6]->setVisible(false);
    items_[mnuExtra][6]->setEnabled(false);
    Fill(mnuVenster, *AddTop("&Venster"), {{"&Trapsgewijs", ""}, {"&Onder elkaar", ""}, {"&Naast elkaar", ""}});
    Fill(mnuHelp, *AddTop("&Help"),
         {{"&Help", "F1"}, {"-", ""}, {"Over &Tarvo4", ""}, {"Over &Brenx8", ""}});
}

void PlanWindowMenus::BuildPopup()
{
    popup_ = new QMenu("Bewerken");
    popup_->setObjectName("hpopBewerken");
    parents_[popBewerken] = popup_;
    // These items carry no shortcuts, and their indexes differ from those of mnuBewerken:
    // "&Knippen" is 3 here and 5 there. A handler must look at the menu number as well as the
    // index.
    const std::vector<Spec> items = {
        {"&Toevoegen", ""}, {"Verwij&deren", ""}, {"-", ""}, {"&Knippen", ""}, {"&Kopiëren", ""},
        {"&Plakken", ""}, {"-", ""}, {"&Selecteren", ""}, {"-", ""}, {"&Zoeken...", ""},
        {"Selectie &muteren...", ""}, {"-", ""}, {"&Eigenschappen...", ""}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == 0 || i == 7) {
            auto* sub = new QMenu(QString::fromUtf8(items[i].caption), popup_);
            QAction* item = popup_->addMenu(sub);
            item->setObjectName(QString("m%1_%2").arg(popBewerken).arg(i));
            items_[popBewerken][int(i)] = item;
            const int index = int(i);
            QObject::connect(sub, &QMenu::aboutToShow, this, [this, index] {
                if (Clicked) Clicked(popBewerken, index);
            });
            if (i == 0) {
                parents_[popToevoegen] = sub;
                AddItem(popToevoegen, *sub, 0, {"&Object...", ""});
            } else {
                Fill(popSelecteren, *sub,
                     {{"&Regel", ""}, {"&Niveau", ""}, {"&Selecteren speciaal...", ""}, {"-", ""},
                      {"&Verwijderen", ""}});
            }
            continue;
        }
        AddItem(popBewerken, *popup_, int(i), items[i]);
    }
}

// Uses find rather than [], so asking for an unknown menu or index adds no empty entry to the
// maps.
QAction* PlanWindowMenus::ItemOf(int menu, int index) const
{
    const auto array = items_.find(menu);
    if (array == items_.end()) return nullptr;
    const auto item = array->second.find(index);
    return item == array->second.end() ? nullptr : item->second;
}

// Gives the highest index in use, not the number of items: mnuBewerken as built gives 18 although
// 16 is missing. An array without items gives -1.
int PlanWindowMenus::UBound(eMenu menu) const
{
    const auto array = items_.find(menu);
    return array == items_.end() || array->second.empty() ? -1 : array->second.rbegin()->first;
}

// An existing item comes back unchanged, with its old text and data. A new one has no caption yet
// and is added at the end of its menu, whatever its index.
QAction* PlanWindowMenus::Load(eMenu menu, int index)
{
    if (QAction* item = ItemOf(menu, index)) return item;
    const auto parent = parents_.find(menu);
    if (parent == parents_.end()) return nullptr;
    QAction* item = parent->second->addAction(QString());
    item->setObjectName(QString("m%1_%2").arg(int(menu)).arg(index));
    items_[menu][index] = item;
    Connect(menu, index, item);
    return item;
}

void PlanWindowMenus::Unload(eMenu menu, int index)
{
    if (index == 0) return;  // the first item exists from design
    QAction* item = ItemOf(menu, index);
    if (!item) return;
    // The index is free at once, so a following Load makes a new item. The action itself is freed
    // later, because this may run from inside its own triggered signal.
    items_[menu].erase(index);
    if (const auto parent = parents_.find(menu); parent != parents_.end()) parent->second->removeAction(item);
    item->deleteLater();
}

// The key is stored as text in the action's data, replacing what was there; a missing item is
// passed over silently.
void PlanWindowMenus::SetKeyTag(eMenu menu, int index, int kind, int id, int data)
{
    clsKey key;
    key.InitKey(kind, id, data);
    if (QAction* item = ItemOf(menu, index)) item->setData(QString::fromStdString(key.ToString()));
}

// The list is rebuilt while its menu opens; the old items are taken out at
// once and freed after the event.
void PlanWindowMenus::SetWindowList(const std::vector<ListedWindow>& windows)
{
    QMenu* menu = parents_.at(mnuVenster);
    for (QAction* item : windowList_) {
        menu->removeAction(item);
        item->deleteLater();
    }
    windowList_.clear();
    if (windows.empty()) return;
    // The separator is kept in the list too, so the next rebuild removes it along with the
    // windows.
    windowList_.push_back(menu->addSeparator());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Only the first nine entries get a digit as access key: i = 8 gives "&9 ", i = 9 gives
        // "10 ". Doubling each & in the caption makes Qt show it as a character instead of taking
        // it as another access key.
        const QString number = i < 9 ? QString("&%1 ").arg(i + 1) : QString("%1 ").arg(i + 1);
        QAction* item = menu->addAction(number + QString(windows[i].caption).replace('&', "&&"));
        item->setObjectName(QString("windowList%1").arg(i + 1));
        item->setCheckable(true);
        item->setChecked(windows[i].active);
        QObject::connect(item, &QAction::triggered, this, windows[i].bringToFront);
        windowList_.push_back(item);
    }
}

// Switches only the entries in the menu bar; each item keeps its own enabled state, and the pop-up
// menu is not affected.
void PlanWindowMenus::SetTopMenusEnabled(bool enabled)
{
    for (QMenu* menu : top_) menu->menuAction()->setEnabled(enabled);
}
