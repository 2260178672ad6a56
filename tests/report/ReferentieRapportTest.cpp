// Every printed row, group row and total of the example plan's reports, in
// the XML, the PDF and the workbook, against the reference worked out apart
// from the program (ReferentieBegroting): for a table of plans (as shipped,
// the window's years narrower and wider than the report or moved, "x per
// jaar" cycles with years of their own quantity, open start years, a levels
// table that names only some levels) and of report options (execution
// amounts, reserves from two years, ranges inside, past the end and before
// the start of the plan's years, a level left out, the execution-year
// filter, a sort view, a level's code filter that leaves budget lines out).
#include "report/LezerHulp.h"
#include "report/ReferentieBegroting.h"
#include "report/RapportRunFixture.h"

#include "RapportDef/cAfdrDef.h"
#include "platform/printer/RecordingSpooler.h"
#include "platform/ui/Script.h"
#include "support/LocaleAmounts.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <sstream>
#include <map>
#include <optional>
#include <set>

using rapport_test::RapportRunTest;

namespace {

struct PlanVariant {
    const char* naam;
    std::vector<std::string> sql;  // the changes to the shipped example
    int vensterVan = 2027, vensterTm = 2046;  // the plan window's years
};

struct OptieSet {
    const char* naam;
    referentie::Opties opties;
    long sorteerBeeld = 0;  // a sort view: its totals only are worked out apart
};

struct Geval {
    PlanVariant plan;
    OptieSet set;
};

void PrintTo(const Geval& g, std::ostream* uit) { *uit << g.plan.naam << " / " << g.set.naam; }

referentie::Opties Uitvoering(int van, int tm)
{
    referentie::Opties o;
    o.van = van, o.tm = tm;
    return o;
}

referentie::Opties Reserves(int van, int tm, int vanaf)
{
    referentie::Opties o = Uitvoering(van, tm);
    o.reserves = true, o.reservesVanaf = vanaf;
    return o;
}

referentie::Opties Filter(referentie::Opties o, int van, int tm)
{
    o.uitvoering = true, o.uitvoeringVan = van, o.uitvoeringTm = tm;
    return o;
}

// The code filter of link level `niveau`, leaving out the codes of `muv`.
referentie::Opties CodeFilter(referentie::Opties o, int niveau, const char* muv)
{
    o.codeFilterNiveau = niveau, o.codeFilterMuv = muv;
    return o;
}

referentie::Opties Zonder(referentie::Opties o, int niveau)
{
    o.niveaus &= ~(1u << (niveau + 2));
    return o;
}

const PlanVariant kVoorbeeld{"voorbeeld", {}};
const PlanVariant kVenster2036{"venster tot 2036", {}, 2027, 2036};
const PlanVariant kVenster2056{"venster tot 2056", {}, 2027, 2056};
const PlanVariant kVensterVanaf2031{"venster vanaf 2031", {}, 2031, 2046};
const PlanVariant kJarenVeranderd{"jaren 2030 tot 2040", {}, 2030, 2040};
// Years of their own quantity, also on "x per jaar" cycles, and a year whose
// quantity was set to nothing.
const PlanVariant kAantallen{"eigen aantallen",
                             {"UPDATE Cyclus SET mAantallen = '2032:3;' WHERE ID_Cyclus = 128",
                              "UPDATE Cyclus SET mAantallen = '2029:2.5;2031:0;' WHERE ID_Cyclus = "
                              "(SELECT MIN(ID_Cyclus) FROM Cyclus WHERE nType = 1)"}};
const PlanVariant kOpenStart{"open startjaren", {"UPDATE Cyclus SET nStartjaar = 0 WHERE nStartjaar = 2027"}};
// Occurrences that fall due after 2036 moved back into the report's years:
// DAK02's of 2037 to 2035, GEV01's of 2074 (its cycle is forty years) to
// 2036, and TRP03's of 2042 to 2040 and from there on to 2033.
const PlanVariant kTeruggeschoven{"teruggeschoven na 2036",
                                  {"UPDATE Cyclus SET mOpschuiven = '2037-2035;' WHERE ID_Element = 231",
                                   "UPDATE Cyclus SET mOpschuiven = '2074-2036;' WHERE ID_Element = 104",
                                   "UPDATE Cyclus SET mOpschuiven = '2042-2040;2040-2033;' WHERE ID_Element = 177"},
                                  2027, 2036};
// TRP03 (180 units, every fifteen years) gets a second budget line of 10 a
// unit, so that it costs 180 x (52.40 + 10).
const PlanVariant kTweedeRegel{
    "TRP03 met een tweede begrotingsregel",
    {"INSERT INTO Element (ID_Element, nType, sCode, mOmschrijving, sEenheid, dAantal, dPrijs, dKosten, bBerekend) "
     "VALUES (9001, 3, 'B80.99', 'Steigerwerk', 'm2', 180, 10, 1800, 0)",
     "INSERT INTO Koppel (ID_Parent, nParentType, ID_Child, nChildType, nNiveau, dHoeveelheid, dKosten, sType) "
     "VALUES (177, 2, 9001, 3, 4, 1, 1800, 'N')",
     "UPDATE Element SET dPrijs = 62.4, dKosten = 11232 WHERE ID_Element = 177"}};
const PlanVariant kDeelNiveaus{"Niveau noemt de bovenste drie", {"DELETE FROM Niveau WHERE nNiveau >= 4"}};

const OptieSet kBedragen{"bedragen 2027-2036", Uitvoering(2027, 2036)};
const OptieSet kReserves{"reserves 2027-2036 vanaf 2027", Reserves(2027, 2036, 2027)};
const OptieSet kReservesLater{"reserves 2027-2036 vanaf 2031", Reserves(2027, 2036, 2031)};
const OptieSet kReservesTot2056{"reserves 2027-2056 vanaf 2027", Reserves(2027, 2056, 2027)};
const OptieSet kReservesNaHetEinde{"reserves 2040-2056 vanaf 2027", Reserves(2040, 2056, 2027)};
const OptieSet kReservesErvoor{"reserves 2022-2031 vanaf 2024", Reserves(2022, 2031, 2024)};
const OptieSet kBedragenErvoor{"bedragen 2025-2036", Uitvoering(2025, 2036)};
const OptieSet kZonderGebouw{"reserves zonder Gebouw", Zonder(Reserves(2027, 2036, 2027), 1)};
const OptieSet kZonderBouwdeel{"bedragen zonder Bouwdeel", Zonder(Uitvoering(2027, 2036), 2)};
const OptieSet kFilterLater{"uitvoering 2040-2046 op 2027-2036", Filter(Uitvoering(2027, 2036), 2040, 2046)};
const OptieSet kFilterReserves{"reserves met uitvoering 2029-2034", Filter(Reserves(2027, 2036, 2027), 2029, 2034)};
// The budget lines' code filter leaves out TRP03's second line, the one
// line of TRP05 ("12 x per jaar") and the one line of DAK02, whose 18.6
// units of 51.30 make a price of 1.539 for each of its 620 units.
const OptieSet kRegelsWeg{"bedragen zonder B80.09, B80.99 en B20.03",
                          CodeFilter(Uitvoering(2027, 2036), 4, "B80.09;B80.99;B20.03;")};
const OptieSet kRegelsWegReserves{"reserves zonder B80.09, B80.99 en B20.03",
                                  CodeFilter(Reserves(2027, 2036, 2027), 4, "B80.09;B80.99;B20.03;")};
const OptieSet kPerDiscipline{"reserves per discipline", Reserves(2027, 2036, 2027), 1128};
const OptieSet kBedragenPerDiscipline{"bedragen per discipline", Uitvoering(2027, 2036), 1128};

std::string CodeVan(const std::string& pad) { return pad.substr(pad.rfind('/') + 1); }

// How amounts are printed: to the cent, in whole euros or in thousands.
struct Notatie {
    double eenheid = 0.01;  // the last digit printed
    double schaal = 1;      // 1000 for thousands
};
constexpr Notatie kCenten{0.01, 1};

// A row's amounts as a page or a sheet prints them: the years that hold an
// amount, then the row's total (an amount that rounds to nothing is not
// printed, or printed as 0, which the reader passes over).
std::vector<double> Gedrukt(const referentie::Jaren& jaren, const referentie::Opties& o, Notatie n = kCenten)
{
    std::vector<double> bedragen;
    double som = 0;
    for (int jaar = o.van; jaar <= o.tm; ++jaar) {
        const double v = (jaren.count(jaar) ? jaren.at(jaar) : 0.0) / n.schaal;
        som += v;
        if (std::abs(v) >= n.eenheid / 2) bedragen.push_back(v);
    }
    if (std::abs(som) >= n.eenheid / 2) bedragen.push_back(som);
    return bedragen;
}

// Whether the last amounts of a printed line are the expected ones, each
// printed to `eenheid`.
::testing::AssertionResult Eindigt(const std::vector<double>& regel, const std::vector<double>& verwacht,
                                   double eenheid = kCenten.eenheid)
{
    bool gelijk = regel.size() >= verwacht.size();
    for (std::size_t i = 0; gelijk && i < verwacht.size(); ++i)
        gelijk = std::abs(regel[regel.size() - verwacht.size() + i] - verwacht[i]) <= eenheid / 2 + 0.001;
    if (gelijk) return ::testing::AssertionSuccess();
    std::ostringstream uit;
    uit << "printed";
    for (double v : regel) uit << " " << v;
    uit << "; expected to end in";
    for (double v : verwacht) uit << " " << v;
    return ::testing::AssertionFailure() << uit.str();
}

// The first word of a printed line.
QString EersteWoord(const QString& regel) { return regel.trimmed().section(QRegularExpression("\\s+"), 0, 0); }

// The rows of the reference in print order, each at the next line (of the
// page, or of the sheet) that starts with its code.
template <typename Regel>
void VolgRijen(const referentie::Uitkomst& ref, const referentie::Opties& o, const std::vector<Regel>& regels,
               const char* wat, const std::function<QString(const Regel&)>& code,
               const std::function<std::vector<double>(const Regel&)>& bedragen, Notatie n = kCenten)
{
    std::size_t at = 0;
    for (const referentie::Rij& rij : ref.rijen) {
        const QString gezocht = QString::fromStdString(CodeVan(rij.pad));
        std::size_t i = at;
        while (i < regels.size() && code(regels[i]) != gezocht) ++i;
        if (i == regels.size()) {
            ADD_FAILURE() << wat << " lacks row " << rij.pad;
            continue;
        }
        EXPECT_TRUE(Eindigt(bedragen(regels[i]), Gedrukt(rij.jaren, o, n), n.eenheid)) << wat << " " << rij.pad;
        at = i + 1;
    }
}

// Every object and action row of the XML: the codes of the rows it hangs
// under and its own, joined by "/", with its years.
std::map<std::string, referentie::Jaren> XmlRijen(const std::string& xml, const QString& map)
{
    const QString xsl = map + "/referentie.xsl";
    QFile bestand(xsl);
    if (!bestand.open(QIODevice::WriteOnly)) return {};
    bestand.write(R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text"/>
<xsl:template match="/">
  <xsl:for-each select="//OBJECT|//ACTIE">
    <xsl:for-each select="ancestor-or-self::OBJECT|ancestor-or-self::ACTIE|ancestor-or-self::POST|ancestor-or-self::MIDDEL">
      <xsl:value-of select="normalize-space(@Code)"/><xsl:if test="position() != last()">/</xsl:if>
    </xsl:for-each>
    <xsl:for-each select="JAREN/JAAR"><xsl:text>&#9;</xsl:text><xsl:value-of select="@nr"/>=<xsl:value-of select="@totaal"/></xsl:for-each>
    <xsl:text>&#10;</xsl:text>
  </xsl:for-each>
</xsl:template>
</xsl:stylesheet>
)xsl");
    bestand.close();
    std::map<std::string, referentie::Jaren> rijen;
    for (const QString& regel : rapport_test::Start("xsltproc", {xsl, QString::fromStdString(xml)}).uit.split('\n')) {
        const QStringList delen = regel.split('\t');
        if (delen.front().isEmpty()) continue;
        referentie::Jaren& jaren = rijen[delen.front().toStdString()];
        for (int i = 1; i < delen.size(); ++i) {
            const QString jaar = delen[i].section('=', 0, 0), bedrag = delen[i].section('=', 1);
            if (!bedrag.trimmed().isEmpty()) jaren[jaar.toInt()] = testing_support::AmountOf(bedrag);
        }
    }
    return rijen;
}

double In(const referentie::Jaren& jaren, int jaar) { return jaren.count(jaar) ? jaren.at(jaar) : 0.0; }


// The amounts at the end of a PDF line, as the page prints them.
std::vector<double> Bedragen(const QString& regel)
{
    static const QRegularExpression bedrag(R"((?:^|\s)(-?\d(?:[\d.,]*\d)?)(?=\s|$))");
    std::vector<double> bedragen;
    for (auto it = bedrag.globalMatch(regel); it.hasNext();) {
        bool ok = false;
        const double v = testing_support::AmountOf(it.next().captured(1), &ok);
        if (ok && v != 0) bedragen.push_back(v);
    }
    return bedragen;
}

class ReferentieRapportTest : public RapportRunTest, public ::testing::WithParamInterface<Geval> {
protected:
    ReferentieRapportTest()
    {
        MetXmlSjabloon();
        MetVoorbeeldPlan();
    }

