// A table of report option sets over a small plan whose amounts are worked
// out by hand below, each run to PDF, spreadsheet and XML and read back by
// real readers: pdftotext, LibreOffice (to CSV) and xmllint/xsltproc.
//
// The plan (report years 2025 to 2034, levels 0 Complex, 1 Element,
// 2 Activiteit, 3 Post, 4 Middel):
//   A  Woning                         (note "Notitie woning")
//     A.1 Dak
//       DAK Dakbedekking   2 x 100 = 200, every 3 years from 2025: 2025 2028 2031 2034
//         P1 Steiger        40            (budget line)
//           M1 Steigerhuur  40            (resource)
//         P2 Dakleer        60
//     A.2 Gevel
//       VERFWERK-BUI-1 Kozijnen  10 x 20 = 200, every 4 years from 2025: 2025 2029 2033
//       VERFWERK-BUI-2 Deuren    12 x 20 = 240, every 5 years from 2026: 2026 2031
//   B  Berging
//     B.1 Wanden                      (document D1 "Tekening", photo F1)
//       REIN Reinigen      1 x 50 = 50, every 2 years 2025 to 2029: 2025 2027 2029
// The price increase compounds a single-precision factor: 50 x 1.03^2 gives
// 53.04. Year totals: 2025 450, 2026 240, 2027 50, 2028 200, 2029 250, 2031 440,
// 2033 200, 2034 200; in all 2,030.
#include "report/LezerHulp.h"
#include "report/RapportRunFixture.h"

#include "RapportDef/cAfdrDef.h"
#include "model/clsCyclus.h"
#include "platform/printer/RecordingSpooler.h"
#include "platform/ui/Script.h"
#include "support/LocaleAmounts.h"
#include "support/ScopedLocale.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <functional>
#include <map>

using rapport_test::RapportRunTest;

namespace {

// Writes one option into the current row of the option recordset. That row has to be loaded first:
// FakeVensters calls LeesDefOpties before it hands the store to `bewerk`, and SaveDefinitie after
// it, so the setters built on this function do neither themselves.
void ZetOptie(cAfdrDef& store, const char* naam, const ado::Variant& waarde)
{
    store.RsDefOpties()->Fields(naam).SetValue(waarde);
    store.RsDefOpties()->Update();
}

using Instelling = std::function<void(cAfdrDef&, int)>;

// Builds a setter that writes the given options in list order. The list is captured by value
// because the setter runs much later, inside KiesRapport, when the caller's list is gone. An empty
// list changes nothing, which is how the set "bedragen" reports with the definition as the fixture
// prepared it.
Instelling Opties(std::vector<std::pair<const char*, ado::Variant>> waarden)
{
    return [waarden](cAfdrDef& store, int) {
        for (const auto& [naam, waarde] : waarden) ZetOptie(store, naam, waarde);
    };
}

ado::Variant I(std::int64_t v) { return ado::Variant(v); }
ado::Variant D(double v) { return ado::Variant(v); }

// The code filter of plan level `niveau`.
Instelling NiveauFilter(int niveau, const char* van)
{
    // The captured `van` is a bare pointer, so it must point to text that outlives the run, as the
    // string literals in Sets() do.
    return [niveau, van](cAfdrDef& store, int nummer) {
        // The level's bit lies two places above its number: level 3 (Post) gives 1 << 5 = 32. The
        // filter row below counts differently, from level + 1, so the same level is found at index
        // 4. Both have to be set for the same level.
        ZetOptie(store, "dFilterNiveaus", D(double(1 << (niveau + 2))));
        // The filter rows are a recordset of their own and must be read for this definition before
        // they can be walked.
        store.LeesDefOptiesFilter(nummer, 5);
        ado::Recordset& rs = *store.RsDefOptiesFilter();
        // A filter index that occurs in no row leaves the filter unset without an error; the
        // figures expected of the set are what would show it.
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Fields(store.FLD_FILTER_INDEX).Value().ToLong() == niveau + 1) {
                rs.Fields(store.FLD_FILTER_VAN).SetValue(std::string(van));
                rs.Update();
            }
    };
}

// Switches the documents overview's columns on (`documenten`) and names
// sort-code column #1.
Instelling Kolommen(const char* sorteerKop, bool documenten)
{
    // The column rows are separate from the options, so they are read here for the definition
    // being edited. The fixture has deleted the stored columns of definition 1, and reading them
    // is what makes them again.
    return [sorteerKop, documenten](cAfdrDef& store, int nummer) {
        store.LeesDefKolommen(nummer);
        ado::Recordset& rs = *store.RsDefKolommen();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const long kolId = long(rs.Fields(store.FLD_KOLOM_KOL_ID).Value().ToLong());
            // Columns 9 to 11 are touched only when `documenten` is true; otherwise they fall
            // through to the `continue`. Column 12 gets its name in both cases.
            if (kolId >= 9 && kolId <= 11 && documenten) rs.Fields(store.FLD_KOLOM_SELECTED).SetValue(std::int64_t(1));
            else if (kolId == 12) rs.Fields(store.FLD_KOLOM_NAAM).SetValue(std::string(sorteerKop));
            else continue;
            // Reached only for a row changed above, since the other rows have already gone on to
            // the next one.
            rs.Update();
        }
    };
}

