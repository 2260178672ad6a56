#pragma once
// Paper codes as printers number them (9 is A4, 1 Letter, 8 A3 ...) and the
// page sizes they stand for. Report definitions store these codes.

#include <QPageSize>
#include <QSizeF>

namespace printer::PaperSizes {

// The page size of a paper code; an invalid QPageSize for a code without one.
QPageSize PageSize(int paperCode);
// The portrait size of a paper code in twips; empty for a code without one.
QSizeF SizeInTwips(int paperCode);
// The paper code of a page size in twips (either way up), or 256 (a size of
// the user's own) when no code has it.
int CodeOf(QSizeF sizeInTwips);

}  // namespace printer::PaperSizes