    void MaakPlan(const PlanVariant& p)
    {
        for (const std::string& sql : p.sql) testing_support::Run(plan.Path(), sql);
        testing_support::Run(plan.Path(), "DELETE FROM INI WHERE Section = 'Taken' AND Entry IN ('StartJaar', 'EindJaar')");
        testing_support::Run(plan.Path(), "INSERT INTO INI VALUES ('Tarvo4', 'Taken', 'StartJaar', '" +
                                              std::to_string(p.vensterVan) + "')");
        testing_support::Run(plan.Path(), "INSERT INTO INI VALUES ('Tarvo4', 'Taken', 'EindJaar', '" +
                                              std::to_string(p.vensterTm) + "')");
    }

    // The page's and the sheet's rows and totals.
    void PdfEnWerkmap(const Geval& g, const referentie::Uitkomst& ref, const std::string& basis)
    {
        const referentie::Opties& o = g.set.opties;
        const Notatie n = PdfNotatie(o);
        const QStringList pdf = rapport_test::PdfTekst(basis + ".pdf").split('\n');
        const std::vector<QString> regels(pdf.begin(), pdf.end());
        const auto totalen = std::find_if(regels.begin(), regels.end(), [](const QString& r) { return EersteWoord(r) == "Totalen"; });
        ASSERT_NE(totalen, regels.end());
        // Thirty years leave a column too narrow even for thousands: the
        // page marks what it cuts, and the XML and the sheet carry the check.
        if (totalen->contains('!')) {
            EXPECT_GT(o.tm - o.van + 1, 12) << "the page cuts amounts: " << totalen->toStdString();
        } else {
            EXPECT_TRUE(Eindigt(Bedragen(*totalen), Gedrukt(ref.totalen, o, n), n.eenheid)) << "PDF Totalen";
            if (g.set.sorteerBeeld == 0) VolgRijen<QString>(ref, o, regels, "PDF", EersteWoord, Bedragen, n);
        }

        const QString csv = QString::fromStdString(Map() + "/csv");
        QDir().mkpath(csv);
        ASSERT_TRUE(rapport_test::NaarCsv({basis + ".xlsx"}, csv));
        const std::vector<QStringList> rijen = rapport_test::CsvRijen(csv + "/" + QFileInfo(QString::fromStdString(basis)).fileName() + ".csv");
        const auto celCode = [](const QStringList& r) {
            for (const QString& cel : r)
                if (!cel.trimmed().isEmpty()) return cel.trimmed();
            return QString();
        };
        const auto celBedragen = [](const QStringList& r) {
            std::vector<double> bedragen;
            for (const QString& cel : r) {
                bool ok = false;
                const double v = testing_support::AmountOf(cel, &ok);
                if (ok && std::abs(v) >= 0.005) bedragen.push_back(v);
            }
            return bedragen;
        };
        const auto totaalRij = std::find_if(rijen.begin(), rijen.end(), [&](const QStringList& r) { return celCode(r) == "Totalen"; });
        ASSERT_NE(totaalRij, rijen.end());
        EXPECT_TRUE(Eindigt(celBedragen(*totaalRij), Gedrukt(ref.totalen, o))) << "werkmap Totalen";
        if (g.set.sorteerBeeld == 0)
            VolgRijen<QStringList>(ref, o, rijen, "werkmap", celCode, celBedragen);
    }

