// The plan window's menus as the command state and the handlers address
// them: items by index with the design's captions and shortcuts, the add
// submenus loaded and unloaded item by item, and a click reported with its
// menu and index.
#include "windows/plan/PlanWindowMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The menu and index are the pair handed to ItemOf. The caption keeps its ampersand, which marks
// the access key, because text() returns it as set.
struct ItemCase {
    int menu;
    int index;
    const char* caption;
    const char* shortcut;
};

class PlanWindowMenusTest : public ::testing::Test {
protected:
    // Declared before the menus, which take its address, so it is built first and destroyed last.
    QWidget owner;
    PlanWindowMenus menus{&owner};
};

}  // namespace

TEST_F(PlanWindowMenusTest, ItemsStandAtTheirIndexesWithCaptionsAndShortcuts)
{
    // An index is an item's address rather than its position: 15 and 18 exist in mnuBewerken
    // although 16 does not, and separators take an index too.
    const ItemCase cases[] = {
        {PlanMenus::mnuBestand, 0, "&Nieuw...", "Ctrl+N"},
        {PlanMenus::mnuBestand, 6, "A&fdrukken", "Ctrl+P"},
        {PlanMenus::mnuBestand, 16, "&Afsluiten", ""},
        {PlanMenus::mnuBewerken, 0, "Toevoegen op &gelijk niveau...", "Shift+Ins"},
        {PlanMenus::mnuBewerken, 3, "&Wissen", "Del"},
        {PlanMenus::mnuBewerken, 7, "&Plakken", "Ctrl+V"},
        {PlanMenus::mnuBewerken, 9, "&Ongedaan maken", "Ctrl+Z"},
        {PlanMenus::mnuBewerken, 15, "Selectie &muteren...", "Ctrl+M"},
        {PlanMenus::mnuBewerken, 18, "&Eigenschappen...", "Ctrl+G"},
        {PlanMenus::mnuSelecteren, 4, "&Ongedaan maken", ""},
        {PlanMenus::popSelecteren, 4, "&Verwijderen", ""},
        {PlanMenus::mnuBeeld, 7, "&Verversen", "F5"},
        {PlanWindowMenus::mnuExtra, 4, "&Actualiseren prijzen", ""},
        {PlanWindowMenus::mnuVenster, 2, "&Naast elkaar", ""},
        {PlanWindowMenus::mnuHelp, 3, "Over &Brenx8", ""},
        {PlanMenus::popBewerken, 12, "&Eigenschappen...", ""},
    };
    for (const ItemCase& c : cases) {
        QAction* item = menus.ItemOf(c.menu, c.index);
        ASSERT_NE(item, nullptr) << c.menu << "/" << c.index;
        EXPECT_EQ(item->text().toStdString(), c.caption);
        // toString() gives Qt's portable form by default, so the expected key names do not depend
        // on the language of the system.
        EXPECT_EQ(item->shortcut().toString().toStdString(), c.shortcut) << c.caption;
    }
    EXPECT_EQ(menus.ItemOf(PlanMenus::mnuBewerken, 16), nullptr);  // no item 16
    EXPECT_TRUE(menus.ItemOf(PlanMenus::mnuBestand, 5)->isSeparator());
    // A hidden item keeps its index and is still returned, unlike the absent item 16, which gives
    // null.
    EXPECT_FALSE(menus.ItemOf(PlanMenus::mnuBestand, 11)->isVisible());
    EXPECT_FALSE(menus.ItemOf(PlanWindowMenus::mnuExtra, 6)->isVisible());
    ASSERT_EQ(menus.TopMenus().size(), 6u);
    EXPECT_EQ(menus.TopMenus()[5]->title(), "&Help");
}

TEST_F(PlanWindowMenusTest, AddItemsAreLoadedAfterTheFirstAndUnloadedButTheFirst)
{
    EXPECT_EQ(menus.UBound(PlanMenus::mnuToevoegen), 0);
    QAction* second = menus.Load(PlanMenus::mnuToevoegen, 1);
    ASSERT_NE(second, nullptr);
    // Loading an index that is already there returns the same action and adds no second one.
    EXPECT_EQ(menus.Load(PlanMenus::mnuToevoegen, 1), second);
    menus.SetKeyTag(PlanMenus::mnuToevoegen, 1, 2, -1, 0);
    // Kind 2 gives the prefix ACT, then come the ID -1 and, after the bar, the last argument 0.
    EXPECT_EQ(second->data().toString(), "ACT-1|0");
    EXPECT_EQ(menus.UBound(PlanMenus::mnuToevoegen), 1);
    menus.Unload(PlanMenus::mnuToevoegen, 1);
    // The first item stays even when its unloading is asked for, so the upper bound remains 0.
    menus.Unload(PlanMenus::mnuToevoegen, 0);
    EXPECT_EQ(menus.UBound(PlanMenus::mnuToevoegen), 0);
}

TEST_F(PlanWindowMenusTest, AClickReportsItsMenuAndIndex)
{
    std::vector<std::pair<int, int>> clicks;
    // The handler refers to the local list while the menus outlive it, so nothing may be triggered
    // after the test body.
    menus.Clicked = [&](int menu, int index) { clicks.emplace_back(menu, index); };
    menus.ItemOf(PlanMenus::mnuBewerken, 6)->trigger();
    menus.Load(PlanMenus::popToevoegen, 2)->trigger();
    // Opening a top menu is reported as well, under hmnuMain with its position; emitting the
    // signal needs no popup.
    emit menus.TopMenus()[1]->aboutToShow();
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{
                          {PlanMenus::mnuBewerken, 6}, {PlanMenus::popToevoegen, 2}, {PlanWindowMenus::hmnuMain, 1}}));
}
