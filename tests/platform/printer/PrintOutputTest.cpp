// The ended document goes to a printer (a recording one here) and into a PDF
// file, and is shown page by page in the preview.
#include "platform/printer/PdfConverter.h"
#include "platform/printer/PreviewView.h"
#include "platform/printer/PrintSurface.h"
#include "platform/printer/RecordingSpooler.h"
#include "platform/ui/Script.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printer;

namespace {

// Page 1 is empty but for a title; page 2 (landscape) has a black box in its top-left part.
void DrawTwoPages(PrintSurface& surface)
{
    // The name is given before StartDoc and outlives EndDoc: the print test finds it back as the
    // title of the job.
    surface.SetDocName("Begroting Zuid");
    surface.StartDoc();
    surface.TextOut("Begroting Zuid");
    // The lambda is called on the spot to build the small blue image. The four numbers are left,
    // top, right and bottom in twips, so the 8 x 8 pixels are stretched over a square of 1440
    // twips, one inch.
    surface.DrawPicture([] {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    }(), 1440, 9000, 2880, 10440);
    // Set after the drawing on page 1 and before NewPage, so page 1 stays upright and the page
    // opened next lies landscape.
    surface.SetOrientation(orLandscape);
    surface.NewPage();
    surface.SetBrushColor(0);
    // The preview test looks a tenth of the way into the page. On landscape A4 that is about
    // (1684, 1191) twips, well within this box of 6000 x 4000; a smaller box could miss that spot.
    surface.DrawRectangle(0, 0, 6000, 4000);
    surface.DrawLine(1440, 5000, 9000, 5000);
    surface.EndDoc();
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so the caller's expectations fail instead of the
    // read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PdfPageCount(const QByteArray& pdf)
{
    // The lookahead keeps out /Type /Pages, the node of the page tree, which would otherwise be
    // counted as a page. The \s* takes the entry with or without white space between the two
    // names.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns each byte into one character, so the binary streams in the PDF can't upset the
    // search.
    return int(QString::fromLatin1(pdf).count(page));
}

}  // namespace

TEST(PdfConverter, WritesEveryPageOfTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rapport.pdf");
    PrintSurface surface;
    DrawTwoPages(surface);

    PdfConverter converter;
    ASSERT_TRUE(converter.ConvertDocument(surface, path)) << converter.ErrorText().toStdString();
    const QByteArray pdf = Contents(path);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPageCount(pdf), 2);
}

TEST(PdfConverter, AFailedConversionLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rapport.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("oud");
    // Closing writes the three bytes out to disk; without it the later read might not find them.
    old.close();

    PdfConverter converter;
    PrintSurface empty;
    // This surface never had a StartDoc, so there is no page to convert. The refusal must come
    // before the existing file is emptied.
    EXPECT_FALSE(converter.ConvertDocument(empty, path));
    EXPECT_FALSE(converter.ErrorText().isEmpty());
    EXPECT_EQ(Contents(path), "oud");

    PrintSurface surface;
    DrawTwoPages(surface);
    // The folders geen/map don't exist and the converter doesn't make them, so even a good
    // document fails here.
    EXPECT_FALSE(converter.ConvertDocument(surface, dir.filePath("geen/map/rapport.pdf")));
    EXPECT_FALSE(converter.ErrorText().isEmpty());
}

