// The preview window as the user pages through a document: the page keys
// within the document's pages, Home and End, and Esc hiding the window.
#include "report/windows/frmRapportXPrev.h"

#include "platform/printer/PreviewView.h"
#include "platform/printer/PrintSurface.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Prints a document of five pages to a surface and loads it in the preview window at page 1. Toets
// then sends keys straight to the view inside the window, and the tests read back the page, the
// scroll position and the visibility.
class frmRapportXPrevTest : public testing::Test {
protected:
    frmRapportXPrevTest()
    {
        surface.StartDoc();
        for (int pagina = 1; pagina <= 5; ++pagina) {
            // A started document already has its first page, so a new page is asked for from the
            // second on.
            if (pagina > 1) surface.NewPage();
            surface.SetCurrentY(1440);
            surface.TextOut("Pagina " + QString::number(pagina));
        }
        surface.EndDoc();
        venster.resize(400, 300);
        venster.ToonDocument(surface.Document(), 1);
        venster.show();
    }

    int Getoond() const { return venster.VSPrint().PreviewPage(); }
    void Toets(Qt::Key toets)
    {
        QKeyEvent toetsDruk(QEvent::KeyPress, toets, Qt::NoModifier);
        QCoreApplication::sendEvent(&venster.VSPrint(), &toetsDruk);
    }

    printer::PrintSurface surface;
    // Declared after surface, so the window is destroyed before the surface whose document it
    // shows.
    frmRapportXPrev venster;
};

TEST_F(frmRapportXPrevTest, PageKeysStayWithinTheDocument)
{
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(Getoond(), 2);
    Toets(Qt::Key_PageUp);
    // The first PageUp goes from 2 to 1; this second one must stay there.
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(Getoond(), 1);
    Toets(Qt::Key_End);
    EXPECT_EQ(Getoond(), 5);
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(Getoond(), 5);
}

TEST_F(frmRapportXPrevTest, HomeShowsTheFirstPageAtItsTop)
{
    // Enlarged this far, the page is higher than the small window, so Down has room to scroll.
    venster.VSPrint().SetZoom(400);
    venster.VSPrint().SetPreviewPage(5);
    Toets(Qt::Key_Down);
    EXPECT_GT(venster.VSPrint().ScrollTop(), 0);
    Toets(Qt::Key_Home);
    EXPECT_EQ(Getoond(), 1);
    EXPECT_EQ(venster.VSPrint().ScrollTop(), 0);
}

TEST_F(frmRapportXPrevTest, EscAndTheCloseBoxOnlyHide)
{
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(venster.isVisible());
    venster.show();
    venster.close();
    EXPECT_FALSE(venster.isVisible());
    EXPECT_EQ(Getoond(), 1);  // still loaded, document and all
}

}  // namespace
