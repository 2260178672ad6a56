// The code picker as the filter window uses it: lines moved between the two
// lists with the buttons, and the chosen lines handed back.
#include "RapportDef/uSortCodeRange.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Gives the texts from the top row down, so the comparisons below check the order of a list as
// well as its contents.
std::vector<std::string> Lines(const QListWidget& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
    return lines;
}

using Lines_ = std::vector<std::string>;

}  // namespace

TEST(uSortCodeRange, ChosenLinesLeaveTheAvailableOnesAndMoveToTheEnd)
{
    uSortCodeRange picker;
    // "B" is in both arguments and drops out of the available list, while "X" stays chosen
    // although it was not on offer.
    picker.Init({"A", "B", "C"}, {"B", "X"});
    EXPECT_EQ(Lines(picker.Lijst()), (Lines_{"A", "C"}));
    EXPECT_EQ(Lines(picker.Selectie()), (Lines_{"B", "X"}));

    // Row 1 of A, C is C. It lands after X, so a chosen line is appended and not sorted in.
    picker.Lijst().setCurrentRow(1);
    picker.CmdSelect().click();
    EXPECT_EQ(Lines(picker.Selectie()), (Lines_{"B", "X", "C"}));
    EXPECT_EQ(picker.Lijst().currentItem()->text(), "A");  // C was the last line

    picker.Selectie().setCurrentRow(-1);
    picker.CmdDeSelect().click();  // nothing current: nothing moves
    EXPECT_EQ(Lines(picker.Selectie()), (Lines_{"B", "X", "C"}));

    picker.CmdSelectAll().click();
    EXPECT_EQ(picker.Lijst().count(), 0);
    EXPECT_EQ(Lines(picker.Selectie()), (Lines_{"B", "X", "C", "A"}));
    // The lines come back in chosen order, B, X, C, A, not in the order Init got them.
    picker.CmdDeselectAll().click();
    EXPECT_EQ(Lines(picker.Lijst()), (Lines_{"B", "X", "C", "A"}));

    // A vector that already holds a line shows that GetColSelect adds to what it is given and does
    // not clear it first.
    std::vector<std::string> kept{"eerder"};
    picker.Selectie().addItem("Z");
    picker.GetColSelect(kept);
    EXPECT_EQ(kept, (Lines_{"eerder", "Z"}));
}

TEST(uSortCodeRange, EqualLinesGoFirstOneFirst)
{
    uSortCodeRange picker;
    picker.Init({"A", "B", "A"}, {});
    // Row 2 is the second A. A, B remains, so the current row itself moved; taking out the first
    // line with that text would have left B, A.
    picker.Lijst().setCurrentRow(2);
    picker.CmdSelect().click();
    EXPECT_EQ(Lines(picker.Lijst()), (Lines_{"A", "B"}));
    picker.WisUitLijst("A");
    EXPECT_EQ(Lines(picker.Lijst()), (Lines_{"B"}));
    // A text that is not in the list leaves it as it was.
    picker.WisUitLijst("onbekend");
    EXPECT_EQ(Lines(picker.Lijst()), (Lines_{"B"}));
    picker.SetEnabled(false);
    EXPECT_FALSE(picker.Enabled());
    EXPECT_FALSE(picker.CmdSelectAll().isEnabled());
}

TEST(uSortCodeRange, TheCodeIsTheTextBeforeTheFirstTab)
{
    EXPECT_EQ(uSortCodeRange::fnsCode("12.3\tDaken"), "12.3");
    EXPECT_EQ(uSortCodeRange::fnsCode("12.3"), "12.3");
    // A tab in the first position does not end a code: the whole text comes back, not an empty
    // one.
    EXPECT_EQ(uSortCodeRange::fnsCode("\tDaken"), "\tDaken");
    EXPECT_EQ(uSortCodeRange::fnsCode("1\t2\t3"), "1");
}
