/*
 * Checks a tab control whose list of pages and visible tab strip must stay in step. Pages are
 * added, renamed and removed through the list, and the tests compare the captions on the strip
 * with it. Keys and mouse clicks go to the strip, and the control asks the host before it switches
 * and reports afterwards. The last tests cover where the two part: a tab put on the strip
 * directly, and a list still held after the control has terminated.
 */
#include "QebCntrl/TabCntrl.h"
#include "QebCntrl/TabStrip.h"

#include "UserAtMouse.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QebCntrl;

namespace {

class TabCntrlTest : public ::testing::Test {
protected:
    TabCntrlTest()
    {
        tab = new TabCntrl(&window);
        tab->resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < tab->Tabs().count(); ++i)
            captions.push_back(tab->Tabs().tabText(i).toStdString());
        return captions;
    }
    std::string Selected() const
    {
        // The selected item is null when there are no pages or the current tab has no page, so it
        // is tested before its key is read.
        const auto page = tab->SelectedItem();
        return page ? page->Key : "(geen)";
    }

    QWidget window;
    TabCntrl* tab;
};

TEST_F(TabCntrlTest, PagesAndTabsStayOneListInTheSameOrder)
{
    EXPECT_EQ(tab->Tabs().count(), 0);
    EXPECT_EQ(tab->Sheets()->Count(), 0);
    EXPECT_EQ(tab->SelectedItem(), nullptr);

    Sheets& sheets = *tab->Sheets();
    sheets.Add("A", "Alfa");
    // A key already in use is refused with a null result, and no tab is added for it.
    EXPECT_EQ(sheets.Add("A", "Nog eens"), nullptr);
    sheets.Add("B", "Bravo");
    sheets.Add("C", "Charlie");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Alfa", "Bravo", "Charlie"}));
    // Positions in the list count from 1, so Item(2) is the page with key "B", while the strip's
    // own indexes start at 0.
    EXPECT_EQ(sheets.Item(2), sheets.Item("B"));
    std::vector<std::string> keys;
    for (const auto& page : sheets)
        keys.push_back(page->Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));

    sheets.Item("B")->SetCaption("Beta");
    sheets.Item("B")->Tag = "onzichtbaar";
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Alfa", "Beta", "Charlie"}));

    sheets.Remove(1);
    sheets.Remove("C");
    EXPECT_EQ(Captions(), std::vector<std::string>{"Beta"});
    // An unknown key throws and leaves the list as it was, with one page.
    EXPECT_THROW(sheets.Remove("Z"), std::exception);
    EXPECT_EQ(sheets.Count(), 1);
    sheets.RemoveAll();
    EXPECT_EQ(tab->Tabs().count(), 0);
    EXPECT_EQ(sheets.Count(), 0);
}

TEST_F(TabCntrlTest, KeysAndClicksSwitchTabsAndTheHostCanRefuse)
{
    for (const char* key : {"A", "B", "C"})
        tab->Sheets()->Add(key, key);
    std::vector<std::string> heard;
    std::int16_t refuse = 0;
    QObject::connect(tab, &TabCntrl::BeforeClick, [&](std::int16_t& cancel) {
        // The event comes while the old page is still selected, so Ctrl+Tab from A to B records
        // "before A" and then "click B".
        heard.push_back("before " + Selected());
        cancel = refuse;
    });
    QObject::connect(tab, &TabCntrl::Click, [&] { heard.push_back("click " + Selected()); });

    tab->SetFocussed(true);
    EXPECT_TRUE(tab->Focussed());
    qebcntrl_test::KeyClick(&tab->Tabs(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Selected(), "B");
    qebcntrl_test::KeyClick(&tab->Tabs(), Qt::Key_Right);
    EXPECT_EQ(Selected(), "C");
    qebcntrl_test::KeyClick(&tab->Tabs(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "B");
    EXPECT_EQ(heard, (std::vector<std::string>{"before A", "click B", "before B", "click C",
                                               "before C", "click B"}));

    // Any refusal is read from the event's argument: 1 keeps B selected when the first tab is
    // clicked, and the same click with 0 goes through to A.
    refuse = 1;
    const QRect first = tab->Tabs().tabRect(0);
    qebcntrl_test::MouseClick(&tab->Tabs(), Qt::LeftButton, first.center());
    EXPECT_EQ(Selected(), "B");
    refuse = 0;
    qebcntrl_test::MouseClick(&tab->Tabs(), Qt::LeftButton, first.center());
    EXPECT_EQ(Selected(), "A");

    tab->SetSelectedItem(tab->Sheets()->Item("C"));
    EXPECT_EQ(tab->SelectedItem(), tab->Sheets()->Item("C"));
}

TEST_F(TabCntrlTest, ATabOfTheStripAloneHasNoPage)
{
    tab->Sheets()->Add("A", "Alfa");
    // The tab is added to the strip alone. Its key still counts as taken, so adding a page "X"
    // fails, and selecting this tab yields no page.
    tab->Tabs().Add("X", "Eigen tab");
    EXPECT_EQ(tab->Sheets()->Add("X", "Pagina"), nullptr);
    EXPECT_EQ(tab->Sheets()->Count(), 1);
    tab->Tabs().setCurrentIndex(1);
    EXPECT_EQ(tab->SelectedItem(), nullptr);
}

TEST_F(TabCntrlTest, AfterTerminateAHeldListNoLongerTouchesTheStrip)
{
    auto sheets = tab->Sheets();
    sheets->Add("A", "Alfa");
    // The control gives up its list here, but the test's own pointer keeps the list alive. Adding
    // is then refused, and removing "A" empties the list while its tab stays on the strip.
    tab->Terminate();
    EXPECT_EQ(tab->Sheets(), nullptr);
    EXPECT_EQ(sheets->Add("B", "Bravo"), nullptr);
    sheets->Remove("A");
    EXPECT_EQ(tab->Tabs().count(), 1);
    EXPECT_EQ(sheets->Count(), 0);
}

}  // namespace
