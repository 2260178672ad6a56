#pragma once
// Asks a hidden text box about its display lines, measures a line's height in
// the output device's fonts, and renders one display line with its own
// formatting onto the output device's page. No state of its own.

#include <QString>
#include <QStringList>

class RtfHulpBox;
class clsRapportLibAfdrukken;

namespace clsRapportLibRtfbox {

int GetLineCount(const RtfHulpBox& box);
int GetLineIndex(const RtfHulpBox& box, int lineNum);  // 0 for a line that is not there
int GetLineLength2(const RtfHulpBox& box, int charOffset);
// The characters of display line `lineNum` without its break; empty when there is none.
QString GetLine(const RtfHulpBox& box, int lineNum);
// Every display line as GetLine gives it, in one pass over the box: what a
// caller that prints them all takes before it prints, so that a page change
// (which sets fonts on the box) does not lay the text out again.
QStringList GetLines(const RtfHulpBox& box);

// The height of "W" in the font of the box's selection, measured on the
// device; `Default` when the device already has that font. A selection of
// mixed fonts gives the tallest of its characters and leaves the selection
// on its last character.
int GetLineHeight(RtfHulpBox& box, int lineNum, int Default, clsRapportLibAfdrukken& device);

// Draws display line `RTFRow` at (left, top) within `width` x `height` twips.
// An empty line draws nothing; failures are passed over.
void PrintRowDevice(const RtfHulpBox& box, clsRapportLibAfdrukken& device, double left, double top, double width,
                    double height, int RTFRow);

}  // namespace clsRapportLibRtfbox
