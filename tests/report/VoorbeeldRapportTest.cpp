// The shipped example plan (three housing blocks, cycles moved, skipped and
// with extra years, two sort views) reported over its own years 2027 to 2046
// to PDF, spreadsheet and XML. The expected year sums come from the plan's
// rows through the cycle model, not through the report: every link of an
// action adds its cost times the quantity of each shown year of its cycle.
#include "report/LezerHulp.h"
#include "report/RapportRunFixture.h"

#include "RapportDef/cAfdrDef.h"
#include "model/clsCyclus.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/printer/RecordingSpooler.h"
#include "platform/ui/Script.h"
#include "support/LocaleAmounts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using rapport_test::RapportRunTest;

namespace {

constexpr int kVan = 2027;
constexpr int kTot = 2046;

std::string Tekst(const ado::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : v.ToText(); }

struct VoorbeeldSet {
    const char* naam;
    std::vector<std::pair<const char*, ado::Variant>> opties;
    int jaarVan = kVan, jaarTot = kTot;        // the years that keep their sums
    std::vector<std::pair<const char*, double>> staart;  // tail lines and their factor on the total
    std::vector<const char*> welInPdf;
};

class VoorbeeldRapportTest : public RapportRunTest {
protected:
    VoorbeeldRapportTest()
    {
        MetXmlSjabloon();
        MetVoorbeeldPlan();
    }

    std::map<int, double> JaarSommen() const
    {
        std::map<int, double> sommen;
        ado::Connection cn;
        cn.Open(plan.Path());
        ado::Recordset rs;
        rs.Open("SELECT e.dKosten, c.* FROM Koppel k JOIN Element e ON e.ID_Element = k.ID_Child "
                "JOIN Cyclus c ON c.ID_Element = e.ID_Element WHERE e.nType = 2",
                cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const auto getal = [&](const char* veld, long leeg) {
                const ado::Variant v = rs.Fields(veld).Value();
                return v.IsNull() || v.IsEmpty() ? leeg : long(v.ToLong());
            };
            clsCyclus cyclus;
            cyclus.InitCyclus(kVan, kTot, int(getal("nStartjaar", 0)), int(getal("nEindjaar", 0)),
                              int(getal("nCyclus", 1)), int(getal("nType", 0)), Tekst(rs.Fields("mOverslaan").Value()),
                              Tekst(rs.Fields("mOpschuiven").Value()), Tekst(rs.Fields("mJaren").Value()),
                              Tekst(rs.Fields("mAantallen").Value()));
            const double kosten = rs.Fields("dKosten").Value().ToDouble();
            for (const clsJaar& jaar : cyclus)
                if (jaar.JaarType() != 0 && !jaar.Overslaan()) sommen[jaar.Jaar()] += kosten * jaar.Aantal();
        }
        return sommen;
    }

    std::vector<double> verwachtTotalen_;
};

TEST_F(VoorbeeldRapportTest, TheExamplesTotalsMatchTheCyclesOfItsActionsInEveryOutput)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;  // a message would stop the run: none may come
    const std::vector<VoorbeeldSet> sets = {
        {"bedragen", {}, kVan, kTot, {}, {"Complex De Vogelwijk"}},
        {"per discipline", {{"nSorteerBeeld", ado::Variant(std::int64_t(1128))}}, kVan, kTot, {},
         {"Bouwkundig", "Werktuigbouwkundig"}},
        {"opslag en BTW in de staart",
         {{"bOpslag", ado::Variant(1.0)}, {"fPercOpslag", ado::Variant(5.0)}, {"bInStaartOpslag", ado::Variant(std::int64_t(1))},
          {"bBTW", ado::Variant(std::int64_t(1))}, {"fPercBTW", ado::Variant(21.0)}, {"bInStaartBTW", ado::Variant(std::int64_t(1))}},
         kVan, kTot, {{"incl. 5% opslag", 1.05}, {"incl. 21% BTW", 1.05 * 1.21}}, {"incl. 5% opslag"}},
        {"uitvoeringsjaren 2030 tot en met 2035",
         {{"bUitvoeringsjaar", ado::Variant(std::int64_t(1))}, {"nVanafUitvoeringsjaar", ado::Variant(std::int64_t(2030))},
          {"nTmUitvoeringsjaar", ado::Variant(std::int64_t(2035))}},
         2030, 2035, {}, {}},
    };
    const std::map<int, double> sommen = JaarSommen();
    ASSERT_FALSE(sommen.empty());

