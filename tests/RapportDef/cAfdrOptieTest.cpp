// The options record as InitOpties fills it from a definition's options row.
#include "RapportDef/cAfdrDef.h"
#include "RapportFolder.h"

#include "platform/ado/Error.h"

#include <gtest/gtest.h>

using rapport_test::RapportFolder;

namespace {

// Checks how a definition's options row becomes the options record that a report reads. Read fixes
// the clock before anything else, since missing dates, times and years are taken from it, then
// opens the store, reads the row of definition 1, puts the given changes in it and has InitOpties
// fill the record. Tests then compare Opties() with the row, or change the row themselves and call
// InitOpties again. Project data must be set before Read, because the overrule happens while the
// row is read.
class cAfdrOptieTest : public ::testing::Test {
protected:
    // Definition 1 with the template's options and the changes given.
    void Read(std::initializer_list<std::pair<const char*, ado::Variant>> changes, bool overrule = false)
    {
        store_.Klok = [] { return QDateTime(QDate(2009, 4, 14), QTime(17, 52, 41)); };
        ASSERT_TRUE(store_.OpenDefinitie(folder_.File(), folder_.Template()));
        store_.LeesDefOpties(1, overrule);
        auto rs = store_.RsDefOpties();
        for (const auto& [column, value] : changes) rs->Fields(column).SetValue(value);
        store_.Update();
        store_.InitOpties();
    }

    RapportFolder folder_;
    cAfdrDef store_;
};

}  // namespace

TEST_F(cAfdrOptieTest, FirstYearsZeroAreThisYearAndLastYearsFollowFromTheCount)
{
    Read({{"nVanafJaar", 0}, {"nTmJaar", 0}, {"nAantalJaar", 10},
          {"nVanafUitvoeringsjaar", 0}, {"nTmUitvoeringsjaar", 0}, {"nAantalUitvoeringsjaar", 10}});
    const auto& o = *store_.Opties();
    EXPECT_EQ(o.nJaarVanaf, 2009);
    // The first year counts too: 2009 + 10 - 1 = 2018.
    EXPECT_EQ(o.nJaarTm, 2018);
    EXPECT_EQ(o.nUitvoeringsjaarVanaf, 2009);
    EXPECT_EQ(o.nUitvoeringsjaarTm, 2018);
}

TEST_F(cAfdrOptieTest, StoredYearsStayAndACountOfZeroEndsTheYearBefore)
{
    Read({{"nVanafJaar", 0}, {"nTmJaar", 0}, {"nAantalJaar", 0},
          {"nVanafUitvoeringsjaar", 2010}, {"nTmUitvoeringsjaar", 2005}, {"nAantalUitvoeringsjaar", 3},
          {"nVanafReserveringen", 0}, {"nVanafPrijsstijging", 2012}});
    const auto& o = *store_.Opties();
    // The same sum with a count of 0: 2009 + 0 - 1 = 2008, a range without years.
    EXPECT_EQ(o.nJaarTm, 2008);
    EXPECT_EQ(o.nUitvoeringsjaarVanaf, 2010);
    // An end year that is not 0 is taken as stored, even before the start year; the count of 3 is
    // not used.
    EXPECT_EQ(o.nUitvoeringsjaarTm, 2005);
    EXPECT_EQ(o.nReserveringenVanaf, 2009);
    EXPECT_EQ(o.nPrijsstijgingVanaf, 2012);
}

TEST_F(cAfdrOptieTest, NullDateAndTimeAreNowOtherNullTextsEmpty)
{
    Read({{"sDatum", ado::Variant::Null()}, {"sTijd", ado::Variant::Null()},
          {"sProjectNaam", ado::Variant::Null()}, {"sTekstWatermerk", ado::Variant::Null()}});
    const auto& o = *store_.Opties();
    // Null means the moment of reading, with the seconds set to zero.
    EXPECT_EQ(o.sDatum, "14-04-2009");
    EXPECT_EQ(o.sTijd, "17:52:00");
    EXPECT_EQ(o.sProjectNaam, "");
    EXPECT_EQ(o.sWatermerkTekst, "");
}

TEST_F(cAfdrOptieTest, AnEmptyDateStaysEmpty)
{
    // An empty text is a choice of no date, unlike Null, and is not filled in. A stored time is
    // passed on as it is, without seconds added.
    Read({{"sDatum", ""}, {"sTijd", "08:00"}});
    EXPECT_EQ(store_.Opties()->sDatum, "");
    EXPECT_EQ(store_.Opties()->sTijd, "08:00");
}

TEST_F(cAfdrOptieTest, TheSurchargeSwitchIsCarriedAsMinusOne)
{
    Read({{"bOpslag", true}, {"fPercOpslag", 7.5}, {"nAfdrukken", 0}, {"nSorteerBeeld", 12}});
    const auto& o = *store_.Opties();
    // The switch is kept as a float, with true as -1, so test it against 0 and not for being
    // positive.
    EXPECT_FLOAT_EQ(o.bOpslag, -1.0f);
    EXPECT_FLOAT_EQ(o.fOpslagPerc, 7.5f);
    EXPECT_EQ(o.eAfdrukken, Aantallen);
    EXPECT_EQ(o.nSorteerBeeld, 12);
    Read({{"bOpslag", false}});
    EXPECT_FLOAT_EQ(store_.Opties()->bOpslag, 0.0f);
}

