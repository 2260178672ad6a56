// The print surface records what a report draws, page by page, in twips, and
// the same document is then shown, printed and written as PDF.
#include "platform/printer/PrintSurface.h"

#include "platform/printer/PaperSizes.h"

#include <QImage>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace printer;

namespace {

QImage Picture(QColor color)
{
    // Twice as wide as high, like the 2880 x 1440 twips it is drawn in below, so the picture fills
    // that box without being distorted.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Two pages as a report makes them: a header text and rule, a picture, and a
// second page with a filled box.
void DrawTwoPages(PrintSurface& surface)
{
    surface.StartDoc();
    surface.SetFontName("Arial");
    surface.SetFontSize(9);
    surface.SetCurrentX(surface.MarginLeft());
    surface.SetCurrentY(surface.MarginTop());
    surface.TextOut("Onderhoudsplan");
    surface.DrawLine(1440, 1800, 10000, 1800);
    surface.DrawPicture(Picture(Qt::red), 1440, 2000, 4320, 3440);
    surface.NewPage();
    // Colour and style come before the rectangle because each rectangle records the brush that is
    // set at the moment it is drawn.
    surface.SetBrushColor(0x000000);
    surface.SetBrushStyle(brushSolid);
    surface.DrawRectangle(1440, 1440, 4320, 2880);
    surface.TextOut("Blad twee");
    surface.EndDoc();
}

template <class C>
int CountOf(const PrintDocument& document, int page)
{
    int count = 0;
    // Pages count from 1. A page that doesn't exist has an empty list and so counts 0. C must be
    // one of the kinds a PageCommand can hold, or this won't compile.
    for (const PageCommand& command : document.Commands(page))
        count += std::holds_alternative<C>(command) ? 1 : 0;
    return count;
}

}  // namespace

TEST(PrintSurface, RecordsTwoPagesOfTextLinesAndPictures)
{
    PrintSurface surface;
    DrawTwoPages(surface);

    ASSERT_EQ(surface.PageCount(), 2);
    // After EndDoc the current page stays at the last one and doesn't go back to 0.
    EXPECT_EQ(surface.CurrentPage(), 2);
    const PrintDocument& document = surface.Document();
    EXPECT_EQ(CountOf<TextCommand>(document, 1), 1);
    EXPECT_EQ(CountOf<LineCommand>(document, 1), 1);
    EXPECT_EQ(CountOf<PictureCommand>(document, 1), 1);
    EXPECT_EQ(CountOf<RectangleCommand>(document, 2), 1);
    EXPECT_EQ(CountOf<TextCommand>(document, 2), 1);
    EXPECT_TRUE(document.Commands(3).empty());
}

TEST(PrintSurface, TextGoesAtTheCurrentPositionWhichMovesRightByItsWidth)
{
    PrintSurface surface;
    surface.StartDoc();
    EXPECT_DOUBLE_EQ(surface.CurrentX(), surface.MarginLeft());
    EXPECT_DOUBLE_EQ(surface.CurrentY(), surface.MarginTop());
    surface.SetCurrentX(2000);
    surface.SetCurrentY(3000);
    surface.TextOut("Dak");
    // Moving the position records nothing, so the text is command 0. std::get throws if another
    // kind of command stands there.
    const auto& text = std::get<TextCommand>(surface.Document().Commands(1).at(0));
    EXPECT_EQ(text.topLeft, QPointF(2000, 3000));
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 2000 + surface.TextWidth("Dak"));
    // The height stays the same: going to a next line is up to the caller.
    EXPECT_DOUBLE_EQ(surface.CurrentY(), 3000);
}

TEST(PrintSurface, NewPageStartsAtTheMargins)
{
    PrintSurface surface;
    // The margins are set before StartDoc, as opening a page puts the position at the margins.
    surface.SetMarginLeft(720);
    surface.SetMarginTop(900);
    surface.StartDoc();
    // Moved well away from the margins, so that a position carried over to the new page would
    // show.
    surface.SetCurrentX(5000);
    surface.SetCurrentY(8000);
    surface.NewPage();
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 720);
    EXPECT_DOUBLE_EQ(surface.CurrentY(), 900);
}

TEST(PrintSurface, DrawingWithoutAnOpenPageIsPassedOver)
{
    PrintSurface surface;
    surface.TextOut("voor het document");
    surface.DrawLine(0, 0, 100, 100);
    // Drawing doesn't open a page of its own accord; StartDoc has to do that.
    EXPECT_EQ(surface.PageCount(), 0);
    EXPECT_EQ(surface.CurrentPage(), 0);

    DrawTwoPages(surface);
    surface.DrawLine(0, 0, 100, 100);  // after EndDoc
    // DrawTwoPages puts its line on page 1, so a line on page 2 could come from nothing but the
    // call after EndDoc.
    EXPECT_EQ(CountOf<LineCommand>(surface.Document(), 2), 0);
}

