/*
 * Translates between the numeric paper codes and page sizes through Qt's own table of papers.
 * PageSize looks a code up, SizeInTwips builds on it, and CodeOf goes back from a size to a code
 * by way of whole points.
 */
#include "platform/printer/PaperSizes.h"

#include "platform/printer/PrintTypes.h"

#include <cmath>

namespace printer::PaperSizes {

QPageSize PageSize(int paperCode)
{
    if (paperCode <= 0 || paperCode == paperUser)
        return {};
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    if (id == QPageSize::Custom)
        return {};
    return QPageSize(id);
}

QSizeF SizeInTwips(int paperCode)
{
    const QPageSize size = PageSize(paperCode);
    if (!size.isValid())
        return {};
    // From the size the paper is defined in (A4 is 210 x 297 mm, not a whole
    // number of points), to whole twips as printers report them.
    QSizeF twips;
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: twips = size.definitionSize() * (kTwipsPerInch / 25.4); break;
    case QPageSize::Inch: twips = size.definitionSize() * kTwipsPerInch; break;
    default: twips = size.size(QPageSize::Point) * kTwipsPerPoint; break;
    }
    // A4 gives 11905.5 x 16837.8 twips, rounded to 11906 x 16838.
    return QSizeF(std::round(twips.width()), std::round(twips.height()));
}

int CodeOf(QSizeF sizeInTwips)
{
    // Whole points absorb the rounding to twips: 11906 x 16838 is 595.3 x 841.9 points, so 595 x
    // 842, which is A4. Landscape sizes match on the transposed try.
    const QSizeF points = sizeInTwips / kTwipsPerPoint;
    const QSize rounded(int(std::lround(points.width())), int(std::lround(points.height())));
    for (const QSize& way : {rounded, rounded.transposed()}) {
        const QPageSize::PageSizeId id = QPageSize::id(way, QPageSize::ExactMatch);
        if (id != QPageSize::Custom && QPageSize::windowsId(id) > 0)
            return QPageSize::windowsId(id);
    }
    return paperUser;
}

}  // namespace printer::PaperSizes
