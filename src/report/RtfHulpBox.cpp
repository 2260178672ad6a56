#include "report/RtfHulpBox.h"

#include "platform/printer/PrintTypes.h"
#include "platform/printer/TwipsFont.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

RtfHulpBox::RtfHulpBox()
{
    document_.documentLayout()->setPaintDevice(&printer::TwipsFont::LayoutDevice());
    document_.setDocumentMargin(0);
    SetWidth(breedte_);
}

void RtfHulpBox::SetFont(const QString& naam, double punten, bool vet, bool cursief, bool onderstreept, long kleur)
{
    QFont font(naam);
    font.setPointSizeF(punten > 0 ? punten : 9);
    font.setBold(vet);
    font.setItalic(cursief);
    font.setUnderline(onderstreept);
    document_.setDefaultFont(font);
    QTextCursor all(&document_);
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(printer::ToQColor(printer::Color(kleur)));
    all.mergeCharFormat(format);
}

void RtfHulpBox::SetCentreren(bool aan)
{
    QTextCursor all(&document_);
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(aan ? Qt::AlignHCenter : Qt::AlignLeft);
    all.mergeBlockFormat(format);
}

void RtfHulpBox::SetWidth(double twips)
{
    breedte_ = twips;
    document_.setTextWidth(twips);
}

void RtfHulpBox::Clear()
{
    const QFont font = document_.defaultFont();
    document_.clear();
    document_.setDefaultFont(font);
    selStart_ = selLength_ = 0;
}

void RtfHulpBox::SetText(const QString& tekst)
{
    document_.setPlainText(tekst);
    selStart_ = 0, selLength_ = int(Text().size());
}

void RtfHulpBox::SetTextRTF(const QString& tekst)
{
    if (Qt::mightBeRichText(tekst)) document_.setHtml(tekst);
    else document_.setPlainText(tekst);
    selStart_ = 0, selLength_ = int(Text().size());
}

void RtfHulpBox::Layout() const
{
    // Lays every block out at the box's width before its lines are read.
    document_.documentLayout()->documentSize();
}

int RtfHulpBox::LineCount() const
{
    Layout();
    int count = 0;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        count += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return count;
}

int RtfHulpBox::LineIndex(int regel) const
{
    Layout();
    if (regel < 0) return -1;
    int line = 0;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const int lines = std::max(1, block.layout() ? block.layout()->lineCount() : 1);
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
    Layout();
    const QTextBlock block = document_.findBlock(teken);
    if (!block.isValid()) return 0;
    const int inBlock = teken - block.position();
    if (!block.layout() || block.layout()->lineCount() == 0) return 0;
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    if (!line.isValid()) return 0;
    QString text = block.text().mid(line.textStart(), line.textLength());
    return int(text.size());
}

std::optional<QString> RtfHulpBox::SelFontName() const
{
    std::optional<QString> name;
    QTextCursor cursor(const_cast<QTextDocument*>(&document_));
    const int end = std::min(selStart_ + std::max(selLength_, 1), int(Text().size()));
    for (int p = selStart_; p < end; ++p) {
        cursor.setPosition(p + 1);
        const QString family = cursor.charFormat().font().family();
        if (name && *name != family) return std::nullopt;
        name = family;
    }
    if (!name) return document_.defaultFont().family();
    return name;
}

std::optional<double> RtfHulpBox::SelFontSize() const
{
    std::optional<double> size;
    QTextCursor cursor(const_cast<QTextDocument*>(&document_));
    const int end = std::min(selStart_ + std::max(selLength_, 1), int(Text().size()));
    for (int p = selStart_; p < end; ++p) {
        cursor.setPosition(p + 1);
        const double points = cursor.charFormat().font().pointSizeF();
        if (size && *size != points) return std::nullopt;
        size = points;
    }
    if (!size) return document_.defaultFont().pointSizeF();
    return size;
}
