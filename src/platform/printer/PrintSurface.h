#pragma once
// The print surface: the one place where reports are drawn. It keeps a page
// set-up (paper, orientation, margins), a current position, a font, a pen and
// a brush, and records everything drawn between StartDoc and EndDoc as a
// document of pages. The ended document is then shown by a PreviewView,
// printed with PrintDoc on the chosen printer, or written by PdfConverter.
//
// Every position and size is in twips (1440 to the inch), from the top-left
// corner of the paper; font sizes are in points. Drawing while no page is open
// is passed over, as is a setting the surface cannot take (an unknown paper
// code or printer): the report's output goes on with its next step.

#include "platform/printer/PrintDocument.h"
#include "platform/printer/PrintTypes.h"
#include "platform/printer/TwipsFont.h"

#include <QString>

class QImage;
class QTextDocument;

namespace printer {

class PrintSurface {
public:
    PrintSurface();

    // The document. StartDoc discards the previous one and opens page 1;
    // after EndDoc the pages are final and can be shown, printed or converted.
    void StartDoc();
    void EndDoc();
    void NewPage();
    bool IsDocOpen() const { return open_; }
    // The page being drawn on (the reopened page during an overlay); 0 without document.
    int CurrentPage() const;
    int PageCount() const { return document_.PageCount(); }
    // Reopens page `page` of the ended document to draw on top of it; false
    // (and nothing reopened) for a page it does not have.
    bool StartOverlay(int page);
    void EndOverlay();
    const PrintDocument& Document() const { return document_; }
    // The title a print job and a PDF file carry.
    QString DocName() const { return docName_; }
    void SetDocName(const QString& name) { docName_ = name; }

    // The current position, where the next text goes (its top-left corner).
    double CurrentX() const { return x_; }
    void SetCurrentX(double x) { x_ = x; }
    double CurrentY() const { return y_; }
    void SetCurrentY(double y) { y_ = y; }

    // Writes one line of text at the current position in the current font and
    // text colour; the position moves right by the text's width.
    void TextOut(const QString& text);
    // Width of the widest line and height of the lines of a text in the current font.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    QString FontName() const { return font_.name; }
    void SetFontName(const QString& name) { font_.name = name; }
    double FontSize() const { return font_.size; }
    void SetFontSize(double points);
    bool FontBold() const { return font_.bold; }
    void SetFontBold(bool on) { font_.bold = on; }
    bool FontItalic() const { return font_.italic; }
    void SetFontItalic(bool on) { font_.italic = on; }
    bool FontUnderline() const { return font_.underline; }
    void SetFontUnderline(bool on) { font_.underline = on; }
    bool FontStrikethru() const { return font_.strikethru; }
    void SetFontStrikethru(bool on) { font_.strikethru = on; }
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color) { textColor_ = color; }

    // Page set-up. A change while a document is open applies to the page being
    // built and the pages after it.
    int PaperSize() const { return paperSize_; }
    bool SetPaperSize(int paperCode);
    int Orientation() const { return orientation_; }
    void SetOrientation(int orientation);
    double PageWidth() const;
    double PageHeight() const;
    // Sets a size of the user's own (paper code 256 unless a code has that size).
    void SetPageWidth(double width);
    void SetPageHeight(double height);
    double MarginLeft() const { return marginLeft_; }
    void SetMarginLeft(double twips) { marginLeft_ = twips; }
    double MarginRight() const { return marginRight_; }
    void SetMarginRight(double twips) { marginRight_ = twips; }
    double MarginTop() const { return marginTop_; }
    void SetMarginTop(double twips) { marginTop_ = twips; }
    double MarginBottom() const { return marginBottom_; }
    void SetMarginBottom(double twips) { marginBottom_ = twips; }

    // Pen of lines and outlines, brush of rectangles.
    int PenStyle() const { return penStyle_; }
    void SetPenStyle(int style) { penStyle_ = style; }
    double PenWidth() const { return penWidth_; }  // twips
    void SetPenWidth(double twips) { penWidth_ = twips; }
    Color PenColor() const { return penColor_; }
    void SetPenColor(Color color) { penColor_ = color; }
    Color BrushColor() const { return brushColor_; }
    void SetBrushColor(Color color) { brushColor_ = color; }
    int BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(int style) { brushStyle_ = style; }

    void DrawLine(double x1, double y1, double x2, double y2);
    // The rectangle with corners (x1, y1) and (x2, y2), outlined with the pen
    // and filled with the brush.
    void DrawRectangle(double x1, double y1, double x2, double y2);
    // The picture stretched into the rectangle with corners (x1, y1) and (x2, y2).
    void DrawPicture(const QImage& picture, double x1, double y1, double x2, double y2);
    // Formatted text from (x, y), wrapped at `width` (its own width when 0)
    // and cut off below `height` (not when 0). Font sizes in points.
    void DrawRichText(const QTextDocument& text, double x, double y, double width,
                      double height = 0);

    // The printers. Device is the one PrintDoc prints on: the default printer
    // until another is set, and again after an empty name; a name the machine
    // does not have is refused and changes nothing.
    int DeviceCount() const;
    QString DeviceName(int index) const;  // counting from 0; empty outside
    QString Device() const;
    bool SetDevice(const QString& name);
    bool PaperSizeSupported(int paperCode) const;
    int Copies() const { return copies_; }
    void SetCopies(int copies) { copies_ = copies; }
    int Duplex() const { return duplex_; }
    void SetDuplex(int duplex) { duplex_ = duplex; }
    int PaperBin() const { return paperBin_; }
    void SetPaperBin(int bin) { paperBin_ = bin; }
    // Whether positions count from the paper's edge or from the printable
    // area; kept for the program's set-up, pages here always start at the edge.
    bool PhysicalPage() const { return physicalPage_; }
    void SetPhysicalPage(bool on) { physicalPage_ = on; }

    // Asks the user for a printer (pdPrinter) or a page set-up (pdPageSetup)
    // through the program's modal seam, starting from the surface's settings,
    // and takes the answer over; false when the user cancelled.
    bool PrintDialog(int kind);

    // Prints pages fromPage..toPage of the ended document on Device, Copies
    // times, without a dialog; false when there is nothing to print or the
    // printer refused.
    bool PrintDoc(int fromPage, int toPage) const;

    // Twips per screen pixel, for code that places windows and pictures.
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();

private:
    const QFont& CurrentFont() const;
    int DrawingPage() const;
    void Record(PageCommand command);
    QSizeF OrientedSize() const;
    void ApplyPageSize();
    QPen Pen() const;
    QBrush Brush() const;

    PrintDocument document_;
    QString docName_;
    bool open_ = false;
    int overlayPage_ = 0;

    double x_ = 0;
    double y_ = 0;
    FontSpec font_;
    mutable FontSpec cachedSpec_;  // the spec `cachedFont_` was made from
    mutable QFont cachedFont_;
    mutable bool fontCached_ = false;
    Color textColor_ = 0;

    int paperSize_ = paperA4;
    QSizeF portraitSize_;  // twips
    int orientation_ = orPortrait;
    double marginLeft_ = 1440;
    double marginRight_ = 1440;
    double marginTop_ = 1440;
    double marginBottom_ = 1440;

    int penStyle_ = penSolid;
    double penWidth_ = 0;
    Color penColor_ = 0;
    Color brushColor_ = 0xFFFFFF;
    int brushStyle_ = brushSolid;

    QString device_;
    int copies_ = 1;
    int duplex_ = dupSimplex;
    int paperBin_ = 0;
    bool physicalPage_ = false;
};

}  // namespace printer
