/*
 * Checks the style sheet that the XML export writes beside its XML file. Each test fills the level
 * table of its own plan copy and builds a collection of print styles keyed by level, then lets
 * MaakCss run the export step and compares the bytes on disk. The database, the definition and the
 * folder belong to the fixture, so levels must be inserted before MaakCss is called. The colour
 * conversion is also tested on its own.
 */
#include "report/clsRapport2XML.h"

#include "report/RapportCss.h"
#include "report/XmlExportFixture.h"

#include "RapportDef/cAfdrDef.h"
#include "frame/Err.h"
#include "frame/clsDataBase.h"
#include "platform/ui/Script.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The export's plan: a fresh copy of the plan template with its level table
// filled by the test.
class Maak_CSSTest : public ::testing::Test, public XmlExportFixture {
protected:
    Maak_CSSTest()
    {
        const QString plan = Pad("plan.mjp");
        QFile::copy(TARVO4_PROGRAM_DIR "/Template.mjd", plan);
        // QFile::copy takes the source's permissions along, so a copy of a read-only template
        // would refuse the inserts that follow.
        QFile(plan).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        planDb.SetConnectionString(plan.toStdString());
    }

    // The level number also serves as the row's ID, so a test adds each level once.
    void Niveau(long nNiveau, long nType)
    {
        planDb.Execute("INSERT INTO Niveau (ID_Niveau, nNiveau, nType, sOmschrijving) VALUES (?, ?, ?, ?)",
                       {ado::Variant(nNiveau), ado::Variant(nNiveau), ado::Variant(nType), ado::Variant("n")});
    }

    static cAfdrFont Stijl(const char* naam, float grootte, bool vet, bool cursief, bool onder, long kleur)
    {
        return cAfdrFont{naam, grootte, vet, cursief, onder, kleur};
    }

    // InitBestand must come before Maak_CSS. It is given plan.xml, and the styles are then read
    // from plan.css in the same folder.
    QString MaakCss(const StijlCollectie& stijlen)
    {
        definitie.SetStijl(stijlen);
        clsRapport2XML xml(ProgrammaMap());
        xml.InitBestand(PadStd("plan.xml"));
        xml.Maak_CSS(definitie, planDb);
        return QString::fromUtf8(Inhoud(Pad("plan.css")));
    }

    ui::Script script;  // nothing here may ask the user anything
    clsDataBase planDb;
    cAfdrDef definitie;
};

TEST_F(Maak_CSSTest, OneRulePerLevelByItsKindInLevelOrder)
{
    // Levels 1 and 2 get type 1, the object levels; 3 to 6 get types 2 to 5. Level 6 has no style
    // in the collection, and its type asks for none.
    for (long niveau : {6, 3, 1, 5, 2, 4})  // read back in level order
        Niveau(niveau, niveau <= 2 ? 1 : niveau - 1);
    StijlCollectie stijlen;
    stijlen.Add("NIV_01", Stijl("Arial", 12, true, false, false, 0x0000FF));
    stijlen.Add("NIV_02", Stijl("Times New Roman", 10, false, true, true, 0x00FF00));
    stijlen.Add("NIV_03", Stijl("Arial", 9, false, false, false, 0));
    stijlen.Add("NIV_04", Stijl("Arial", 8.5f, false, false, false, 0xFF0000));
    stijlen.Add("NIV_05", Stijl("Courier New", 8, true, true, true, 0xFFFFFF));

    const QString verwacht =
        ".oi_alg\r\n{\r\nfont-style: normal;\r\nfont-family: 'Arial';\r\nfont-size: 9pt;\r\n"
        "color: #000000;\r\nbackground-color: #FFFFFF;\r\n}\r\n"
        ".oi_obj_0\r\n{\r\nfont-style: normal;\r\nfont-family: 'Arial';\r\nfont-size: 12pt;\r\n"
        "font-weight: bold;\r\ncolor: #FF0000;\r\nbackground-color: #FFFFFF;\r\n}\r\n\r\n"
        ".oi_obj_1\r\n{\r\nfont-style: italic;\r\nfont-family: 'Times New Roman';\r\nfont-size: 10pt;\r\n"
        "text-decoration: underline ;\r\ncolor: #00FF00;\r\nbackground-color: #FFFFFF;\r\n}\r\n\r\n"
        ".oi_actie\r\n{\r\nfont-style: normal;\r\nfont-family: 'Arial';\r\nfont-size: 9pt;\r\n"
        "color: #000000;\r\nbackground-color: #FFFFFF;\r\n}\r\n\r\n"
        ".oi_post\r\n{\r\nfont-style: normal;\r\nfont-family: 'Arial';\r\nfont-size: 8.5pt;\r\n"
        "color: #0000FF;\r\nbackground-color: #FFFFFF;\r\n}\r\n\r\n"
        ".oi_middel\r\n{\r\nfont-style: italic;\r\nfont-family: 'Courier New';\r\nfont-size: 8pt;\r\n"
        "text-decoration: underline ;\r\nfont-weight: bold;\r\ncolor: #FFFFFF;\r\n"
        "background-color: #FFFFFF;\r\n}\r\n\r\n"
        "\r\n";  // the defect level: a lone empty line
    EXPECT_EQ(MaakCss(stijlen).toStdString(), verwacht.toStdString());
}

