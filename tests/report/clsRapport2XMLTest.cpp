/*
 * Drives the XML writer into temporary folders and reads the results back, partly as a tree and
 * partly as raw bytes where a parser would hide the difference. A writer does nothing until it is
 * started with a file name; starting it places the style sheet, and saving or releasing it writes
 * the XML. In between, calls that add an element take their parent as an argument, while
 * attributes go to the writer's current node. Much of what is checked here is therefore which node
 * is current after a given order of calls.
 */
#include "report/clsRapport2XML.h"

#include "report/RapportXmlKop.h"
#include "report/XmlExportFixture.h"
#include "report/XmlLezer.h"

#include "RapportDef/cAfdrOptie.h"
#include "frame/Err.h"
#include "platform/ui/Script.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Namen = std::vector<QString>;

// GoogleTest builds a new fixture for each test, so each has its own folders and its own template.
// A test may change or delete the template without affecting the next one.
class clsRapport2XMLTest : public ::testing::Test, public XmlExportFixture {
protected:
    ui::Script script;  // tests that expect a message script its answer
    // A started writer for `naam` in the export folder.
    std::unique_ptr<clsRapport2XML> Gestart(const QString& naam = "plan 1.xml")
    {
        auto xml = std::make_unique<clsRapport2XML>(ProgrammaMap());
        xml->InitBestand(PadStd(naam));
        return xml;
    }
};

TEST_F(clsRapport2XMLTest, AWriterNotStartedBuildsNothingAndWritesNoFile)
{
    {
        // InitBestand is left out on purpose. The inner scope also ends the writer's life before
        // the folder is listed, because a release can save as well.
        clsRapport2XML xml(ProgrammaMap());
        xml.AlgemeneGegegevens("/plannen/a.mjp");
        xml.Attrib("Code", "01");
        xml.BegrotingGegevens();
        EXPECT_EQ(xml.ObjectRegel(0, 0), nullptr);
        EXPECT_EQ(xml.ActieRegel(nullptr), nullptr);  // no error while inactive
        xml.MaakLayoutRegel(4);
        EXPECT_FALSE(xml.bCodeActief());
        EXPECT_EQ(xml.RootNode(), nullptr);
        EXPECT_EQ(xml.fnsAttrib("a b"), "");
        EXPECT_EQ(xml.fnBoolean(true), "");
        EXPECT_EQ(xml.fnKostenSoort(1), "");
        xml.Opslaan();
    }
    EXPECT_TRUE(QDir(Pad("")).entryList(QDir::Files).isEmpty());
}

