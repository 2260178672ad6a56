/*
 * Keeps a text in a QTextDocument and answers questions about its display lines, putting off
 * layout until a question is asked. Changes to the document first drop its page size; Document()
 * then brings it up to date, and the line functions that rely on its layout go through that call.
 * Texts flagged by eigenBreker_ take another path: their lines come from EigenRegels, which caches
 * what RegelBreker finds in tekst_. Both paths count positions in tekst_, including the break
 * marks put into long runs, so a position from LineIndex can be passed to LineLength.
 */
#include "report/RtfHulpBox.h"

#include "platform/printer/PrintTypes.h"
#include "platform/printer/TwipsFont.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

RtfHulpBox::RtfHulpBox()
{
    document_.documentLayout()->setPaintDevice(&printer::TwipsFont::LayoutDevice());
    document_.setDocumentMargin(0);
    font_ = document_.defaultFont();
}

void RtfHulpBox::SetFont(const QString& naam, double punten, bool vet, bool cursief, bool onderstreept, long kleur)
{
    QFont font(naam);
    // Qt refuses a point size of zero or less, so 9 takes its place.
    font.setPointSizeF(punten > 0 ? punten : 9);
    font.setBold(vet);
    font.setItalic(cursief);
    font.setUnderline(onderstreept);
    font_ = font;
    opmaak_ = QTextCharFormat();
    opmaak_.setFont(font);
    opmaak_.setForeground(printer::ToQColor(printer::Color(kleur)));
    // The font the text has already (set back after a page's heading) asks
    // for no new layout.
    opmaakWacht_ = !(opmaakOpTekst_ && *opmaakOpTekst_ == opmaak_);
}

// A document without a page size is not laid out: every change is made
// so, and the width is given back (and the whole text laid out once) when
// the box is read.
void RtfHulpBox::ZonderLayout() const
{
    if (!breedteGezet_) return;
    document_.setPageSize(QSizeF(0, 0));
    breedteGezet_ = false;
}

// The pending font goes onto the whole text, not yet laid out.
void RtfHulpBox::PasLettertypeToe() const
{
    if (!opmaakWacht_) return;
    opmaakWacht_ = false;
    ZonderLayout();
    document_.setDefaultFont(font_);
    QTextCursor all(&document_);
    all.select(QTextCursor::Document);
    // The merge replaces the fonts and text colours that formatted text brought along and leaves
    // its other character properties.
    all.mergeCharFormat(opmaak_);
    opmaakOpTekst_ = opmaak_;
}

const QTextDocument& RtfHulpBox::Document() const
{
    // The font goes first, because applying it takes the width off again; the other way round the
    // document would be returned without its width.
    PasLettertypeToe();
    if (!breedteGezet_) {
        document_.setTextWidth(breedte_);
        breedteGezet_ = true;
    }
    return document_;
}

void RtfHulpBox::SetCentreren(bool aan)
{
    ZonderLayout();
    QTextCursor all(&document_);
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(aan ? Qt::AlignHCenter : Qt::AlignLeft);
    all.mergeBlockFormat(format);
}

void RtfHulpBox::SetWidth(double twips)
{
    if (twips == breedte_) return;
    breedte_ = twips;
    ZonderLayout();
}

void RtfHulpBox::Clear()
{
    ZonderLayout();
    document_.clear();
    document_.setDefaultFont(font_);
    opmaakWacht_ = false;
    // Forgotten so that a later SetFont, even with the same font, counts as pending for the next
    // text.
    opmaakOpTekst_.reset();
    tekst_.clear();
    eigenBreker_ = false;
    eigenLayout_.reset();
    selStart_ = selLength_ = 0;
}

namespace {

// The text with a break opportunity every `stuk` characters of each run of
// more than `lang` characters without a blank.
QString MetBreekpunten(const QString& tekst, int lang, int stuk, QChar teken)
{
    QString uit;
    int runStart = 0;
    const auto sluitRun = [&](int eind) {
        const int lengte = eind - runStart;
        if (lengte <= lang) {
            uit += QStringView(tekst).mid(runStart, lengte);
            return;
        }
        // With lang 200 and stuk 16, a run of 200 passes unchanged and a run of 201 gets 12 marks:
        // its pieces start at 0, 16, and so on to 192, the last one holding 9 characters.
        for (int p = runStart; p < eind; p += stuk) {
            if (p > runStart) uit += teken;
            uit += QStringView(tekst).mid(p, std::min(stuk, eind - p));
        }
    };
    // A first pass looks for a long run, so that an ordinary text is returned as it is, without
    // being rebuilt.
    bool langeRun = false;
    int run = 0;
    for (QChar c : tekst) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > lang) langeRun = true;
    }
    if (!langeRun) return tekst;
    uit.reserve(tekst.size() + tekst.size() / stuk);
    for (int i = 0; i < int(tekst.size()); ++i) {
        if (!tekst[i].isSpace()) continue;
        sluitRun(i);
        uit += tekst[i];
        runStart = i + 1;
    }
    sluitRun(int(tekst.size()));
    return uit;
}

}  // namespace

void RtfHulpBox::ZetPlatteTekst(const QString& tekst)
{
    ZonderLayout();
    document_.setDefaultFont(font_);
    opmaakWacht_ = false;
    opmaakOpTekst_.reset();
    const QString gebroken = MetBreekpunten(tekst, kLangeRun, kBreekLengte, kBreekTeken);
    // The size differs exactly when marks were put in, which is how a long run is recognised here.
    eigenBreker_ = gebroken.size() != tekst.size() || tekst.size() > kLangeTekst;
    eigenLayout_.reset();
    document_.setPlainText(gebroken);
}

