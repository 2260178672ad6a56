#pragma once
// Breaks plain text in one font into display lines no wider than a width, in
// time linear in the text: the report's text box uses it for texts too long
// for the document layout (a description of a megabyte, a word of thousands
// of letters), which takes time out of all proportion there.
//
// A line ends at a line break opportunity of the Unicode rules (after a
// blank, a hyphen, ...), its trailing blanks hanging beyond the width as in
// any text layout; a word wider than a whole line is broken between any two
// letters. Each paragraph (ended by '\n') starts a line; an empty one is one
// empty line. A line's width is summed from its characters' advances, each
// measured once, and near the width the line is measured whole, kerning and
// all, so that it breaks where the document layout would.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <vector>

class QPaintDevice;

class RegelBreker {
public:
    struct Regel {
        int start = 0;   // position of the first character in the text
        int lengte = 0;  // characters, trailing blanks included, its paragraph's '\n' not
        bool operator==(const Regel&) const = default;
    };

    RegelBreker(const QFont& font, QPaintDevice* apparaat);

    // The lines of `tekst` at `breedte` (in the device's units). Characters
    // equal to `geenKans` are no break opportunity of their own: they take
    // no room and may begin or end a line.
    std::vector<Regel> Breek(const QString& tekst, double breedte, QChar geenKans = QChar());

private:
    void BreekAlinea(const QString& tekst, int begin, int eind, double breedte, QChar geenKans,
                     std::vector<Regel>& regels);
    double Voorloop(const QString& tekst, int positie);  // advance of the character (pair) there, kept
    // Width of [start, eind) as drawn, blanks at its end left out.
    double Gemeten(const QString& tekst, int start, int eind, QChar geenKans) const;
    // Position after the character there and the marks that go with it.
    int NaTeken(const QString& tekst, int positie, int eind) const;

    QFontMetricsF maten_;
    QHash<char32_t, double> voorloop_;
};