TEST(PrintDoc, SendsTheChosenPagesToTheChosenPrinter)
{
    // The spooler is not passed to the surface, yet its printers are the ones the surface lists,
    // so create it before asking for devices.
    RecordingSpooler printers({"Kantoor", "Archief"});
    PrintSurface surface;
    EXPECT_EQ(surface.DeviceCount(), 2);
    // Devices count from 0: 1 is the second printer and 2 is already past the end.
    EXPECT_EQ(surface.DeviceName(1), "Archief");
    EXPECT_EQ(surface.DeviceName(2), "");
    EXPECT_EQ(surface.Device(), "Kantoor");  // the default printer
    ASSERT_TRUE(surface.SetDevice("Archief"));
    EXPECT_FALSE(surface.SetDevice("Verdwenen"));
    EXPECT_EQ(surface.Device(), "Archief");
    EXPECT_TRUE(surface.SetDevice(""));
    EXPECT_EQ(surface.Device(), "Kantoor");
    // Chosen again so that the job goes to a printer other than the default, which the device
    // check below can tell apart.
    ASSERT_TRUE(surface.SetDevice("Archief"));

    DrawTwoPages(surface);
    // Copies and duplex are set after EndDoc and still reach the job: they belong to the printing,
    // not to the drawn pages.
    surface.SetCopies(2);
    surface.SetDuplex(dupLongEdge);
    ASSERT_TRUE(surface.PrintDoc(2, 2));

    ASSERT_EQ(printers.Jobs().size(), 1u);
    const auto& printed = printers.Jobs().front();
    EXPECT_EQ(printed.job.device, "Archief");
    EXPECT_EQ(printed.job.title, "Begroting Zuid");
    EXPECT_EQ(printed.job.copies, 2);
    EXPECT_EQ(printed.job.duplex, int(dupLongEdge));
    // The job holds just the chosen pages, numbered anew: page 2 of the document is page 1 here.
    // Its landscape shape shows that the right page was sent.
    ASSERT_EQ(printed.pages.PageCount(), 1);
    EXPECT_GT(printed.pages.PageSize(1).width(), printed.pages.PageSize(1).height());
}

TEST(PrintDoc, PrintsOnlyAnEndedDocumentWithinItsPages)
{
    RecordingSpooler printers;
    PrintSurface surface;
    EXPECT_FALSE(surface.PrintDoc(1, 1));  // no document
    surface.StartDoc();
    EXPECT_FALSE(surface.PrintDoc(1, 1));  // still open
    surface.EndDoc();

    DrawTwoPages(surface);
    // The 5 is held at the last page, 2, and the 0 at the first, 1; the lower one then becomes
    // fromPage.
    ASSERT_TRUE(surface.PrintDoc(5, 0));  // taken within 1..2 and put in order
    EXPECT_EQ(printers.Jobs().back().job.fromPage, 1);
    EXPECT_EQ(printers.Jobs().back().job.toPage, 2);

    printers.RefuseJobs();
    EXPECT_FALSE(surface.PrintDoc(1, 2));
    // Still the one job from before: a refused job is not recorded.
    EXPECT_EQ(printers.Jobs().size(), 1u);
}

TEST(PrintDoc, AMachineWithoutPrintersHasNoDevices)
{
    // A spooler made without arguments does have a printer, as the test above prints to it, so the
    // empty list is passed explicitly.
    RecordingSpooler none(std::vector<std::string>{});
    PrintSurface surface;
    EXPECT_EQ(surface.DeviceCount(), 0);
    EXPECT_EQ(surface.Device(), "");
    DrawTwoPages(surface);
    EXPECT_FALSE(surface.PrintDoc(1, 2));
}

TEST(PrintDoc, PaperSizesAreThoseThePrinterTakes)
{
    RecordingSpooler printers({"Kantoor"});
    PrintSurface surface;
    EXPECT_TRUE(surface.PaperSizeSupported(paperA4));
    EXPECT_FALSE(surface.PaperSizeSupported(20000));
    // From here on the list decides: A3 is in it, Letter is not.
    printers.SetPaperSizes({paperA4, paperA3});
    EXPECT_TRUE(surface.PaperSizeSupported(paperA3));
    EXPECT_FALSE(surface.PaperSizeSupported(paperLetter));
    EXPECT_FALSE(surface.PaperSizeSupported(paperUser));
}