TEST_F(clsRapport2XMLTest, TheStyleSheetIsCopiedBesideTheExportAndLinksTheCssFile)
{
    auto xml = Gestart("plan 1.xml");
    EXPECT_TRUE(xml->bCodeActief());
    EXPECT_EQ(xml->XslBestand(), PadStd("plan 1.xsl"));
    EXPECT_EQ(xml->CssBestand(), PadStd("plan 1.css"));

    // Read before Opslaan is called: the style sheet is already written when the writer starts.
    const GelezenDocument xsl = LeesXml(Pad("plan 1.xsl"));
    ASSERT_TRUE(xsl.fout.isEmpty()) << xsl.fout.toStdString();
    EXPECT_EQ(xsl.root->naam, "stylesheet");
    // The installed template's first LINK, now pointing to the bare CSS name.
    const QByteArray tekst = Inhoud(Pad("plan 1.xsl"));
    EXPECT_TRUE(tekst.contains("href=\"plan 1.css\"")) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("template.css"));
    // Checked in the bytes, because the stream reader does not list namespace declarations among
    // the attributes.
    EXPECT_TRUE(tekst.contains("xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""));
    // The template itself is untouched.
    EXPECT_TRUE(Inhoud(Sjabloon()).contains("href=\"template.css\""));

    xml->Opslaan();
    const GelezenDocument doc = LeesXml(Pad("plan 1.xml"));
    ASSERT_TRUE(doc.fout.isEmpty()) << doc.fout.toStdString();
    EXPECT_EQ(doc.instructieDoel, "xml-stylesheet");
    EXPECT_EQ(doc.instructieData, "type='text/xsl' href='plan 1.xsl'");
    EXPECT_EQ(doc.root->naam, "TARVO4-ONDERHOUDSBEGROTING");
    EXPECT_TRUE(doc.root->kinderen.empty());
    // Also needs the bytes: the tree does not show whether the file had a declaration.
    EXPECT_FALSE(Inhoud(Pad("plan 1.xml")).startsWith("<?xml "));  // no declaration of its own
}

TEST_F(clsRapport2XMLTest, StyleFilesTakeTheExportNameWithoutItsLastExtension)
{
    struct Geval {
        QString export_, xsl, css;
    };
    // Only the part after the last point is replaced, so rapport.2024.xml keeps its 2024. A name
    // without a point just gets the extension added.
    const Geval gevallen[] = {
        {"rapport.2024.xml", "rapport.2024.xsl", "rapport.2024.css"},
        {"zonderpunt", "zonderpunt.xsl", "zonderpunt.css"},
        {"it's.xml", "it's.xsl", "it's.css"},
    };
    for (const Geval& g : gevallen) {
        auto xml = Gestart(g.export_);
        EXPECT_EQ(xml->XslBestand(), PadStd(g.xsl));
        EXPECT_EQ(xml->CssBestand(), PadStd(g.css));
        EXPECT_TRUE(QFileInfo::exists(Pad(g.xsl))) << g.xsl.toStdString();
        xml->Opslaan();
        // A quote in the name cannot break the instruction's pseudo-attribute.
        const GelezenDocument doc = LeesXml(Pad(g.export_));
        ASSERT_TRUE(doc.fout.isEmpty()) << doc.fout.toStdString();
        // The href stands between single quotes, so it's.xsl has to appear as it&apos;s.xsl. The
        // reader hands over instruction data undecoded, which is why the reference itself is
        // expected here.
        EXPECT_EQ(doc.instructieData,
                  "type='text/xsl' href='" + QString(g.xsl).replace("'", "&apos;") + "'");
    }
}

TEST_F(clsRapport2XMLTest, AMissingTemplateIsToldAndTheExportGoesOn)
{
    // Has to come before Gestart, since the template is looked up when the writer starts.
    QFile::remove(Sjabloon());
    script.Reply(ui::vbOK);
    auto xml = Gestart("plan.xml");
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages().at(0).text, Sjabloon().toStdString() + " niet gevonden!");
    EXPECT_FALSE(QFileInfo::exists(Pad("plan.xsl")));
    xml->Opslaan();
    // The instruction names the style sheet even though none was copied.
    EXPECT_EQ(LeesXml(Pad("plan.xml")).instructieData, "type='text/xsl' href='plan.xsl'");
}

TEST_F(clsRapport2XMLTest, ATemplateWithoutLinkOrNotXmlRaisesAnError)
{
    // The first content is well-formed but has no LINK to point at the CSS file; the second never
    // closes its LINK and so does not parse.
    for (const QByteArray& inhoud : {QByteArray("<xsl><HEAD/></xsl>"), QByteArray("<xsl><LINK></xsl>")}) {
        QFile bestand(Sjabloon());
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bestand.write(inhoud);
        bestand.close();
        clsRapport2XML xml(ProgrammaMap());
        EXPECT_THROW(xml.InitBestand(PadStd("plan.xml")), Err) << inhoud.toStdString();
    }
}

TEST_F(clsRapport2XMLTest, ExportingIntoTheTemplatesOwnPlaceKeepsTheTemplate)
{
    script.Reply(ui::vbOK);
    clsRapport2XML xml(ProgrammaMap());
    // An export named template.xml in this folder gets template.xsl as its style sheet, which is
    // the template itself. Copying would then have the same file as source and target.
    xml.InitBestand(QDir(QString::fromStdString(ProgrammaMap())).filePath("xml/template.xml").toStdString());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages().at(0).text, "Fout tijdens kopieren template,xsl");
    EXPECT_TRUE(Inhoud(Sjabloon()).contains("href=\"template.css\""));
}