void RtfHulpBox::SetText(const QString& tekst)
{
    ZetPlatteTekst(tekst);
    // Read back from the document instead of taken from the argument, so that positions in tekst_
    // agree with the document's, marks and converted line breaks included.
    tekst_ = document_.toPlainText();
    selStart_ = 0, selLength_ = int(tekst_.size());
}

void RtfHulpBox::SetTextRTF(const QString& tekst)
{
    if (Qt::mightBeRichText(tekst)) {
        ZonderLayout();
        document_.setDefaultFont(font_);
        opmaakWacht_ = false;
        opmaakOpTekst_.reset();
        eigenBreker_ = false;
        eigenLayout_.reset();
        document_.setHtml(tekst);
    } else {
        ZetPlatteTekst(tekst);
    }
    tekst_ = document_.toPlainText();
    selStart_ = 0, selLength_ = int(tekst_.size());
}

void RtfHulpBox::Layout() const
{
    // Lays every block out at the box's width before its lines are read.
    Document().documentLayout()->documentSize();
}

// The cached lines serve until the font or width differs, and new text empties the cache. font_ is
// read directly, so a pending font need not be applied to the document first.
const std::vector<RegelBreker::Regel>& RtfHulpBox::EigenRegels() const
{
    // Plain text has the box's font throughout: the one it was set in, or
    // the one set after.
    if (!eigenLayout_ || eigenLayout_->font != font_ || eigenLayout_->breedte != breedte_) {
        RegelBreker breker(font_, &printer::TwipsFont::LayoutDevice());
        eigenLayout_ = EigenLayout{font_, breedte_, breker.Breek(tekst_, breedte_, kBreekTeken)};
    }
    return eigenLayout_->regels;
}

QStringList RtfHulpBox::Lines() const
{
    if (eigenBreker_) {
        QStringList lines;
        lines.reserve(qsizetype(EigenRegels().size()));
        for (const RegelBreker::Regel& regel : EigenRegels())
            lines << tekst_.mid(regel.start, regel.lengte).remove(kBreekTeken);
        return lines;
    }
    Layout();
    QStringList lines;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const int count = layout ? layout->lineCount() : 0;
        // A block without laid-out lines still counts as one line, as in LineCount and LineIndex.
        if (count == 0) lines << QString();
        for (int i = 0; i < count; ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << tekst_.mid(block.position() + line.textStart(), line.textLength()).remove(kBreekTeken);
        }
    }
    return lines;
}

int RtfHulpBox::LineCount() const
{
    if (eigenBreker_) return int(EigenRegels().size());
    Layout();
    int count = 0;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        count += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return count;
}

int RtfHulpBox::LineIndex(int regel) const
{
    if (regel < 0) return -1;
    if (eigenBreker_) return regel < int(EigenRegels().size()) ? EigenRegels()[std::size_t(regel)].start : -1;
    Layout();
    int line = 0;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const int lines = std::max(1, block.layout() ? block.layout()->lineCount() : 1);
        // With blocks of 2 and 3 lines, regel 3 skips the first block (line becomes 2) and lands
        // in the second at inBlock 1.
        if (regel < line + lines) {
            const int inBlock = regel - line;
            const int offset = block.layout() && block.layout()->lineCount() > inBlock
                                   ? block.layout()->lineAt(inBlock).textStart()
                                   : 0;
            return block.position() + offset;
        }
        line += lines;
    }
    return -1;
}

int RtfHulpBox::LineLength(int teken) const
{
    if (eigenBreker_) {
        // The line holding the character: the last that starts at or before it.
        const auto& regels = EigenRegels();
        // With lines starting at 0, 10 and 25, teken 12 makes na point at 25, and the answer is
        // the length of the line at 10. A teken equal to the text's size is still accepted and
        // belongs to the last line.
        const auto na = std::upper_bound(regels.begin(), regels.end(), teken,
                                         [](int t, const RegelBreker::Regel& r) { return t < r.start; });
        return teken < 0 || teken > int(tekst_.size()) || na == regels.begin() ? 0 : std::prev(na)->lengte;
    }
    Layout();
    const QTextBlock block = document_.findBlock(teken);
    if (!block.isValid()) return 0;
    const int inBlock = teken - block.position();
    if (!block.layout() || block.layout()->lineCount() == 0) return 0;
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    if (!line.isValid()) return 0;
    // block.length() counts the paragraph's separator, which is left out here.
    return std::min(line.textLength(), block.length() - 1 - line.textStart());
}

std::optional<QString> RtfHulpBox::SelFontName() const
{
    Document();
    std::optional<QString> name;
    QTextCursor cursor(const_cast<QTextDocument*>(&document_));
    // An empty selection is read as the one character at its start; at the end of the text no
    // character is left and the default font answers.
    const int end = std::min(selStart_ + std::max(selLength_, 1), int(tekst_.size()));
    for (int p = selStart_; p < end; ++p) {
        // charFormat() describes the character before the cursor, hence p + 1 for the character at
        // p.
        cursor.setPosition(p + 1);
        const QString family = cursor.charFormat().font().family();
        if (name && *name != family) return std::nullopt;
        name = family;
    }
    if (!name) return document_.defaultFont().family();
    return name;
}

// Walks the selection as SelFontName does; sizes are compared exactly, so the smallest difference
// counts as mixed.
std::optional<double> RtfHulpBox::SelFontSize() const
{
    Document();
    std::optional<double> size;
    QTextCursor cursor(const_cast<QTextDocument*>(&document_));
    const int end = std::min(selStart_ + std::max(selLength_, 1), int(tekst_.size()));
    for (int p = selStart_; p < end; ++p) {
        cursor.setPosition(p + 1);
        const double points = cursor.charFormat().font().pointSizeF();
        if (size && *size != points) return std::nullopt;
        size = points;
    }
    if (!size) return document_.defaultFont().pointSizeF();
    return size;
}
