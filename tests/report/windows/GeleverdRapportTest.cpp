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

#include "RapportDef/uReportDef.h"
#include "frame/Global.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "model/clsKey.h"
#include "platform/printer/PreviewView.h"
#include "platform/ui/Script.h"
#include "windows/plan/frmPlan.h"

#include <QPushButton>
#include <QRegularExpression>

#include <map>

using rapport_test::RapportRunTest;

namespace {

double Bedrag(QString tekst)
{
    tekst.remove(',').remove(' ');
    return tekst.toDouble();
}

struct Element {
    QString code;
    QString omschrijving;
    int soort;
};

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

    // The chooser opens on the default definition; the user confirms it.
    void BevestigDeKeuze()
    {
        script.Window([](QDialog& venster) {
            auto& kiezer = dynamic_cast<frmRapport&>(venster);
            kiezer.uReportDef1().CmdOK().click();
        });
    }

    std::string Maak(std::int16_t soort, const char* naam)
    {
        const std::string pad = Map() + "/" + naam;
        BevestigDeKeuze();
        mRapportPrinten::RapportExporteren(soort, pad);
        return pad;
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
        const QString html =
            rapport_test::Start("pdftotext", {"-bbox", "-f", p, "-l", p, QString::fromStdString(pdf), "-"}).uit;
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
    static Bladzijde Lees(const std::string& pdf, int pagina)
    {
        Bladzijde b;
        const auto woorden = Woorden(pdf, pagina);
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
    // The year an amount ending at `rechts` stands under; 0 under "Totaal",
    // -1 under none.
    static int Kolom(const Bladzijde& b, double rechts)
    {
        for (const auto& [j, r] : b.jaarRechts)
            if (std::abs(r - rechts) < 1.5) return j;
        return std::abs(b.totaalRechts - rechts) < 1.5 ? 0 : -1;
    }
    static bool IsBedrag(const QString& tekst)
    {
        static const QRegularExpression bedrag("^-?\\d{1,3}(,\\d{3})*(\\.\\d\\d)?$");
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
                if (w.links > b->kostenRechts + 1 && IsBedrag(w.tekst))
                    EXPECT_GE(Kolom(*b, w.rechts), 0) << w.tekst.toStdString() << " op hoogte " << boven;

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
        if (raster.count(jaar))
            EXPECT_EQ(Bedrag(csvTotalen->value(kolom)), raster.at(jaar)) << jaar << ": " << csvTotalen->join('|').toStdString();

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