TEST_F(clsRapport2XMLTest, AttributeNamesAreCleaned)
{
    auto xml = Gestart();
    // Blanks and slashes become underscores, and a name that still starts with a digit gets a_ in
    // front: "2e kolom" turns into "2e_kolom" and then "a_2e_kolom".
    const std::pair<const char*, const char*> gevallen[] = {
        {"Code", "Code"},
        {"Prijs per eenheid", "Prijs_per_eenheid"},
        {"m2/m1", "m2_m1"},
        {"2e kolom", "a_2e_kolom"},
        {" 1", "_1"},          // the blank goes first, so no digit leads
        {"/3", "_3"},
        {"Prijs (€)", "Prijs_(€)"},  // anything else passes unchanged
        {"", ""},
    };
    for (const auto& [naam, schoon] : gevallen)
        EXPECT_EQ(xml->fnsAttrib(naam), schoon) << naam;
    EXPECT_EQ(xml->fnBoolean(true), "1");
    EXPECT_EQ(xml->fnBoolean(false), "0");
    const char* soorten[] = {"", "LOON", "MATERIAAL", "MATERIEEL", "ONDERAANNEMING", "OVERIG", ""};
    // Kinds 1 to 5 have a name; 0 and 6 test the values just outside on both sides, which give an
    // empty text.
    for (std::int16_t soort = 0; soort <= 6; ++soort)
        EXPECT_EQ(xml->fnKostenSoort(soort), soorten[soort]);
}

TEST_F(clsRapport2XMLTest, ANameThatIsStillNoXmlNameRaisesAnError)
{
    auto xml = Gestart();
    // Makes BEGROTING the current node, so that the attributes below have an element to land on.
    xml->BegrotingGegevens();
    // Cleaning changes only blanks, slashes and a leading digit, so these names reach the check as
    // they are. A colon is refused too, although XML itself allows it as a prefix separator.
    for (const char* naam : {"", "Prijs (€)", "a<b", "prefix:naam", "-min"})
        EXPECT_THROW(xml->Attrib(naam, "x"), Err) << naam;
    EXPECT_NO_THROW(xml->Attrib("Prijs_€", "x"));
    EXPECT_NO_THROW(xml->Attrib("Omschrijving ééN", "x"));
    EXPECT_NO_THROW(xml->Attrib("kosten.totaal-1", "x"));
    EXPECT_THROW(xml->Attrib("m³", "x"), Err);  // superscripts are no name characters
    xml->Opslaan();
    const GelezenDocument doc = LeesXml(Pad("plan 1.xml"));
    ASSERT_TRUE(doc.fout.isEmpty()) << doc.fout.toStdString();
    // The refused names left nothing behind: only the three accepted attributes are in the file,
    // in the order they were set.
    EXPECT_EQ(doc.root->Kind(0).AttribuutNamen(), (Namen{"Prijs_€", "Omschrijving_ééN", "kosten.totaal-1"}));
}

// The same call on a writer that was not started returns null without an error; only an active
// writer insists on a parent.
TEST_F(clsRapport2XMLTest, AnElementUnderNoParentRaisesObjectNotSet)
{
    auto xml = Gestart();
    try {
        xml->ActieRegel(nullptr);
        FAIL() << "no error";
    } catch (const Err& fout) {
        EXPECT_EQ(fout.Number(), Err::kObjectNotSet);
    }
    // Objects of level 0 go under BEGROTING, which is not there yet.
    EXPECT_THROW(xml->ObjectRegel(0, 0), Err);
}

TEST_F(clsRapport2XMLTest, TheSavedNodeIsOneSlot)
{
    // Saving twice keeps only the last node, and restoring does not use it up: both restores give
    // b, and a is gone. Code that saves must therefore not call other code that saves before it
    // has restored.
    auto xml = Gestart();
    xml->BegrotingGegevens();
    XmlKnoop* a = xml->ObjectRegel(0, 0);
    xml->NodeBewaar();
    XmlKnoop* b = xml->ActieRegel(a);
    xml->NodeBewaar();  // overwrites a
    xml->JarenOverzicht(b);
    xml->NodeHerstel();
    EXPECT_EQ(xml->HuidigeNode(), b);
    xml->NodeHerstel();
    EXPECT_EQ(xml->HuidigeNode(), b);
}

