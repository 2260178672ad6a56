// The stand-alone report data over a plan file: its recordsets, the years in
// which each action is carried out, and its level lookups.
#include "report/clsRapportAfdrData.h"

#include "RapportDef/cAfdrDef.h"
#include "frame/Err.h"
#include "plan/PlanFixture.h"
#include "platform/ado/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

// Each test gets a fresh plan file and a report definition opened from a temporary program folder.
// Tests add their actions through Actie before Init and ReInit, then read the result back through
// Jaar.
class RapportDataTest : public ::testing::Test {
protected:
    RapportDataTest()
    {
        // The subfolder is created first because copy_file does not make folders. The opening is
        // checked with EXPECT because ASSERT cannot be used in a constructor.
        const std::string map = programma.path().toStdString();
        std::filesystem::create_directories(map + "/rapport");
        std::filesystem::copy_file(TARVO4_PROGRAM_DIR "/rapport.zqt", map + "/rapport.zqt");
        EXPECT_TRUE(definitie.OpenDefinitie(map + "/rapport/rapport.zqr", map + "/rapport.zqt"));
        definitie.LeesDefOpties(1, false);
        UitvoeringsJaren(2000, 2009);
    }

    // Both bounds go into the options recordset of the definition, so this has to run before that
    // definition is handed to ReInit. The constructor sets 2000 to 2009, which the expected years
    // below rely on.
    void UitvoeringsJaren(long van, long tm)
    {
        auto opties = definitie.RsDefOpties();
        opties->Fields(definitie.FLD_OPTIE_N_VANAF_UITVOERINGSJAAR).SetValue(ado::Variant(std::int64_t(van)));
        opties->Fields(definitie.FLD_OPTIE_N_TM_UITVOERINGSJAAR).SetValue(ado::Variant(std::int64_t(tm)));
        opties->Update();
    }

    // An action with (when nCyclus is given) a cycle of its own.
    void Actie(long id, std::optional<long> nCyclus = {}, long start = 2000, long eind = 0)
    {
        testing_support::Run(plan.Path(), "INSERT INTO Element (ID_Element, nType, sCode) VALUES (?, 2, ?)",
                             {ado::Variant(std::int64_t(id)), ado::Variant("X" + std::to_string(id))});
        if (!nCyclus) return;
        // The cycle gets the id of its action plus 1000, so action 50 has cycle 1050. An end year
        // of 0 stands for no end.
        testing_support::Run(plan.Path(),
                             "INSERT INTO Cyclus (ID_Cyclus, ID_Element, nCyclus, nType, nStartjaar, nEindjaar) "
                             "VALUES (?, ?, ?, 0, ?, ?)",
                             {ado::Variant(std::int64_t(id + 1000)), ado::Variant(std::int64_t(id)),
                              ado::Variant(std::int64_t(*nCyclus)), ado::Variant(std::int64_t(start)),
                              ado::Variant(std::int64_t(eind))});
    }

    // Reads offsets 0 up to and including tot, so the default gives eleven values. Offset 0 is the
    // start year of the action's own cycle.
    std::vector<int> Jaren(clsRapportAfdrData& data, long id, int tot = 10)
    {
        std::vector<int> jaren;
        for (int offset = 0; offset <= tot; ++offset) jaren.push_back(data.Jaar(std::int16_t(offset), std::int16_t(id)));
        return jaren;
    }

    // Members are destroyed in reverse order, so the definition goes before the temporary folder
    // that holds its files.
    testing_support::PlanFixture plan;
    QTemporaryDir programma;
    cAfdrDef definitie;
};

}  // namespace

