// Appearance strings as the grid's cells and the row-appearance records
// write and read them: the stored form must read back the same in both, and
// the quirks stored strings rely on (what each reader skips) must hold.
#include "GridTestSupport.h"

#include "grid/clsRowAppearance.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <gtest/gtest.h>

using grid_test::Host;

namespace {

using testing_support::ScopedLocale;

const std::string kSortCode =
    "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]";

// Three columns, two data rows.
class GridAppearanceTest : public ::testing::Test {
protected:
    GridAppearanceTest()
    {
        g().SetCols(3);
        g().SetRows(3);
        g().SetFixedRows(1);
        g().SetRow(1);
        g().SetCol(1);
    }
    flex::FlexGrid& g() { return host.grid->vsGrid(); }
    Grid& grid() { return *host.grid; }
    Host host;
};

}  // namespace

TEST_F(GridAppearanceTest, AppliedToAWholeRowAndReadBackFromACell)
{
    ScopedLocale point(QLocale(QLocale::English, QLocale::UnitedStates));
    g().SetColAlignment(0, flex::alignRightCenter);
    grid().SetRowAppearance(2, -1, kSortCode);
    for (long col = 0; col < 3; ++col) {
        EXPECT_EQ(g().Cell(flex::cellFontName, 2, col).ToText(), "MS Sans Serif");
        EXPECT_DOUBLE_EQ(g().Cell(flex::cellFontSize, 2, col).ToDouble(), 8.25);
        EXPECT_TRUE(g().Cell(flex::cellBold, 2, col).ToBool());
        EXPECT_EQ(g().Cell(flex::cellForeColor, 2, col).ToLong(), 8454143);
        EXPECT_EQ(g().Cell(flex::cellBackColor, 2, col).ToLong(), 9408399);
    }
    EXPECT_FALSE(g().Cell(flex::cellBold, 1, 0).ToBool());
    // The alignment is written but never taken over from a string.
    EXPECT_EQ(grid().RowAppearance(2, 0),
              "[FNM=MS Sans Serif][FSZ=825][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=" +
                  std::to_string(g().ColAlignment(0)) + "]");
}

TEST_F(GridAppearanceTest, NegativeRowAndColumnMeanTheCurrentCell)
{
    grid().SetRowAppearance(-1, 1, "[FIT=Y][FMT=0.00]");
    EXPECT_TRUE(g().Cell(flex::cellItalic, 1, 1).ToBool());
    EXPECT_FALSE(g().Cell(flex::cellItalic, 1, 0).ToBool());
    EXPECT_EQ(g().ColFormat(1), "0.00");
    EXPECT_NE(grid().RowAppearance().find("[FIT=Y]"), std::string::npos);
    // With the whole row, the format goes to column 0.
    grid().SetRowAppearance(2, -1, "[FMT=#0]");
    EXPECT_EQ(g().ColFormat(0), "#0");
}

TEST_F(GridAppearanceTest, GridReaderSkipsWhatStoredStringsHaveAlwaysLostThere)
{
    grid().SetRowAppearance(1, 0, "[FBD=Y][FIT=Y][FNM=Arial]");
    const long alignment = g().Cell(flex::cellAlignment, 1, 0).ToLong();
    struct Case {
        const char* text;
        bool bold, italic;
        const char* font;
    } cases[] = {
        {"", true, true, "Arial"},                              // nothing set
        {"[FBD=y][FIT=J]", false, false, "Arial"},              // only "Y" is on
        {"[fbd=N][FNM=]", false, false, "Arial"},               // lower-case key ignored, empty value skipped
        {" [FBD=Y][FIT=Y]", false, true, "Arial"},              // the item after a blank is lost
        {"[FBD=Y] [FIT=N][FIT=Y][FIT=N]", true, false, "Arial"},// later items override
        {"]][FNM=Courier]", true, false, "Courier"},            // stray brackets change nothing
        {"[ALG=4][XYZ=1]", true, false, "Courier"},
    };
    for (const Case& c : cases) {
        grid().SetRowAppearance(1, 0, c.text);
        EXPECT_EQ(g().Cell(flex::cellBold, 1, 0).ToBool(), c.bold) << c.text;
        EXPECT_EQ(g().Cell(flex::cellItalic, 1, 0).ToBool(), c.italic) << c.text;
        EXPECT_EQ(g().Cell(flex::cellFontName, 1, 0).ToText(), c.font) << c.text;
        EXPECT_EQ(g().Cell(flex::cellAlignment, 1, 0).ToLong(), alignment) << c.text;
    }
}