// A small plan exported the way a report run builds it: the head from the
// options, two levels of objects, an action with its years, a budget line
// with a resource, the layout, and the tail with a total line.
TEST_F(clsRapport2XMLTest, ASmallPlanTreeIsExportedWithItsRowsYearsAndTotals)
{
    const QString lastig = "Dak & goten <\"zink\"> 'oud'";
    cAfdrOptie opties;
    opties.sProjectNaam = "Kerk & pastorie";
    opties.sProjectNummer = "P-12";
    opties.sDatum = "1-3-2024";
    opties.sTijd = "10:15";
    opties.sValuta = "€";
    opties.eAfdrukken = 1;
    opties.eBedragenAfronden = 2;
    opties.bPrijsstijging = false;
    // The surcharge switch is a number here, not a bool; -1 counts as on and is exported as 1.
    opties.bOpslag = -1;
    opties.fOpslagPerc = 7.1f;
    opties.bBTW = true;
    // With VAT moved to the tail, the selection below reads btw 0 and has no percentage, although
    // 21 is set.
    opties.bInStaartBTW = true;
    opties.fBTWPerc = 21;
    opties.eAfdrukkenBedragen = 1;
    opties.nReserveringenVanaf = 2025;

    auto xml = Gestart("begroting.xml");
    RapportXmlKop::Schrijf(*xml, "/plannen/kerk.mjp", opties);
    EXPECT_EQ(xml->HuidigeNode(), xml->BegrotingNode());

    XmlKnoop* gebouw = xml->ObjectRegel(0, 0);
    xml->Attrib("Code", "01          ");
    xml->Attrib("Omschrijving", "Kerk");
    XmlKnoop* dak = xml->ObjectRegel(gebouw, 1);
    xml->Attrib("Code", "01.02");
    xml->Attrib("Omschrijving", lastig.toStdString());
    // Replaces the value in place: the attribute list checked below still has one Omschrijving,
    // after Code.
    xml->AttribUpdate("Omschrijving", (lastig + "\r\nnotitie: vervangen").toStdString());
    XmlKnoop* actie = xml->ActieRegel(dak);
    xml->Attrib("Code", "A1");
    // Each Jaren call makes its new JAAR the current node. Saving ACTIE first and restoring it
    // after the years is what puts Totaal on the action and not on the year 2025.
    xml->NodeBewaar();
    XmlKnoop* jaren = xml->JarenOverzicht(actie);
    for (int jaar : {2024, 2025}) {
        xml->Jaren(jaren);
        xml->Attrib("nr", std::to_string(jaar));
        xml->Attrib("totaal", jaar == 2024 ? "1.250" : "-.--");
    }
    xml->NodeHerstel();
    xml->Attrib("Totaal", "1.250");
    xml->MaakLayoutRegel(5);
    xml->MaakLayoutRegel(9);  // later pages: no second LAYOUT
    XmlKnoop* post = xml->BegrotingRegel(actie);
    xml->Attrib("Aantal", 2.5);
    xml->MiddelRegel(post, 1);
    xml->Attrib("Eenheid", "uur");
    // The parent is passed in, so the tail goes under the root beside BEGROTING, wherever the
    // current node was.
    XmlKnoop* staart = xml->StaartGegevens(xml->RootNode());
    XmlKnoop* totaal = xml->TotaalGegevens(staart);
    xml->Attrib("Omschrijving", "Totalen");
    xml->NodeBewaar();
    XmlKnoop* totaalJaren = xml->JarenOverzicht(totaal);
    // Restored before the year is added, unlike for the action above. The JAAR added next stays
    // current, so Totaal ends up there and TOTAAL keeps only its Omschrijving.
    xml->NodeHerstel();
    xml->Jaren(totaalJaren);
    xml->Attrib("nr", "2024");
    xml->Attrib("Totaal", "1.250");  // a column after the years lands on the last JAAR
    xml->Opslaan();

    const GelezenDocument doc = LeesXml(Pad("begroting.xml"));
    ASSERT_TRUE(doc.fout.isEmpty()) << doc.fout.toStdString();
    const GelezenElement& root = *doc.root;
    EXPECT_EQ(root.KindNamen(), (Namen{"ALGEMEEN", "SELECTIES", "BEGROTING", "LAYOUT", "STAARTGEGEVENS"}));

    const GelezenElement& algemeen = root.Kind(0);
    EXPECT_EQ(algemeen.AttribuutNamen(),
              (Namen{"begroting", "versie", "sprojectnaam", "sprojectnummer", "sdatum", "stijd", "svaluta"}));
    EXPECT_EQ(algemeen.Attribuut("begroting"), "/plannen/kerk.mjp");
    EXPECT_EQ(algemeen.Attribuut("versie"), "1.000");
    EXPECT_EQ(algemeen.Attribuut("sprojectnaam"), "Kerk & pastorie");
    EXPECT_EQ(algemeen.Attribuut("svaluta"), "€");

    const GelezenElement& selecties = root.Kind(1);
    // Fixes the number first: Kind throws on an index that is not there, which would hide the
    // clearer message.
    ASSERT_EQ(selecties.kinderen.size(), 6u);
    // One SELECTIE per option group, in a fixed order. A group that is off has only its switch at
    // 0; one that is on adds its detail, as with opslag 1 and percentage 7.1. The float 7.1f must
    // come out as 7.1, without rounding digits.
    const std::vector<std::vector<std::pair<QString, QString>>> verwacht = {
        {{"totaal_type", "bedragen"}},
        {{"bedragen_maal_1000", "1"}},
        {{"geindexeerd", "0"}},
        {{"opslag", "1"}, {"percentage", "7.1"}},
        {{"btw", "0"}},  // VAT moved to the tail
        {{"reserveringen", "1"}, {"vanaf_jaar", "2025"}},
    };
    for (std::size_t i = 0; i < verwacht.size(); ++i)
        EXPECT_EQ(selecties.Kind(i).attributen, verwacht[i]) << "SELECTIE " << i + 1;

    const GelezenElement& begroting = root.Kind(2);
    ASSERT_EQ(begroting.KindNamen(), Namen{"OBJECT"});
    const GelezenElement& eGebouw = begroting.Kind(0);
    EXPECT_EQ(eGebouw.Attribuut("niveau"), "0");
    EXPECT_EQ(eGebouw.Attribuut("Code"), "01          ");  // blanks kept
    const GelezenElement& eDak = eGebouw.Kind(0);
    EXPECT_EQ(eDak.AttribuutNamen(), (Namen{"niveau", "Code", "Omschrijving"}));
    EXPECT_EQ(eDak.Attribuut("niveau"), "1");
    EXPECT_EQ(eDak.Attribuut("Omschrijving"), lastig + "\r\nnotitie: vervangen");
    const GelezenElement& eActie = eDak.Kind(0);
    EXPECT_EQ(eActie.naam, "ACTIE");
    EXPECT_EQ(eActie.AttribuutNamen(), (Namen{"Code", "Totaal"}));
    EXPECT_EQ(eActie.KindNamen(), (Namen{"JAREN", "POST"}));
    const GelezenElement& eJaren = eActie.Kind(0);
    ASSERT_EQ(eJaren.KindNamen(), (Namen{"JAAR", "JAAR"}));
    EXPECT_EQ(eJaren.Kind(0).attributen, (std::vector<std::pair<QString, QString>>{{"nr", "2024"}, {"totaal", "1.250"}}));
    EXPECT_EQ(eJaren.Kind(1).Attribuut("totaal"), "-.--");
    const GelezenElement& ePost = eActie.Kind(1);
    EXPECT_EQ(ePost.Attribuut("Aantal"), "2.5");
    EXPECT_EQ(ePost.Kind(0).naam, "MIDDEL");
    EXPECT_EQ(ePost.Kind(0).Attribuut("Eenheid"), "uur");

    EXPECT_EQ(root.Kind(3).attributen, (std::vector<std::pair<QString, QString>>{{"jaar_voorloop_kolommen", "5"}}));
    const GelezenElement& eTotaal = root.Kind(4).Kind(0);
    EXPECT_EQ(eTotaal.naam, "TOTAAL");
    EXPECT_EQ(eTotaal.AttribuutNamen(), Namen{"Omschrijving"});
    EXPECT_EQ(eTotaal.Kind(0).Kind(0).attributen,
              (std::vector<std::pair<QString, QString>>{{"nr", "2024"}, {"Totaal", "1.250"}}));

    // What a browser parses: markup characters and line breaks as references.
    const QByteArray tekst = Inhoud(Pad("begroting.xml"));
    // The tree above only shows decoded values, so the escaping is checked in the bytes. The
    // apostrophe may stay as it is, because the attribute values stand between double quotes.
    EXPECT_TRUE(tekst.contains("Dak &amp; goten &lt;&quot;zink&quot;&gt; 'oud'")) << tekst.toStdString();
    // A parser turns a raw line break inside an attribute into a blank. Only as references do the
    // breaks survive to the comparison above.
    EXPECT_FALSE(tekst.contains("\r\nnotitie"));
}

