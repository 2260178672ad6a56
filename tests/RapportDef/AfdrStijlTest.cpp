// Print styles from the style rows of a definition.
#include "RapportDef/AfdrStijl.h"
#include "RapportDef/StijlCollectie.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportFolder.h"

#include "platform/ado/Error.h"

#include <gtest/gtest.h>

using rapport_test::RapportFolder;

TEST(AfdrStijlTest, TheAppearanceStringGivesFontSizeStyleAndColour)
{
    // The size is written in hundredths, so FSZ=825 becomes 8.25. FWD, FST, CBK and ALG are in the
    // text but are not checked here.
    const cAfdrFont font = AfdrStijl::FromOpmaak(
        "[FNM=Arial][FSZ=825][FWD=1][FBD=Y][FIT=N][FUN=N][FST=N][CFR=255][CBK=16777215][ALG=9]", "KOP");
    EXPECT_EQ(font.Lettertype, "Arial");
    EXPECT_FLOAT_EQ(font.Lettergrootte, 8.25f);
    EXPECT_TRUE(font.Vet);
    EXPECT_FALSE(font.Cursief);
    EXPECT_FALSE(font.Onderstreept);
    EXPECT_EQ(font.Kleur, 255);
}

TEST(AfdrStijlTest, BoldReadsJOrYInAnyCaseAndIsOffWithoutTheKey)
{
    EXPECT_TRUE(AfdrStijl::FromOpmaak("[FSZ=800][FBD=J][CFR=0]", "x").Vet);
    EXPECT_TRUE(AfdrStijl::FromOpmaak("[FSZ=800][FBD=y][CFR=0]", "x").Vet);
    // Without FBD bold is simply off, and without FNM the name stays empty. Neither raises an
    // error, unlike a missing size or colour.
    EXPECT_FALSE(AfdrStijl::FromOpmaak("[FSZ=800][CFR=0]", "x").Vet);
    EXPECT_EQ(AfdrStijl::FromOpmaak("[FSZ=800][CFR=0]", "x").Lettertype, "");
}

TEST(AfdrStijlTest, AMissingSizeOrColourIsATypeMismatchNamingTheStyle)
{
    // The first text lacks FSZ, the second lacks CFR, and the third has an FSZ that is no number.
    // All three must raise the same error, with the code of the style in its message so that the
    // row can be found.
    for (const char* opmaak : {"[FNM=Arial][CFR=0]", "[FNM=Arial][FSZ=800]", "[FSZ=groot][CFR=0]"}) {
        try {
            AfdrStijl::FromOpmaak(opmaak, "NIV_02");
            FAIL() << opmaak;
        } catch (const ado::Error& e) {
            EXPECT_EQ(e.Number(), ado::err::kTypeMismatch) << opmaak;
            EXPECT_NE(std::string(e.what()).find("'NIV_02'"), std::string::npos) << e.what();
        }
    }
}

TEST(AfdrStijlTest, LevelAndSortStylesGoByCodeTheOthersByNumber)
{
    // The prefix decides: a code with NIV_ or SOR_ is itself the key, in capitals, and its number
    // is not used. For another code the number becomes the key, so KOP with 1 gives "1".
    EXPECT_EQ(AfdrStijl::KeyOf("niv_12", 20), "NIV_12");
    EXPECT_EQ(AfdrStijl::KeyOf("Sor_01", 34), "SOR_01");
    EXPECT_EQ(AfdrStijl::KeyOf("KOP", 1), "1");
    EXPECT_EQ(AfdrStijl::KeyOf("ACHTERGROND", 17), "17");
}

TEST(AfdrStijlTest, TheCollectionRefusesASecondKeyAndAnswersWithoutCase)
{
    StijlCollectie stijl;
    stijl.Add("NIV_01", cAfdrFont{"Arial"});
    EXPECT_TRUE(stijl.Exists("niv_01"));
    EXPECT_EQ(stijl.Item("Niv_01").Lettertype, "Arial");
    // Case does not make a new key, so this clashes with NIV_01. The count below is still 1, so
    // the refused font left nothing behind.
    EXPECT_THROW(stijl.Add("niv_01", cAfdrFont{}), ado::Error);
    EXPECT_THROW(stijl.Item("2"), ado::Error);
    EXPECT_EQ(stijl.Count(), 1);
}

TEST(AfdrStijlTest, InitStijlenStopsAtANullStyleAndKeepsWhatItAdded)
{
    RapportFolder folder;
    // The row without a style is the second by ID but the last by code.
    folder.MakeFile({"INSERT INTO RapportDefOpmaak (ID, DEF_ID, OPM_ID, Code, Opmaak) VALUES "
                     "(1, 1, 1, 'KOP', '[FSZ=800][CFR=0]'), (2, 1, 2, 'VOET', NULL), "
                     "(3, 1, 3, 'NOTITIE', '[FSZ=800][CFR=0]')"});
    cAfdrDef store;
    ASSERT_TRUE(store.OpenDefinitie(folder.File(), folder.Template()));
    store.LeesDef(1);
    EXPECT_THROW(store.LeesDefOpmaak(1), ado::Error);
    // Ordered by code: KOP, NOTITIE, then the Null one.
    EXPECT_EQ(store.Stijl().Count(), 2);
    // NOTITIE has no level or sort prefix, so it is kept under its number, 3. Had the rows been
    // read by ID, the Null row would have stopped the reading before it.
    EXPECT_TRUE(store.Stijl().Exists("3"));
}
