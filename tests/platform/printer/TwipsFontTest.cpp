// Text measures in twips, the same with or without a screen, with Arial
// served by its metric-compatible Liberation face.
#include "platform/printer/PrintSurface.h"
#include "platform/printer/TwipsFont.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace printer;

TEST(TwipsFont, ArialIsServedByLiberationSans)
{
    const QFont font = TwipsFont::Make({"Arial", 9});
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(font.pixelSize(), 180);
}

TEST(TwipsFont, MeasuresLikeTheFontAtFourteenHundredFortyDotsPerInch)
{
    // Liberation Sans has Arial's metrics: "W" is 1933/2048 of an em wide and a
    // line is (1854 + 434)/2048 of an em high.
    PrintSurface surface;
    surface.SetFontName("Arial");
    surface.SetFontSize(9);
    EXPECT_NEAR(surface.TextWidth("W"), 180.0 * 1933 / 2048, 0.5);
    EXPECT_NEAR(surface.TextHeight("W"), 180.0 * (1854 + 434) / 2048, 1.0);

    QFont points("Liberation Sans");
    points.setPointSizeF(9);
    const QFontMetricsF reference(points, &TwipsFont::LayoutDevice());
    EXPECT_NEAR(surface.TextWidth("Onderhoudsplan 2024"),
                reference.horizontalAdvance("Onderhoudsplan 2024"), 0.5);
}

TEST(TwipsFont, WidthFollowsSizeAndWeight)
{
    PrintSurface surface;
    surface.SetFontSize(9);
    const double nine = surface.TextWidth("Kozijnen schilderen");
    surface.SetFontSize(18);
    EXPECT_NEAR(surface.TextWidth("Kozijnen schilderen"), 2 * nine, 1.0);
    surface.SetFontBold(true);
    EXPECT_GT(surface.TextWidth("Kozijnen schilderen"), 2 * nine + 10);
    surface.SetFontSize(0);  // no size: passed over
    EXPECT_DOUBLE_EQ(surface.FontSize(), 18);
}

TEST(TwipsFont, LinesOfATextMeasureByTheWidestAndAddUpInHeight)
{
    PrintSurface surface;
    const double one = surface.TextHeight("W");
    EXPECT_DOUBLE_EQ(surface.TextWidth("kort\r\nveel langer"), surface.TextWidth("veel langer"));
    EXPECT_GT(surface.TextHeight("a\nb\nc"), 2.5 * one);
    EXPECT_DOUBLE_EQ(surface.TextWidth(""), 0);
}