TEST_F(clsRapport2XMLTest, CharactersXmlCannotHoldAreLeftOut)
{
    auto xml = Gestart("tekens.xml");
    xml->BegrotingGegevens();
    // The control characters 07 and 1f disappear, while the tab stays. The blank after \x07 is
    // needed: without it the e of "en" would be read as a further hex digit of the escape.
    xml->Attrib("Omschrijving", std::string("bel\x07 en\ttab\x1f"));
    xml->Opslaan();
    const GelezenDocument doc = LeesXml(Pad("tekens.xml"));
    ASSERT_TRUE(doc.fout.isEmpty()) << doc.fout.toStdString();
    EXPECT_EQ(doc.root->Kind(0).Attribuut("Omschrijving"), "bel en\ttab");
}

TEST_F(clsRapport2XMLTest, AReleasedWriterSavesWhatItHas)
{
    {
        auto xml = Gestart("afgebroken.xml");
        // Opslaan is not called; the end of the scope destroys the writer, and that writes the
        // file.
        xml->BegrotingGegevens();
    }
    const GelezenDocument doc = LeesXml(Pad("afgebroken.xml"));
    ASSERT_TRUE(doc.fout.isEmpty()) << doc.fout.toStdString();
    EXPECT_EQ(doc.root->KindNamen(), Namen{"BEGROTING"});
}