// Sort-code filter #1 on the sort code "Fase" from option `van`.
Instelling FaseFilter(const char* van)
{
    // Three settings work together: bit 0 of dFilterNiveaus, where a plan level would use bit 2 or
    // higher; the sort code's ID; and the lower bound in the filter row with index -1.
    return [van](cAfdrDef& store, int nummer) {
        ZetOptie(store, "dFilterNiveaus", D(1));
        // 40 is the ID under which the fixture's constructor inserts the sort code "Fase"; the two
        // must change together.
        ZetOptie(store, "nSorteerFilterIndex1", I(40));
        store.LeesDefOptiesFilter(nummer, 5);
        ado::Recordset& rs = *store.RsDefOptiesFilter();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Fields(store.FLD_FILTER_INDEX).Value().ToLong() == -1) {
                rs.Fields(store.FLD_FILTER_VAN).SetValue(std::string(van));
                rs.Update();
            }
    };
}

// Joins setters into one that runs them in list order on the same store. Where two parts set the
// same option the later one wins. The parts are held by value, so they may be temporaries.
Instelling Samen(std::vector<Instelling> delen)
{
    return [delen](cAfdrDef& store, int nummer) {
        for (const Instelling& deel : delen) deel(store, nummer);
    };
}

// The amounts in these texts are in English notation; the checks put them in
// the notation of the locale the test runs in.
struct OptieSet {
    // Shown by SCOPED_TRACE with each failed check, so it should tell the sets apart.
    const char* naam;
    // Called with the store and the definition number, after the options are loaded and before
    // they are saved.
    Instelling zet;
    // Looked for as substrings of the whole PDF text, not of a certain row or page.
    std::vector<const char*> welInPdf;
    // These must be absent from the whole PDF text, so a word that is part of another printed word
    // or heading cannot be used here.
    std::vector<const char*> nietInPdf;
    // A sheet row holding the first text must hold every number after it.
    std::vector<std::pair<const char*, std::vector<double>>> rijen;
    // XPath expressions over the XML export and the text they give.
    std::vector<std::pair<const char*, const char*>> xml;
};

// The first total line of the closing part, before a surcharge or tax that is shown in that part:
// with both there it still reads 2,030.00, and the amount with tax is in TOTAAL[3].
const char* const kTotaal = "string(/TARVO4-ONDERHOUDSBEGROTING/STAARTGEGEVENS/TOTAAL[1]/@Totaal)";

