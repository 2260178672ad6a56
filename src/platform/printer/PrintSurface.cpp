/*
 * Turns drawing calls and settings into the commands of a PrintDocument. Each command takes a copy
 * of the font, pen or colours of that moment, so later settings leave earlier drawing alone.
 * Record passes every command to the page DrawingPage names: the last page while the document is
 * open, the overlay page after it has ended, otherwise none. Printing and the choice of a printer
 * go through the Spooler.
 */
#include "platform/printer/PrintSurface.h"

#include "platform/printer/PaperSizes.h"
#include "platform/printer/Spooler.h"
#include "platform/ui/Modal.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

namespace printer {

namespace {

Qt::PenStyle QtPenStyle(int style)
{
    switch (style) {
    case penDash: return Qt::DashLine;
    case penDot: return Qt::DotLine;
    case penDashDot: return Qt::DashDotLine;
    case penDashDotDot: return Qt::DashDotDotLine;
    case penTransparent: return Qt::NoPen;
    // An unlisted pen style still draws a solid line, whereas an unlisted brush style below fills
    // nothing.
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle QtBrushStyle(int style)
{
    switch (style) {
    case brushSolid: return Qt::SolidPattern;
    case brushHorizontal: return Qt::HorPattern;
    case brushVertical: return Qt::VerPattern;
    case brushUpwardDiagonal: return Qt::BDiagPattern;
    case brushDownwardDiagonal: return Qt::FDiagPattern;
    case brushCross: return Qt::CrossPattern;
    case brushDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// Falls back to 96 without a screen or a usable value, so the twips per pixel never divide by
// zero; 1440 / 96 gives 15.
double ScreenDotsPerInch(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96;
}

}  // namespace

// The size must agree with the initial paperSize_, A4: 11906 x 16838 twips.
PrintSurface::PrintSurface() : portraitSize_(PaperSizes::SizeInTwips(paperA4)) {}

// Document and pages ---------------------------------------------------------

void PrintSurface::StartDoc()
{
    document_.Clear();
    overlayPage_ = 0;
    // Set before NewPage, which does nothing while the document is closed.
    open_ = true;
    NewPage();
}

void PrintSurface::EndDoc()
{
    open_ = false;
}

void PrintSurface::NewPage()
{
    if (!open_)
        return;
    // The page takes the paper set at this moment. The position returns to the top-left margins,
    // while font, pen and brush carry over.
    document_.AddPage(OrientedSize());
    x_ = marginLeft_;
    y_ = marginTop_;
}

int PrintSurface::CurrentPage() const
{
    return overlayPage_ > 0 ? overlayPage_ : PageCount();
}

bool PrintSurface::StartOverlay(int page)
{
    // Refusing an open document, together with StartDoc clearing overlayPage_, means that an open
    // document and an overlay never occur together. The current position stays where it was, so
    // the caller sets it before writing text.
    if (open_ || page < 1 || page > PageCount())
        return false;
    overlayPage_ = page;
    return true;
}

void PrintSurface::EndOverlay()
{
    overlayPage_ = 0;
}

int PrintSurface::DrawingPage() const
{
    if (overlayPage_ > 0)
        return overlayPage_;
    // Unlike CurrentPage, which still names the last page after EndDoc, this gives 0 then, and
    // Record drops the command.
    return open_ ? PageCount() : 0;
}

void PrintSurface::Record(PageCommand command)
{
    const int page = DrawingPage();
    if (page > 0)
        document_.Add(page, std::move(command));
}

// Text ---------------------------------------------------------------------------

// A report measures and writes thousands of texts in a handful of fonts.
const QFont& PrintSurface::CurrentFont() const
{
    // The flag is needed for the first call: cachedSpec_ may already equal font_ while no font has
    // been made from it.
    if (!fontCached_ || !(cachedSpec_ == font_)) {
        cachedFont_ = TwipsFont::Make(font_);
        cachedSpec_ = font_;
        fontCached_ = true;
    }
    return cachedFont_;
}

void PrintSurface::TextOut(const QString& text)
{
    // Text that is not recorded does not move the position either.
    if (DrawingPage() == 0 || text.isEmpty())
        return;
    const QFont& font = CurrentFont();
    Record(TextCommand{QPointF(x_, y_), text, font, ToQColor(textColor_)});
    // Only x moves: a text 600 wide written at 1440 leaves the position at 2040. Starting a new
    // line is up to the caller.
    x_ += TwipsFont::TextWidth(font, text);
}

double PrintSurface::TextWidth(const QString& text) const
{
    return TwipsFont::TextWidth(CurrentFont(), text);
}

double PrintSurface::TextHeight(const QString& text) const
{
    return TwipsFont::TextHeight(CurrentFont(), text);
}

void PrintSurface::SetFontSize(double points)
{
    if (points > 0)
        font_.size = points;
}

// Page set-up -------------------------------------------------------------------

bool PrintSurface::SetPaperSize(int paperCode)
{
    // A code without a size, 256 among them, is refused and leaves paper and page unchanged.
    const QSizeF size = PaperSizes::SizeInTwips(paperCode);
    if (size.isEmpty())
        return false;
    paperSize_ = paperCode;
    portraitSize_ = size;
    ApplyPageSize();
    return true;
}

void PrintSurface::SetOrientation(int orientation)
{
    if (orientation != orPortrait && orientation != orLandscape)
        return;
    orientation_ = orientation;
    ApplyPageSize();
}

QSizeF PrintSurface::OrientedSize() const
{
    // portraitSize_ is stored unturned, whatever the orientation. A4 in landscape reads 16838 x
    // 11906 here, and switching back loses nothing.
    return orientation_ == orLandscape ? portraitSize_.transposed() : portraitSize_;
}

double PrintSurface::PageWidth() const
{
    return OrientedSize().width();
}

double PrintSurface::PageHeight() const
{
    return OrientedSize().height();
}

void PrintSurface::SetPageWidth(double width)
{
    if (width <= 0)
        return;
    // The width is the one the caller sees, so it is set on the turned size and then turned back
    // for storage. On landscape A4, a width of 15840 stores 11906 x 15840.
    QSizeF size = OrientedSize();
    size.setWidth(width);
    portraitSize_ = orientation_ == orLandscape ? size.transposed() : size;
    // The code is looked up again after each side, so it can change between two calls. Width 12240
    // followed by height 15840 ends as Letter, code 1.
    paperSize_ = PaperSizes::CodeOf(portraitSize_);
    ApplyPageSize();
}

void PrintSurface::SetPageHeight(double height)
{
    if (height <= 0)
        return;
    QSizeF size = OrientedSize();
    size.setHeight(height);
    portraitSize_ = orientation_ == orLandscape ? size.transposed() : size;
    paperSize_ = PaperSizes::CodeOf(portraitSize_);
    ApplyPageSize();
}

// The page being built takes a new paper at once: a report sets its paper up
// again right after starting the document.
void PrintSurface::ApplyPageSize()
{
    // Only the last page is resized; earlier pages keep their paper, and commands already on the
    // page keep their positions. With the document closed, the new size waits for the next page.
    if (open_ && overlayPage_ == 0)
        document_.SetPageSize(PageCount(), OrientedSize());
}

// Drawing -----------------------------------------------------------------------

QPen PrintSurface::Pen() const
{
    QPen pen(ToQColor(penColor_));
    // A negative width counts as 0, the thinnest line.
    pen.setWidthF(std::max(0.0, penWidth_));
    pen.setStyle(QtPenStyle(penStyle_));
    // Flat caps end a line exactly at its end points, and miter joins keep the corners of
    // rectangles sharp.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush PrintSurface::Brush() const
{
    return QBrush(ToQColor(brushColor_), QtBrushStyle(brushStyle_));
}

void PrintSurface::DrawLine(double x1, double y1, double x2, double y2)
{
    Record(LineCommand{QLineF(x1, y1, x2, y2), Pen()});
}

void PrintSurface::DrawRectangle(double x1, double y1, double x2, double y2)
{
    // The corners may come in any order: (3000, 2000) and (1000, 500) give a rectangle at (1000,
    // 500) of 2000 x 1500.
    Record(RectangleCommand{QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), Pen(), Brush()});
}

void PrintSurface::DrawPicture(const QImage& picture, double x1, double y1, double x2, double y2)
{
    if (picture.isNull())
        return;
    Record(PictureCommand{QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), picture});
}

void PrintSurface::DrawRichText(const QTextDocument& text, double x, double y, double width,
                                double height)
{
    // Checked here as well as in Record, to spare cloning a text that would be dropped.
    if (DrawingPage() == 0)
        return;
    // The command owns a clone, so the caller may change or delete its own text afterwards. The
    // layout device is set before the width, so that wrapping is measured on it.
    std::shared_ptr<QTextDocument> copy(text.clone());
    copy->documentLayout()->setPaintDevice(&TwipsFont::LayoutDevice());
    if (width > 0)
        copy->setTextWidth(width);
    Record(RichTextCommand{QPointF(x, y), width, height, std::move(copy)});
}

// Printers ----------------------------------------------------------------------

int PrintSurface::DeviceCount() const
{
    return int(Spooler::Current().Devices().size());
}

QString PrintSurface::DeviceName(int index) const
{
    const auto devices = Spooler::Current().Devices();
    if (index < 0 || index >= int(devices.size()))
        return {};
    return QString::fromStdString(devices[std::size_t(index)]);
}

QString PrintSurface::Device() const
{
    // An empty device_ means the default printer, asked for at each call, so a change of default
    // is followed until a name is set.
    return device_.isEmpty() ? QString::fromStdString(Spooler::Current().DefaultDevice())
                             : device_;
}

bool PrintSurface::SetDevice(const QString& name)
{
    if (name.isEmpty()) {
        device_.clear();
        return true;
    }
    const auto devices = Spooler::Current().Devices();
    // The name must match exactly, including upper and lower case.
    if (std::find(devices.begin(), devices.end(), name.toStdString()) == devices.end())
        return false;
    device_ = name;
    return true;
}

bool PrintSurface::PaperSizeSupported(int paperCode) const
{
    return Spooler::Current().SupportsPaperSize(Device().toStdString(), paperCode);
}

bool PrintSurface::PrintDialog(int kind)
{
    ui::PrintDialogRequest request;
    request.kind = kind;
    request.initial = {Device().toStdString(), paperSize_, orientation_, marginLeft_,
                       marginRight_, marginTop_, marginBottom_};
    const auto chosen = ui::ChoosePrintSetup(request);
    if (!chosen)
        return false;
    // Each setter judges its own value, so a refused printer or paper keeps the old one while the
    // rest is taken over. An answer of 256 is refused by SetPaperSize, which leaves a size of the
    // user's own as it was.
    SetDevice(QString::fromStdString(chosen->device));
    SetPaperSize(chosen->paperSize);
    SetOrientation(chosen->orientation);
    marginLeft_ = chosen->marginLeft;
    marginRight_ = chosen->marginRight;
    marginTop_ = chosen->marginTop;
    marginBottom_ = chosen->marginBottom;
    return true;
}

bool PrintSurface::PrintDoc(int fromPage, int toPage) const
{
    // Besides refusing an unfinished document, this guarantees at least one page, which the clamps
    // below need for valid bounds.
    if (open_ || PageCount() == 0)
        return false;
    PrintJob job;
    job.device = Device().toStdString();
    job.title = docName_.toStdString();
    // The range may be given backwards or run past the end: 5 to 2 in a document of 3 pages prints
    // 2 to 3.
    job.fromPage = std::clamp(std::min(fromPage, toPage), 1, PageCount());
    job.toPage = std::clamp(std::max(fromPage, toPage), 1, PageCount());
    job.copies = copies_;
    job.duplex = duplex_;
    job.paperBin = paperBin_;
    return Spooler::Current().Print(document_, job);
}

double PrintSurface::TwipsPerPixelX()
{
    return kTwipsPerInch / ScreenDotsPerInch(true);
}

double PrintSurface::TwipsPerPixelY()
{
    return kTwipsPerInch / ScreenDotsPerInch(false);
}

}  // namespace printer
