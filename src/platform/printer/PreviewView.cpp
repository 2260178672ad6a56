/*
 * Shows one page of a borrowed print document, drawn into a kept image and placed on the viewport
 * by zoom and scroll position. PageSizeOnScreen is the base of all geometry: PageRect, the scroll
 * ranges and the image size derive from it. Whatever changes the page, zoom or viewport size must
 * therefore call UpdateScrollBars. Painting first catches up with changes to the document, then
 * reuses the image unless page, size or revision differ.
 */
#include "platform/printer/PreviewView.h"

#include "platform/printer/PrintDocument.h"
#include "platform/printer/PrintSurface.h"
#include "platform/printer/PrintTypes.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace printer {

namespace {
constexpr int kBorder = 10;      // pixels of workspace around the page
constexpr int kScrollStep = 40;  // pixels per arrow key
}  // namespace

PreviewView::PreviewView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewView::SetDocument(const PrintDocument* document)
{
    document_ = document;
    seenRevision_ = document ? document->Revision() : 0;
    // Page 0 never exists, so this forces a new image; another document could have the same
    // revision and page size as the former one.
    imagePage_ = 0;
    page_ = 1;
    UpdateScrollBars();
    viewport()->update();
}

int PreviewView::PageCount() const
{
    return document_ ? document_->PageCount() : 0;
}

void PreviewView::SetPreviewPage(int page)
{
    // The inner max keeps the upper bound at 1 without pages, as std::clamp needs. On page 3 of 3,
    // NextPage asks for 4, gets 3 and returns without a signal.
    const int shown = std::clamp(page, 1, std::max(1, PageCount()));
    if (shown == page_)
        return;
    page_ = shown;
    UpdateScrollBars();
    viewport()->update();
    emit PreviewPageChanged(page_);
}

void PreviewView::SetZoom(double percent)
{
    if (percent <= 0)
        return;
    zoom_ = percent;
    UpdateScrollBars();
    viewport()->update();
}

void PreviewView::SetZoomMode(int mode)
{
    // The clamp relies on zoomPercentage being the lowest mode and zoomWholePage the highest.
    zoomMode_ = std::clamp(mode, int(zoomPercentage), int(zoomWholePage));
    UpdateScrollBars();
    viewport()->update();
}

int PreviewView::ScrollLeft() const { return horizontalScrollBar()->value(); }
void PreviewView::SetScrollLeft(int pixels) { horizontalScrollBar()->setValue(pixels); }
int PreviewView::ScrollTop() const { return verticalScrollBar()->value(); }
void PreviewView::SetScrollTop(int pixels) { verticalScrollBar()->setValue(pixels); }
int PreviewView::ScrollStepX() const { return horizontalScrollBar()->singleStep(); }
int PreviewView::ScrollStepY() const { return verticalScrollBar()->singleStep(); }

QSize PreviewView::PageSizeOnScreen() const
{
    const QSizeF twips = document_ ? document_->PageSize(page_) : QSizeF();
    if (twips.isEmpty())
        return {};
    // True size in pixels: at 96 dots per inch a pixel is 15 twips, so A4 is about 794 x 1123. In
    // a viewport of 820 x 620 the room is 800 x 600, and fitting the whole page takes the smaller
    // ratio, 600 / 1122.5, giving 424 x 600.
    const QSizeF trueSize(twips.width() / PrintSurface::TwipsPerPixelX(),
                          twips.height() / PrintSurface::TwipsPerPixelY());
    const QSizeF room = QSizeF(viewport()->size()) - QSizeF(2 * kBorder, 2 * kBorder);
    double scale = zoom_ / 100.0;
    if (zoomMode_ == zoomPageWidth)
        scale = room.width() / trueSize.width();
    else if (zoomMode_ == zoomWholePage)
        scale = std::min(room.width() / trueSize.width(), room.height() / trueSize.height());
    // A viewport narrower than its two borders makes the room negative; the floor keeps the scale
    // above zero.
    scale = std::max(scale, 0.01);
    return QSize(std::max(1, int(std::lround(trueSize.width() * scale))),
                 std::max(1, int(std::lround(trueSize.height() * scale))));
}

QRect PreviewView::PageRect() const
{
    const QSize size = PageSizeOnScreen();
    if (size.isEmpty())
        return {};
    const QSize room = viewport()->size();
    // A page that fits with its borders is centred; its horizontal scroll range is then 0.
    // Vertically the page starts at the border, however much room is left below.
    const int left = size.width() + 2 * kBorder <= room.width()
                         ? (room.width() - size.width()) / 2
                         : kBorder - ScrollLeft();
    return QRect(QPoint(left, kBorder - ScrollTop()), size);
}

void PreviewView::UpdateScrollBars()
{
    const QSize size = PageSizeOnScreen();
    const QSize room = viewport()->size();
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setPageStep(room.height());
    // The range is the part of page and borders that does not fit: a page 424 wide in a viewport
    // of 400 scrolls 0 to 44. Qt pulls a position beyond the new range back into it.
    horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * kBorder - room.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height() + 2 * kBorder - room.height()));
}

const QImage& PreviewView::PageImage()
{
    // Needs a document and a page with a size, which paintEvent checks before calling.
    const QSize size = PageSizeOnScreen();
    const bool stale = imagePage_ != page_ || image_.size() != size ||
                       imageRevision_ != document_->Revision();
    if (stale) {
        image_ = QImage(size, QImage::Format_RGB32);
        image_.fill(Qt::white);
        QPainter painter(&image_);
        document_->Paint(page_, painter, QRectF(QPointF(0, 0), QSizeF(size)));
        imagePage_ = page_;
        imageRevision_ = document_->Revision();
    }
    return image_;
}

// The view is bound to a surface before the report draws on it, and the
// document may start again: the page shown and the scroll ranges follow it.
void PreviewView::FollowDocument()
{
    if (!document_ || document_->Revision() == seenRevision_)
        return;
    seenRevision_ = document_->Revision();
    page_ = std::clamp(page_, 1, std::max(1, PageCount()));
    UpdateScrollBars();
}

void PreviewView::paintEvent(QPaintEvent*)
{
    // Must come before PageRect: a document started again with fewer pages could leave page_ past
    // its end, where pages have no size.
    FollowDocument();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    const QRect page = PageRect();
    if (!document_ || page.isEmpty())
        return;
    painter.fillRect(page.translated(3, 3), Qt::black);  // the page's shadow
    painter.drawImage(page.topLeft(), PageImage());
}

void PreviewView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void PreviewView::keyPressEvent(QKeyEvent* event)
{
    // The hosting window pages and scrolls; scrolling here as well would move twice.
    event->ignore();
}

void PreviewView::scrollContentsBy(int, int)
{
    // PageRect reads the new scroll values at the next paint, and the kept image is only moved,
    // not drawn again from its commands.
    viewport()->update();
}

}  // namespace printer
