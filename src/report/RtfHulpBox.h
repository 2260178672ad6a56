#pragma once
// A hidden box of formatted text that the report run uses as scratch space:
// it takes a font, a width in twips and a text (plain or formatted), breaks
// the text into display lines at that width, and answers about its lines and
// the font of a selection. Character positions count from 0 over the plain
// text, a line break counting as one character.
//
// A text of many pages is laid out once, not once per change: a font set is
// applied when the box is next read (a report changes fonts at every page
// while it prints the lines it took), and a run of characters too long for
// any line (a word of thousands of letters) gets a break opportunity
// (U+200B) every kBreekLengte characters, so that the layout, which would
// look for a word boundary over the whole run for every line, stays linear.
// Lines read through the report's line functions leave those marks out.
//
// Plain text of such a run, or longer than kLangeTekst, is not broken into
// lines by the document layout, which takes minutes over a text of a
// megabyte, but by the box's own line breaker (RegelBreker) at the font's
// widths, in a fraction of a second; the marks are no break of their own
// there, so its lines are filled to the width. An ordinary text keeps the
// lines of the document layout, kerning and all.

#include "report/RegelBreker.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextDocument>

#include <optional>
#include <vector>

class RtfHulpBox {
public:
    RtfHulpBox();

    void SetFont(const QString& naam, double punten, bool vet = false, bool cursief = false,
                 bool onderstreept = false, long kleur = 0);
    void SetCentreren(bool aan);
    void SetWidth(double twips);
    double Width() const { return breedte_; }
    void Clear();  // text and formatting
    void SetText(const QString& tekst);
    // Formatted text (HTML); anything else is taken as plain text.
    void SetTextRTF(const QString& tekst);
    QString Text() const { return tekst_; }
    const QTextDocument& Document() const;

    // Runs longer than this without a blank are broken up for the layout.
    static constexpr int kLangeRun = 200;
    static constexpr int kBreekLengte = 16;
    static constexpr QChar kBreekTeken{0x200B};
    // Plain text longer than this is broken into lines by the box's own breaker.
    static constexpr int kLangeTekst = 10000;

    // Display lines at the box's width.
    int LineCount() const;
    int LineIndex(int regel) const;   // first character; -1 when there is no such line
    int LineLength(int teken) const;  // of the line holding the character, without its break
    // Every display line's characters, the break opportunities of long runs
    // left out (as a text's own U+200B is), read in one pass.
    QStringList Lines() const;

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSel(int start, int lengte) { selStart_ = start, selLength_ = lengte; }
    // The selection's font name and size; empty when the selection mixes fonts.
    std::optional<QString> SelFontName() const;
    std::optional<double> SelFontSize() const;

private:
    void Layout() const;
    void PasLettertypeToe() const;
    void ZonderLayout() const;
    void ZetPlatteTekst(const QString& tekst);
    // The lines of the own line breaker at the current font and width.
    const std::vector<RegelBreker::Regel>& EigenRegels() const;

    // Mutable: a pending font is applied by the first read.
    mutable QTextDocument document_;
    QString tekst_;  // the document's plain text, kept to be read without a copy of the document
    QFont font_;
    QTextCharFormat opmaak_;
    mutable bool opmaakWacht_ = false;
    mutable std::optional<QTextCharFormat> opmaakOpTekst_;  // the font merged onto the whole text
    mutable bool breedteGezet_ = false;  // the document has its width, and so is laid out
    double breedte_ = 3255;
    bool eigenBreker_ = false;  // plain text broken by RegelBreker, not by the document layout
    struct EigenLayout {
        QFont font;
        double breedte;
        std::vector<RegelBreker::Regel> regels;
    };
    mutable std::optional<EigenLayout> eigenLayout_;
    int selStart_ = 0;
    int selLength_ = 0;
};