TEST(PreviewView, ShowsTheNextPageAfterNextPage)
{
    PrintSurface surface;
    DrawTwoPages(surface);
    PreviewView view;
    view.resize(600, 500);
    // The view gets a pointer to the surface's document, so the surface is declared first and
    // thereby destroyed last.
    view.SetDocument(&surface.Document());
    view.SetZoomMode(zoomWholePage);
    view.show();

    EXPECT_EQ(view.PageCount(), 2);
    EXPECT_EQ(view.PreviewPage(), 1);
    // Where page 2's black box lies: near the top-left corner of the page.
    auto boxSpot = [&view] {
        // Asked for anew at each call, because the landscape page 2 has another rectangle in the
        // view than page 1.
        const QRect page = view.PageRect();
        return page.topLeft() + QPoint(page.width() / 10, page.height() / 10);
    };
    // grab() paints the viewport at once, so the pixels show the current page without waiting for
    // a paint event.
    QImage shown = view.viewport()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(boxSpot())), QColor(Qt::white));

    view.NextPage();
    EXPECT_EQ(view.PreviewPage(), 2);
    shown = view.viewport()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(boxSpot())), QColor(Qt::black));
    EXPECT_GT(view.PageRect().width(), view.PageRect().height());  // page 2 lies landscape

    view.NextPage();  // there is no page 3
    EXPECT_EQ(view.PreviewPage(), 2);
    view.PreviousPage();
    view.PreviousPage();
    EXPECT_EQ(view.PreviewPage(), 1);
}

TEST(PreviewView, ScrollsWithinAPageLargerThanTheView)
{
    PrintSurface surface;
    DrawTwoPages(surface);
    PreviewView view;
    view.resize(400, 300);
    view.SetDocument(&surface.Document());
    view.SetZoomMode(zoomPercentage);
    view.SetZoom(100);
    view.show();

    EXPECT_GT(view.ScrollStepY(), 0);
    view.SetScrollTop(view.ScrollStepY());
    EXPECT_EQ(view.ScrollTop(), view.ScrollStepY());
    view.SetPreviewPage(2);  // paging keeps the scroll position
    EXPECT_EQ(view.ScrollTop(), view.ScrollStepY());
    view.SetScrollTop(0);
    // Scrolled to the top, the page starts 10 pixels below the edge of the view.
    EXPECT_EQ(view.PageRect().top(), 10);
}

TEST(PrintDialog, TakesOverThePrinterAndPageSetUpTheUserConfirms)
{
    RecordingSpooler printers({"Kantoor", "Archief"});
    ui::Script script;
    // The answers are used up in order: the first dialog is confirmed with this set-up, the second
    // is cancelled. Of the last four numbers, 720 becomes the left margin and 1000 the bottom one.
    script.PickPrintSetup({"Archief", paperA3, orLandscape, 720, 800, 900, 1000}).Cancel();
    PrintSurface surface;

    ASSERT_TRUE(surface.PrintDialog(ui::pdPageSetup));
    const auto& asked = std::get<ui::PrintDialogRequest>(script.Log().at(0));
    EXPECT_EQ(asked.initial.device, "Kantoor");  // it starts from the surface's settings
    EXPECT_EQ(asked.initial.paperSize, paperA4);
    EXPECT_EQ(surface.Device(), "Archief");
    EXPECT_EQ(surface.PaperSize(), paperA3);
    EXPECT_EQ(surface.Orientation(), orLandscape);
    EXPECT_DOUBLE_EQ(surface.MarginLeft(), 720);
    EXPECT_DOUBLE_EQ(surface.MarginBottom(), 1000);

    EXPECT_FALSE(surface.PrintDialog(ui::pdPrinter));  // cancelled: nothing changes
    EXPECT_EQ(surface.Device(), "Archief");
    EXPECT_EQ(surface.PaperSize(), paperA3);
}

TEST(PreviewView, FollowsADocumentDrawnAfterItWasBound)
{
    PrintSurface surface;
    PreviewView view;
    view.resize(400, 300);
    view.SetDocument(&surface.Document());
    view.show();
    view.viewport()->grab();  // painted while there is nothing to show
    EXPECT_EQ(view.PageCount(), 0);

    DrawTwoPages(surface);
    // Nothing tells the view that the document has changed; it has to find the new pages itself
    // when it paints.
    view.viewport()->grab();
    EXPECT_EQ(view.PageCount(), 2);
    view.SetScrollTop(view.ScrollStepY());
    EXPECT_EQ(view.ScrollTop(), view.ScrollStepY());  // a whole page is there to scroll over

    view.SetPreviewPage(2);
    // Page 2, which the view was showing, is gone now, so the view must fall back to a page that
    // exists.
    surface.StartDoc();  // a new run starts over with one page
    view.viewport()->grab();
    EXPECT_EQ(view.PreviewPage(), 1);
}