TEST(PrintSurface, StartDocDiscardsThePreviousDocument)
{
    PrintSurface surface;
    DrawTwoPages(surface);
    surface.StartDoc();
    // StartDoc opens an empty first page at once, hence 1 and not 0.
    EXPECT_EQ(surface.PageCount(), 1);
    EXPECT_TRUE(surface.Document().Commands(1).empty());
}

TEST(PrintSurface, AnOverlayDrawsOnTopOfAPageOfTheEndedDocument)
{
    PrintSurface surface;
    DrawTwoPages(surface);

    // Page 1 is opened again with its commands kept; what is drawn until EndOverlay is added after
    // them and so lies on top.
    ASSERT_TRUE(surface.StartOverlay(1));
    EXPECT_EQ(surface.CurrentPage(), 1);
    surface.SetCurrentX(9000);
    surface.TextOut("Blz. 1");
    surface.EndOverlay();

    // The header text of page 1 plus the overlay's text.
    EXPECT_EQ(CountOf<TextCommand>(surface.Document(), 1), 2);
    EXPECT_EQ(surface.PageCount(), 2);
    // EndOverlay puts the current page back to the last one, where EndDoc had left it.
    EXPECT_EQ(surface.CurrentPage(), 2);
    EXPECT_FALSE(surface.StartOverlay(0));
    EXPECT_FALSE(surface.StartOverlay(3));
}

TEST(PrintSurface, AnOverlayNeedsAnEndedDocument)
{
    PrintSurface surface;
    surface.StartDoc();
    // Page 1 does exist by now, so the refusal is due to the document still being open.
    EXPECT_FALSE(surface.StartOverlay(1));
}

TEST(PrintSurface, PaperCodesAndOrientationGiveThePageSize)
{
    PrintSurface surface;
    EXPECT_EQ(surface.PaperSize(), paperA4);
    // 210 mm is 210 / 25.4 * 1440 = 11905.5 twips, which is why a difference of 1 is allowed.
    EXPECT_NEAR(surface.PageWidth(), 11906, 1);  // 210 mm
    EXPECT_NEAR(surface.PageHeight(), 16838, 1);  // 297 mm

    surface.SetOrientation(orLandscape);
    EXPECT_NEAR(surface.PageWidth(), 16838, 1);
    EXPECT_NEAR(surface.PageHeight(), 11906, 1);

    EXPECT_TRUE(surface.SetPaperSize(paperA3));
    // The paper code is given apart from the orientation: the long side of A3 becomes the width
    // because landscape still holds.
    EXPECT_NEAR(surface.PageWidth(), 23811, 1);  // 420 mm, still landscape

    // A code that stands for no paper is refused and leaves the earlier choice, A3, in place.
    EXPECT_FALSE(surface.SetPaperSize(0));
    EXPECT_FALSE(surface.SetPaperSize(20000));
    EXPECT_EQ(surface.PaperSize(), paperA3);
    surface.SetOrientation(7);  // no orientation: passed over
    EXPECT_EQ(surface.Orientation(), orLandscape);
}

TEST(PrintSurface, PaperSetUpRightAfterStartDocAppliesToTheFirstPage)
{
    PrintSurface surface;
    surface.StartDoc();
    // Nothing has been drawn on the open page yet, so it still takes the new orientation.
    surface.SetOrientation(orLandscape);
    surface.NewPage();
    // Changes page 2 alone: each page keeps a size of its own, and page 1 stays landscape.
    surface.SetOrientation(orPortrait);
    const PrintDocument& document = surface.Document();
    EXPECT_GT(document.PageSize(1).width(), document.PageSize(1).height());
    EXPECT_LT(document.PageSize(2).width(), document.PageSize(2).height());
}

TEST(PaperSizes, CodesStandForThePaperInWholeTwipsEitherWayUp)
{
    EXPECT_EQ(PaperSizes::SizeInTwips(paperLetter), QSizeF(12240, 15840));  // 8.5 x 11 inch
    // 148 mm is 8390.6 twips and 210 mm is 11905.5; both are rounded to whole twips, so that sizes
    // can be compared exactly.
    EXPECT_EQ(PaperSizes::SizeInTwips(paperA5), QSizeF(8391, 11906));       // 148 x 210 mm
    EXPECT_TRUE(PaperSizes::SizeInTwips(paperUser).isEmpty());
    EXPECT_EQ(PaperSizes::CodeOf(QSizeF(16838, 11906)), paperA4);  // lying down
    EXPECT_EQ(PaperSizes::CodeOf(QSizeF(5000, 5000)), paperUser);
}