    // A page has room for whole euros in ten year columns and for thousands
    // in a few more; a sheet takes every amount to the cent.
    static Notatie PdfNotatie(const referentie::Opties& o)
    {
        return o.tm - o.van + 1 > 10 ? Notatie{1, 1000} : Notatie{1, 1};
    }

    static void ZetCodeFilter(cAfdrDef& store, int nummer, const referentie::Opties& o)
    {
        store.LeesDefOptiesFilter(nummer, o.codeFilterNiveau + 1);
        ado::Recordset& rs = *store.RsDefOptiesFilter();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Fields(store.FLD_FILTER_INDEX).Value().ToLong() == o.codeFilterNiveau + 1) {
                rs.Fields(store.FLD_FILTER_MUV).SetValue(o.codeFilterMuv);
                rs.Update();
            }
    }

    void ZetOpties(const OptieSet& set, std::optional<Notatie> pagina = std::nullopt)
    {
        const long afronden = !pagina ? 0 : pagina->schaal == 1 ? 1 : 2;
        vensters.bewerk = [set, afronden, nummer = vensters.nummer](cAfdrDef& store) {
            const referentie::Opties& o = set.opties;
            ado::Recordset& rs = *store.RsDefOpties();
            const auto getal = [&](const char* veld, long v) { rs.Fields(veld).SetValue(std::int64_t(v)); };
            getal("nVanafJaar", o.van);
            getal("nTmJaar", o.tm);
            getal("nBedragenAfdrukken", o.reserves ? 1 : 0);
            getal("nVanafReserveringen", o.reservesVanaf);
            getal("bUitvoeringsjaar", o.uitvoering ? 1 : 0);
            getal("nVanafUitvoeringsjaar", o.uitvoeringVan);
            getal("nTmUitvoeringsjaar", o.uitvoeringTm);
            getal("nSorteerBeeld", set.sorteerBeeld);
            rs.Fields("dSelectieNiveaus").SetValue(double(o.niveaus));
            getal("nBedragenAfronden", afronden);
            if (o.codeFilterNiveau >= 0) rs.Fields("dFilterNiveaus").SetValue(double(1u << (o.codeFilterNiveau + 2)));
            rs.Update();
            if (o.codeFilterNiveau >= 0) ZetCodeFilter(store, nummer, o);
        };
    }
};