// The sets run independently, each from a fresh definition, so their order carries no meaning. A
// set's place in the list does name its output files: set 0 gives set0.pdf, set0.xlsx and
// set0.xml.
std::vector<OptieSet> Sets()
{
    // How the figures follow from the plan's 2,030: 10% surcharge gives 2,030 x 1.10 = 2,233, and
    // 21% VAT on that 2,701.93; for 2025 alone 450 becomes 495 and then 598.95. An increase of 3%
    // from 2025 makes 2026 240 x 1.03 = 247.20. The years 2026 to 2028 hold 240 + 50 + 200 = 490.
    // DAK reserves 200 / 3 = 66.67 a year. Sort code F2 keeps only the paint jobs, 3 x 200 + 2 x
    // 240 = 1,080. In dSelectieNiveaus 4 is bit 2, level 0 alone, and 1016 is bits 3 to 9, without
    // level 0.
    return {
        {"bedragen", Opties({}),
         {"Totalen", "2,030.00", "Dakbedekking", "Steigerhuur", "Kozijnen"},
         {"Deuren", "incl."},
         {{"Totalen", {450, 240, 50, 200, 250, 440, 2030}}, {"VERFWERK-BUI", {200, 240, 1080}}},
         {{kTotaal, "2,030.00"},
          {"string(/TARVO4-ONDERHOUDSBEGROTING/STAARTGEGEVENS/TOTAAL[1]/@Omschrijving)", "Totalen"},
          {"string(//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR[@nr='2031']/@totaal)", "440.00"},
          {"count(//ACTIE/JAREN[count(JAAR) > 10])", "0"},
          {"count(/TARVO4-ONDERHOUDSBEGROTING/STAARTGEGEVENS)", "1"},
          // Kozijnen and Deuren share their first twelve characters and are
          // one row: their quantities differ, their price does not.
          {"string(//ACTIE[starts-with(@Code,'VERFWERK-BUI')]/@Prijs)", "20.00"},
          {"string(//ACTIE[starts-with(@Code,'VERFWERK-BUI')]/@Aantal)", ""}}},
        {"aantallen", Opties({{"nAfdrukken", I(0)}}), {"Dakbedekking"}, {"Totalen"}, {}, {{"count(//TOTAAL)", "0"}}},
        {"opslag in de regels", Opties({{"bOpslag", D(1)}, {"fPercOpslag", D(10)}}),
         {"Opslag 10%", "2,233.00", "220.00"},
         {"incl. 10% opslag"},
         {{"Totalen", {495, 264, 2233}}},
         {{kTotaal, "2,233.00"}}},
        {"opslag en BTW in de staart",
         Opties({{"bOpslag", D(1)}, {"fPercOpslag", D(10)}, {"bInStaartOpslag", I(1)}, {"bBTW", I(1)},
                 {"fPercBTW", D(21)}, {"bInStaartBTW", I(1)}}),
         {"incl. 10% opslag", "2,233.00", "incl. 21% BTW", "2,701.93", "2,030.00"},
         {"Opslag 10%", "Incl. BTW"},
         {{"incl. 10% opslag", {495, 2233}}, {"incl. 21% BTW", {598.95, 2701.93}}},
         {{"string(/TARVO4-ONDERHOUDSBEGROTING/STAARTGEGEVENS/TOTAAL[3]/@Totaal)", "2,701.93"}}},
        {"prijsstijging in de staart",
         Opties({{"bPrijsstijging", I(1)}, {"nVanafPrijsstijging", I(2025)}, {"fPercPrijsstijging", D(3)},
                 {"bInStaartPrijsstijging", I(1)}}),
         {"incl. 3% indexering", "247.20", "53.04"},
         {"Indexering 3%"},
         {{"incl. 3% indexering", {450, 247.2, 53.04}}},
         {}},
        {"reserveringen", Opties({{"nBedragenAfdrukken", I(1)}, {"nVanafReserveringen", I(2025)}}),
         {"Reserveringen vanaf 2025", "66.67"},
         {},
         {{"DAK", {200, 66.67}}},
         {}},
        {"uitvoeringsjaren 2026 tot en met 2028",
         Opties({{"bUitvoeringsjaar", I(1)}, {"nVanafUitvoeringsjaar", I(2026)}, {"nTmUitvoeringsjaar", I(2028)}}),
         {"490.00"},
         {"2,030.00"},
         {{"Totalen", {240, 50, 200, 490}}},
         {{kTotaal, "490.00"}}},
        // Without P1, whose row costs 1 x 40, DAK costs 200 - 40 = 160 a
        // time, its row 2 x 80: 2025 410, 2028 160, in all 2,030 - 4 x 40.
        {"posten vanaf P2", NiveauFilter(3, "P2"),
         {"Dakleer", "60.00", "1,870.00"},
         {"Steiger", "Steigerhuur"},
         {{"Totalen", {410, 160, 1870}}, {"DAK", {160, 640}}},
         {{kTotaal, "1,870.00"}, {"count(//POST)", "1"}, {"count(//MIDDEL)", "0"}}},
        {"alleen complexen", Opties({{"dSelectieNiveaus", D(4)}}),
         {"Woning", "Berging", "2,030.00"},
         {"Dakbedekking", "Kozijnen"},
         {{"Totalen", {2030}}},
         {}},
        {"zonder complexen", Opties({{"dSelectieNiveaus", D(1016)}}),
         {"Wanden", "Dakbedekking", "2,030.00"},
         {"Woning", "Berging"},
         {{"Totalen", {450, 2030}}},
         {{kTotaal, "2,030.00"}}},
        {"teksten en documenten",
         Samen({Opties({{"bNotitie", I(1)}, {"bBesteksTekst", I(1)}, {"bOverzichtDocumenten", I(1)},
                        {"bAfbeelding", I(1)}}),
                Kolommen("Sort #1", true)}),
         {"Notitie woning", "Bestek dak", "Tekening", "Wand noord"},
         {".....", "dak#"},
         {{"Notitie woning", {}}, {"D1", {}}},
         {{"count(//OBJECT[starts-with(@Omschrijving,'Woning') and contains(@Omschrijving,'Notitie woning')])", "1"}}},
        {"sorteercodekolom zonder hoofdletters", Kolommen("fASE", false), {"F1", "F2"}, {}, {{"DAK", {200}}}, {}},
        {"sorteerbeeld", Opties({{"nSorteerBeeld", I(46)}}), {"Nu", "Later", "2,030.00"}, {}, {{"Totalen", {2030}}},
         {{kTotaal, "2,030.00"}}},
        {"sorteercodefilter vanaf F2", FaseFilter("F2"), {"Kozijnen", "1,080.00"}, {"Dakbedekking", "Reinigen"},
         {{"Totalen", {1080}}}, {{kTotaal, "1,080.00"}}},
    };
}