    std::vector<std::string> werkmappen;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const VoorbeeldSet& set = sets[i];
        SCOPED_TRACE(set.naam);
        vensters.bewerk = [&set](cAfdrDef& store) {
            ado::Recordset& rs = *store.RsDefOpties();
            rs.Fields("nVanafJaar").SetValue(std::int64_t(kVan));
            rs.Fields("nTmJaar").SetValue(std::int64_t(kTot));
            rs.Fields("bProjectNaam").SetValue(std::int64_t(1));
            for (const auto& [naam, waarde] : set.opties) rs.Fields(naam).SetValue(waarde);
            rs.Update();
        };
        std::map<int, double> verwacht;
        double totaal = 0;
        for (int jaar = set.jaarVan; jaar <= set.jaarTot; ++jaar)
            if (sommen.count(jaar)) verwacht[jaar] = sommen.at(jaar), totaal += sommen.at(jaar);

        const std::string basis = Map() + "/voorbeeld" + std::to_string(i);
        QFile::remove(QString::fromStdString(Map() + "/rapport/rapport.zqr"));
        Run(AfdrukPlan_XML, basis + ".xml");
        const std::string xml = basis + ".xml";
        EXPECT_EQ(rapport_test::Start("xmllint", {"--noout", QString::fromStdString(xml)}).code, 0);
        const auto html = rapport_test::Start("xsltproc", {QString::fromStdString(basis + ".xsl"), QString::fromStdString(xml)});
        EXPECT_EQ(html.code, 0);
        for (int jaar = kVan; jaar <= kTot; ++jaar) {
            const double rapport = testing_support::AmountOf(rapport_test::XPath(
                xml, QString("string(//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR[@nr='%1']/@totaal)").arg(jaar)));
            EXPECT_NEAR(rapport, verwacht.count(jaar) ? verwacht.at(jaar) : 0, 0.011) << jaar;
        }
        EXPECT_NEAR(testing_support::AmountOf(rapport_test::XPath(xml, "string(//STAARTGEGEVENS/TOTAAL[1]/@Totaal)")), totaal, 0.011);
        for (std::size_t s = 0; s < set.staart.size(); ++s)
            EXPECT_NEAR(testing_support::AmountOf(rapport_test::XPath(xml, QString("string(//STAARTGEGEVENS/TOTAAL[%1]/@Totaal)").arg(s + 2))),
                        totaal * set.staart[s].second, 0.05)
                << set.staart[s].first;

        Run(AfdrukPlan_Export_PDF, basis + ".pdf");
        const QString pdf = rapport_test::PdfTekst(basis + ".pdf");
        EXPECT_TRUE(pdf.contains("Totalen")) << pdf.toStdString();
        for (const char* tekst : set.welInPdf) EXPECT_TRUE(pdf.contains(tekst)) << tekst;
        for (const auto& [regel, factor] : set.staart) EXPECT_TRUE(pdf.contains(regel)) << regel;

        Run(AfdrukPlan_Export_xls, basis + ".xlsx");
        werkmappen.push_back(basis + ".xlsx");
        verwachtTotalen_.push_back(totaal);
    }
    const QString csv = QString::fromStdString(Map() + "/csv");
    QDir().mkpath(csv);
    ASSERT_TRUE(rapport_test::NaarCsv(werkmappen, csv));
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;
    for (std::size_t i = 0; i < werkmappen.size(); ++i) {
        SCOPED_TRACE(sets[i].naam);
        const auto rijen = rapport_test::CsvRijen(csv + "/voorbeeld" + QString::number(i) + ".csv");
        // A sheet has no pages: the year headings stand once, at its top,
        // and not again before the totals.
        const auto kop = [](const QStringList& r) {
            return std::any_of(r.begin(), r.end(), [](const QString& c) { return c.trimmed() == QString::number(kVan); }) &&
                   std::any_of(r.begin(), r.end(), [](const QString& c) { return c.trimmed() == QString::number(kTot); });
        };
        EXPECT_EQ(std::count_if(rijen.begin(), rijen.end(), kop), 1);
        const auto rij = std::find_if(rijen.begin(), rijen.end(), [](const QStringList& r) { return r.contains("Totalen"); });
        ASSERT_NE(rij, rijen.end());
        const bool gevonden = std::any_of(rij->begin(), rij->end(), [&](const QString& cel) {
            bool ok = false;
            const double v = testing_support::AmountOf(cel, &ok);
            return ok && std::abs(v - verwachtTotalen_[i]) < 0.011;
        });
        EXPECT_TRUE(gevonden) << rij->join('|').toStdString();
    }
}

}  // namespace