constexpr double kCent = 0.011;

TEST_P(ReferentieRapportTest, EveryRowAndTotalAgreesWithTheReference)
{
    const Geval& g = GetParam();
    const referentie::Opties& o = g.set.opties;
    MaakPlan(g.plan);
    ZetOpties(g.set);
    const referentie::Uitkomst ref = referentie::Bereken(plan.Path(), o, g.plan.vensterVan);
    ASSERT_FALSE(ref.rijen.empty());

    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;  // a message would stop the run: none may come
    const std::string basis = Map() + "/referentie";
    Run(AfdrukPlan_XML, basis + ".xml");
    Run(AfdrukPlan_Export_xls, basis + ".xlsx");
    ZetOpties(g.set, PdfNotatie(o));
    Run(AfdrukPlan_Export_PDF, basis + ".pdf");
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;
    const auto bewaar = [&] {
        for (const char* ext : {".xml", ".pdf", ".xlsx"}) rapport_test::Bewaar(basis + ext);
    };

    // The totals, in all three.
    const std::string xml = basis + ".xml";
    for (int jaar = o.van; jaar <= o.tm; ++jaar)
        EXPECT_NEAR(testing_support::AmountOf(rapport_test::XPath(
                        xml, QString("string(//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR[@nr='%1']/@totaal)").arg(jaar))),
                    In(ref.totalen, jaar), kCent)
            << "XML Totalen " << jaar;

    // Every row of the reference, in the XML under the rows it is printed
    // under, and no row the reference does not print. A sort view's rows are
    // its own: there only its totals are worked out apart.
    if (g.set.sorteerBeeld == 0) {
        const auto rijen = XmlRijen(xml, QString::fromStdString(Map()));
        std::set<std::string> gezien;
        for (const referentie::Rij& rij : ref.rijen) {
            const auto gevonden = rijen.find(rij.pad);
            if (gevonden == rijen.end()) {
                ADD_FAILURE() << "XML lacks row " << rij.pad;
                continue;
            }
            gezien.insert(rij.pad);
            for (int jaar = o.van; jaar <= o.tm; ++jaar)
                EXPECT_NEAR(In(gevonden->second, jaar), In(rij.jaren, jaar), kCent) << rij.pad << " " << jaar;
        }
        for (const auto& [pad, jaren] : rijen)
            if (!gezien.count(pad)) ADD_FAILURE() << "XML prints a row the reference does not: " << pad;
    }
    PdfEnWerkmap(g, ref, basis);
    if (HasFailure()) bewaar();
}