// Replaces the content of the scratch plan by the small plan described at the top and offers the
// export and lookup steps the tests share. The fixture is built anew for each test, so a test may
// change the plan's rows freely.
class RapportUitvoerTest : public RapportRunTest {
protected:
    // Runs after the base class has made the program folder and the definition. The plan is filled
    // here through SQL, before Run opens it as a document.
    RapportUitvoerTest()
    {
        // The template has to be in the program folder before a run writes XML; the tests then
        // apply the stylesheet that ends up beside the export.
        MetXmlSjabloon();
        // The photo is drawn in memory and stored as JPEG bytes in its row, so the plan brings its
        // own picture and the path in that row need not exist.
        QImage plaatje(60, 40, QImage::Format_RGB32);
        plaatje.fill(Qt::darkGreen);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        plaatje.save(&buffer, "JPG");
        const std::string pad = plan.Path();
        // The statements run in order: the old rows go first, except element 1, the parent of both
        // complexes. A Koppel row ties a parent to a child with the types of both and the child's
        // level, so P1 and P2 both hang under element 12. In Cyclus, (30, 12, 3, 0, 2025, 0, ...)
        // is element 12 every 3 years from 2025, where end year 0 means no end; REIN has 2029
        // there. The totals worked out by hand depend on these rows.
        for (const char* sql : {
                 "DELETE FROM Element WHERE ID_Element <> 1", "DELETE FROM Koppel", "DELETE FROM Cyclus",
                 "DELETE FROM Jaar", "DELETE FROM Foto", "DELETE FROM Document", "DELETE FROM Gebrek",
                 "DELETE FROM SorteerKoppel", "DELETE FROM SorteerOptie", "DELETE FROM SorteerInstelling",
                 "DELETE FROM SorteerBeeld", "DELETE FROM SorteerCode", "DELETE FROM Niveau WHERE nType = 5",
                 "INSERT INTO Niveau VALUES (24, 4, 3, 'Post', NULL)",
                 "INSERT INTO Niveau VALUES (25, 5, 4, 'Middel', NULL)",
                 "INSERT INTO Element VALUES (10, 1, 'A', 'Woning', 'st', 1, 0, 0, 0, 'Notitie woning', NULL)",
                 "INSERT INTO Element VALUES (11, 1, 'A.1', 'Dak', 'st', 1, 0, 0, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (12, 2, 'DAK', 'Dakbedekking', 'm2', 2, 100, 200, 0, NULL, "
                 "'Bestek dak.....#')",
                 "INSERT INTO Element VALUES (13, 3, 'P1', 'Steiger', 'st', 1, 40, 40, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (15, 4, 'M1', 'Steigerhuur', 'st', 1, 40, 40, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (14, 3, 'P2', 'Dakleer', 'm2', 1, 60, 60, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (16, 1, 'A.2', 'Gevel', 'st', 1, 0, 0, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (17, 2, 'VERFWERK-BUI-1', 'Kozijnen', 'm2', 10, 20, 200, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (18, 2, 'VERFWERK-BUI-2', 'Deuren', 'm2', 12, 20, 240, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (20, 1, 'B', 'Berging', 'st', 1, 0, 0, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (21, 1, 'B.1', 'Wanden', 'st', 1, 0, 0, 0, NULL, NULL)",
                 "INSERT INTO Element VALUES (22, 2, 'REIN', 'Reinigen', 'st', 1, 50, 50, 0, NULL, NULL)",
                 "INSERT INTO Koppel VALUES (1, -1, 10, 1, 0, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (10, 1, 11, 1, 1, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (11, 1, 12, 2, 2, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (12, 2, 13, 3, 3, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (13, 3, 15, 4, 4, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (12, 2, 14, 3, 3, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (10, 1, 16, 1, 1, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (16, 1, 17, 2, 2, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (16, 1, 18, 2, 2, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (1, -1, 20, 1, 0, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (20, 1, 21, 1, 1, 1, 0, 'N', NULL)",
                 "INSERT INTO Koppel VALUES (21, 1, 22, 2, 2, 1, 0, 'N', NULL)",
                 "INSERT INTO Cyclus VALUES (30, 12, 3, 0, 2025, 0, NULL, NULL, NULL, NULL)",
                 "INSERT INTO Cyclus VALUES (31, 17, 4, 0, 2025, 0, NULL, NULL, NULL, NULL)",
                 "INSERT INTO Cyclus VALUES (32, 18, 5, 0, 2026, 0, NULL, NULL, NULL, NULL)",
                 "INSERT INTO Cyclus VALUES (33, 22, 2, 0, 2025, 2029, NULL, NULL, NULL, NULL)",
                 "INSERT INTO Document VALUES (35, 21, 'D1', 'Tekening', '/docs/b1.pdf')",
                 "INSERT INTO SorteerCode VALUES (40, 'Fase', 2, 3, 1, 1, NULL)",
                 "INSERT INTO SorteerOptie VALUES (43, 40, 'F1', 'Nu')",
                 "INSERT INTO SorteerOptie VALUES (44, 40, 'F2', 'Later')",
                 "INSERT INTO SorteerKoppel VALUES (50, 12, 40, 43)",
                 "INSERT INTO SorteerKoppel VALUES (51, 17, 40, 44)",
                 "INSERT INTO SorteerKoppel VALUES (52, 18, 40, 44)",
                 "INSERT INTO SorteerKoppel VALUES (53, 22, 40, 43)",
                 "INSERT INTO SorteerBeeld VALUES (46, 'Per fase')",
                 "INSERT INTO SorteerInstelling VALUES (47, 46, 40, 1, 1)",
             })
            testing_support::Run(pad, sql);
        // Inserted apart from the list above because the picture is binary and goes in as a bound
        // parameter, which plain SQL text in that list cannot carry.
        testing_support::Run(pad, "INSERT INTO Foto VALUES (34, 21, 'F1', 'Wand noord', '/nergens/f1.jpg', 1, ?)",
                             {ado::Variant(std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()))});
    }

    // Runs one report with the set's options and returns the path of the file written. The path
    // doubles as the report name given to Maken, and its extension goes with `actie`. `nummer`
    // only tells the output files apart; it is not the definition number.
    std::string Uitvoer(const OptieSet& set, enumAfdrukPlan actie, const char* extensie, int nummer)
    {
        // The setter holds `set` by reference and stays in `vensters` after the return, so a later
        // Run needs either a set that still lives or a new `bewerk`. The 1 is the definition
        // FakeVensters chooses by default.
        vensters.bewerk = [&set](cAfdrDef& store) { set.zet(store, 1); };
        const std::string pad = Map() + "/set" + std::to_string(nummer) + extensie;
        // Every set starts from the shipped definition.
        QFile::remove(QString::fromStdString(Map() + "/rapport/rapport.zqr"));
        Run(actie, pad);
        rapport_test::Bewaar(pad);
        // An XML run also leaves a stylesheet with the same base name, which the first test needs
        // to turn the XML into HTML.
        if (actie == AfdrukPlan_XML) rapport_test::Bewaar(Map() + "/set" + std::to_string(nummer) + ".xsl");
        return pad;
    }

    // Tells whether some cell of the row holds the number, in whatever column. Cells that do not
    // read as an amount are passed over. The margin of 0.006 lets through the half cent that
    // rounding to cents can cost, but not a difference of a whole cent.
    static bool HeeftGetal(const QStringList& rij, double getal)
    {
        for (const QString& cel : rij) {
            bool ok = false;
            const double waarde = testing_support::AmountOf(cel, &ok);
            if (ok && std::abs(waarde - getal) < 0.006) return true;
        }
        return false;
    }
};

