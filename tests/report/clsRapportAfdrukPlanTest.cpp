// A whole report run over a small plan: chooser, page set-up, both passes,
// page numbers and the output of the action.
#include "report/RapportRunFixture.h"

#include "platform/printer/RecordingSpooler.h"
#include "platform/printer/TwipsFont.h"
#include "platform/ui/Script.h"
#include "support/LocaleAmounts.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using rapport_test::RapportRunTest;

namespace {

std::vector<std::string> Vanaf(const std::vector<std::string>& texts, const std::string& first, std::size_t count)
{
    const auto at = std::find(texts.begin(), texts.end(), first);
    if (at == texts.end()) return {};
    return std::vector<std::string>(at, at + std::min<std::ptrdiff_t>(std::ptrdiff_t(count), texts.end() - at));
}

}  // namespace

TEST_F(RapportRunTest, APreviewShowsHeadingsRowsWithTheirYearAmountsAndPageNumbers)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});  // preview needs no printer
    Run(AfdrukPlan_Voorbeeld);

    // The totals follow on a page of their own.
    ASSERT_EQ(device.Surface().PageCount(), 2);
    EXPECT_EQ(voorbeeld.getoond, 1);
    EXPECT_EQ(voorbeeld.caption, "Afdrukvoorbeeld Plan");
    const auto texts = Teksten(1);
    // The headings: the columns, then the ten report years from the clock's year.
    // Each heading is cut to its column's width.
    const std::vector<std::string> koppen = {"Code", "Omschrijving", "Eenhe", "Aantal", "Prijs", "Kosten",
                                             "2025", "2026", "2027", "2028", "2029", "2030", "2031", "2032",
                                             "2033", "2034", "Totaal", "Sort #1", "Sort #5"};
    EXPECT_EQ(Vanaf(texts, "Code", koppen.size()), koppen);
    // The object rows show their quantity and the year totals of the action
    // below them (700 in 2025 and in the added 2027; the skipped 2031 costs
    // nothing), never a price or cost.
    // Amounts are in the user's notation.
    using testing_support::InLocale;
    EXPECT_EQ(Vanaf(texts, "A", 7), (std::vector<std::string>{"A", "Woning", "st", InLocale("2.00"), InLocale("700.00"),
                                                                InLocale("700.00"), InLocale("1,400.00")}));
    EXPECT_EQ(Vanaf(texts, "A.1", 7), (std::vector<std::string>{"A.1", "Dak", "m2", InLocale("50.00"), InLocale("700.00"),
                                                                  InLocale("700.00"), InLocale("1,400.00")}));
    // The action row: quantity, price and cost with two decimals, its year amounts and total.
    EXPECT_EQ(Vanaf(texts, "SCH", 9),
              (std::vector<std::string>{"SCH", "Schilderwerk", "m2", InLocale("50.00"), InLocale("14.00"),
                                        InLocale("700.00"), InLocale("700.00"), InLocale("700.00"), InLocale("1,400.00")}));
    EXPECT_EQ(texts.back(), "Blz. 1 van 2");
    EXPECT_EQ(vensters.log.front(), "kies");
    EXPECT_EQ(vensters.log.back(), "status Gereed...");
}

// The plan window's defects view shows objects and defects only; a report
// made while it is shown still reports the plan's actions and their years,
// where it showed the objects without an amount.
TEST_F(RapportRunTest, AReportMadeInTheDefectsViewShowsTheActionsAndTheirYearAmounts)
{
    plan.Run("DELETE FROM INI WHERE Section = 'Taken' AND Entry = 'Weergave'");
    plan.Run("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'Weergave', '-3')");
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    Run(AfdrukPlan_Voorbeeld);
    ASSERT_EQ(document->ViewMode(), -3);
    const auto texts = Teksten(1);
    using testing_support::InLocale;
    EXPECT_EQ(Vanaf(texts, "A", 7), (std::vector<std::string>{"A", "Woning", "st", InLocale("2.00"), InLocale("700.00"),
                                                                InLocale("700.00"), InLocale("1,400.00")}));
    EXPECT_EQ(Vanaf(texts, "SCH", 9),
              (std::vector<std::string>{"SCH", "Schilderwerk", "m2", InLocale("50.00"), InLocale("14.00"),
                                        InLocale("700.00"), InLocale("700.00"), InLocale("700.00"), InLocale("1,400.00")}));
}

