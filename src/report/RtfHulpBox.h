#pragma once
// A hidden box of formatted text that the report run uses as scratch space:
// it takes a font, a width in twips and a text (plain or formatted), breaks
// the text into display lines at that width, and answers about its lines and
// the font of a selection. Character positions count from 0 over the plain
// text, a line break counting as one character.

#include <QString>
#include <QTextDocument>

#include <optional>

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
    QString Text() const { return document_.toPlainText(); }
    const QTextDocument& Document() const { return document_; }

    // Display lines at the box's width.
    int LineCount() const;
    int LineIndex(int regel) const;   // first character; -1 when there is no such line
    int LineLength(int teken) const;  // of the line holding the character, without its break

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSel(int start, int lengte) { selStart_ = start, selLength_ = lengte; }
    // The selection's font name and size; empty when the selection mixes fonts.
    std::optional<QString> SelFontName() const;
    std::optional<double> SelFontSize() const;

private:
    void Layout() const;

    QTextDocument document_;
    double breedte_ = 3255;
    int selStart_ = 0;
    int selLength_ = 0;
};