// Works in three steps: export every set in three formats, convert the workbooks to CSV in one go,
// then compare. Comparing comes last so that a wrong figure in one set does not keep the others
// from being exported.
TEST_F(RapportUitvoerTest, EveryOptionSetReadsBackTheSameFiguresFromPdfSheetAndXml)
{
    using testing_support::InLocale;
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;  // a message would stop the run: none may come
    const std::vector<OptieSet> sets = Sets();
    std::vector<std::string> pdfs, werkmappen, xmls;
    // The index is used as file number in this loop and again when the files are read back, so
    // both loops must walk `sets` in the same order.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        pdfs.push_back(Uitvoer(sets[i], AfdrukPlan_Export_PDF, ".pdf", int(i)));
        werkmappen.push_back(Uitvoer(sets[i], AfdrukPlan_Export_xls, ".xlsx", int(i)));
        xmls.push_back(Uitvoer(sets[i], AfdrukPlan_XML, ".xml", int(i)));
    }
    const QString csvMap = QString::fromStdString(Map() + "/csv");
    QDir().mkpath(csvMap);
    // Without the CSV files no sheet can be checked, so the test stops here instead of failing
    // once for each row.
    ASSERT_TRUE(rapport_test::NaarCsv(werkmappen, csvMap));
    // Messages are gathered during the runs and reported here, so that their text appears among
    // the failures.
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;

    for (std::size_t i = 0; i < sets.size(); ++i) {
        const OptieSet& set = sets[i];
        SCOPED_TRACE(set.naam);
        const QString pdf = rapport_test::PdfTekst(pdfs[i]);
        for (const char* tekst : set.welInPdf)
            EXPECT_TRUE(pdf.contains(InLocale(QString::fromUtf8(tekst)))) << tekst << "\n" << pdf.toStdString();
        // The absent texts are put in the local notation too. Otherwise an amount such as 2,030.00
        // would be missing in a Dutch run merely because it is written differently there.
        for (const char* tekst : set.nietInPdf) EXPECT_FALSE(pdf.contains(InLocale(QString::fromUtf8(tekst)))) << tekst;

        // The CSV carries the base name of its workbook: set3.xlsx is read back from set3.csv.
        const auto rijen = rapport_test::CsvRijen(csvMap + "/set" + QString::number(i) + ".csv");
        ASSERT_FALSE(rijen.empty());
        for (const auto& [eerste, getallen] : set.rijen) {
            // Takes the first row in which some cell, trimmed, starts with the text. The
            // comparison minds case, so "DAK" finds the action's code and not the row of "Dak" or
            // "Dakbedekking". A prefix is enough, so "VERFWERK-BUI" finds the shared row of both
            // paint jobs.
            const auto rij = std::find_if(rijen.begin(), rijen.end(), [&](const QStringList& cellen) {
                return std::any_of(cellen.begin(), cellen.end(),
                                   [&](const QString& cel) { return cel.trimmed().startsWith(QString::fromUtf8(eerste)); });
            });
            // Must stop the test rather than only record a failure, because the next line
            // dereferences `rij`. A set with no numbers, such as "Notitie woning", checks just
            // this.
            ASSERT_NE(rij, rijen.end()) << eerste;
            for (double getal : getallen) EXPECT_TRUE(HeeftGetal(*rij, getal)) << eerste << " " << getal << ": " << rij->join('|').toStdString();
        }

        const QString xml = QString::fromStdString(xmls[i]);
        // With --noout xmllint only parses, so exit code 0 means the export is well-formed XML.
        EXPECT_EQ(rapport_test::Start("xmllint", {"--noout", xml}).code, 0);
        QString xsl = xml;
        xsl.replace(".xml", ".xsl");
        const rapport_test::Uitkomst html = rapport_test::Start("xsltproc", {xsl, xml});
        EXPECT_EQ(html.code, 0) << html.fout.toStdString();
        // A stylesheet that matches nothing can still end with code 0, so the output must also
        // hold a table.
        EXPECT_TRUE(html.uit.contains("<TABLE")) << html.uit.toStdString();
        // The XPath result must equal the expected text as a whole, unlike the PDF texts, which
        // need only occur somewhere. An expected empty text, as for the quantity of the shared
        // paint row, thus demands that no value is given.
        for (const auto& [pad, verwacht] : set.xml) EXPECT_EQ(rapport_test::XPath(xmls[i], pad), InLocale(QString::fromUtf8(verwacht))) << pad;
    }
}