// Cycle lengths are in months. For action 50, 36 / 12 gives a step of 3, which marks offsets 0, 3,
// 6 and 9. Action 51 has a step of 2 and ends in 2004, which leaves 0, 2 and 4. Action 54 starts
// in 2004 and marks 2004, 2006, 2008 and 2010, the last being the one year past 2009.
TEST_F(RapportDataTest, ActionsAreCarriedOutEveryCycleInYearsOfTheExecutionRange)
{
    Actie(50, 36);              // every 3 years from 2000, no end year
    Actie(51, 18, 2000, 2004);  // 1.5 years rounds to the even 2
    Actie(52, 6);               // half a year rounds to 0: no steps
    Actie(53);                  // no cycle at all
    Actie(54, 24, 2004, 2030);  // writes stop one year past the range

    clsRapportAfdrData data;
    data.Init(plan.Path());
    data.ReInit(definitie);

    EXPECT_EQ(Jaren(data, 50), (std::vector<int>{1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(Jaren(data, 51), (std::vector<int>{1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Jaren(data, 52), std::vector<int>(11, 0));
    EXPECT_EQ(Jaren(data, 53), std::vector<int>(11, 0));
    // Offsets count from the cycle's own start year: 2004..2010.
    EXPECT_EQ(Jaren(data, 54, 8), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 0}));
}

TEST_F(RapportDataTest, YearsBeyondTheMatrixArePassedOverWithoutLosingLaterActions)
{
    // The years 2000 to 2009 would fall at offsets 110 to 119, while the highest offset is 100.
    // Action 61 comes after it and must still get all its years.
    Actie(60, 12, 1890, 2100);  // 2000 lies 110 years past its start
    Actie(61, 12);
    clsRapportAfdrData data;
    data.Init(plan.Path());
    ASSERT_NO_THROW(data.ReInit(definitie));
    EXPECT_EQ(Jaren(data, 61), std::vector<int>(11, 1));

    // Each pair lies just outside one bound of the matrix. The failure line is reached only when
    // Jaar returns instead of raising, and the last corner, offset 100 with id 10000, must still
    // be readable.
    for (const auto& [offset, id] : std::vector<std::pair<int, int>>{{101, 1}, {-1, 1}, {0, -1}, {0, 10001}}) {
        try {
            data.Jaar(std::int16_t(offset), std::int16_t(id));
            ADD_FAILURE() << offset << "," << id;
        } catch (const Err& e) {
            EXPECT_EQ(e.Number(), Err::kSubscriptOutOfRange);
        }
    }
    EXPECT_EQ(data.Jaar(100, 10000), 0);
}

TEST_F(RapportDataTest, TheRecordsetsHoldTheirKindsDisconnected)
{
    clsRapportAfdrData data;
    data.Init(plan.Path());
    data.ReInit(definitie);

    EXPECT_EQ(data.rsNiveau()->RecordCount(), 4);
    EXPECT_EQ(data.RsObject()->RecordCount(), 2);
    EXPECT_EQ(data.RsObject()->Fields("sCode").Value().ToText(), "A");  // by code
    EXPECT_EQ(data.rsWerkzaamheid()->RecordCount(), 1);
    EXPECT_EQ(data.RsBegroting()->RecordCount(), 0);
    EXPECT_EQ(data.rsKoppel()->RecordCount(), 0);  // no links on level 3
    EXPECT_FALSE(data.rsWerkzaamheid()->IsConnected());
    EXPECT_FALSE(data.rsNiveau()->IsConnected());

    EXPECT_EQ(data.NiveauNaam(2), "Element");
    // An unknown level gives an empty name, not an error.
    EXPECT_EQ(data.NiveauNaam(9), "");
    EXPECT_EQ(data.maxNiveau(), 3);
}

TEST_F(RapportDataTest, TheFileNameIsOpenedExactlyAndAMissingFileIsAnError)
{
    // The leading space, semicolon and equals sign all have a meaning in a connection string, so
    // the name survives only if it is passed on as one literal value.
    const std::string vreemd = plan.File(" plan;naam=1 .mjp");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(vreemd)));
    clsRapportAfdrData data;
    data.Init(vreemd);
    EXPECT_EQ(data.FileName(), vreemd);
    EXPECT_EQ(data.NiveauNaam(1), "Complex");

    clsRapportAfdrData ontbrekend;
    EXPECT_THROW(ontbrekend.Init(plan.File("weg.mjp")), ado::Error);
}
