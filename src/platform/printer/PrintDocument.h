#pragma once
// A document of pages, each a list of drawing commands in twips. It is what
// the print surface builds, and what the preview shows, the printer prints and
// the PDF converter writes: the same pages drawn onto another device.

#include "platform/printer/PageCommands.h"

#include <QSizeF>

#include <vector>

class QPainter;

namespace printer {

class PrintDocument {
public:
    int PageCount() const { return int(pages_.size()); }
    bool IsEmpty() const { return pages_.empty(); }

    // Pages count from 1; a page outside 1..PageCount() has no size and no commands.
    QSizeF PageSize(int page) const;
    const std::vector<PageCommand>& Commands(int page) const;

    // Goes up with every change, so that a view knows when to draw again.
    unsigned Revision() const { return revision_; }

    void Clear();
    void AddPage(QSizeF sizeInTwips);
    void SetPageSize(int page, QSizeF sizeInTwips);
    void Add(int page, PageCommand command);

    // Draws the page scaled into `target` (device coordinates of the painter).
    void Paint(int page, QPainter& painter, const QRectF& target) const;
    // The page as an image at `dotsPerInch`, on white paper.
    QImage Render(int page, double dotsPerInch) const;

private:
    struct Page {
        QSizeF size;
        std::vector<PageCommand> commands;
    };

    bool Has(int page) const { return page >= 1 && page <= PageCount(); }

    std::vector<Page> pages_;
    unsigned revision_ = 0;
};

}  // namespace printer