TEST_F(clsRapport2XMLTest, AnUnwritablePathRaisesAnErrorOnSave)
{
    clsRapport2XML xml(ProgrammaMap());
    script.Reply(ui::vbOK);  // the style sheet cannot be copied there either
    // The folder does not exist. Starting only shows the message about the style sheet and does
    // not throw; the error comes when the XML itself is written.
    xml.InitBestand(PadStd("ontbrekende map/plan.xml"));
    EXPECT_THROW(xml.Opslaan(), Err);
}

TEST_F(clsRapport2XMLTest, PriceIncreaseOnAndSurchargeInTheTail)
{
    cAfdrOptie opties;
    opties.bPrijsstijging = true;
    opties.fPrijsstijgingPerc = 2.5f;
    opties.bOpslag = -1;
    // The surcharge is on but moved to the tail, so its selection reads 0 without a percentage,
    // the same rule as for VAT.
    opties.bInStaartOpslag = true;
    opties.eAfdrukken = 0;
    auto xml = Gestart("selecties.xml");
    RapportXmlKop::Schrijf(*xml, "p.mjp", opties);
    xml->Opslaan();
    const GelezenDocument doc = LeesXml(Pad("selecties.xml"));
    const GelezenElement& selecties = doc.root->Kind(1);
    EXPECT_EQ(selecties.Kind(0).Attribuut("totaal_type"), "aantallen");
    EXPECT_EQ(selecties.Kind(1).Attribuut("bedragen_maal_1000"), "0");
    // The attribute name depends on the switch: an increase that is on writes indexering with its
    // percentage, one that is off writes geindexeerd 0, as in the small plan above.
    EXPECT_EQ(selecties.Kind(2).attributen,
              (std::vector<std::pair<QString, QString>>{{"indexering", "1"}, {"percentage", "2.5"}}));
    EXPECT_EQ(selecties.Kind(3).attributen, (std::vector<std::pair<QString, QString>>{{"opslag", "0"}}));
    EXPECT_EQ(selecties.Kind(5).attributen, (std::vector<std::pair<QString, QString>>{{"reserveringen", "0"}}));
}

}  // namespace