TEST_F(RapportRunTest, APdfExportWritesTheDocumentToTheChosenFile)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    const std::string pdf = Map() + "/plan met spatie.pdf";
    Run(AfdrukPlan_Export_PDF, pdf);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_EQ(voorbeeld.getoond, 0);
    EXPECT_NE(std::find(vensters.log.begin(), vensters.log.end(), "Aanmaken PDF-bestand"), vensters.log.end());
}

TEST_F(RapportRunTest, PrintingWithoutPrintersWarnsAndMakesNothing)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script script;
    script.Reply(ui::vbOK);
    Run(AfdrukPlan_Afdrukken);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages().at(0).text, "Geen printer ge\xC3\xAFnstalleerd. Er kan\rgeen afdruk gemaakt worden.");
    EXPECT_TRUE(vensters.log.empty());
}

TEST_F(RapportRunTest, ACancelledChooserEndsTheRunSilently)
{
    printer::RecordingSpooler printers(std::vector<std::string>{"Kantoor"});
    vensters.annuleren = true;
    Run(AfdrukPlan_Afdrukken);
    EXPECT_EQ(vensters.log, std::vector<std::string>{"kies"});
    EXPECT_TRUE(printers.Jobs().empty());
}

TEST_F(RapportRunTest, ACentredHeaderItemStandsOnTheMiddleOfThePaper)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    vensters.bewerk = [](cAfdrDef& store) {
        ado::Recordset& rs = *store.RsDefOpties();
        rs.Fields("bProjectNaam").SetValue(std::int64_t(1));
        rs.Fields("sProjectNaam").SetValue(std::string("Midden van de pagina"));
        rs.Fields("uProjectNaam").SetValue(std::int64_t(1));
        rs.Update();
    };
    Run(AfdrukPlan_Voorbeeld);
    bool gevonden = false;
    for (const auto& command : device.Surface().Document().Commands(1))
        if (const auto* text = std::get_if<printer::TextCommand>(&command); text && text->text == "Midden van de pagina") {
            gevonden = true;
            // Equal margins of 1 cm: the middle of the printable area is the middle of the paper.
            const double midden = text->topLeft.x() + printer::TwipsFont::TextWidth(text->font, text->text) / 2;
            EXPECT_NEAR(midden, device.PageWidth() / 2, 1.0);
        }
    EXPECT_TRUE(gevonden);
}

// More years than the years column holds at full width: the year headings
// are shortened (and, if need be, thinned out) instead of running into each
// other ("20272028"). Read from the PDF by pdftotext: every heading is a word
// of its own, in order, and none overlaps the next.
TEST_F(RapportRunTest, YearHeadingsOfManyYearsNeverRunIntoEachOther)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    for (const int jaren : {20, 40}) {
        SCOPED_TRACE(jaren);
        vensters.bewerk = [jaren](cAfdrDef& store) {
            ado::Recordset& rs = *store.RsDefOpties();
            rs.Fields("nVanafJaar").SetValue(std::int64_t(2027));
            rs.Fields("nTmJaar").SetValue(std::int64_t(2027 + jaren - 1));
            rs.Update();
        };
        const std::string pdf = Map() + "/jaren" + std::to_string(jaren) + ".pdf";
        Run(AfdrukPlan_Export_PDF, pdf);
        QProcess lezer;
        lezer.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
        ASSERT_TRUE(lezer.waitForFinished(30000));
        const QString html = QString::fromUtf8(lezer.readAllStandardOutput());
        static const QRegularExpression woord(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>");
        double kopBoven = -1;
        std::vector<std::pair<double, double>> koppen;  // left and right of each year heading
        QStringList teksten;
        for (auto it = woord.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(4) == "Omschrijving" && kopBoven < 0) kopBoven = m.captured(2).toDouble();
            if (std::abs(m.captured(2).toDouble() - kopBoven) > 0.5 || !m.captured(4).contains(QRegularExpression("^\\d+$")))
                continue;
            koppen.emplace_back(m.captured(1).toDouble(), m.captured(3).toDouble());
            teksten << m.captured(4);
        }
        ASSERT_GE(koppen.size(), 5u) << html.toStdString();
        for (const QString& t : teksten) EXPECT_LE(t.size(), 4) << t.toStdString();
        for (std::size_t i = 1; i < koppen.size(); ++i)
            EXPECT_LT(koppen[i - 1].second, koppen[i].first) << teksten.join(' ').toStdString();
        EXPECT_EQ(teksten.last(), QString::number(2027 + jaren - 1).right(2)) << teksten.join(' ').toStdString();
    }
}
