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
        QDir().mkpath(QString::fromStdString(Map() + "/xml"));
        QFile::copy(TARVO4_PROGRAM_DIR "/xml/template.xsl", QString::fromStdString(Map() + "/xml/template.xsl"));
        QFile::remove(QString::fromStdString(plan.Path()));
        QFile::copy(TARVO4_PROGRAM_DIR "/Voorbeelden/Voorbeeld.mjp", QString::fromStdString(plan.Path()));
        QFile::setPermissions(QString::fromStdString(plan.Path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