// A link's quantity column prints a budget line's and a resource's factor
// in the user's notation, as every figure on the page: 0,125 in Dutch.
TEST_F(RapportUitvoerTest, ALinksQuantityIsPrintedInTheUsersNotation)
{
    // Set before the run, because the amounts are written in the locale that holds while the
    // report is made.
    testing_support::ScopedLocale nederlands(QLocale(QLocale::Dutch, QLocale::Netherlands));
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;
    // 13 and 15 are the elements P1, a budget line, and M1, a resource. The factor belongs to the
    // link with the parent, so it is changed in Koppel and not in Element.
    testing_support::Run(plan.Path(), "UPDATE Koppel SET dHoeveelheid = 0.125 WHERE ID_Child IN (13, 15)");
    // Only the setter matters here: it switches on column 17. The lists of expected texts stay
    // empty because this test does its own checks below.
    const OptieSet koppelKolom{"koppelhoeveelheid", [](cAfdrDef& store, int nummer) {
                                   store.LeesDefKolommen(nummer);
                                   ado::Recordset& rs = *store.RsDefKolommen();
                                   for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                                       if (rs.Fields(store.FLD_KOLOM_KOL_ID).Value().ToLong() == 17) {
                                           rs.Fields(store.FLD_KOLOM_SELECTED).SetValue(std::int64_t(1));
                                           rs.Update();
                                       }
                               },
                               {}, {}, {}, {}};
    // 90 serves only as a file number, giving set90.pdf.
    const QString pdf = rapport_test::PdfTekst(Uitvoer(koppelKolom, AfdrukPlan_Export_PDF, ".pdf", 90));
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;
    EXPECT_TRUE(pdf.contains("0,125")) << pdf.toStdString();
    // The check for the comma alone would pass if one of the two links were still printed with a
    // point.
    EXPECT_FALSE(pdf.contains("0.125")) << pdf.toStdString();
}

}  // namespace

namespace {

// A cycle row of the fixture, as the plan stores it, with its action's cost.
struct CyclusRij {
    // The first year, the last year (0: no end) and the interval in years, as they go into
    // nStartjaar, nEindjaar and nCyclus.
    int first, last, n;
    // Lists in the plan's own text form, each entry closed by a semicolon: years skipped, moves
    // written as from-to, years added, and year:quantity. "2031:3;" thus counts the cost three
    // times in 2031. An empty text means no exceptions.
    const char *overslaan, *opschuiven, *jaren, *aantallen;
    // The cost of one occurrence at quantity 1; the year's quantity multiplies it.
    double kosten;
};

// Holds the report's year totals against two other sources: the years clsCyclus gives for the same
// cycles, and sums made by hand. The hand figures are there because the report and clsCyclus could
// agree on the same wrong year.
TEST_F(RapportUitvoerTest, TheYearsOverviewOfSkippedShiftedAndEndedCyclesSumsAsThePlansCycles)
{
    // The key is the ID_Cyclus of a row the constructor inserted, so these rows change existing
    // cycles and add none.
    const std::vector<std::pair<int, CyclusRij>> rijen = {
        {30, {2025, 0, 3, "2028;", "", "", "", 200}},         // DAK: 2028 skipped
        {31, {2025, 0, 4, "", "2029-2030;", "", "", 200}},    // VERFWERK-BUI-1: 2029 moved to 2030
        {32, {2026, 0, 5, "", "", "2027;", "2031:3;", 240}},  // VERFWERK-BUI-2: 2027 added, 3 in 2031
        {33, {2025, 2027, 2, "", "", "", "", 50}},            // REIN: ends in 2027
    };
    for (const auto& [id, r] : rijen)
        testing_support::Run(plan.Path(),
                             "UPDATE Cyclus SET nStartjaar = ?, nEindjaar = ?, nCyclus = ?, mOverslaan = ?, "
                             "mOpschuiven = ?, mJaren = ?, mAantallen = ? WHERE ID_Cyclus = ?",
                             {std::int64_t(r.first), std::int64_t(r.last), std::int64_t(r.n), r.overslaan,
                              r.opschuiven, r.jaren, r.aantallen, std::int64_t(id)});
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;  // a message would stop the run: none may come
    const std::string xml = Map() + "/jaren.xml";
    // No `bewerk` is set in this test, so the report uses the fixture's definition unchanged.
    Run(AfdrukPlan_XML, xml);
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;

    // The plan's own years: every shown year (an occurrence or an added
    // year, not skipped) of every action's cycle, at its quantity.
    std::map<int, double> cycli;
    for (const auto& [id, r] : rijen) {
        clsCyclus cyclus;
        // The cycle gets the same span of years as the opened document, so both sides cover the
        // same years.
        cyclus.InitCyclus(document->StartJaar(), document->EindJaar(), r.first, r.last, r.n, 0, r.overslaan,
                          r.opschuiven, r.jaren, r.aantallen);
        for (const clsJaar& jaar : cyclus)
            if (jaar.JaarType() != 0 && !jaar.Overslaan()) cycli[jaar.Jaar()] += r.kosten * jaar.Aantal();
    }
    // A moved occurrence takes the rest of its cycle along: 2030, then 2034.
    const std::map<int, double> hand = {{2025, 450}, {2026, 240}, {2027, 290}, {2030, 200}, {2031, 920}, {2034, 400}};
    // By hand: 2027 is the added 240 plus REIN's 50; 2031 is DAK's 200 plus 3 x 240 = 920; 2034 is
    // DAK's 200 plus the moved paint job's 200. Years missing from a map, such as the skipped
    // 2028, must come out as 0.
    for (int jaar = 2025; jaar <= 2034; ++jaar) {
        const double rapport = testing_support::AmountOf(rapport_test::XPath(
            xml, QString("string(//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR[@nr='%1']/@totaal)").arg(jaar)));
        // Exact comparison is possible because the costs and quantities are whole numbers, so no
        // rounding comes in.
        EXPECT_DOUBLE_EQ(rapport, cycli.count(jaar) ? cycli.at(jaar) : 0) << jaar;
        EXPECT_DOUBLE_EQ(rapport, hand.count(jaar) ? hand.at(jaar) : 0) << jaar;
    }
}

}  // namespace

