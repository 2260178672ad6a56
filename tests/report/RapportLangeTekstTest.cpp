// An element's description of 100,000 letters without a blank (text pasted
// from elsewhere, a long code): the report lays it out once, in a few
// seconds, and prints every letter of it, wrapped within its column and over
// as many pages as it takes; the XML export holds it whole. Each took over
// ten minutes when the text was laid out again at every font change.
#include "report/RapportRunFixture.h"

#include "platform/printer/RecordingSpooler.h"
#include "platform/printer/TwipsFont.h"
#include "platform/ui/Script.h"
#include "report/RtfHulpBox.h"
#include "report/clsRapportLibRtfbox.h"

#include <QFile>
#include <QProcess>

#include <filesystem>

using rapport_test::RapportRunTest;

namespace {

QString Woord(int lengte)
{
    QString woord;
    woord.reserve(lengte);
    for (int i = 0; i < lengte; ++i) woord += QChar('a' + i % 26);
    return woord;
}

}  // namespace

TEST_F(RapportRunTest, AnUnbrokenDescriptionOfAHundredThousandLettersIsPrintedWrappedOverThePages)
{
    const std::string woord = Woord(100000).toStdString();
    plan.Run("UPDATE Element SET mOmschrijving = ? WHERE ID_Element = 11", {ado::Variant(woord)});
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    Run(AfdrukPlan_Voorbeeld);

    // The description's lines follow each other, page after page, each a
    // piece of the word that fits its column.
    std::size_t gelezen = 0;
    int regels = 0;
    for (int pagina = 1; pagina <= device.Surface().PageCount(); ++pagina) {
        for (const std::string& tekst : Teksten(pagina)) {
            // Short texts of the page are no piece, but the word's last piece may be short.
            const bool stuk = tekst.size() >= 4 || gelezen + tekst.size() == woord.size();
            if (!stuk || woord.compare(gelezen, tekst.size(), tekst) != 0) continue;
            gelezen += tekst.size();
            ++regels;
            EXPECT_LT(tekst.size(), 200u) << "line " << regels;
        }
    }
    EXPECT_EQ(gelezen, woord.size());
    EXPECT_GT(regels, 500);
    EXPECT_GT(device.Surface().PageCount(), 10);
}

TEST_F(RapportRunTest, AnUnbrokenDescriptionOfAHundredThousandLettersIsExportedWholeToXml)
{
    const std::string woord = Woord(100000).toStdString();
    plan.Run("UPDATE Element SET mOmschrijving = ? WHERE ID_Element = 11", {ado::Variant(woord)});
    std::filesystem::create_directories(Map() + "/xml");
    std::filesystem::copy_file(TARVO4_PROGRAM_DIR "/xml/template.xsl", Map() + "/xml/template.xsl");
    const std::string xml = Map() + "/lang.xml";
    ui::Script script;
    Run(AfdrukPlan_XML, xml);
    EXPECT_TRUE(script.Log().empty());
    ASSERT_TRUE(QFile::exists(QString::fromStdString(xml)));
    QProcess xmllint;
    xmllint.start("xmllint", {"--xpath", "count(//@*[. = '" + QString::fromStdString(woord) + "'])",
                              QString::fromStdString(xml)});
    ASSERT_TRUE(xmllint.waitForFinished(60000));
    EXPECT_EQ(xmllint.readAllStandardOutput().trimmed(), "1") << xmllint.readAllStandardError().toStdString();
}

// Annuleren is heard while the lines of a long text are printed, not only
// between rows; pressed there, it ends the run without a preview.
TEST_F(RapportRunTest, AnnulerenIsHeardWithinTheLinesOfALongDescription)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    Run(AfdrukPlan_Voorbeeld);
    const int tussenRijen = vensters.vragen;
    ASSERT_GT(voorbeeld.getoond, 0);
    engine.reset();
    document.reset();

    plan.Run("UPDATE Element SET mOmschrijving = ? WHERE ID_Element = 11", {ado::Variant(Woord(100000).toStdString())});
    voorbeeld.getoond = 0;
    vensters.vragen = 0;
    vensters.annuleerBij = tussenRijen + 1;
    Run(AfdrukPlan_Voorbeeld);
    EXPECT_GT(vensters.vragen, tussenRijen);
    EXPECT_EQ(voorbeeld.getoond, 0);
}

// The box's lines leave out the break opportunities it put into a long run,
// and keep a text's ordinary words whole.
TEST(RtfHulpBoxTest, LinesOfALongRunHoldEveryLetterAndNoBreakMarks)
{
    RtfHulpBox box;
    const QString lang = Woord(5000);
    box.SetText("kort woord " + lang + " slot");
    box.SetFont("Arial", 9);
    box.SetWidth(3000);
    const QStringList regels = clsRapportLibRtfbox::GetLines(box);
    EXPECT_EQ(int(regels.size()), clsRapportLibRtfbox::GetLineCount(box));
    EXPECT_EQ(regels.join(QString()), "kort woord " + lang + " slot");
    for (int i = 0; i < int(regels.size()); ++i) {
        EXPECT_FALSE(regels[i].contains(RtfHulpBox::kBreekTeken)) << i;
        EXPECT_EQ(regels[i], clsRapportLibRtfbox::GetLine(box, i)) << i;
    }
    EXPECT_TRUE(regels.front().startsWith("kort woord "));
    EXPECT_TRUE(regels.back().endsWith(" slot"));

    // A font set changes the lines as the text is read next.
    box.SetFont("Arial", 18);
    EXPECT_GT(clsRapportLibRtfbox::GetLineCount(box), int(regels.size()));
    EXPECT_EQ(clsRapportLibRtfbox::GetLines(box).join(QString()), "kort woord " + lang + " slot");
}

// A long word's lines are filled: each holds as many letters as the column
// takes, drawn in the report's font, and not one more (the break marks once
// cut such a word into lines of 16 letters, a third of a column left empty).
TEST(RtfHulpBoxTest, TheLinesOfALongWordFillTheColumnAndStayWithinIt)
{
    const QString tekst = "kort woord " + Woord(5000) + " slot\n\nnog een alinea";
    QString zonderAlineas = tekst;
    zonderAlineas.remove('\n');
    struct Geval {
        double punten;
        double breedte;
    };
    for (const Geval geval : {Geval{9, 2190}, Geval{8, 4000}, Geval{12, 1200}}) {
        SCOPED_TRACE(geval.breedte);
        RtfHulpBox box;
        box.SetText(tekst);
        box.SetFont("Arial", geval.punten);
        box.SetWidth(geval.breedte);
        const QFont font = printer::TwipsFont::Make({"Arial", geval.punten});
        const QStringList regels = clsRapportLibRtfbox::GetLines(box);
        EXPECT_EQ(regels.join(QString()), zonderAlineas);
        EXPECT_TRUE(regels.contains(QString()));  // the empty paragraph
        for (int i = 0; i < int(regels.size()); ++i) {
            EXPECT_LE(printer::TwipsFont::TextWidth(font, regels[i].trimmed()), geval.breedte) << regels[i].toStdString();
            const bool inHetWoord = i + 1 < int(regels.size()) && !regels[i].contains(' ') && !regels[i].isEmpty() &&
                                    !regels[i + 1].isEmpty() && regels[i + 1][0].isLower();
            if (inHetWoord) {
                EXPECT_GT(printer::TwipsFont::TextWidth(font, regels[i] + regels[i + 1][0]), geval.breedte)
                    << regels[i].toStdString();
            }
        }
    }
}
