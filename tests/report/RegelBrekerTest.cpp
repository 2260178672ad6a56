// The report's own line breaker, used for very long plain texts, breaks an
// ordinary text where the document layout breaks it (blanks hanging, a break
// after a hyphen, kerned pairs measured as drawn), so that a description
// does not wrap differently for being long.
#include "report/RegelBreker.h"

#include "platform/printer/TwipsFont.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Returns each line that Qt's document layout makes, as a start offset in the whole text and a
// length. Lines start relative to their block, so the block's position is added; without it each
// paragraph after the first would count from zero again.
std::vector<RegelBreker::Regel> DocumentRegels(const QString& tekst, const QFont& font, double breedte)
{
    QTextDocument document;
    // The breaker in the test measures on this same device; another resolution would give other
    // widths and other breaks.
    document.documentLayout()->setPaintDevice(&printer::TwipsFont::LayoutDevice());
    // A document has a margin by default, which would take width away from the lines.
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setPlainText(tekst);
    document.setTextWidth(breedte);
    // The layout works lazily. Asking for the size makes it finish, so that the blocks below have
    // all their lines.
    document.documentLayout()->documentSize();
    std::vector<RegelBreker::Regel> regels;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            regels.push_back({block.position() + block.layout()->lineAt(i).textStart(),
                              block.layout()->lineAt(i).textLength()});
    return regels;
}

QFont Font(const char* naam, double punten, bool vet = false)
{
    QFont font(naam);
    font.setPointSizeF(punten);
    font.setBold(vet);
    return font;
}

}  // namespace

TEST(RegelBrekerTest, BreaksAnOrdinaryTextWhereTheDocumentLayoutDoes)
{
    QString tekst;
    const char* woorden[] = {"Onderhoud ", "schilderwerk-buiten ", "AVO ", "kozijnen, ", "To ", "dakgoten  ",
                             "11 ", "Yvonne. ", "(hwa/dwa) ", "Wervel-kolom-afvoer "};
    for (int i = 0; i < 400; ++i) {
        tekst += woorden[i % 10];
        // Falls after words 97, 194, 291 and 388, so a paragraph ends at varying places in the
        // word cycle. The double break below falls after words 151 and 302 and leaves an empty
        // paragraph.
        if (i % 97 == 96) tekst += "\n";
        if (i % 151 == 150) tekst += "\n\n";
    }
    struct Geval {
        QFont font;
        double breedte;
    };
    for (const Geval& geval : {Geval{Font("Arial", 9), 2190}, Geval{Font("Arial", 8, true), 4000},
                               Geval{Font("Times New Roman", 10), 1500}, Geval{Font("Arial", 9), 700}}) {
        SCOPED_TRACE(geval.font.family().toStdString() + " " + std::to_string(geval.breedte));
        const std::vector<RegelBreker::Regel> verwacht = DocumentRegels(tekst, geval.font, geval.breedte);
        RegelBreker breker(geval.font, &printer::TwipsFont::LayoutDevice());
        const std::vector<RegelBreker::Regel> regels = breker.Breek(tekst, geval.breedte);
        // Must stop the test on a difference, because the loop indexes both lists with one
        // counter.
        ASSERT_EQ(regels.size(), verwacht.size());
        for (std::size_t i = 0; i < regels.size(); ++i)
            EXPECT_EQ(tekst.mid(regels[i].start, regels[i].lengte).toStdString(),
                      tekst.mid(verwacht[i].start, verwacht[i].lengte).toStdString())
                << i;
    }
}