TEST(PrintSurface, APageSizeOfTheUsersOwnHasPaperCode256UnlessACodeHasIt)
{
    PrintSurface surface;
    // The height is still that of A4, and no paper code has 10000 x 16838.
    surface.SetPageWidth(10000);
    EXPECT_EQ(surface.PaperSize(), paperUser);
    EXPECT_DOUBLE_EQ(surface.PageWidth(), 10000);
    // With the A4 width back, both sides match again and the code is found from the size.
    surface.SetPageWidth(PaperSizes::SizeInTwips(paperA4).width());
    EXPECT_EQ(surface.PaperSize(), paperA4);
}

TEST(PrintSurface, PenAndBrushGoWithEachRectangle)
{
    PrintSurface surface;
    surface.StartDoc();
    surface.SetPenColor(0x0000FF);  // red, as the program stores colours
    surface.SetPenWidth(30);
    surface.SetBrushStyle(brushTransparent);
    // The corners are given the wrong way round, bottom right first. They are put in order: left
    // 100, top 200, and 500 - 100 = 400 wide, 600 - 200 = 400 high.
    surface.DrawRectangle(500, 600, 100, 200);
    surface.SetPenStyle(penTransparent);
    surface.SetBrushStyle(brushSolid);
    surface.SetBrushColor(0xE0E0E0);
    surface.DrawRectangle(0, 0, 10, 10);

    // Looked at after pen and brush were changed for the second box: the first must have kept its
    // own red pen and empty brush.
    const auto& outline = std::get<RectangleCommand>(surface.Document().Commands(1).at(0));
    EXPECT_EQ(outline.rect, QRectF(100, 200, 400, 400));
    EXPECT_EQ(outline.pen.color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(outline.pen.widthF(), 30);
    EXPECT_EQ(outline.brush.style(), Qt::NoBrush);
    const auto& filled = std::get<RectangleCommand>(surface.Document().Commands(1).at(1));
    EXPECT_EQ(filled.pen.style(), Qt::NoPen);
    EXPECT_EQ(filled.brush.style(), Qt::SolidPattern);
    EXPECT_EQ(filled.brush.color(), QColor(0xE0, 0xE0, 0xE0));
}

TEST(PrintSurface, ColoursAreStoredWithRedInTheLowByte)
{
    // Read from the low byte up: red 00, green 80, blue FF. In the other direction 12, 34, 56
    // becomes 0x563412.
    EXPECT_EQ(ToQColor(0x00FF8000), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
}

TEST(PrintSurface, RenderedPagesShowWhatWasDrawn)
{
    PrintSurface surface;
    DrawTwoPages(surface);
    const double dpi = 144;  // 10 twips a pixel
    const QImage first = surface.Document().Render(1, dpi);
    const QImage second = surface.Document().Render(2, dpi);
    // The A4 width of 11906 twips at 10 twips a pixel is 1190.6, rounded to 1191. The pixels below
    // are only right at this scale.
    ASSERT_EQ(first.width(), 1191);

    // Pixel (250, 270) is (2500, 2700) in twips, within the picture from (1440, 2000) to (4320,
    // 3440).
    EXPECT_EQ(QColor(first.pixel(250, 270)), QColor(Qt::red));     // the picture
    EXPECT_EQ(QColor(first.pixel(400, 150)), QColor(Qt::white));   // nothing there
    // The same pixel as on page 1, here (4000, 1500) in twips, lies within the box from (1440,
    // 1440) to (4320, 2880).
    EXPECT_EQ(QColor(second.pixel(400, 150)), QColor(Qt::black));  // the filled box
    // On the rule at a height of 1800 twips. The line is thin and may be blended with the white
    // around it, so it need only be darker than the paper.
    EXPECT_LT(QColor(first.pixel(500, 180)).lightness(), 200);     // the rule
}

TEST(PrintSurface, RichTextIsLaidOutInPointsAtItsWidth)
{
    QTextDocument text;
    text.setHtml("<p style=\"font-family:Arial; font-size:9pt\">Vervangen dakbedekking "
                 "inclusief isolatie en afvoer van oude materialen</p>");
    PrintSurface surface;
    surface.StartDoc();
    // Left, top and width in twips; the height follows from the layout. 2880 twips is two inches,
    // too narrow for the sentence on one line.
    surface.DrawRichText(text, 1440, 2000, 2880);

    const auto& drawn = std::get<RichTextCommand>(surface.Document().Commands(1).at(0));
    // Stops the test here if there is no document, since the lines below reach through this
    // pointer.
    ASSERT_TRUE(drawn.document);
    EXPECT_DOUBLE_EQ(drawn.document->textWidth(), 2880);
    // 9 points is 180 twips: a line is about 200 twips high, so the text wraps
    // onto a few lines rather than hundreds or one.
    const double height = drawn.document->size().height();
    // More than two lines of 190 twips, 380, and below, fewer than eight of 230, 1840. The room in
    // between allows for fonts that differ from one machine to another.
    EXPECT_GT(height, 2 * 190);
    EXPECT_LT(height, 8 * 230);
    EXPECT_TRUE(text.toPlainText().startsWith("Vervangen"));  // the caller's document is untouched
}
