/*
 * Replays a finished print document onto a PDF writer, one PDF page for each document page. Every
 * failure leaves its reason in error_, which each conversion clears at its start. The output goes
 * through a QSaveFile, so the target path changes only at the final commit.
 */
#include "platform/printer/PdfConverter.h"

#include "platform/printer/PrintSurface.h"
#include "platform/printer/PrintTypes.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace printer {

namespace {

constexpr int kPdfDotsPerInch = 1200;

QPageLayout LayoutFor(QSizeF sizeInTwips)
{
    // A page wider than high is described as its upright paper plus a landscape flag: 16838 x
    // 11906 twips becomes A4 turned. Zero margins put the painter's origin on the paper's corner.
    const bool landscape = sizeInTwips.width() > sizeInTwips.height();
    const QSizeF portrait = landscape ? sizeInTwips.transposed() : sizeInTwips;
    return QPageLayout(QPageSize(portrait / kTwipsPerPoint, QPageSize::Point),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

}  // namespace

bool PdfConverter::ConvertDocument(const PrintSurface& surface, const QString& path)
{
    return ConvertDocument(surface.Document(), surface.DocName(), path);
}

bool PdfConverter::ConvertDocument(const PrintDocument& document, const QString& title,
                                   const QString& path)
{
    error_.clear();
    if (document.IsEmpty()) {
        error_ = QStringLiteral("Het document heeft geen pagina's.");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error_ = file.errorString();
        return false;
    }
    QPdfWriter writer(&file);
    writer.setResolution(kPdfDotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tarvo4"));
    // The first page opens when the painter begins, so its layout must be set before; later
    // layouts must likewise precede newPage.
    writer.setPageLayout(LayoutFor(document.PageSize(1)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error_ = QStringLiteral("Het PDF-bestand kan niet worden aangemaakt.");
        file.cancelWriting();
        return false;
    }
    for (int page = 1; page <= document.PageCount(); ++page) {
        if (page > 1) {
            writer.setPageLayout(LayoutFor(document.PageSize(page)));
            writer.newPage();
        }
        const QSizeF size = document.PageSize(page) * (kPdfDotsPerInch / kTwipsPerInch);
        document.Paint(page, painter, QRectF(QPointF(0, 0), size));
    }
    // Ending the painter finishes the PDF, which has to happen before the file is committed.
    painter.end();
    if (!file.commit()) {
        error_ = file.errorString();
        return false;
    }
    return true;
}

}  // namespace printer