// The old contents must be gone, and without levels even the general .oi_alg rule is left out.
TEST_F(Maak_CSSTest, AnEmptyLevelTableGivesAnEmptyFile)
{
    QFile oud(Pad("plan.css"));
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
    oud.write("oude inhoud");
    oud.close();
    EXPECT_EQ(MaakCss({}), "");
}

// The exporter is local to MaakCss, so the exception has already destroyed it when the file is
// read again.
TEST_F(Maak_CSSTest, ALevelWithoutPrintStyleRaisesAnError)
{
    Niveau(1, 1);
    Niveau(2, 2);
    StijlCollectie stijlen;
    stijlen.Add("NIV_01", Stijl("Arial", 10, false, false, false, 0));
    EXPECT_THROW(MaakCss(stijlen), std::exception);
    // What was written before the missing style stays.
    EXPECT_TRUE(Inhoud(Pad("plan.css")).contains(".oi_obj_0"));
}

// The class number is the level minus one, 12 giving 11, while the style key keeps the level
// itself. The line end in the expected text pins the whole number.
TEST_F(Maak_CSSTest, ObjectLevelsAboveNineKeepTheirNumber)
{
    Niveau(12, 1);
    StijlCollectie stijlen;
    stijlen.Add("NIV_12", Stijl("Arial", 10, false, false, false, 0));
    EXPECT_TRUE(MaakCss(stijlen).contains(".oi_obj_11\r\n"));
}

TEST(RapportCssTest, ColoursAreRedGreenBlueInUpperCaseHex)
{
    EXPECT_EQ(RapportCss::Kleur(0x00FF00), "00FF00");
    EXPECT_EQ(RapportCss::Kleur(0), "000000");
    EXPECT_EQ(RapportCss::Kleur(0xFFFFFF), "FFFFFF");
    EXPECT_EQ(RapportCss::Kleur(0x0000FF), "FF0000");  // red lives in the low byte
    // Three different bytes show the full reversal: 0x56 comes first as red, then 0x34, then 0x12.
    EXPECT_EQ(RapportCss::Kleur(0x123456), "563412");
}

// InitBestand is left out on purpose, so Maak_CSS must raise Err although a level exists.
TEST_F(Maak_CSSTest, WithoutAStartedExportThereIsNoCssFileToWrite)
{
    Niveau(1, 1);
    clsRapport2XML xml(ProgrammaMap());
    EXPECT_THROW(xml.Maak_CSS(definitie, planDb), Err);
}

}  // namespace
