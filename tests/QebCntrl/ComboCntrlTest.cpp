/*
 * Fills a drop-down list control from a three-row table and checks its entries, item data, keys,
 * locking, height and stored design. Each test starts with its own database, a shown window and
 * the control in it. Most tests load the list through the fixture's fill helper, which joins two
 * fields into one entry, and compare what the control then lists. Keys are sent to the inner box,
 * after the control has been given the focus.
 */
#include "QebCntrl/ComboCntrl.h"

#include "UserAtMouse.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QebCntrl;

namespace {

class ComboCntrlTest : public ::testing::Test {
protected:
    ComboCntrlTest()
    {
        combo = new ComboCntrl(&window);
        window.resize(400, 200);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void Fill(const std::string& itemData = "", bool firstEmpty = false, bool clear = true)
    {
        // The spaces around the field names do no harm: both fields are still found. The row with
        // ID 10 becomes "m2" + " - " + "vierkante meter".
        combo->DataListbox(db.Connection(), "SELECT * FROM Eenheid ORDER BY ID", itemData,
                           {"sCode ", " sNaam"}, {" - "}, firstEmpty, clear);
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        for (std::int16_t i = 0; i < combo->ListCount(); ++i)
            entries.push_back(combo->List(i));
        return entries;
    }
    std::vector<int> Data() const
    {
        std::vector<int> data;
        for (std::int16_t i = 0; i < combo->ListCount(); ++i)
            data.push_back(combo->ItemData(i));
        return data;
    }

    testing_support::TestDatabase db{
        {"CREATE TABLE Eenheid (ID LONG, sCode TEXT(10), sNaam TEXT(50))",
         "INSERT INTO Eenheid VALUES (10, 'm2', 'vierkante meter')",
         "INSERT INTO Eenheid VALUES (20, 'm1', 'strekkende meter')",
         "INSERT INTO Eenheid VALUES (30, 'st', 'stuks')"}};
    QWidget window;
    // Owned by window through Qt's parent link, so the fixture must not delete it. db is declared
    // before window and therefore outlives both.
    ComboCntrl* combo;
};

TEST_F(ComboCntrlTest, EachRowBecomesAnEntryNumberedByPositionOrByItsKey)
{
    Fill();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"m2 - vierkante meter", "m1 - strekkende meter",
                                                   "st - stuks"}));
    // With no key field named, the item data is the entry's position counted from 1, and filling
    // selects nothing.
    EXPECT_EQ(Data(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->Style(), 2);

    // The empty entry takes index 0 with item data 0. The rows still number by their place in the
    // list, so the first row, at index 1, gets 2.
    Fill("", true);
    EXPECT_EQ(Data(), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(combo->List(0), "");

    combo->Clear();
    combo->AddItem("een");
    combo->AddItem("twee");
    // Without clearing, the two entries added by hand stay, with item data 0. The rows land at
    // indexes 2 to 4 and so get 3, 4 and 5.
    Fill("", false, false);
    EXPECT_EQ(Data(), (std::vector<int>{0, 0, 3, 4, 5}));

    Fill("ID");
    EXPECT_EQ(Data(), (std::vector<int>{10, 20, 30}));
}

TEST_F(ComboCntrlTest, AFailingRowEndsTheFillingQuietlyAndKeepsWhatCameBefore)
{
    // The NULL name stops the filling at the second row, so the row with ID 30 is left out as
    // well, although its own fields are filled.
    db.Connection().Execute("UPDATE Eenheid SET sNaam = NULL WHERE ID = 20");
    Fill();
    EXPECT_EQ(Entries(), std::vector<std::string>{"m2 - vierkante meter"});

    // The table does not exist, yet no exception reaches the caller. The entry left by the
    // previous fill is gone, so a failing query still empties the list.
    combo->DataListbox(db.Connection(), "SELECT * FROM Geen", "", {"sCode"}, {});
    EXPECT_EQ(combo->ListCount(), 0);

    combo->AddItem("blijft");
    combo->DataListbox(db.Connection(), "SELECT * FROM Eenheid", "", {}, {});
    EXPECT_EQ(combo->ListCount(), 0);

    db.Connection().Execute("INSERT INTO Eenheid VALUES (40, '', '')");
    // One empty field joins to an empty text, which adds no entry. With two empty fields the
    // separator remains, so the text is "/" and the entry is added.
    combo->DataListbox(db.Connection(), "SELECT * FROM Eenheid WHERE ID = 40", "", {"sCode"}, {});
    EXPECT_EQ(combo->ListCount(), 0);
    combo->DataListbox(db.Connection(), "SELECT * FROM Eenheid WHERE ID = 40", "",
                       {"sCode", "sNaam"}, {"/"});
    EXPECT_EQ(Entries(), std::vector<std::string>{"/"});
}

TEST_F(ComboCntrlTest, ValuesOfTheHostAreBoundNotPastedIntoTheQuery)
{
    // Pasted between quotes, this value would make the condition true for each row. Bound to the
    // parameter, it is compared with sCode as one text and matches nothing.
    const std::string hostile = "m2' OR '1'='1";
    combo->DataListbox(db.Connection(), "SELECT * FROM Eenheid WHERE sCode = ?", "ID", {"sNaam"},
                       {}, false, true, {hostile});
    EXPECT_EQ(combo->ListCount(), 0);
    combo->DataListbox(db.Connection(), "SELECT * FROM Eenheid WHERE sCode = ?", "ID", {"sNaam"},
                       {}, false, true, {"st"});
    EXPECT_EQ(Entries(), std::vector<std::string>{"stuks"});
}

TEST_F(ComboCntrlTest, TheUserPicksWithTheKeysAndTheHostReadsTheItemData)
{
    Fill("ID");
    int clicks = 0;
    QObject::connect(combo, &ComboCntrl::Click, [&] { ++clicks; });
    combo->SetFocussed(true);
    EXPECT_TRUE(combo->Focussed());
    // Nothing is selected at first, so two Down keys go from -1 through 0 to 1, the row with ID
    // 20, with one Click for each key.
    qebcntrl_test::KeyClick(&combo->Box(), Qt::Key_Down);
    qebcntrl_test::KeyClick(&combo->Box(), Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(combo->ItemData(combo->ListIndex()), 20);
    EXPECT_EQ(combo->Text(), "m1 - strekkende meter");
    EXPECT_EQ(clicks, 2);

    // The key code is passed by reference. Setting it to 0 takes the key away from the list, so
    // the selection stays at 1.
    QObject::connect(combo, &ComboCntrl::KeyDown, [](std::int16_t& code, std::int16_t&) { code = 0; });
    qebcntrl_test::KeyClick(&combo->Box(), Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 1);
}

TEST_F(ComboCntrlTest, ALockedListKeepsItsEntry)
{
    Fill("ID");
    combo->SetListIndex(0);
    combo->SetLocked(true);
    combo->SetFocussed(true);
    qebcntrl_test::KeyClick(&combo->Box(), Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 0);
}

TEST_F(ComboCntrlTest, TheControlIsAlwaysOneListHigh)
{
    combo->resize(300, 120);
    // The requested height of 120 is not kept: the control takes the height of its box, while the
    // box follows the width of 300.
    EXPECT_EQ(combo->height(), combo->Box().height());
    EXPECT_EQ(combo->Box().width(), 300);
}

TEST_F(ComboCntrlTest, TheDesignReadsOnPastAStoredTextAndWritesOnlyChanges)
{
    combo->ReadProperties(PropertyBag{{"Locked", true}, {"Appearance", 0}});
    EXPECT_TRUE(combo->Locked());
    EXPECT_EQ(combo->Appearance(), 0);
    // Unlocking puts Locked back at its default before writing, so it is left out of the bag,
    // while the changed Appearance is stored.
    combo->SetLocked(false);
    PropertyBag saved;
    combo->WriteProperties(saved);
    EXPECT_TRUE(saved.Contains("Appearance"));
    EXPECT_FALSE(saved.Contains("Locked"));
    EXPECT_FALSE(saved.Contains("Font"));
    std::vector<std::string> changed;
    QObject::connect(combo, &ComboCntrl::PropertyChanged,
                     [&](const std::string& name) { changed.push_back(name); });
    combo->AddItem("a");
    combo->SetListIndex(0);
    // Index 5 lies beyond the single entry, so it reports no change; only the step to index 0
    // does.
    combo->SetListIndex(5);
    EXPECT_EQ(changed, std::vector<std::string>{"ListIndex"});
}

}  // namespace
