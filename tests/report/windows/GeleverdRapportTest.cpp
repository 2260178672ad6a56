// The report a new user makes first: the shipped program folder's report
// definitions as they come (no page width, no option set by the test), the
// example plan, the default definition confirmed in the real chooser, and the
// report as PDF, in the preview, on a CUPS printer and as a spreadsheet. Read
// back by pdftotext, pdfinfo, LibreOffice and compared with the plan window's
// years grid. Page images of the first and the last page are kept under
// build/artefacts/rapport/ for a look.
#include "report/LezerHulp.h"
#include "report/RapportRunFixture.h"
#include "report/mRapportPrinten.h"
#include "report/windows/RapportSchermen.h"
#include "report/windows/frmRapport.h"
#include "report/windows/frmRapportXPrev.h"
#include "support/CupsServer.h"

#include "RealisticPlan.h"

#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uReportDef.h"
#include "frame/Global.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "model/clsKey.h"
#include "platform/printer/PreviewView.h"
#include "platform/ui/Script.h"
#include "windows/plan/frmPlan.h"

#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <map>

using rapport_test::RapportRunTest;

namespace {

// Amounts are printed in the user's number format (1,234.56 or 1.234,56).
double Bedrag(QString tekst)
{
    const QLocale taal = QLocale::system();
    tekst.remove(taal.groupSeparator()).remove(' ').replace(taal.decimalPoint(), ".");
    return tekst.toDouble();
}

struct Element {
    QString code;
    QString omschrijving;
    int soort;
};

// What a plan's actions cost per year, summed by SQL straight from the plan
// file's rows: every link of an action adds its cost times the quantity of
// each occurrence of its cycle that lands in van..tm. The occurrences follow
// the cycle's rows: every nCyclus years from nStartjaar (every year with
// nCyclus as quantity for type 1) up to nEindjaar or tm, a moved occurrence
// ("2035-2036;") going on from its new year, skipped ones left out, extra
// years inside the cycle's own years added and per-year quantities
// ("2029:6;") applied. With `optie`, only actions carrying that sort option;
// with `voorwaarde`, only the actions `e` for which that SQL condition holds.
// The year an occurrence due in `jaar` lands in: the one it is moved to, or
// its own. The next occurrence falls due a cycle after it.
QString Verzet(const QString& jaar)
{
    return QString("CASE WHEN instr(c.verzet, ';' || %1 || '-') > 0 "
                   "THEN CAST(substr(c.verzet, instr(c.verzet, ';' || %1 || '-') + 6, 4) AS INTEGER) ELSE %1 END")
        .arg(jaar);
}

std::map<int, double> OnafhankelijkeJaarSommen(const std::string& plan, int van, int tm, const QString& voorwaarde)
{
    const QString sql = QStringLiteral(R"(
WITH RECURSIVE
 rij AS (
   SELECT k.rowid AS k, IFNULL(e.dKosten, 0) AS kosten,
          CASE c.nType WHEN 1 THEN 1 ELSE IFNULL(c.nCyclus, 1) END AS stap,
          CASE c.nType WHEN 1 THEN IFNULL(c.nCyclus, 1) ELSE 1 END AS aantal,
          CASE IFNULL(c.nStartjaar, 0) WHEN 0 THEN %1 ELSE c.nStartjaar END AS eerste,
          IFNULL(c.nEindjaar, 0) AS eind,
          ';' || IFNULL(c.mOverslaan, '') AS overslaan, ';' || IFNULL(c.mOpschuiven, '') AS verzet,
          IFNULL(c.mJaren, '') AS extra, ';' || IFNULL(c.mAantallen, '') AS aantallen
   FROM Koppel k JOIN Element e ON e.ID_Element = k.ID_Child JOIN Cyclus c ON c.ID_Element = e.ID_Element
   WHERE e.nType = 2 AND (%3)),
 reeks AS (
   SELECT *, MIN(CASE WHEN eind < eerste THEN %2 ELSE eind END, %2) AS laatste FROM rij WHERE stap > 0),
 verzet(k, jaar, land) AS (
   SELECT k, eerste, %4 FROM reeks c WHERE eerste <= laatste
   UNION ALL
   SELECT v.k, v.land + c.stap, %5 FROM verzet v JOIN reeks c ON c.k = v.k
   WHERE v.land + c.stap <= c.laatste),
 extra(k, rest, jaar) AS (
   SELECT k, extra, NULL FROM reeks WHERE extra <> ''
   UNION ALL
   SELECT k, substr(rest, instr(rest, ';') + 1), CAST(substr(rest, 1, instr(rest, ';') - 1) AS INTEGER)
   FROM extra WHERE instr(rest, ';') > 0),
 valt AS (
   SELECT k, jaar, land FROM verzet
   UNION ALL
   SELECT e.k, e.jaar, e.jaar FROM extra e JOIN reeks c ON c.k = e.k
   WHERE e.jaar BETWEEN c.eerste AND c.laatste AND NOT EXISTS (SELECT 1 FROM verzet v WHERE v.k = e.k AND v.land = e.jaar))
SELECT v.land AS jaar,
       SUM(c.kosten * CASE WHEN instr(c.aantallen, ';' || v.land || ':') > 0
                           THEN CAST(substr(c.aantallen, instr(c.aantallen, ';' || v.land || ':') + 6) AS REAL)
                           ELSE c.aantal END) AS bedrag
FROM valt v JOIN reeks c ON c.k = v.k
WHERE v.land BETWEEN %1 AND %2 AND instr(c.overslaan, ';' || v.jaar || ';') = 0
GROUP BY v.land)")
                            .arg(van)
                            .arg(tm)
                            .arg(voorwaarde)
                            .arg(Verzet("eerste"), Verzet("(v.land + c.stap)"));
    ado::Connection cn;
    cn.Open(plan);
    ado::Recordset rs;
    rs.Open(sql.toStdString(), cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    std::map<int, double> sommen;
    for (; !rs.IsEOF(); rs.MoveNext()) sommen[int(rs.Fields("jaar").Value().ToLong())] = rs.Fields("bedrag").Value().ToDouble();
    return sommen;
}

std::map<int, double> OnafhankelijkeJaarSommen(const std::string& plan, int van, int tm, long optie = 0)
{
    return OnafhankelijkeJaarSommen(
        plan, van, tm,
        optie == 0 ? QString("1")
                   : QString("EXISTS (SELECT 1 FROM SorteerKoppel s WHERE s.ID_Element = e.ID_Element AND s.ID_Optie = %1)")
                         .arg(optie));
}

double Som(const std::map<int, double>& jaren)
{
    double totaal = 0;
    for (const auto& [jaar, bedrag] : jaren) totaal += bedrag;
    return totaal;
}

class GeleverdRapportTest : public RapportRunTest {
protected:
    GeleverdRapportTest() : schermen(Map())
    {
        // The shipped report files as they are, over the fixture's own.
        for (const char* bestand : {"rapport.zqt", "rapport/rapport.zqr", "xml/template.xsl"}) {
            const QString doel = QString::fromStdString(Map() + "/" + bestand);
            QDir().mkpath(QFileInfo(doel).path());
            QFile::remove(doel);
            QFile::copy(QString(TARVO4_PROGRAM_DIR "/") + bestand, doel);
            QFile::setPermissions(doel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        const std::string kopie = plan.File("Voorbeeld.mjp");
        QFile::copy(TARVO4_PROGRAM_DIR "/Voorbeelden/Voorbeeld.mjp", QString::fromStdString(kopie));
        QFile::setPermissions(QString::fromStdString(kopie), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Global::SetSettings(&mainSettings);
        host.windowMaker = [] { return std::make_unique<frmPlan>(); };
        document = Open(kopie);
        Begrotingen().SetActivePlan(document);
        device.SetVoorbeeld(&schermen);
        mRapportPrinten::Installeer(&schermen, &device, Map());
        elementen_ = LeesElementen(kopie);
    }
    ~GeleverdRapportTest() override
    {
        mRapportPrinten::Installeer(nullptr, nullptr);
        LaatsteRapportApparaat().clear();
        device.SetVoorbeeld(nullptr);
        if (document) {
            ui::Script sluiten;
            sluiten.Reply(ui::vbNo);
            document->CloseFile();
        }
        document.reset();
        Global::SetSettings(nullptr);
    }

    static std::vector<Element> LeesElementen(const std::string& pad)
    {
        std::vector<Element> lijst;
        ado::Connection cn;
        cn.Open(pad);
        ado::Recordset rs;
        rs.Open("SELECT sCode, mOmschrijving, nType FROM Element WHERE nType IN (1, 2)", cn, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            lijst.push_back({QString::fromStdString(rs.Fields("sCode").Value().ToText()),
                             QString::fromStdString(rs.Fields("mOmschrijving").Value().ToText()),
                             int(rs.Fields("nType").Value().ToLong())});
        return lijst;
    }

    // The chooser opens on the default definition; the user confirms it, or
    // picks the definition of that name first.
    void BevestigDeKeuze(const std::string& definitie = {})
    {
        script.Window([definitie](QDialog& venster) {
            auto& kiezer = dynamic_cast<frmRapport&>(venster);
            flex::FlexGrid& lijst = kiezer.uReportDef1().Grid();
            for (long rij = 1; rij < lijst.Rows() && !definitie.empty(); ++rij)
                if (lijst.TextMatrix(rij, 1) == definitie) lijst.SetRow(rij);
            kiezer.uReportDef1().CmdOK().click();
        });
    }

    std::string Maak(std::int16_t soort, const char* naam, const std::string& definitie = {})
    {
        const std::string pad = Map() + "/" + naam;
        BevestigDeKeuze(definitie);
        mRapportPrinten::RapportExporteren(soort, pad);
        return pad;
    }

    // Options of a definition of the shipped report file set before the run,
    // as the options window stores them.
    void ZetOpties(int definitie, const std::function<void(cAfdrDef&)>& bewerk)
    {
        cAfdrDef store;
        store.OpenDefinitie(Map() + "/rapport/rapport.zqr", Map() + "/rapport.zqt");
        store.LeesDef(definitie);
        store.LeesDefOpties(definitie, false);
        store.LeesDefOptiesFilter(definitie, 6);
        bewerk(store);
        store.SaveDefinitie(definitie);
    }
    static void ZetJaren(cAfdrDef& store, int van, int tm)
    {
        ado::Recordset& rs = *store.RsDefOpties();
        rs.Fields("nVanafJaar").SetValue(std::int64_t(van));
        rs.Fields("nTmJaar").SetValue(std::int64_t(tm));
        rs.Update();
    }

    // The plan window's years grid: the top object's amount per year as shown.
    std::map<int, double> JarenRaster()
    {
        auto* venster = dynamic_cast<frmPlan*>(document->PlanWindow());
        std::map<int, double> jaren;
        if (!venster) return jaren;
        Grid& raster = *venster->TakenGrid();
        clsKey sleutel;
        sleutel.InitKey(1, 101, 0);  // "VW", the complex: the sum of the plan
        const long rij = venster->PlanGrid()->vsGrid().Data().GetNode(sleutel.ToString());
        for (long kolom = 0; kolom < raster.Cols(); ++kolom) {
            const QString sleutelTekst = QString::fromStdString(raster.ColKey(kolom));
            if (!sleutelTekst.startsWith("COL")) continue;
            jaren[sleutelTekst.mid(3).toInt()] =
                Bedrag(QString::fromStdString(raster.vsGrid().Cell(flex::cellTextDisplay, rij, kolom).ToText()));
        }
        return jaren;
    }

    // The words of a page with their boxes (points), as pdftotext finds them.
    struct Woord {
        QString tekst;
        double links, rechts, boven;
    };
    static std::vector<Woord> Woorden(const std::string& pdf, int pagina)
    {
        const QString p = QString::number(pagina);
        return WoordenUit(
            rapport_test::Start("pdftotext", {"-bbox", "-f", p, "-l", p, QString::fromStdString(pdf), "-"}).uit);
    }
    static std::vector<Woord> WoordenUit(const QString& html)
    {
        static const QRegularExpression woord(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>");
        std::vector<Woord> woorden;
        for (auto it = woord.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            woorden.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
        }
        return woorden;
    }

    // A page's columns of amounts: where the year headings and "Totaal" end,
    // where "Kosten" ends, and the amounts right of it per line (by the top
    // of their words), each with the column it ends in.
    struct Bladzijde {
        std::map<int, double> jaarRechts;
        double totaalRechts = 0, kostenRechts = 0, kopBoven = -1;
        std::map<double, std::vector<Woord>> regels;
    };
    static Bladzijde Lees(const std::string& pdf, int pagina) { return Lees(Woorden(pdf, pagina)); }
    static Bladzijde Lees(const std::vector<Woord>& woorden)
    {
        Bladzijde b;
        for (const Woord& w : woorden)
            if (w.tekst == "Omschrijving" && b.kopBoven < 0) b.kopBoven = w.boven;
        static const QRegularExpression jaar("^(19|20)\\d\\d$");
        for (const Woord& w : woorden) {
            if (std::abs(w.boven - b.kopBoven) > 0.5) {
                if (w.boven > b.kopBoven) b.regels[std::round(w.boven * 2) / 2].push_back(w);
                continue;
            }
            if (jaar.match(w.tekst).hasMatch()) b.jaarRechts[w.tekst.toInt()] = w.rechts;
            if (w.tekst == "Totaal") b.totaalRechts = w.rechts;
            if (w.tekst == "Kosten") b.kostenRechts = w.rechts;
        }
        return b;
    }
    // Every page of a report, read in one run of pdftotext.
    static std::vector<Bladzijde> AlleBladzijden(const std::string& pdf)
    {
        const QString html = rapport_test::Start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"}, 300000).uit;
        std::vector<Bladzijde> bladzijden;
        for (const QString& pagina : html.split("<page ").mid(1)) bladzijden.push_back(Lees(WoordenUit(pagina)));
        return bladzijden;
    }
    // The year an amount ending at `rechts` stands under; 0 under "Totaal",
    // -1 under none.
    static int Kolom(const Bladzijde& b, double rechts)
    {
        for (const auto& [j, r] : b.jaarRechts)
            if (std::abs(r - rechts) < 1.5) return j;
        return std::abs(b.totaalRechts - rechts) < 1.5 ? 0 : -1;
    }
    // The line of a page that holds a word, and its amounts by column: the
    // year, or 0 for "Totaal".
    static std::map<int, double> RegelBedragen(const Bladzijde& b, const QString& woord, bool* gevonden = nullptr)
    {
        std::map<int, double> bedragen;
        if (gevonden) *gevonden = false;
        for (const auto& [boven, woorden] : b.regels) {
            if (std::none_of(woorden.begin(), woorden.end(), [&](const Woord& w) { return w.tekst == woord; })) continue;
            if (gevonden) *gevonden = true;
            for (const Woord& w : woorden)
                if (w.links > b.kostenRechts + 1 && IsBedrag(w.tekst) && Kolom(b, w.rechts) >= 0)
                    bedragen[Kolom(b, w.rechts)] = Bedrag(w.tekst);
            break;
        }
        return bedragen;
    }
    // The totals line of a report: every year as the independent sum gives
    // it (to the euro, as the report rounds), and their sum under "Totaal".
    static void TotalenZijnDeSom(const Bladzijde& laatste, const std::map<int, double>& sommen, int van, int tm)
    {
        bool gevonden = false;
        const auto totalen = RegelBedragen(laatste, "Totalen", &gevonden);
        ASSERT_TRUE(gevonden) << "geen regel Totalen";
        ASSERT_EQ(int(laatste.jaarRechts.size()), tm - van + 1);
        double totaal = 0;
        for (int jaar = van; jaar <= tm; ++jaar) {
            const double verwacht = sommen.count(jaar) ? sommen.at(jaar) : 0.0;
            totaal += verwacht;
            EXPECT_NEAR(totalen.count(jaar) ? totalen.at(jaar) : 0.0, verwacht, 0.5) << jaar;
        }
        EXPECT_NEAR(totalen.count(0) ? totalen.at(0) : 0.0, totaal, 0.5) << "Totaal";
    }

    static bool IsBedrag(const QString& tekst)
    {
        const QLocale taal = QLocale::system();
        const QRegularExpression bedrag(QString("^-?\\d{1,3}(%1\\d{3})*(%2\\d\\d)?$")
                                            .arg(QRegularExpression::escape(taal.groupSeparator()),
                                                 QRegularExpression::escape(taal.decimalPoint())));
        return bedrag.match(tekst).hasMatch();
    }

    static void Afbeelding(const std::string& pdf, int pagina, const QString& naam)
    {
        const QString map = QString(TARVO4_ARTEFACTS_DIR "/rapport");
        QDir().mkpath(map);
        rapport_test::Start("pdftoppm", {"-png", "-r", "80", "-f", QString::number(pagina), "-l",
                                         QString::number(pagina), "-singlefile", QString::fromStdString(pdf),
                                         map + "/" + naam});
    }

    // The number of pages; `maat` gets the size of the first page as it is
    // seen, turned by its rotation ("842 x 595" for A4 landscape).
    static int Paginas(const std::string& pdf, QString* maat = nullptr)
    {
        const QString info = rapport_test::Start("pdfinfo", {QString::fromStdString(pdf)}).uit;
        const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        if (maat) {
            const auto grootte = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
            const int draai = QRegularExpression("Page rot:\\s+(\\d+)").match(info).captured(1).toInt();
            const bool gedraaid = draai % 180 == 90;
            *maat = grootte.captured(gedraaid ? 2 : 1) + " x " + grootte.captured(gedraaid ? 1 : 2);
        }
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    ui::Script script;
    RapportSchermen schermen;
    std::vector<Element> elementen_;
};

// Printing through the private CUPS server: it is started before anything of
// the test asks for printers, as the CUPS library keeps the first server it
// reached.
class GeleverdAfdrukTest : public GeleverdRapportTest {
protected:
    static void SetUpTestSuite() { testing_support::CupsServer::Shared(); }
};

}  // namespace

TEST_F(GeleverdRapportTest, TheDefaultReportOfTheExampleIsReadableAndAgreesWithThePlanWindowAndTheSpreadsheet)
{
    const std::string pdf = Maak(0, "Voorbeeld.pdf");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    QDir().mkpath(TARVO4_ARTEFACTS_DIR "/rapport");
    QFile::remove(TARVO4_ARTEFACTS_DIR "/rapport/geleverd.pdf");
    QFile::copy(QString::fromStdString(pdf), TARVO4_ARTEFACTS_DIR "/rapport/geleverd.pdf");
    QString maat;
    const int paginas = Paginas(pdf, &maat);
    EXPECT_EQ(maat, "842 x 595") << "A4 liggend";
    Afbeelding(pdf, 1, "geleverd-eerste-pagina");
    Afbeelding(pdf, paginas, "geleverd-totalen");

    const QString tekst = rapport_test::PdfTekst(pdf);
    const QStringList regels = tekst.split('\n');
    EXPECT_FALSE(tekst.contains('!')) << "een afgekapt bedrag\n" << tekst.toStdString();
    for (const char* kop : {"Code", "Omschrijving", "Eenheid", "Aantal", "Prijs", "Kosten", "Totaal"})
        EXPECT_TRUE(QRegularExpression(QString("\\b%1\\b").arg(kop)).match(tekst).hasMatch()) << kop;

    // Every element row stands on one line: its code, the start of its
    // description and, for an action, its quantity, price, cost, year
    // amounts and total.
    int rijen = 0;
    for (const Element& e : elementen_) {
        const QString begin = e.omschrijving.left(20);
        for (const QString& regel : regels) {
            if (!regel.trimmed().startsWith(e.code + " ")) continue;
            ++rijen;
            EXPECT_TRUE(regel.contains(begin)) << e.code.toStdString() << ": " << regel.toStdString();
            int getallen = 0;
            for (const QString& stuk : regel.split(' ', Qt::SkipEmptyParts)) getallen += IsBedrag(stuk);
            EXPECT_GE(getallen, e.soort == 2 ? 5 : 3) << e.code.toStdString() << ": " << regel.toStdString();
        }
    }
    EXPECT_GE(rijen, 20) << tekst.toStdString();

    // On the first and the last page every amount right of the costs ends
    // where a year's heading or "Totaal" ends.
    const Bladzijde eerste = Lees(pdf, 1), laatste = Lees(pdf, paginas);
    ASSERT_EQ(eerste.jaarRechts.size(), 10u) << "tien jaren";
    for (const Bladzijde* b : {&eerste, &laatste})
        for (const auto& [boven, woorden] : b->regels)
            for (const Woord& w : woorden)
                if (w.links > b->kostenRechts + 1 && IsBedrag(w.tekst)) {
                    EXPECT_GE(Kolom(*b, w.rechts), 0) << w.tekst.toStdString() << " op hoogte " << boven;
                }

    // The totals line: every year as the plan window's years grid shows it.
    const auto totalen = std::find_if(laatste.regels.begin(), laatste.regels.end(), [](const auto& regel) {
        return std::any_of(regel.second.begin(), regel.second.end(), [](const Woord& w) { return w.tekst == "Totalen"; });
    });
    ASSERT_NE(totalen, laatste.regels.end()) << tekst.toStdString();
    std::map<int, double> rapport;
    for (const Woord& w : totalen->second)
        if (IsBedrag(w.tekst) && Kolom(laatste, w.rechts) > 0) rapport[Kolom(laatste, w.rechts)] = Bedrag(w.tekst);
    const std::map<int, double> raster = JarenRaster();
    int vergeleken = 0;
    for (const auto& [jaar, rechts] : laatste.jaarRechts) {
        if (!raster.count(jaar)) continue;
        ++vergeleken;
        EXPECT_EQ(rapport.count(jaar) ? rapport.at(jaar) : 0.0, raster.at(jaar)) << jaar;
    }
    EXPECT_GE(vergeleken, 5);
    const std::map<int, double>& kolommen = eerste.jaarRechts;  // the report's years

    // The spreadsheet export, read by LibreOffice, has the same totals.
    const std::string xlsx = Maak(1, "Voorbeeld.xlsx");
    const QString csv = QString::fromStdString(Map() + "/csv");
    QDir().mkpath(csv);
    ASSERT_TRUE(rapport_test::NaarCsv({xlsx}, csv));
    const auto csvRijen = rapport_test::CsvRijen(csv + "/Voorbeeld.csv");
    ASSERT_FALSE(csvRijen.empty());
    std::map<int, int> csvKolom;
    for (const QStringList& rij : csvRijen) {
        for (int c = 0; c < rij.size(); ++c)
            if (kolommen.count(rij[c].toInt())) csvKolom[rij[c].toInt()] = c;
        if (!csvKolom.empty()) break;
    }
    const auto csvTotalen = std::find_if(csvRijen.begin(), csvRijen.end(),
                                         [](const QStringList& r) { return r.contains("Totalen"); });
    ASSERT_NE(csvTotalen, csvRijen.end());
    for (const auto& [jaar, kolom] : csvKolom)
        if (raster.count(jaar)) {
            EXPECT_EQ(Bedrag(csvTotalen->value(kolom)), raster.at(jaar)) << jaar << ": " << csvTotalen->join('|').toStdString();
        }

    // The XML's style-sheet view: a heading row with the columns and the
    // years, the total after the years.
    const std::string xml = Maak(2, "Voorbeeld.xml");
    const auto html = rapport_test::Start("xsltproc", {QString::fromStdString(Map() + "/Voorbeeld.xsl"),
                                                       QString::fromStdString(xml)});
    EXPECT_EQ(html.code, 0) << html.fout.toStdString();
    QStringList koppen;
    static const QRegularExpression th("<TH[^>]*>([^<]*)</TH>");
    for (auto it = th.globalMatch(html.uit); it.hasNext();) koppen << it.next().captured(1);
    ASSERT_FALSE(koppen.isEmpty()) << html.uit.toStdString();
    EXPECT_EQ(koppen.first(), "Code");
    EXPECT_EQ(koppen.last(), "Totaal");
    const int eersteJaar = kolommen.begin()->first;
    const int plaats = int(koppen.indexOf(QString::number(eersteJaar)));
    ASSERT_GE(plaats, 0) << koppen.join('|').toStdString();
    for (int i = 0; i < int(kolommen.size()); ++i) EXPECT_EQ(koppen.value(plaats + i), QString::number(eersteJaar + i));
    EXPECT_EQ(plaats + int(kolommen.size()), koppen.size() - 1) << koppen.join('|').toStdString();

    // The preview holds the same pages.
    int voorbeeldPaginas = -1;
    BevestigDeKeuze();
    script.Window([&](QDialog& venster) {
        auto& voorbeeld = dynamic_cast<frmRapportXPrev&>(venster);
        voorbeeldPaginas = voorbeeld.VSPrint().PageCount();
        voorbeeld.grab().save(QString(TARVO4_ARTEFACTS_DIR "/rapport/geleverd-voorbeeld.png"));
        venster.reject();
    });
    mRapportPrinten::RapportAfdrukken(true);
    EXPECT_EQ(voorbeeldPaginas, paginas);
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

// Printing on a real queue of a private CUPS server with the PDF printer's
// driver: the pages that come out are the PDF export's, in number, paper and
// orientation (A4 landscape) and text.
TEST_F(GeleverdAfdrukTest, APrintOnACupsQueueIsThePdfExport)
{
    SKIP_WITHOUT_CUPS();
    auto& cups = testing_support::CupsServer::Shared();
    ASSERT_TRUE(cups.MaakWachtrij());
    const std::string pdf = Maak(0, "Voorbeeld.pdf");
    QString exportMaat;
    const int paginas = Paginas(pdf, &exportMaat);

    BevestigDeKeuze();
    mRapportPrinten::RapportAfdrukken(false);
    const QString afdruk = cups.WachtOpTaak(1);
    ASSERT_FALSE(afdruk.isEmpty()) << "geen afdruk uit de wachtrij";
    QFile::remove(TARVO4_ARTEFACTS_DIR "/rapport/geleverd-afdruk-cups.pdf");
    QFile::copy(afdruk, TARVO4_ARTEFACTS_DIR "/rapport/geleverd-afdruk-cups.pdf");
    QString afdrukMaat;
    EXPECT_EQ(Paginas(afdruk.toStdString(), &afdrukMaat), paginas);
    // A4 landscape: the printer may take it as a portrait sheet turned.
    EXPECT_EQ(afdrukMaat, exportMaat) << cups.Opties(1).toStdString();
    const auto woorden = [](const QString& tekst) {
        return tekst.simplified().split(' ', Qt::SkipEmptyParts);
    };
    EXPECT_EQ(woorden(rapport_test::PdfTekst(afdruk.toStdString())), woorden(rapport_test::PdfTekst(pdf)));
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

// Without any queue the run stops with the program's own warning.
TEST_F(GeleverdAfdrukTest, WithoutAQueueTheReportSaysThereIsNoPrinter)
{
    SKIP_WITHOUT_CUPS();
    testing_support::CupsServer::Shared().VerwijderWachtrijen();
    script.Reply(ui::vbOK);
    mRapportPrinten::RapportAfdrukken(false);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Geen printer geïnstalleerd. Er kan\rgeen afdruk gemaakt worden.");
}

namespace {

// The filter row of a definition with that index (-1: "Sortering #1"),
// with all four of its texts.
void ZetFilter(cAfdrDef& store, int index, const char* van, const char* tm, const char* plus, const char* muv)
{
    ado::Recordset& rs = *store.RsDefOptiesFilter();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        if (rs.Fields(store.FLD_FILTER_INDEX).Value().ToLong() != index) continue;
        rs.Fields(store.FLD_FILTER_VAN).SetValue(std::string(van));
        rs.Fields(store.FLD_FILTER_TM).SetValue(std::string(tm));
        rs.Fields(store.FLD_FILTER_PLUS).SetValue(std::string(plus));
        rs.Fields(store.FLD_FILTER_MUV).SetValue(std::string(muv));
        rs.Update();
        return;
    }
    ADD_FAILURE() << "geen filterrij " << index;
}

void ZetFilterRij(cAfdrDef& store, int index, const char* van, const char* tm) { ZetFilter(store, index, van, tm, "", ""); }

void ZetOptie(cAfdrDef& store, const char* naam, const ado::Variant& waarde)
{
    store.RsDefOpties()->Fields(naam).SetValue(waarde);
    store.RsDefOpties()->Update();
}

constexpr long kDiscipline = 30;
constexpr long kPerDiscipline = 1128;  // the example's sort view "Per discipline"

}  // namespace

// The plan window's year range is the planner's view; a report prints the
// years its own options ask for, also when the window shows other ones.
TEST_F(GeleverdRapportTest, AReportPrintsItsOwnYearsWhateverRangeThePlanWindowShows)
{
    struct Geval {
        int vensterVan, vensterTm, rapportVan, rapportTm;
    };
    for (const Geval g : {Geval{2040, 2046, 2027, 2036}, Geval{2027, 2036, 2040, 2046}}) {
        SCOPED_TRACE(QString("venster %1-%2, rapport %3-%4").arg(g.vensterVan).arg(g.vensterTm).arg(g.rapportVan).arg(g.rapportTm).toStdString());
        document->SetStartJaar(g.vensterVan);
        document->SetEindJaar(g.vensterTm);
        ZetOpties(1, [&](cAfdrDef& store) { ZetJaren(store, g.rapportVan, g.rapportTm); });
        const std::string pdf = Maak(0, "Jaren.pdf");
        TotalenZijnDeSom(Lees(pdf, Paginas(pdf)), OnafhankelijkeJaarSommen(plan.File("Voorbeeld.mjp"), g.rapportVan, g.rapportTm),
                         g.rapportVan, g.rapportTm);
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

// "Sortering #1" on "Discipline" from W to W: the report holds the actions
// of option W only, in the plain tree and in the view per discipline.
TEST_F(GeleverdRapportTest, TheSortCodeFilterPrintsOnlyTheActionsOfItsOption)
{
    const std::string planPad = plan.File("Voorbeeld.mjp");
    const auto w = OnafhankelijkeJaarSommen(planPad, 2027, 2036, 32);
    ASSERT_GT(Som(w), 0);
    ASSERT_LT(Som(w), Som(OnafhankelijkeJaarSommen(planPad, 2027, 2036)));
    for (const long beeld : {0L, kPerDiscipline}) {
        SCOPED_TRACE(beeld ? "per discipline" : "boom");
        ZetOpties(1, [&](cAfdrDef& store) {
            ZetJaren(store, 2027, 2036);
            ZetOptie(store, "dFilterNiveaus", ado::Variant(1.0));
            ZetOptie(store, "nSorteerFilterIndex1", ado::Variant(std::int64_t(kDiscipline)));
            ZetOptie(store, "nSorteerBeeld", ado::Variant(std::int64_t(beeld)));
            ZetFilterRij(store, -1, "W", "W");
        });
        const std::string pdf = Maak(0, "Filter.pdf");
        TotalenZijnDeSom(Lees(pdf, Paginas(pdf)), w, 2027, 2036);
        const QString tekst = rapport_test::PdfTekst(pdf);
        for (const char* ander : {"Bouwkundig", "Elektrotechnisch"}) EXPECT_FALSE(tekst.contains(ander)) << ander;
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

// In the view per discipline the rows BK, E and W carry their year amounts
// and, under "Totaal", the sum of them.
TEST_F(GeleverdRapportTest, SortGroupRowsPrintTheirTotal)
{
    ZetOpties(1, [&](cAfdrDef& store) {
        ZetJaren(store, 2027, 2036);
        ZetOptie(store, "nSorteerBeeld", ado::Variant(std::int64_t(kPerDiscipline)));
    });
    const std::string pdf = Maak(0, "Groepen.pdf");
    const auto bladzijden = AlleBladzijden(pdf);
    const std::pair<const char*, long> groepen[] = {{"Bouwkundig", 31}, {"Werktuigbouwkundig", 32}, {"Elektrotechnisch", 33}};
    for (const auto& [groep, optie] : groepen) {
        SCOPED_TRACE(groep);
        const auto sommen = OnafhankelijkeJaarSommen(plan.File("Voorbeeld.mjp"), 2027, 2036, optie);
        bool gevonden = false;
        for (const Bladzijde& b : bladzijden) {
            const auto rij = RegelBedragen(b, groep, &gevonden);
            if (!gevonden) continue;
            for (const auto& [jaar, bedrag] : sommen) EXPECT_NEAR(rij.count(jaar) ? rij.at(jaar) : 0.0, bedrag, 0.5) << jaar;
            ASSERT_TRUE(rij.count(0)) << "geen totaal";
            EXPECT_NEAR(rij.at(0), Som(sommen), 0.5);
            break;
        }
        EXPECT_TRUE(gevonden);
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

namespace {

// The code of an action's option of "Discipline", in SQL.
const char* const kDisciplineVan =
    "(SELECT o.sOptie FROM SorteerKoppel s JOIN SorteerOptie o ON o.ID_Optie = s.ID_Optie "
    "WHERE s.ID_Element = e.ID_Element AND s.ID_Sorteer = 30)";

}  // namespace

// Each kind of code filter, on "Sortering #1" ("Discipline") and on the
// level "Actie": the totals line is the sum of the actions the filter lets
// through, summed by SQL from the plan file.
TEST_F(GeleverdRapportTest, EveryKindOfCodeFilterPrintsTheActionsItLetsThrough)
{
    struct Geval {
        const char* naam;
        bool sortering;  // "Sortering #1", else the level "Actie"
        const char *van, *tm, *plus, *muv;
        QString voorwaarde;  // the actions let through, in SQL
    };
    const QString d = kDisciplineVan;
    const Geval gevallen[] = {
        {"Plus W", true, "", "", "W;", "", d + " = 'W'"},
        {"M.u.v. W", true, "", "", "", "W;", d + " IS NULL OR " + d + " <> 'W'"},
        {"Van BK t/m E", true, "BK", "E", "", "", d + " BETWEEN 'BK' AND 'E'"},
        {"Van BK t/m BK plus W", true, "BK", "BK", "W;", "", d + " IN ('BK', 'W')"},
        {"Plus GEV01", false, "", "", "GEV01;", "", "e.sCode = 'GEV01'"},
        {"Plus GEV01 en INW03", false, "", "", "GEV01;INW03;", "", "e.sCode IN ('GEV01', 'INW03')"},
        {"M.u.v. GEV01 en INW03", false, "", "", "", "GEV01;INW03;", "e.sCode NOT IN ('GEV01', 'INW03')"},
        {"Van GEV01 t/m GEV04", false, "GEV01", "GEV04", "", "", "e.sCode BETWEEN 'GEV01' AND 'GEV04'"},
        {"Van GEV01 t/m GEV02 plus INW03", false, "GEV01", "GEV02", "INW03;", "",
         "e.sCode BETWEEN 'GEV01' AND 'GEV02' OR e.sCode = 'INW03'"},
    };
    const std::string planPad = plan.File("Voorbeeld.mjp");
    const double alles = Som(OnafhankelijkeJaarSommen(planPad, 2027, 2036));
    constexpr int kActieFilter = 4;  // the level "Actie": link level 3, its filter row 4, its bit 5
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto sommen = OnafhankelijkeJaarSommen(planPad, 2027, 2036, g.voorwaarde);
        ASSERT_GT(Som(sommen), 0);
        ASSERT_LT(Som(sommen), alles - 1);
        ZetOpties(1, [&](cAfdrDef& store) {
            ZetJaren(store, 2027, 2036);
            ZetOptie(store, "dFilterNiveaus", ado::Variant(g.sortering ? 1.0 : double(1 << (kActieFilter + 1))));
            ZetOptie(store, "nSorteerFilterIndex1", ado::Variant(std::int64_t(kDiscipline)));
            const auto gebruikt = [&](bool ja, const char* tekst) { return ja ? tekst : ""; };
            ZetFilter(store, -1, gebruikt(g.sortering, g.van), gebruikt(g.sortering, g.tm), gebruikt(g.sortering, g.plus),
                      gebruikt(g.sortering, g.muv));
            ZetFilter(store, kActieFilter, gebruikt(!g.sortering, g.van), gebruikt(!g.sortering, g.tm),
                      gebruikt(!g.sortering, g.plus), gebruikt(!g.sortering, g.muv));
        });
        const std::string pdf = Maak(0, "CodeFilter.pdf");
        TotalenZijnDeSom(Lees(pdf, Paginas(pdf)), sommen, 2027, 2036);
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

// With levels left out, elements of one code under different parents merge
// into one row: every action of the plan is printed in a row once (the
// action rows sum to the plan's years), and every printed row holds exactly
// the rows listed under it, for each level left out and each pair of them.
TEST_F(GeleverdRapportTest, WithLevelsLeftOutEveryActionIsPrintedOnceUnderItsRow)
{
    // The example's codes tell the level of a row.
    const std::vector<QRegularExpression> niveaus = {
        QRegularExpression("^VW$"), QRegularExpression("^VW\\.\\d\\d$"), QRegularExpression("^\\d\\d\\.\\d\\d$"),
        QRegularExpression("^[A-Z]{3}\\d\\d$")};
    const auto niveauVan = [&](const QString& code) {
        for (int n = 0; n < int(niveaus.size()); ++n)
            if (niveaus[std::size_t(n)].match(code).hasMatch()) return n;
        return -1;
    };
    struct Rij {
        QString code;
        int niveau;
        std::map<int, double> bedragen;  // by year, 0 the row total
    };
    const auto sommen = OnafhankelijkeJaarSommen(plan.File("Voorbeeld.mjp"), 2027, 2036);
    struct Geval {
        const char* naam;
        std::vector<int> uit;  // plan levels left out: 0 Complex, 1 Gebouw, 2 Bouwdeel
    };
    for (const Geval& g : {Geval{"Complex", {0}}, Geval{"Gebouw", {1}}, Geval{"Bouwdeel", {2}}, Geval{"Complex en Gebouw", {0, 1}},
                           Geval{"Complex en Bouwdeel", {0, 2}}, Geval{"Gebouw en Bouwdeel", {1, 2}}}) {
        SCOPED_TRACE(g.naam);
        ZetOpties(1, [&](cAfdrDef& store) {
            ZetJaren(store, 2027, 2036);
            double selectie = 1020;  // every plan level: bits 2 to 9
            for (int niveau : g.uit) selectie -= double(1 << (niveau + 2));
            ZetOptie(store, "dSelectieNiveaus", ado::Variant(selectie));
        });
        const std::string pdf = Maak(0, "Niveaus.pdf");
        std::vector<Rij> rijen;
        for (const Bladzijde& b : AlleBladzijden(pdf))
            for (const auto& [boven, woorden] : b.regels) {
                if (woorden.empty()) continue;
                const auto eerste = std::min_element(woorden.begin(), woorden.end(),
                                                     [](const Woord& a, const Woord& c) { return a.links < c.links; });
                const int niveau = niveauVan(eerste->tekst);
                if (niveau < 0) continue;
                Rij rij{eerste->tekst, niveau, {}};
                for (const Woord& w : woorden)
                    if (w.links > b.kostenRechts + 1 && IsBedrag(w.tekst) && Kolom(b, w.rechts) >= 0)
                        rij.bedragen[Kolom(b, w.rechts)] = Bedrag(w.tekst);
                rijen.push_back(rij);
            }
        for (int niveau : g.uit)
            EXPECT_TRUE(std::none_of(rijen.begin(), rijen.end(), [&](const Rij& r) { return r.niveau == niveau; }))
                << "niveau " << niveau << " afgedrukt";
        // The action rows together: every year of the plan.
        std::map<int, double> acties;
        int actieRijen = 0;
        for (const Rij& r : rijen)
            if (r.niveau == 3) {
                ++actieRijen;
                for (const auto& [jaar, bedrag] : r.bedragen) acties[jaar] += bedrag;
            }
        EXPECT_GT(actieRijen, 0);
        double totaal = 0;
        for (int jaar = 2027; jaar <= 2036; ++jaar) {
            const double verwacht = sommen.count(jaar) ? sommen.at(jaar) : 0.0;
            totaal += verwacht;
            // Each row is rounded to the euro on its own.
            EXPECT_NEAR(acties[jaar], verwacht, 0.5 * actieRijen) << "acties in " << jaar;
        }
        EXPECT_NEAR(acties[0], totaal, 0.5 * actieRijen) << "acties, Totaal";
        // Each object row: the rows of the next printed level under it.
        for (std::size_t i = 0; i < rijen.size(); ++i) {
            if (rijen[i].niveau == 3) continue;
            std::map<int, double> onder;
            int kinderen = 0, kindNiveau = -1;
            for (std::size_t j = i + 1; j < rijen.size() && rijen[j].niveau > rijen[i].niveau; ++j) {
                if (kindNiveau < 0) kindNiveau = rijen[j].niveau;
                if (rijen[j].niveau != kindNiveau) continue;
                ++kinderen;
                for (const auto& [jaar, bedrag] : rijen[j].bedragen) onder[jaar] += bedrag;
            }
            EXPECT_GT(kinderen, 0) << rijen[i].code.toStdString() << " zonder rijen eronder";
            for (int jaar : {2027, 2028, 2029, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 0})
                EXPECT_NEAR(rijen[i].bedragen[jaar], onder[jaar], 0.5 * (kinderen + 1))
                    << rijen[i].code.toStdString() << " in " << jaar;
        }
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

namespace {

// The example plan with one action's figures as large as the shipped
// definitions are laid out for: GEV01 of VW.01 at a price of
// 999.999.999,99 for 0,9 m², due once (2034) in thirty years, which makes
// a year amount and row totals of 900.000.000 and more.
class GeleverdGrootBedragTest : public GeleverdRapportTest {
protected:
    GeleverdGrootBedragTest()
    {
        {
            ui::Script sluiten;
            sluiten.Reply(ui::vbNo);
            document->CloseFile();
        }
        const std::string pad = plan.File("Voorbeeld.mjp");
        const auto u = rapport_test::Start(
            "sqlite3", {QString::fromStdString(pad),
                        "UPDATE Element SET dAantal = 0.9, dPrijs = 999999999.99, dKosten = 899999999.991 "
                        "WHERE ID_Element = 104; "
                        "UPDATE Koppel SET dKosten = 899999999.991 WHERE ID_Child = 104;"});
        EXPECT_EQ(u.code, 0) << u.fout.toStdString();
        document = Open(pad);
        Begrotingen().SetActivePlan(document);
    }
};

}  // namespace

// Both shipped definitions print a price and a cost up to 999.999.999,99 and
// year amounts and row totals up to 999.999.999 whole: no "!" anywhere, the
// action's own row with its price, cost and year amount, and the totals line
// the independent sum.
TEST_F(GeleverdGrootBedragTest, TheShippedDefinitionsPrintTheLargestFiguresWhole)
{
    const std::string planPad = plan.File("Voorbeeld.mjp");
    for (const auto& [definitie, id, jaren] : {std::tuple{"Meerjarenbegroting", 1, 10}, std::tuple{"Meerjarenbegroting 30 jaar", 2, 30}}) {
        SCOPED_TRACE(definitie);
        const int tm = 2026 + jaren;
        ZetOpties(id, [&](cAfdrDef& store) { ZetJaren(store, 2027, tm); });
        const std::string pdf = Maak(0, id == 1 ? "GrootBedrag10.pdf" : "GrootBedrag30.pdf", definitie);
        rapport_test::Bewaar(pdf);
        const QString tekst = rapport_test::PdfTekst(pdf);
        EXPECT_FALSE(tekst.contains('!')) << tekst.mid(std::max<qsizetype>(0, tekst.indexOf('!') - 400), 800).toStdString();
        const auto bladzijden = AlleBladzijden(pdf);
        ASSERT_FALSE(bladzijden.empty());
        bool gevonden = false;
        for (const Bladzijde& b : bladzijden) {
            for (const auto& [boven, woorden] : b.regels) {
                if (std::none_of(woorden.begin(), woorden.end(), [](const Woord& w) { return w.tekst == "GEV01"; })) continue;
                std::vector<double> getallen;
                for (const Woord& w : woorden)
                    if (IsBedrag(w.tekst)) getallen.push_back(Bedrag(w.tekst));
                const auto heeft = [&](double x) {
                    return std::any_of(getallen.begin(), getallen.end(), [&](double v) { return std::abs(v - x) < 0.005; });
                };
                if (!heeft(999999999.99)) continue;  // GEV01 of another building
                gevonden = true;
                EXPECT_TRUE(heeft(899999999.99)) << "Kosten";
                std::map<int, double> perKolom;
                for (const Woord& w : woorden)
                    if (w.links > b.kostenRechts + 1 && IsBedrag(w.tekst) && Kolom(b, w.rechts) >= 0)
                        perKolom[Kolom(b, w.rechts)] = Bedrag(w.tekst);
                EXPECT_EQ(perKolom[2034], 900000000.0);
                EXPECT_EQ(perKolom[0], 900000000.0);
            }
        }
        EXPECT_TRUE(gevonden) << "GEV01 met de prijs 999.999.999,99";
        TotalenZijnDeSom(bladzijden.back(), OnafhankelijkeJaarSommen(planPad, 2027, tm), 2027, tm);
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

// The spreadsheet holds every code as the text it was typed, in a text cell
// without blanks after it, whatever the codes look like: LibreOffice's CSV
// export quotes text cells only.
TEST_F(GeleverdRapportTest, TheSpreadsheetHoldsEveryCodeAsItsText)
{
    ZetOpties(1, [](cAfdrDef& store) { ZetJaren(store, 2027, 2036); });
    const std::string xlsx = Maak(1, "Codes.xlsx");
    const QString csv = QString::fromStdString(Map() + "/codes");
    QDir().mkpath(csv);
    QTemporaryDir profiel;
    const QString gemaakt = qEnvironmentVariable("TARVO4_LIBREOFFICE_PROFILE");
    if (!gemaakt.isEmpty() && QFileInfo(gemaakt).isDir()) rapport_test::Start("cp", {"-a", gemaakt + "/.", profiel.path()});
    // Field separator ";", text in quotes, UTF-8, from row 1, quoting every text cell.
    const auto omgezet = rapport_test::Start(
        "libreoffice", {"-env:UserInstallation=file://" + profiel.path(), "--headless", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true", "--outdir", csv,
                        QString::fromStdString(xlsx)},
        120000);
    ASSERT_EQ(omgezet.code, 0) << omgezet.fout.toStdString();
    QFile bestand(csv + "/Codes.csv");
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    QStringList eersteCellen;
    for (const QByteArray& regel : bestand.readAll().split('\n'))
        eersteCellen << QString::fromUtf8(regel).remove('\r').section(';', 0, 0);
    // Every element code of the plan, from its file.
    const auto codes = rapport_test::Start(
        "sqlite3", {QString::fromStdString(plan.File("Voorbeeld.mjp")), "SELECT DISTINCT sCode FROM Element WHERE nType IN (1, 2)"});
    ASSERT_EQ(codes.code, 0) << codes.fout.toStdString();
    const QStringList planCodes = codes.uit.split('\n', Qt::SkipEmptyParts);
    ASSERT_TRUE(planCodes.contains("21.01"));
    int tekstCodes = 0;
    static const QRegularExpression getal("^-?\\d+([.,]\\d+)*$");
    for (const QString& cel : eersteCellen) {
        if (cel.startsWith('"') && planCodes.contains(cel.mid(1, cel.size() - 2))) ++tekstCodes;
        EXPECT_FALSE(getal.match(cel).hasMatch()) << "een getalcel: " << cel.toStdString();
        EXPECT_FALSE(cel.endsWith(" \"")) << "spaties na: " << cel.toStdString();
    }
    EXPECT_GT(tekstCodes, 20);
    for (const char* code : {"\"21.01\"", "\"VW.01\"", "\"GEV01\""}) EXPECT_TRUE(eersteCellen.contains(code)) << code;
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

// A sort-code column switched on in "Kolomindeling" after the costs or after
// the years: its heading and its codes stand apart from the amounts before
// them, never run together with them ("85.840BK", "2036Discipline").
TEST_F(GeleverdRapportTest, ASortCodeColumnPrintsApartFromTheColumnBeforeIt)
{
    for (const int na : {6, 7}) {  // after "Kosten", after the years
        SCOPED_TRACE(na == 6 ? "na Kosten" : "na de jaren");
        ZetOpties(1, [&](cAfdrDef& store) {
            ZetJaren(store, 2027, 2036);
            store.LeesDefKolommen(1);
            ado::Recordset& rs = *store.RsDefKolommen();
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                const long kolom = long(rs.Fields(store.FLD_KOLOM_KOL_ID).Value().ToLong());
                if (kolom == 2) rs.Fields(store.FLD_KOLOM_BREEDTE).SetValue(std::int64_t(1200));  // room for it
                if (kolom == 12) {
                    rs.Fields(store.FLD_KOLOM_SELECTED).SetValue(std::int64_t(1));
                    rs.Fields(store.FLD_KOLOM_NAAM).SetValue(std::string("Discipline"));
                    rs.Fields(store.FLD_KOLOM_VOLGORDE).SetValue(std::int64_t(na));
                }
                rs.Update();
            }
        });
        const std::string pdf = Maak(0, "SorteerKolom.pdf");
        rapport_test::Bewaar(pdf);
        const auto woorden = Woorden(pdf, 1);
        static const QRegularExpression vastgeplakt("^[\\d.,]+(BK|W|E|Discipline)$");
        int codes = 0, koppen = 0;
        for (const Woord& w : woorden) {
            EXPECT_FALSE(vastgeplakt.match(w.tekst).hasMatch()) << w.tekst.toStdString();
            const bool code = w.tekst == "BK" || w.tekst == "W" || w.tekst == "E";
            if (!code && w.tekst != "Discipline") continue;
            codes += code, koppen += !code;
            // The word before it on its line ends a blank's width or more to its left.
            double voor = -1;
            for (const Woord& ander : woorden)
                if (std::abs(ander.boven - w.boven) < 1 && ander.rechts <= w.links + 0.01 && ander.rechts > voor)
                    voor = ander.rechts;
            if (voor >= 0) {
                EXPECT_GE(w.links - voor, 1.5) << w.tekst.toStdString() << " op hoogte " << w.boven;
            }
        }
        EXPECT_EQ(koppen, 1);
        EXPECT_GT(codes, 5);
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}

namespace {

// The shipped definitions on a housing association's plan: 10,000 elements
// written by the benchmarks' generator, once for the whole test program.
class GeleverdGrootPlanTest : public GeleverdRapportTest {
protected:
    static void SetUpTestSuite()
    {
        map_ = std::make_unique<QTemporaryDir>();
        bench::GenerateRealisticPlan(Bron(), 10000);
    }
    static void TearDownTestSuite() { map_.reset(); }
    static std::string Bron() { return map_->filePath("Groot.mjp").toStdString(); }

    GeleverdGrootPlanTest()
    {
        {
            ui::Script sluiten;
            sluiten.Reply(ui::vbNo);
            document->CloseFile();
        }
        const std::string kopie = plan.File("Groot.mjp");
        QFile::copy(QString::fromStdString(Bron()), QString::fromStdString(kopie));
        QFile::setPermissions(QString::fromStdString(kopie), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        document = Open(kopie);
        Begrotingen().SetActivePlan(document);
    }

    static std::unique_ptr<QTemporaryDir> map_;
};

std::unique_ptr<QTemporaryDir> GeleverdGrootPlanTest::map_;

}  // namespace

// Ten years on the first definition (A4 landscape) and thirty on the second
// (A3 landscape): every amount whole (no "!"), under its year's heading or
// "Totaal", and the totals line the independent sum of the plan's actions.
TEST_F(GeleverdGrootPlanTest, TheShippedDefinitionsPrintTheAmountsOfALargePlanWhole)
{
    struct Geval {
        const char* definitie;
        int id, jaren;
        const char* maat;
    };
    for (const Geval g : {Geval{"Meerjarenbegroting", 1, 10, "842 x 595"}, Geval{"Meerjarenbegroting 30 jaar", 2, 30, "1191 x 842"}}) {
        SCOPED_TRACE(g.definitie);
        // The first year fixed, the number of years as the definition has it.
        ZetOpties(g.id, [](cAfdrDef& store) { ZetOptie(store, "nVanafJaar", ado::Variant(std::int64_t(2027))); });
        const std::string pdf = Maak(0, g.id == 1 ? "Groot10.pdf" : "Groot30.pdf", g.definitie);
        rapport_test::Bewaar(pdf);
        QString maat;
        const int paginas = Paginas(pdf, &maat);
        EXPECT_EQ(maat, g.maat);
        const QString tekst = rapport_test::PdfTekst(pdf);
        EXPECT_FALSE(tekst.contains('!')) << tekst.mid(std::max<qsizetype>(0, tekst.indexOf('!') - 400), 800).toStdString();

        const auto bladzijden = AlleBladzijden(pdf);
        ASSERT_EQ(int(bladzijden.size()), paginas);
        int bedragen = 0, los = 0;
        for (const Bladzijde& b : bladzijden) {
            ASSERT_EQ(int(b.jaarRechts.size()), g.jaren) << "jaarkoppen";
            for (const auto& [boven, woorden] : b.regels)
                for (const Woord& w : woorden) {
                    if (w.links <= b.kostenRechts + 1 || !IsBedrag(w.tekst)) continue;
                    ++bedragen;
                    if (Kolom(b, w.rechts) < 0 && ++los <= 5) ADD_FAILURE() << w.tekst.toStdString() << " op hoogte " << boven;
                }
        }
        EXPECT_EQ(los, 0);
        EXPECT_GT(bedragen, 1000);
        TotalenZijnDeSom(bladzijden.back(), OnafhankelijkeJaarSommen(plan.File("Groot.mjp"), 2027, 2026 + g.jaren), 2027,
                         2026 + g.jaren);
    }
    for (const auto& melding : script.Messages()) ADD_FAILURE() << melding.text;
}