namespace {

// Reserves worked out apart from the program: each occurrence's cost spread
// evenly over its own year and the years since the occurrence before it, not
// before the first reserve year. The fixture's cycles, written out well past
// the plan's years 2025 to 2034 (a year's reserve is its share of the next
// occurrence, however far that lies); the two paint jobs share one row, their
// codes agreeing in their first 12 characters.
struct Voorkomens {
    // The code of the report row the amounts end up in. Two entries may share it, and their
    // reserves are then added together.
    const char* rij;
    double kosten;
    // Must be in ascending order: Reserves takes the entry before as the previous occurrence and
    // stops at the first one past its limit.
    std::vector<int> jaren;
};

// Lists the years from `eerste` in steps of `stap`, up to and including `laatste`. The step must
// be positive, or the loop does not end. Elke(2025, 3, 2060) ends at 2058, the last step that
// fits.
std::vector<int> Elke(int eerste, int stap, int laatste)
{
    std::vector<int> jaren;
    for (int jaar = eerste; jaar <= laatste; jaar += stap) jaren.push_back(jaar);
    return jaren;
}

// 2060 lies far enough beyond 2040, the last year reported below, that each year up to then still
// has its next occurrence in the list. REIN is written out because its cycle ends in 2029.
const std::vector<Voorkomens> kVoorkomens = {
    {"DAK", 200, Elke(2025, 3, 2060)},
    {"VERFWERK-BUI", 200, Elke(2025, 4, 2060)},
    {"VERFWERK-BUI", 240, Elke(2026, 5, 2060)},
    {"REIN", 50, {2025, 2027, 2029}},
};

// Gives the reserve of one action by year. DAK from 2025 puts its full 200 in 2025, then spreads
// the 200 of 2028 over 2026 to 2028 at 66.67 each. The paint job of 2026 has no occurrence before
// it, so its 240 is spread from the first reserve year: 120 in 2025 and 120 in 2026.
std::map<int, double> Reserves(const Voorkomens& actie, int vanaf, int laatsteUitvoering)
{
    std::map<int, double> jaren;
    // Starting one year before `vanaf` makes the first share begin at `vanaf` itself.
    int vorige = vanaf - 1;
    for (int jaar : actie.jaren) {
        // An occurrence past the limit leaves no share at all, not even in years before the limit:
        // with 2030 as the last year, DAK's occurrence of 2031 adds nothing to 2029 and 2030.
        if (jaar > laatsteUitvoering) break;
        const int van = std::max(vorige + 1, vanaf);
        // The divisor is at least 1 whenever the body runs. An occurrence before `vanaf` gives an
        // empty range, adds nothing, and only moves `vorige` on.
        for (int j = van; j <= jaar; ++j) jaren[j] += actie.kosten / (jaar - van + 1);
        vorige = jaar;
    }
    return jaren;
}

// Runs each report under two plan windows and compares the reserves by row and in total. A share
// may depend only on the occurrences, the first reserve year and the execution-year filter, not on
// where the report or the window begins or ends.
TEST_F(RapportUitvoerTest, AYearsReserveIsTheSameWhereverTheReportEndsAndWhateverTheWindowShows)
{
    // The two rows are deleted and inserted once so that the UPDATE statements in the loop are
    // sure to find exactly one row each.
    testing_support::Run(plan.Path(), "DELETE FROM INI WHERE Section = 'Taken' AND Entry IN ('StartJaar', 'EindJaar')");
    testing_support::Run(plan.Path(), "INSERT INTO INI VALUES ('Tarvo4', 'Taken', 'StartJaar', '2025')");
    testing_support::Run(plan.Path(), "INSERT INTO INI VALUES ('Tarvo4', 'Taken', 'EindJaar', '2034')");
    struct Rapport {
        // The first and last year of the report, both included.
        int van, tm;
        int laatsteUitvoering;  // the execution-year filter's last year; 0: no filter
    };
    // Reserves from 2025; the plan's years are 2025 to 2034.
    const std::vector<Rapport> rapporten = {
        {2025, 2034, 0}, {2025, 2030, 0}, {2025, 2026, 0}, {2028, 2032, 0},
        // Past the plan's last year, and from before its first.
        {2030, 2040, 0}, {2020, 2030, 0},
        // Occurrences after the filter's last year reserve nothing.
        {2025, 2034, 2030},
    };
    // The plan window's years, narrower than every report and wider.
    const std::vector<std::pair<int, int>> planVensters = {{2027, 2028}, {2020, 2045}};
    // By hand, for the report that ends in 2030: DAK 66.67 (its 2031 over
    // 2029 to 2031), both paint jobs 50 and 48, REIN nothing after 2029.
    const std::map<int, double> hand2030 = {{2025, 570},    {2026, 261.67}, {2027, 189.67},
                                            {2028, 189.67}, {2029, 189.67}, {2030, 164.67}};
    printer::RecordingSpooler geenPrinters(std::vector<std::string>{});
    ui::Script stil;  // a message would stop the run: none may come
    for (const auto& [vensterVan, vensterTm] : planVensters)
    for (const Rapport& r : rapporten) {
        SCOPED_TRACE(std::to_string(r.van) + "-" + std::to_string(r.tm) + " uitvoering t/m " +
                     std::to_string(r.laatsteUitvoering) + ", venster " + std::to_string(vensterVan) + "-" +
                     std::to_string(vensterTm));
        // The window is stored in the plan itself, as text, so it has to be written before Run
        // opens the document.
        testing_support::Run(plan.Path(), "UPDATE INI SET Data = ? WHERE Section = 'Taken' AND Entry = 'StartJaar'",
                             {std::to_string(vensterVan)});
        testing_support::Run(plan.Path(), "UPDATE INI SET Data = ? WHERE Section = 'Taken' AND Entry = 'EindJaar'",
                             {std::to_string(vensterTm)});
        vensters.bewerk = [&r](cAfdrDef& store) {
            ZetOptie(store, "nVanafJaar", I(r.van));
            ZetOptie(store, "nTmJaar", I(r.tm));
            ZetOptie(store, "nBedragenAfdrukken", I(1));
            // The first reserve year stays 2025 for every report, also for those starting in 2020,
            // 2028 or 2030, so that their shares can be compared.
            ZetOptie(store, "nVanafReserveringen", I(2025));
            if (r.laatsteUitvoering > 0) {
                ZetOptie(store, "bUitvoeringsjaar", I(1));
                ZetOptie(store, "nVanafUitvoeringsjaar", I(2025));
                ZetOptie(store, "nTmUitvoeringsjaar", I(r.laatsteUitvoering));
            }
        };
        // The report with the execution-year filter comes last, and the others never switch that
        // filter off. Without a fresh definition it would carry over into the first report of the
        // second window.
        QFile::remove(QString::fromStdString(Map() + "/rapport/rapport.zqr"));
        // Neither the first report year nor the window is in the name, so some runs write to the
        // same file. That works because each file is read back before the next run.
        const std::string xml = Map() + "/reserves" + std::to_string(r.tm) + "_" + std::to_string(r.laatsteUitvoering) + ".xml";
        Run(AfdrukPlan_XML, xml);
        rapport_test::Bewaar(xml);
        // 9999 lies beyond the last listed occurrence, so without a filter nothing is cut off.
        const int laatste = r.laatsteUitvoering > 0 ? r.laatsteUitvoering : 9999;
        // Expected reserves by row and year. Adding rather than assigning is what joins the two
        // paint jobs into the one row the report prints.
        std::map<std::string, std::map<int, double>> rijen;
        std::map<int, double> totaal;
        for (const Voorkomens& actie : kVoorkomens)
            for (const auto& [jaar, v] : Reserves(actie, 2025, laatste)) rijen[actie.rij][jaar] += v, totaal[jaar] += v;
        for (const auto& [rij, verwacht] : rijen) {
            SCOPED_TRACE(rij);
            // Years without an expected reserve must be 0, which covers 2020 to 2024, and REIN
            // after 2029.
            for (int jaar = r.van; jaar <= r.tm; ++jaar)
                EXPECT_NEAR(testing_support::AmountOf(rapport_test::XPath(
                                xml, QString("string(//ACTIE[normalize-space(@Code)='%1']/JAREN/JAAR[@nr='%2']/@totaal)")
                                         .arg(QString::fromStdString(rij))
                                         .arg(jaar))),
                            verwacht.count(jaar) ? verwacht.at(jaar) : 0, 0.006)
                    << jaar;
        }
        for (int jaar = r.van; jaar <= r.tm; ++jaar) {
            const double rapport = testing_support::AmountOf(rapport_test::XPath(
                xml, QString("string(//STAARTGEGEVENS/TOTAAL[1]/JAREN/JAAR[@nr='%1']/@totaal)").arg(jaar)));
            // The margin is wider than for the rows because the hand figures below are themselves
            // rounded to cents: half a cent on either side makes 0.01.
            EXPECT_NEAR(rapport, totaal[jaar], 0.011) << jaar;
            // The hand figures hold for any report without the filter, wherever it ends, so they
            // are compared for the years it shares with 2025 to 2030. With the filter the later
            // years differ: 2030 would then hold no reserve, against 164.67 here.
            if (r.laatsteUitvoering == 0 && hand2030.count(jaar)) {
                EXPECT_NEAR(rapport, hand2030.at(jaar), 0.011) << jaar;
            }
        }
    }
    for (const auto& melding : stil.Messages()) ADD_FAILURE() << melding.text;
}

}  // namespace
