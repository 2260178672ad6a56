// Column definitions and their stored text: the full form of a window's
// design and of the settings store, the short form of a layout, and the
// reading rules that stored layouts of every age have to get through.
#include "grid/clsColumns.h"

#include <gtest/gtest.h>

namespace {

const std::string kCodeFull =
    "{[CAP=Code][FLD=sCode][POS=2][WDT=1000][ALG=0][FMT=][TYP=8][HID=N][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]}";

std::vector<std::string> Fields(const clsColumns& columns)
{
    std::vector<std::string> fields;
    for (const auto& column : columns.NewEnum())
        fields.push_back(column->DataField + "@" + std::to_string(column->Position));
    return fields;
}

}  // namespace

TEST(clsColumn, NewColumnIsHiddenAndReadOnlyAndWritesBothForms)
{
    clsColumn column;
    EXPECT_TRUE(column.Hidden);
    EXPECT_FALSE(column.Editeable);
    column.Caption = "Code";
    column.DataField = "sCode";
    column.Position = 2;
    column.Width = 1000;
    column.ColDataType = 8;
    column.Hidden = false;
    EXPECT_EQ("{" + column.PropertyBag(clsColumn::cmFull) + "}", kCodeFull);
    EXPECT_EQ(column.PropertyBag(clsColumn::cmShort), "[CAP=Code][FLD=sCode][POS=2][WDT=1000][TAG=]");
    column.Position = -3;
    column.Editeable = column.Button = column.Hyperlink = column.Checkbox = true;
    column.ColFormat = "####0";
    column.Tag = "vrij";
    EXPECT_EQ(column.PropertyBag(7),
              "[CAP=Code][FLD=sCode][POS=-3][WDT=1000][TAG=vrij]");  // any mode but 0 is short
    EXPECT_EQ(column.PropertyBag(0),
              "[CAP=Code][FLD=sCode][POS=-3][WDT=1000][ALG=0][FMT=####0][TYP=8][HID=N][EDT=Y][BUT=Y]"
              "[HYP=Y][CHK=Y][TAG=vrij]");
}

TEST(clsColumn, ReadsKeyGroupsByTheirRules)
{
    struct Case {
        const char* text;
        int mode;
        const char* expect;  // the column written in full form afterwards
    };
    const Case cases[] = {
        {"[CAP=Naam]", 0, "[CAP=Naam][FLD=][POS=0][WDT=0][ALG=0][FMT=][TYP=0][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"[cap=Naam]", 0, "[CAP=][FLD=][POS=0][WDT=0][ALG=0][FMT=][TYP=0][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"[CAPTION=Naam]", 0, "[CAP=ION=Naam][FLD=][POS=0][WDT=0][ALG=0][FMT=][TYP=0][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"[POS=abc][WDT=12.5][ALG=x][HID=y]", 0, "[CAP=][FLD=][POS=0][WDT=12][ALG=0][FMT=][TYP=0][HID=N][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"[WDT=13.5][TYP=7abc][CAP=a][CAP=b]", 0, "[CAP=b][FLD=][POS=0][WDT=14][ALG=0][FMT=][TYP=7][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"|[CAP=Naam]", 0, "[CAP=][FLD=][POS=0][WDT=0][ALG=0][FMT=][TYP=0][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"]x[CAP=Naam]", 0, "[CAP=][FLD=][POS=0][WDT=0][ALG=0][FMT=][TYP=0][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"[CAP=Naam] ] [TAG=t]", 0, "[CAP=Naam][FLD=][POS=0][WDT=0][ALG=0][FMT=][TYP=0][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"  [ POS=3 ]junk[EDT=Y][FMT=#0][TAG]", 1, "[CAP=][FLD=][POS=3][WDT=0][ALG=0][FMT=][TYP=0][HID=Y][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]"},
        {"[EDT=Yes][CHK=][ALG=-8]", 0, "[CAP=][FLD=][POS=0][WDT=0][ALG=-8][FMT=][TYP=0][HID=Y][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]"},
    };
    for (const Case& c : cases) {
        clsColumn column;
        column.SetPropertyBag(c.mode, c.text);
        EXPECT_EQ(column.PropertyBag(0), c.expect) << c.text;
    }
}

TEST(clsColumns, AddPlacesByPositionAndRefusesAKnownField)
{
    clsColumns columns;
    EXPECT_FALSE(columns.ColumnChanged);
    columns.add("A", "a", 1);
    columns.add("B", "b", 2);
    columns.add("C", "c", 3);
    EXPECT_TRUE(columns.ColumnChanged);
    long position = 0;
    auto d = columns.add("D", "d", position);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(d->Width, 1000);
    EXPECT_FALSE(d->Hidden);
    auto twin = columns.add("Twin", "B", 9);
    EXPECT_NE(twin, nullptr);
    EXPECT_EQ(columns.Count(), 4);
    EXPECT_EQ(columns.Item("B")->Caption, "B");
    columns.add("Mid", "m", 2);  // behind the column at its own position
    columns.add("End", "e", 4);  // equal to the last: at the end
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"a@1", "b@2", "m@2", "c@3", "d@4", "e@4"}));
    EXPECT_EQ(columns.ColByPosition(2), 2);
    EXPECT_EQ(columns.ColByPosition(7), 0);
    EXPECT_EQ(columns.ColIndex("C"), 4);
    EXPECT_EQ(columns.Item(4), columns.Item("c"));
    EXPECT_EQ(columns.Item(0), nullptr);
    EXPECT_EQ(columns.Item("x"), nullptr);
}