namespace {

// The rows of a report's PDF in print order, each with the row it is printed
// under: the nearest row above it of a higher plan level. A row is a line
// whose first word is the code of a plan element (codes do not repeat across
// the example's levels).
std::vector<std::string> PdfRijen(const QString& pdf, const std::map<std::string, int>& niveauVanCode)
{
    std::vector<std::string> rijen;
    std::vector<std::pair<std::string, int>> boven;  // the open rows, outermost first
    for (const QString& regel : pdf.split('\n')) {
        const QString woord = regel.trimmed().section(' ', 0, 0);
        const auto code = niveauVanCode.find(woord.toStdString());
        if (woord.isEmpty() || code == niveauVanCode.end()) continue;
        while (!boven.empty() && boven.back().second >= code->second) boven.pop_back();
        rijen.push_back(code->first + " < " + (boven.empty() ? std::string() : boven.back().first));
        boven.emplace_back(code->first, code->second);
    }
    return rijen;
}

// The same read from the XML export by xsltproc: every row node in document
// order with the code of the row node it hangs in.
std::vector<std::string> XmlRijen(const std::string& xml, const QString& map)
{
    const QString xsl = map + "/rijen.xsl";
    QFile bestand(xsl);
    if (!bestand.open(QIODevice::WriteOnly)) return {};
    bestand.write(R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text"/>
<xsl:template match="/">
  <xsl:for-each select="//OBJECT|//ACTIE|//POST|//MIDDEL">
    <xsl:value-of select="normalize-space(@Code)"/><xsl:text> &lt; </xsl:text>
    <xsl:value-of select="normalize-space(parent::OBJECT/@Code|parent::ACTIE/@Code|parent::POST/@Code|parent::MIDDEL/@Code)"/>
    <xsl:text>&#10;</xsl:text>
  </xsl:for-each>
</xsl:template>
</xsl:stylesheet>
)xsl");
    bestand.close();
    std::vector<std::string> rijen;
    for (const QString& regel : rapport_test::Start("xsltproc", {xsl, QString::fromStdString(xml)}).uit.split('\n'))
        if (!regel.isEmpty()) rijen.push_back(regel.toStdString());
    return rijen;
}

TEST_F(VoorbeeldRapportTest, TheXmlNestsEveryRowUnderTheRowThePdfPrintsItUnder)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;  // a message would stop the run: none may come
    std::map<std::string, int> niveauVanCode;
    {
        ado::Connection cn;
        cn.Open(plan.Path());
        ado::Recordset rs;
        rs.Open("SELECT DISTINCT e.sCode, k.nNiveau FROM Koppel k JOIN Element e ON e.ID_Element = k.ID_Child", cn,
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            niveauVanCode[Tekst(rs.Fields("sCode").Value())] = int(rs.Fields("nNiveau").Value().ToLong());
    }
    // Every combination of unticked levels Complex (0), Gebouw (1), Bouwdeel
    // (2), Actie (3) and Begrotingsregel (4); Middel (5) stays ticked.
    for (int uit = 0; uit < 32; ++uit) {
        double niveaus = 1020;
        std::string naam = "zonder";
        for (int niveau = 0; niveau <= 4; ++niveau)
            if (uit & (1 << niveau)) niveaus -= double(1 << (niveau + 2)), naam += " " + std::to_string(niveau);
        SCOPED_TRACE(naam);
        vensters.bewerk = [niveaus](cAfdrDef& store) {
            ado::Recordset& rs = *store.RsDefOpties();
            rs.Fields("nVanafJaar").SetValue(std::int64_t(2027));
            rs.Fields("nTmJaar").SetValue(std::int64_t(2036));
            rs.Fields("dSelectieNiveaus").SetValue(niveaus);
            rs.Update();
        };
        const std::string basis = Map() + "/niveaus" + std::to_string(uit);
        QFile::remove(QString::fromStdString(Map() + "/rapport/rapport.zqr"));
        Run(AfdrukPlan_Export_PDF, basis + ".pdf");
        const std::vector<std::string> pdf = PdfRijen(rapport_test::PdfTekst(basis + ".pdf"), niveauVanCode);
        Run(AfdrukPlan_XML, basis + ".xml");
        const std::vector<std::string> xml = XmlRijen(basis + ".xml", QString::fromStdString(Map()));
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(xml.size(), pdf.size());
        const auto verschil = std::mismatch(pdf.begin(), pdf.end(), xml.begin(), xml.end());
        if (verschil.first != pdf.end() || verschil.second != xml.end()) {
            rapport_test::Bewaar(basis + ".pdf");
            rapport_test::Bewaar(basis + ".xml");
            ADD_FAILURE() << "row " << (verschil.first - pdf.begin()) << ": PDF \""
                          << (verschil.first != pdf.end() ? *verschil.first : "") << "\", XML \""
                          << (verschil.second != xml.end() ? *verschil.second : "") << "\"";
        }
    }
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;
}

}  // namespace

