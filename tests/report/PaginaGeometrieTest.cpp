#include "report/PaginaGeometrie.h"

#include "report/FakePaginaMaten.h"

#include <gtest/gtest.h>

namespace {

using namespace PaginaGeometrie;

// An A4 portrait page in twips (11906 x 16838) with margins of 1 and 2 cm.
FakePaginaMaten A4()
{
    FakePaginaMaten a4;
    a4.breedte = 11906;
    a4.hoogte = 16838;
    a4.links = 1134;
    a4.rechts = 567;
    a4.boven = 567;
    a4.onder = 1134;
    return a4;
}

TEST(PaginaGeometrieTest, EdgesOfThePrintableArea)
{
    const FakePaginaMaten a4 = A4();
    EXPECT_EQ(fnLinkerMarge(a4), 1134);
    EXPECT_EQ(fnBovenMarge(a4), 567);
    EXPECT_EQ(fnPrintBreedte(a4), 11906 - 1134 - 567);
    // The right edge lies one unit inside the right margin, the bottom exactly on it.
    EXPECT_EQ(fnRechterKant(a4), 11906 - 567 - 1);
    EXPECT_EQ(fnOnderKant(a4), 16838 - 1134);
}

TEST(PaginaGeometrieTest, FractionalMeasuresRoundHalfToEven)
{
    // Margins set in millimetres reach the layout as fractions of a twip.
    FakePaginaMaten pagina;
    pagina.breedte = 1000.5;
    pagina.hoogte = 2001.5;
    pagina.links = 566.5;
    pagina.rechts = 100;
    pagina.boven = 567.5;
    pagina.onder = 0.25;
    EXPECT_EQ(fnLinkerMarge(pagina), 566);
    EXPECT_EQ(fnBovenMarge(pagina), 568);
    EXPECT_EQ(fnPrintBreedte(pagina), 334);   // 334.0
    EXPECT_EQ(fnRechterKant(pagina), 900);    // 899.5 -> 900
    EXPECT_EQ(fnOnderKant(pagina), 2001);     // 2001.25
}

TEST(PaginaGeometrieTest, SpreadsheetModeStillComputes)
{
    FakePaginaMaten blad;  // what the device answers in spreadsheet mode
    blad.breedte = 999;
    blad.hoogte = 999;
    EXPECT_EQ(fnLinkerMarge(blad), 0);
    EXPECT_EQ(fnPrintBreedte(blad), 999);
    EXPECT_EQ(fnRechterKant(blad), 998);
    EXPECT_EQ(fnOnderKant(blad), 999);
}

TEST(PaginaGeometrieTest, ValuePositionInAColumn)
{
    struct Geval {
        int links, breedte, uitlijnen;
        float x;
    };
    const Geval gevallen[] = {
        {100, 51, 1, 100.0f},   // left: the left edge
        {100, 51, 2, 125.5f},   // centred: keeps the half twip
        {100, 51, 3, 151.0f},   // right: the right edge
        {100, 51, 0, 0.0f},     // any other alignment: 0
        {100, 51, 4, 0.0f},
        {100, 51, -1, 0.0f},
        {-20, 40, 2, 0.0f},
    };
    for (const Geval& g : gevallen) {
        EXPECT_FLOAT_EQ(fnKolomX(g.links, g.breedte, g.uitlijnen), g.x)
            << g.links << ", " << g.breedte << ", " << g.uitlijnen;
    }
}

}  // namespace
