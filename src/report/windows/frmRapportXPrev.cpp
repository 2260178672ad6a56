/*
 * Shows a print document in a preview view that fills the dialog, and turns keys into scrolling
 * and paging of that view. ToonDocument hands over the document and the page to start on; from
 * then on keyPressEvent reads the view's position and page and sets new ones, so the view holds
 * all the state.
 */
#include "report/windows/frmRapportXPrev.h"

#include "QebFunc/Twips.h"
#include "frame/Global.h"
#include "frame/clsHelpFile.h"
#include "frame/frmMain.h"

#include "platform/printer/PreviewView.h"

#include <QKeyEvent>

frmRapportXPrev::frmRapportXPrev(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmRapportXPrev");
    setWindowTitle("Afdrukvoorbeeld");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Dark);
    vsPrint_ = new printer::PreviewView(this);
    vsPrint_->setObjectName("VSPrint");
    resize(Twips::ToPixels(5865), Twips::ToPixels(2145));
}

frmRapportXPrev::~frmRapportXPrev() = default;

// The view receives a pointer, so the document must outlive its use here. It is set before the
// page, because a page number refers to the document being shown.
void frmRapportXPrev::ToonDocument(const printer::PrintDocument& document, int pagina)
{
    vsPrint_->SetDocument(&document);
    vsPrint_->SetPreviewPage(pagina);
    vsPrint_->setFocus();
}

void frmRapportXPrev::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    vsPrint_->setGeometry(0, 0, width(), height());
}

// With the focus on the view, Qt passes a key on to this dialog only when the view leaves it
// unaccepted.
void frmRapportXPrev::keyPressEvent(QKeyEvent* event)
{
    printer::PreviewView& view = *vsPrint_;
    switch (event->key()) {
    case Qt::Key_Down: view.SetScrollTop(view.ScrollTop() + view.ScrollStepY()); break;
    case Qt::Key_Up: view.SetScrollTop(view.ScrollTop() - view.ScrollStepY()); break;
    case Qt::Key_Left: view.SetScrollLeft(view.ScrollLeft() - view.ScrollStepX()); break;
    case Qt::Key_Right: view.SetScrollLeft(view.ScrollLeft() + view.ScrollStepX()); break;
    case Qt::Key_PageDown:
        // Pages count from 1: on page 5 of 5 this key changes nothing, and Page Up stops at 1.
        if (view.PreviewPage() < view.PageCount()) view.SetPreviewPage(view.PreviewPage() + 1);
        break;
    case Qt::Key_PageUp:
        if (view.PreviewPage() >= 2) view.SetPreviewPage(view.PreviewPage() - 1);
        break;
    case Qt::Key_Home:
        view.SetPreviewPage(1);
        view.SetScrollTop(0);
        break;
    case Qt::Key_End: {
        // The last page at the place the user was looking at.
        const int top = view.ScrollTop();
        view.SetPreviewPage(view.PageCount());
        // Set after the page change, so that the place read beforehand wins over a scroll made by
        // that change.
        view.SetScrollTop(top);
        break;
    }
    // Returns without the base class, whose own handling of Esc would call reject a second time.
    case Qt::Key_Escape: hide(); reject(); return;
    // The preview's help is that of the reports it shows.
    case Qt::Key_F1: Global::HelpFile().Help(Global::MainWindow(), "5.2 Printrapporten"); return;
    default: break;
    }
    QDialog::keyPressEvent(event);
}
