/*
 * Splits a text at its '\n' characters and fills each paragraph's lines greedily, answering with
 * start and length pairs instead of copied strings. Breek hands the paragraphs to BreekAlinea in
 * text order, which appends to one list, so the starts in it rise strictly. BreekAlinea adds up
 * advances from Voorloop, whose cache holds for the object's one font and device, and calls the
 * slower Gemeten when the sum passes the width and again for each finished line.
 */
#include "report/RegelBreker.h"

#include <QTextBoundaryFinder>

namespace {

// Blanks at the end of a line hang beyond its width; a tab prints as a blank.
bool IsBlank(QChar c) { return c.isSpace(); }

}  // namespace

RegelBreker::RegelBreker(const QFont& font, QPaintDevice* apparaat) : maten_(font, apparaat) {}

// A text ending in '\n' yields a last empty line after it, and an empty text yields the single
// line {0, 0}.
std::vector<RegelBreker::Regel> RegelBreker::Breek(const QString& tekst, double breedte, QChar geenKans)
{
    std::vector<Regel> regels;
    int begin = 0;
    for (;;) {
        const qsizetype eind = tekst.indexOf(QChar('\n'), begin);
        BreekAlinea(tekst, begin, eind < 0 ? int(tekst.size()) : int(eind), breedte, geenKans, regels);
        if (eind < 0) break;
        begin = int(eind) + 1;
    }
    return regels;
}

void RegelBreker::BreekAlinea(const QString& tekst, int begin, int eind, double breedte, QChar geenKans,
                              std::vector<Regel>& regels)
{
    if (begin == eind) {
        regels.push_back({begin, 0});
        return;
    }
    QTextBoundaryFinder kansen(QTextBoundaryFinder::Line, tekst.constData() + begin, eind - begin);
    const auto isKans = [&](int positie) {
        // The finder may see an opportunity after a geenKans mark; refusing it lets the line fill
        // up to the width.
        if (geenKans != QChar() && tekst[positie - 1] == geenKans) return false;
        kansen.setPosition(positie - begin);
        return kansen.isAtBoundary();
    };
    const auto laatsteKans = [&](int start, int voor) {
        for (int p = voor - 1; p > start; --p)
            if (isKans(p)) return p;
        return -1;
    };

    int start = begin;
    while (start < eind) {
        double breed = 0;        // of [start, p)
        bool zichtbaar = false;  // [start, p) holds more than blanks
        int kans = -1;           // the last opportunity in (start, p)
        int einde = eind;
        for (int p = start; p < eind;) {
            if (p > start && isKans(p)) kans = p;
            const int na = NaTeken(tekst, p, eind);
            const QChar c = tekst[p];
            const double voorloop = c == geenKans ? 0 : Voorloop(tekst, p);
            // Blanks and marks do not end a line here, however far they run past the width: they
            // hang at its end.
            if (!IsBlank(c) && c != geenKans) {
                // The advances summed leave out kerning: past the width, the
                // line measured whole decides.
                if (zichtbaar && breed + voorloop > breedte) {
                    const double gemeten = Gemeten(tekst, start, na, geenKans);
                    if (gemeten > breedte) {
                        // Without an opportunity the word itself is cut before p; p lies beyond
                        // start because zichtbaar is set, so the line is not empty.
                        einde = kans > start ? kans : p;
                        break;
                    }
                    // Set so that adding voorloop below gives the measured width: at a width of
                    // 100, a sum of 95 + 8 measured as 99 leaves 91 here and 99 after.
                    breed = gemeten - voorloop;
                }
                zichtbaar = true;
            }
            breed += voorloop;
            p = na;
        }
        // A line that measures wider whole than its advances summed gives
        // back a word, or else a letter, until it fits.
        for (;;) {
            if (Gemeten(tekst, start, einde, geenKans) <= breedte) break;
            int terug = laatsteKans(start, einde);
            if (terug < 0) {
                terug = einde - 1;
                while (terug > start && (tekst[terug].isLowSurrogate() || tekst[terug].isMark())) --terug;
            }
            if (terug <= start) break;  // a single letter wider than the line keeps it
            einde = terug;
        }
        regels.push_back({start, einde - start});
        start = einde;
    }
}

double RegelBreker::Gemeten(const QString& tekst, int start, int eind, QChar geenKans) const
{
    QString regel = tekst.mid(start, eind - start).replace(QChar('\t'), QChar(' '));
    // Marks go before the blanks are trimmed, so that blanks in front of a mark at the end hang as
    // well.
    if (geenKans != QChar()) regel.remove(geenKans);
    while (!regel.isEmpty() && IsBlank(regel.back())) regel.chop(1);
    return regel.isEmpty() ? 0 : maten_.horizontalAdvance(regel);
}

int RegelBreker::NaTeken(const QString& tekst, int positie, int eind) const
{
    int na = positie + 1;
    while (na < eind && (tekst[na].isLowSurrogate() || tekst[na].isMark())) ++na;
    return na;
}

double RegelBreker::Voorloop(const QString& tekst, int positie)
{
    const QChar c = tekst[positie];
    if (c.isHighSurrogate() && positie + 1 < tekst.size() && tekst[positie + 1].isLowSurrogate()) {
        const char32_t code = QChar::surrogateToUcs4(c, tekst[positie + 1]);
        if (const auto gevonden = voorloop_.constFind(code); gevonden != voorloop_.cend()) return *gevonden;
        return voorloop_[code] = maten_.horizontalAdvance(tekst.mid(positie, 2));
    }
    // A tab shares the key of the blank, so both count alike.
    const char32_t code = c == QChar('\t') ? U' ' : char32_t(c.unicode());
    if (const auto gevonden = voorloop_.constFind(code); gevonden != voorloop_.cend()) return *gevonden;
    return voorloop_[code] = maten_.horizontalAdvance(QChar(char16_t(code)));
}