TEST_F(cAfdrOptieTest, OverruleWritesTheProjectDataAndTheMomentIntoTheRow)
{
    // Set before the read: LeesDefOpties copies these into the row when its second argument is
    // true.
    store_.ProjectInfo() = cAfdrProjectInfo{"P-17", "Kantoor Noord", "EUR"};
    Read({}, true);
    const auto& o = *store_.Opties();
    EXPECT_EQ(o.sProjectNummer, "P-17");
    EXPECT_EQ(o.sProjectNaam, "Kantoor Noord");
    EXPECT_EQ(o.sValuta, "EUR");
    EXPECT_EQ(o.sDatum, "14-04-2009");
    EXPECT_EQ(o.sTijd, "17:52:00");
    // The row itself is changed, not just the record, so a later save would store these values
    // too.
    EXPECT_EQ(store_.RsDefOpties()->Fields("sValuta").Value().ToText(), "EUR");
}

TEST_F(cAfdrOptieTest, TheLogoFollowsTheCurrentRowTheOtherFieldsDoNot)
{
    Read({{"oLogo", ado::Bytes{1, 2, 3}}, {"sValuta", "EUR"}});
    auto opties = store_.Opties();
    ASSERT_TRUE(opties->oLogo.IsSet());
    EXPECT_EQ(opties->oLogo.Value().AsBytes(), (ado::Bytes{1, 2, 3}));
    auto rs = store_.RsDefOpties();
    // No row matches, so there is no current row. The logo is looked up at the moment it is asked
    // for and turns Null; the currency was copied when the record was filled and stays.
    rs->SetFilter("DEF_ID = 0");
    EXPECT_TRUE(opties->oLogo.Value().IsNull());
    EXPECT_EQ(opties->sValuta, "EUR");
    // The same record is refilled, so a caller that keeps it sees the next read.
    store_.LeesDefOpties(0, false);
    // LeesDefOpties refills the record by itself, without a call to InitOpties here, and keeps the
    // same object.
    EXPECT_EQ(store_.Opties(), opties);
    EXPECT_EQ(opties->sValuta, "");
}

// A percentage or number box the user emptied leaves its column Null: the
// report goes without it, it does not fail on "Ongeldig gebruik van Null".
TEST_F(cAfdrOptieTest, AnEmptiedPercentageOrNumberReadsAsNone)
{
    Read({{"fPercOpslag", ado::Variant::Null()}, {"fPercBTW", ado::Variant::Null()},
          {"fPercPrijsstijging", ado::Variant::Null()}, {"nPositiesInspringen", ado::Variant::Null()}});
    const auto& o = *store_.Opties();
    // Null becomes 0 for these numbers, whereas a Null switch makes InitOpties throw.
    EXPECT_FLOAT_EQ(o.fOpslagPerc, 0.0f);
    EXPECT_FLOAT_EQ(o.fBTWPerc, 0.0f);
    EXPECT_FLOAT_EQ(o.fPrijsstijgingPerc, 0.0f);
    EXPECT_EQ(o.nInspringenPosities, 0);
}

TEST_F(cAfdrOptieTest, ANullSwitchOrAYearOutOfRangeFailsTheRead)
{
    Read({});
    auto rs = store_.RsDefOpties();
    rs->Fields("bTotalen").SetValue(ado::Variant::Null());
    EXPECT_THROW(store_.InitOpties(), ado::Error);
    // Put back to a valid value, so that the next failure can only come from the years.
    rs->Fields("bTotalen").SetValue(true);
    // The end year would be 32767 + 10 - 1 = 32776, more than a 16-bit number holds. It is
    // reported as an overflow and does not wrap to a negative year.
    rs->Fields("nVanafJaar").SetValue(32767);
    rs->Fields("nTmJaar").SetValue(0);
    rs->Fields("nAantalJaar").SetValue(10);
    try {
        store_.InitOpties();
        FAIL() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), ado::err::kOverflow);
    }
}

TEST_F(cAfdrOptieTest, WithoutTemplateRowANewDefinitionHasNoOptions)
{
    // The file is made beforehand, so OpenDefinitie uses it as it is and does not copy the
    // template with its options rows.
    folder_.MakeFile({"DELETE FROM RapportDefOpties"});
    ASSERT_TRUE(store_.OpenDefinitie(folder_.File(), folder_.Template()));
    try {
        store_.LeesDefOpties(1, false);
        FAIL() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), ado::err::kNoCurrentRecord);
    }
    // The failed read leaves no half-filled row behind.
    EXPECT_EQ(store_.RsDefOpties()->RecordCount(), 0);
}