TEST_F(GridAppearanceTest, FractionalHundredthsUseTheRegionalSeparator)
{
    grid().SetRowAppearance(1, 0, "[FNM=Arial][FSZ=825.5]");
    {
        ScopedLocale comma(QLocale(QLocale::Dutch, QLocale::Netherlands));
        const std::string text = grid().RowAppearance(1, 0);
        EXPECT_NE(text.find("[FSZ=825,5]"), std::string::npos) << text;
        // Every reader stops at the comma and keeps the whole hundredths.
        clsRowAppearance record;
        record.SetPropertyBag(text);
        EXPECT_DOUBLE_EQ(record.FontSize, 8.25);
        grid().SetRowAppearance(1, 1, text);
        EXPECT_DOUBLE_EQ(g().Cell(flex::cellFontSize, 1, 1).ToDouble(), 8.25);
    }
    ScopedLocale point(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_NE(grid().RowAppearance(1, 0).find("[FSZ=825.5]"), std::string::npos);
}

TEST(RowAppearanceRecord, ReadsEveryItemAndComposesWithoutFontWidth)
{
    clsRowAppearance record;
    record.SetPropertyBag(kSortCode);
    EXPECT_EQ(record.FontName, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(record.FontSize, 8.25);
    EXPECT_TRUE(record.FontBold);
    EXPECT_FALSE(record.FontItalic);
    EXPECT_EQ(record.ForeColor, 8454143);
    EXPECT_EQ(record.BackColor, 9408399);
    EXPECT_EQ(record.Alignment, 9);
    EXPECT_EQ(record.Appearance(), kSortCode);
    EXPECT_EQ(record.PropertyBag(),
              "[FNM=MS Sans Serif][FSZ=825][FBD=Y][FIT=N][FUN=N][FST=N][CFR=8454143][CBK=9408399][ALG=9]");
    EXPECT_EQ(record.Appearance(), record.PropertyBag());
}

TEST(RowAppearanceRecord, TolerantReaderAndItsStops)
{
    clsRowAppearance record;
    record.SetPropertyBag(" x[ FBD=Y ] [FIT=Y]junk[CFR=12.5][CBK=13.5][FNM=][fun=Y]");
    EXPECT_TRUE(record.FontBold);
    EXPECT_TRUE(record.FontItalic);
    EXPECT_EQ(record.ForeColor, 12);  // halves to the even neighbour
    EXPECT_EQ(record.BackColor, 14);
    EXPECT_EQ(record.FontName, "");
    EXPECT_FALSE(record.FontUnderline);

    // A "]" before the next "[" ends the reading; what was read stays.
    clsRowAppearance damaged;
    damaged.SetPropertyBag("[FBD=Y]]x[FIT=Y]");
    EXPECT_TRUE(damaged.FontBold);
    EXPECT_FALSE(damaged.FontItalic);

    // The empty text sets nothing but becomes the stored text.
    damaged.SetPropertyBag("");
    EXPECT_TRUE(damaged.FontBold);
    EXPECT_EQ(damaged.Appearance(), "");

    clsRowAppearance sizes;
    sizes.FontName = "  Arial ";
    sizes.FontSize = 8.255;
    EXPECT_EQ(sizes.PropertyBag().substr(0, 20), "[FNM=Arial][FSZ=826]");
}
