/*
 * Maps a display line number to a character offset and length in the box, then copies, measures or
 * draws that stretch of text. Offsets come from GetLineIndex, and GetLineLength2 expects such an
 * offset, not a line number. The measuring code borrows the device's font and gives it back.
 */
#include "report/clsRapportLibRtfbox.h"

#include "report/RtfHulpBox.h"
#include "report/clsRapportLibAfdrukken.h"

#include <QTextCursor>
#include <QTextDocumentFragment>

#include <stdexcept>

namespace clsRapportLibRtfbox {

int GetLineCount(const RtfHulpBox& box) { return box.LineCount(); }

int GetLineIndex(const RtfHulpBox& box, int lineNum)
{
    // A negative index becomes 0, so callers hold a usable offset; GetLine tests the raw index
    // instead, to tell a missing line from the first one.
    const int index = box.LineIndex(lineNum);
    return index < 0 ? 0 : index;
}

int GetLineLength2(const RtfHulpBox& box, int charOffset) { return box.LineLength(charOffset); }

QString GetLine(const RtfHulpBox& box, int lineNum)
{
    const int index = box.LineIndex(lineNum);
    if (index < 0) return {};
    return box.Text().mid(index, box.LineLength(index)).remove(RtfHulpBox::kBreekTeken);
}

QStringList GetLines(const RtfHulpBox& box) { return box.Lines(); }

namespace {

// Switches the device to the given font, measures, and puts the old name and size back, so that
// later printing keeps its font. The cast drops a fraction: 239.7 gives 239.
int HeightIn(clsRapportLibAfdrukken& device, const QString& name, double size)
{
    const QString oldName = device.FontName();
    const float oldSize = device.FontSize();
    device.SetFontName(name);
    device.SetFontSize(float(size));
    const int height = int(device.TextHeight("W"));
    device.SetFontName(oldName);
    device.SetFontSize(oldSize);
    return height;
}

}  // namespace

int GetLineHeight(RtfHulpBox& box, int /*lineNum*/, int Default, clsRapportLibAfdrukken& device)
{
    int result = Default;
    const auto name = box.SelFontName();
    const auto size = box.SelFontSize();
    // Both values are present only when the whole selection shares one font.
    if (name && size) {
        if (device.FontName() != *name || device.FontSize() != float(*size)) result = HeightIn(device, *name, *size);
    } else {
        const int first = box.SelStart();
        // Fixed before the loop, because SetSel replaces the selection these bounds come from.
        const int last = first + box.SelLength();
        // A start of 32000 with a length of 800 ends at 32800 and throws.
        if (last > 32767) throw std::overflow_error("Overloop");
        result = 0;
        for (int p = first; p <= last; ++p) {
            box.SetSel(p, 1);
            const auto charName = box.SelFontName();
            const auto charSize = box.SelFontSize();
            if (!charName || !charSize) continue;
            result = std::max(result, HeightIn(device, *charName, *charSize));
        }
    }
    // Zero means no character gave a font, so the default stands in.
    return result == 0 ? Default : result;
}

void PrintRowDevice(const RtfHulpBox& box, clsRapportLibAfdrukken& device, double left, double top, double width,
                    double height, int RTFRow)
{
    try {
        const int index = GetLineIndex(box, RTFRow);
        const int length = GetLineLength2(box, index);
        if (length == 0) return;
        // The cursor constructor wants a non-const document; this cursor only selects and copies.
        QTextCursor cursor(const_cast<QTextDocument*>(&box.Document()));
        cursor.setPosition(index);
        cursor.setPosition(index + length, QTextCursor::KeepAnchor);
        QTextDocument line;
        // Qt's default margin would shift the text away from left and top.
        line.setDocumentMargin(0);
        // Text without a font of its own takes the document's default, so the copy needs the same
        // one.
        line.setDefaultFont(box.Document().defaultFont());
        QTextCursor(&line).insertFragment(cursor.selection());
        device.Surface().DrawRichText(line, left, top, width, height);
    } catch (...) {
    }
}

}  // namespace clsRapportLibRtfbox
