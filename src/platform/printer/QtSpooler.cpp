/*
 * Sends a document to a system printer through Qt and answers questions about the installed
 * printers from QPrinterInfo. Print cuts the job's page range to the document, sets up one
 * QPrinter and has the document paint page after page on one QPainter. Each page brings its own
 * paper size, so a job may mix sizes and orientations. No state is kept between calls.
 */
#include "platform/printer/QtSpooler.h"

#include "platform/printer/PaperSizes.h"
#include "platform/printer/PrintDocument.h"
#include "platform/printer/PrintTypes.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace printer {

namespace {

QPrinter::DuplexMode DuplexMode(int duplex)
{
    switch (duplex) {
    case dupLongEdge: return QPrinter::DuplexLongSide;
    case dupShortEdge: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

// The paper of one page: its size either way up, no margins (the document
// places everything itself, margins included).
void SetPaper(QPrinter& printer, QSizeF sizeInTwips)
{
    // Qt gets the upright size plus an orientation: 16840 x 11900 twips becomes 595 x 842 points,
    // turned to landscape. A square page counts as portrait.
    const bool landscape = sizeInTwips.width() > sizeInTwips.height();
    const QSizeF portrait = landscape ? sizeInTwips.transposed() : sizeInTwips;
    printer.setPageSize(QPageSize(portrait / kTwipsPerPoint, QPageSize::Point));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

}  // namespace

std::vector<std::string> QtSpooler::Devices()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

std::string QtSpooler::DefaultDevice()
{
    return QPrinterInfo::defaultPrinterName().toStdString();
}

bool QtSpooler::SupportsPaperSize(const std::string& device, int paperCode)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (paperCode == paperUser)
        return info.isNull() || info.supportsCustomPageSizes();
    const QPageSize size = PaperSizes::PageSize(paperCode);
    if (!size.isValid())
        return false;
    const QList<QPageSize> sizes = info.supportedPageSizes();
    // A printer that lists no sizes takes what it is given.
    if (sizes.isEmpty())
        return true;
    // Sizes are matched by Qt's identifier, so a driver's own name for a paper makes no
    // difference.
    return std::any_of(sizes.begin(), sizes.end(),
                       [&](const QPageSize& s) { return s.id() == size.id(); });
}

bool QtSpooler::Print(const PrintDocument& document, const PrintJob& job)
{
    // Pages outside the document are cut off: with 3 pages, a job for 0..99 prints 1..3, and one
    // for 5..6 leaves first 5 above last 3 and fails before a printer is opened.
    const int first = std::max(1, job.fromPage);
    const int last = std::min(document.PageCount(), job.toPage);
    if (first > last || job.copies <= 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!job.device.empty())
        printer.setPrinterName(QString::fromStdString(job.device));
    if (!printer.isValid())
        return false;
    printer.setDocName(QString::fromStdString(job.title));
    printer.setCopyCount(job.copies);
    printer.setDuplex(DuplexMode(job.duplex));
    printer.setFullPage(true);
    // The paper must be set before begin(), which starts the first page; for the same reason later
    // pages set theirs before newPage().
    SetPaper(printer, document.PageSize(first));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first) {
            SetPaper(printer, document.PageSize(page));
            if (!printer.newPage())
                return false;
        }
        document.Paint(page, painter, printer.paperRect(QPrinter::DevicePixel));
    }
    return painter.end();
}

}  // namespace printer