namespace {

// The example's reserves from 2027 in reports to 2036 and to 2056 (past the
// plan's last year 2046), with the plan window's years narrower than the
// report, as wide as the plan and wider than the report: every year two
// reports share holds the same reserve, in every action row and in the
// totals, and a year whose next occurrence lies past the window or the
// report still holds its share of it.
TEST_F(VoorbeeldRapportTest, TheExamplesReservesDoNotDependOnTheReportsRangeNorTheWindowsYears)
{
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;  // a message would stop the run: none may come
    struct Run_ {
        int vensterVan, vensterTm, tm;
    };
    const std::vector<Run_> runs = {{2027, 2046, 2036}, {2027, 2036, 2036}, {2027, 2056, 2036}, {2031, 2040, 2036},
                                    {2027, 2036, 2056}, {2027, 2046, 2056}};
    std::vector<std::string> xml;
    for (const Run_& r : runs) {
        testing_support::Run(plan.Path(), "UPDATE INI SET Data = '" + std::to_string(r.vensterVan) +
                                              "' WHERE Section = 'Taken' AND Entry = 'StartJaar'");
        testing_support::Run(plan.Path(), "UPDATE INI SET Data = '" + std::to_string(r.vensterTm) +
                                              "' WHERE Section = 'Taken' AND Entry = 'EindJaar'");
        vensters.bewerk = [tm = r.tm](cAfdrDef& store) {
            ado::Recordset& rs = *store.RsDefOpties();
            rs.Fields("nVanafJaar").SetValue(std::int64_t(kVan));
            rs.Fields("nTmJaar").SetValue(std::int64_t(tm));
            rs.Fields("nBedragenAfdrukken").SetValue(std::int64_t(1));
            rs.Fields("nVanafReserveringen").SetValue(std::int64_t(kVan));
            rs.Update();
        };
        QFile::remove(QString::fromStdString(Map() + "/rapport/rapport.zqr"));
        xml.push_back(Map() + "/reserves" + std::to_string(xml.size()) + ".xml");
        Run(AfdrukPlan_XML, xml.back());
    }
    for (std::size_t i = 1; i < runs.size(); ++i) {
        SCOPED_TRACE("venster " + std::to_string(runs[i].vensterVan) + "-" + std::to_string(runs[i].vensterTm) +
                     ", rapport tot " + std::to_string(runs[i].tm));
        for (int jaar = kVan; jaar <= 2036; ++jaar) {
            const QString totaal = QString("string(//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR[@nr='%1']/@totaal)").arg(jaar);
            EXPECT_EQ(rapport_test::XPath(xml[i], totaal), rapport_test::XPath(xml[0], totaal)) << jaar;
            EXPECT_NE(rapport_test::XPath(xml[i], totaal), "") << jaar;
            // Every action's year, in document order (the same rows in all).
            const QString rijen = QString("//ACTIE/JAREN/JAAR[@nr='%1']/@totaal").arg(jaar);
            EXPECT_EQ(rapport_test::XPath(xml[i], rijen), rapport_test::XPath(xml[0], rijen)) << jaar;
        }
    }
    // GEV03 (every 10 years from 2032): 2033 to 2036 share its occurrence of
    // 2042, past the narrowest window and the shorter report.
    const QString gev03 = "string(//ACTIE[normalize-space(@Code)='GEV03'][1]/JAREN/JAAR[@nr='2034']/@totaal)";
    for (const std::string& x : xml) EXPECT_NE(testing_support::AmountOf(rapport_test::XPath(x, gev03)), 0.0) << x;
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;
}

}  // namespace
