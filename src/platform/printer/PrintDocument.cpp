/*
 * Keeps pages as lists of commands and replays them on any painter. Paint sets up a transform from
 * twips to the target, then hands each command, in recorded order, to CommandPainter, so later
 * commands cover earlier ones. Render is the same replay onto a white image. Every change that
 * takes effect raises revision_, which tells viewers their picture is out of date.
 */
#include "platform/printer/PrintDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace printer {

namespace {

// A pen thinner than one device pixel would vanish on screen; it is drawn as
// the thinnest line the device has.
QPen DevicePen(QPen pen, const QPainter& painter)
{
    // Paint only moves and scales, so m11 is the horizontal scale. At 96 dots per inch it is 1/15:
    // a pen of 10 twips would be 0.67 pixels and gets width 0, which Qt draws one pixel wide at
    // any scale.
    const double scale = std::abs(painter.transform().m11());
    if (pen.widthF() * scale < 1.0)
        pen.setWidthF(0);
    return pen;
}

struct CommandPainter {
    QPainter& painter;

    void operator()(const TextCommand& c) const
    {
        painter.setFont(c.font);
        painter.setPen(c.color);
        const QFontMetricsF metrics(c.font);
        // drawText wants the baseline, while the command holds the top-left corner; the ascent is
        // the distance between them.
        painter.drawText(QPointF(c.topLeft.x(), c.topLeft.y() + metrics.ascent()), c.text);
    }

    void operator()(const LineCommand& c) const
    {
        painter.setPen(DevicePen(c.pen, painter));
        painter.drawLine(c.line);
    }

    void operator()(const RectangleCommand& c) const
    {
        painter.setPen(DevicePen(c.pen, painter));
        painter.setBrush(c.brush);
        painter.drawRect(c.rect);
        painter.setBrush(Qt::NoBrush);
    }

    void operator()(const PictureCommand& c) const
    {
        painter.drawImage(c.rect, c.image);
    }

    void operator()(const RichTextCommand& c) const
    {
        if (!c.document)
            return;
        painter.save();
        painter.translate(c.topLeft);
        QAbstractTextDocumentLayout::PaintContext context;
        if (c.height > 0) {
            const double width = c.width > 0 ? c.width : c.document->size().width();
            // The context's clip limits what the layout draws, and the painter's clip cuts through
            // a line that is partly inside. The restore below undoes both clip and offset for the
            // next command.
            context.clip = QRectF(0, 0, width, c.height);
            painter.setClipRect(context.clip);
        }
        c.document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
};

}  // namespace

QSizeF PrintDocument::PageSize(int page) const
{
    return Has(page) ? pages_[page - 1].size : QSizeF();
}

const std::vector<PageCommand>& PrintDocument::Commands(int page) const
{
    // Static, because the caller gets a reference that must outlive this call. A reference to a
    // real page's commands holds only until the document changes.
    static const std::vector<PageCommand> none;
    return Has(page) ? pages_[page - 1].commands : none;
}

void PrintDocument::Clear()
{
    pages_.clear();
    // Raised rather than reset, so a restarted document is not mistaken for the one already shown.
    ++revision_;
}

void PrintDocument::AddPage(QSizeF sizeInTwips)
{
    pages_.push_back({sizeInTwips, {}});
    ++revision_;
}

void PrintDocument::SetPageSize(int page, QSizeF sizeInTwips)
{
    if (!Has(page))
        return;
    pages_[page - 1].size = sizeInTwips;
    ++revision_;
}

void PrintDocument::Add(int page, PageCommand command)
{
    if (!Has(page))
        return;
    pages_[page - 1].commands.push_back(std::move(command));
    ++revision_;
}

void PrintDocument::Paint(int page, QPainter& painter, const QRectF& target) const
{
    const QSizeF size = PageSize(page);
    if (size.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    // The two directions scale separately to fill the target, so a target of other proportions
    // stretches the page. The clip that follows is therefore in twips.
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    const CommandPainter draw{painter};
    for (const PageCommand& command : Commands(page))
        std::visit(draw, command);
    painter.restore();
}

QImage PrintDocument::Render(int page, double dotsPerInch) const
{
    const QSizeF size = PageSize(page);
    if (size.isEmpty())
        return {};
    const double scale = dotsPerInch / 1440.0;
    // A4 at 96 dots per inch gives 794 x 1123 pixels. Paint gets this rounded size, so the page
    // reaches the image's edges.
    QImage image(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(page, painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

}  // namespace printer