INSTANTIATE_TEST_SUITE_P(
    Tabel, ReferentieRapportTest,
    ::testing::Values(Geval{kVoorbeeld, kBedragen}, Geval{kVoorbeeld, kReserves}, Geval{kVoorbeeld, kReservesLater},
                      Geval{kVoorbeeld, kReservesTot2056}, Geval{kVoorbeeld, kReservesNaHetEinde},
                      Geval{kVoorbeeld, kReservesErvoor}, Geval{kVoorbeeld, kZonderGebouw},
                      Geval{kVoorbeeld, kZonderBouwdeel}, Geval{kVoorbeeld, kFilterLater},
                      Geval{kVoorbeeld, kFilterReserves}, Geval{kVoorbeeld, kPerDiscipline},
                      Geval{kVenster2036, kReserves}, Geval{kVenster2036, kFilterLater},
                      Geval{kVenster2056, kReserves}, Geval{kVensterVanaf2031, kReserves},
                      Geval{kJarenVeranderd, kReservesTot2056}, Geval{kAantallen, kReserves},
                      Geval{kAantallen, kBedragen}, Geval{kAantallen, kZonderGebouw}, Geval{kOpenStart, kBedragenErvoor},
                      Geval{kOpenStart, kReservesErvoor}, Geval{kDeelNiveaus, kBedragenPerDiscipline},
                      Geval{kDeelNiveaus, kReserves}, Geval{kTeruggeschoven, kBedragen},
                      Geval{kTeruggeschoven, kReserves}, Geval{kTweedeRegel, kRegelsWeg},
                      Geval{kTweedeRegel, kRegelsWegReserves}),
    [](const auto& info) {
        std::string naam = std::string(info.param.plan.naam) + "_" + info.param.set.naam;
        for (char& c : naam)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return naam;
    });

}  // namespace
