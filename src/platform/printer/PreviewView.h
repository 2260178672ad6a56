#pragma once
// The preview of a print document: one page at a time on the grey of the
// window's workspace, at a zoom, scrolled within the page. The window that
// hosts it pages and scrolls it (its keys are the window's business, so the
// view passes every key on to it).

#include <QAbstractScrollArea>
#include <QImage>

namespace printer {

class PrintDocument;

class PreviewView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PreviewView(QWidget* parent = nullptr);

    // The document shown; borrowed, it must outlive the view or be replaced first.
    void SetDocument(const PrintDocument* document);
    int PageCount() const;

    // The page shown, counting from 1; a page outside the document is taken
    // to the nearest one it has.
    int PreviewPage() const { return page_; }
    void SetPreviewPage(int page);
    void NextPage() { SetPreviewPage(page_ + 1); }
    void PreviousPage() { SetPreviewPage(page_ - 1); }

    // Zoom is a percentage of the page's true size on screen, used in
    // zoomPercentage mode; the other ZoomModes fit the page to the view.
    double Zoom() const { return zoom_; }
    void SetZoom(double percent);
    int ZoomMode() const { return zoomMode_; }
    void SetZoomMode(int mode);

    // Scroll positions and the step of one arrow key, in screen pixels.
    int ScrollLeft() const;
    void SetScrollLeft(int pixels);
    int ScrollTop() const;
    void SetScrollTop(int pixels);
    int ScrollStepX() const;
    int ScrollStepY() const;

    // The page as it is shown now, without the workspace around it.
    QRect PageRect() const;

signals:
    void PreviewPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void FollowDocument();
    QSize PageSizeOnScreen() const;
    void UpdateScrollBars();
    const QImage& PageImage();

    const PrintDocument* document_ = nullptr;
    int page_ = 1;
    double zoom_ = 100;
    int zoomMode_ = 0;

    unsigned seenRevision_ = 0;
    QImage image_;
    int imagePage_ = 0;
    unsigned imageRevision_ = 0;
};

}  // namespace printer