TEST(clsColumns, SortIsStableAndRemoveRenumbers)
{
    clsColumns columns;
    columns.add("A", "a", 1);
    columns.add("B", "b", 2);
    columns.add("C", "c", 2);
    columns.add("D", "d", 3);
    columns.SortByPosition();
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"a@1", "b@2", "c@3", "d@4"}));
    columns.Item("a")->Position = 9;  // after the user moved a column
    columns.ColumnChanged = false;
    columns.Remove("missing");
    EXPECT_TRUE(columns.ColumnChanged);
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"b@1", "c@2", "d@3", "a@4"}));
    columns.Remove(1);
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"c@1", "d@2", "a@3"}));
    columns.ColumnChanged = false;
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
    EXPECT_FALSE(columns.ColumnChanged);
}

TEST(clsColumns, FullFormReadsBackToTheSameColumns)
{
    clsColumns columns;
    columns.SetPropertyBag(0, kCodeFull +
                                  "{[CAP=Omschrijving][FLD=mOmschrijving][POS=1][WDT=3000][ALG=7][FMT=##0.00]"
                                  "[TYP=5][HID=Y][EDT=Y][BUT=Y][HYP=Y][CHK=Y][TAG=t]}");
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"mOmschrijving@1", "sCode@2"}));
    clsColumns copy;
    copy.SetPropertyBag(0, columns.PropertyBag(0));
    EXPECT_EQ(copy.PropertyBag(0), columns.PropertyBag(0));
    EXPECT_EQ(copy.PropertyBag(1),
              "{[CAP=Omschrijving][FLD=mOmschrijving][POS=1][WDT=3000][TAG=t]}"
              "{[CAP=Code][FLD=sCode][POS=2][WDT=1000][TAG=]}");
    EXPECT_EQ(clsColumns().PropertyBag(0), "");
}

TEST(clsColumns, ShortLayoutChangesOnlyCaptionPositionWidthAndTag)
{
    clsColumns columns;
    columns.SetPropertyBag(0, kCodeFull + "{[CAP=Prijs][FLD=dPrijs][POS=1][WDT=900][ALG=7][FMT=#0.00][TYP=5]"
                                          "[HID=Y][EDT=Y][BUT=N][HYP=N][CHK=N][TAG=]}");
    columns.ColumnChanged = false;
    // A layout as the settings store keeps it is in full form; the grid
    // reads it in short form. A field in other case updates that column.
    columns.SetPropertyBag(1, "{[CAP=Eenheidsprijs][FLD=DPRIJS][POS=5][WDT=1500][ALG=2][FMT=x][TYP=8][HID=N]"
                              "[EDT=N][TAG=t]}"
                              "{[CAP=Nieuw][FLD=sNieuw][ALG=4][HID=Y][EDT=Y][CHK=Y]}");
    auto price = columns.Item("dPrijs");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->DataField, "DPRIJS");
    EXPECT_EQ(price->Caption, "Eenheidsprijs");
    EXPECT_EQ(price->Width, 1500);
    EXPECT_EQ(price->Tag, "t");
    EXPECT_EQ(price->ColFormat, "#0.00");
    EXPECT_EQ(price->ColAlignment, 7);
    EXPECT_TRUE(price->Hidden);
    EXPECT_TRUE(price->Editeable);
    // The new column takes everything its text holds; without WDT it is 1000
    // wide; a key its group lacks carries over from the group before it
    // (position 5 here), as the reader has always done.
    auto added = columns.Item("sNieuw");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Width, 1000);
    EXPECT_EQ(added->ColAlignment, 4);
    EXPECT_TRUE(added->Hidden && added->Editeable && added->Checkbox);
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"sCode@1", "DPRIJS@2", "sNieuw@3"}));
    EXPECT_TRUE(columns.ColumnChanged);
}

TEST(clsColumns, EmptyAndBrokenTexts)
{
    clsColumns columns;
    columns.SetPropertyBag(0, "");
    EXPECT_FALSE(columns.ColumnChanged);  // sorted, but there is nothing
    columns.add("A", "a", 3);
    columns.add("B", "b", 1);
    columns.ColumnChanged = false;
    columns.SetPropertyBag(0, "");
    EXPECT_TRUE(columns.ColumnChanged);
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"b@1", "a@2"}));
    // A "}" before the next "{" ends the reading: no more columns, no sort.
    columns.SetPropertyBag(0, "{[FLD=c][POS=1]} } {[FLD=d]}");
    EXPECT_EQ(Fields(columns), (std::vector<std::string>{"b@1", "c@1", "a@2"}));
    // The scratch column carries a missing key over from the group before.
    clsColumns carried;
    carried.SetPropertyBag(1, "{[FLD=x][POS=4][CAP=Een]}{[FLD=y]}");
    EXPECT_EQ(carried.Item("y")->Caption, "Een");
    EXPECT_EQ(Fields(carried), (std::vector<std::string>{"x@1", "y@2"}));
}
