/*
 * Runs the plan upgrade on fixture databases built at a chosen version and checks what is left in
 * the file. Each test makes a plan, sometimes bends it with SQL or another version row, upgrades
 * it by path, and then reads the rows, the version setting or the list of missing parts back by
 * path. The upgrade is judged on two things together: the version it reports and the schema and
 * rows actually there.
 */
#include "plan/PlanUpgrade.h"

#include "plan/PlanFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using testing_support::PlanFixture;

namespace {

// What one conversion gave back. A true result means the plan was raised, not that it reached the
// newest version: a plan stopped at 5 also gives true.
struct Upgraded {
    bool result;
    long found;
    long reached;
};

// The connection lives only for this call, so later checks read the plan through connections of
// their own.
Upgraded Upgrade(const std::string& path)
{
    ado::Connection connection;
    connection.Open(path);
    Upgraded upgraded{};
    upgraded.result = PlanUpgrade::ConvertBegroting(connection, upgraded.found, upgraded.reached);
    return upgraded;
}

std::string Missing(const std::string& path)
{
    ado::Connection connection;
    connection.Open(path);
    return PlanUpgrade::Missing(connection);
}

}  // namespace

TEST(PlanUpgradeTest, EveryOlderVersionEndsAtSixWithItsRowsKept)
{
    for (int version = 1; version <= 6; ++version) {
        SCOPED_TRACE(version);
        PlanFixture plan(version);
        // Copied before the upgrade, because both snapshots are taken against this same old file.
        const std::string shape = plan.File("vorm.mjp");
        ASSERT_TRUE(QFile::copy(QString::fromStdString(plan.Path()), QString::fromStdString(shape)));
        const auto before = testing_support::Snapshot(plan.Path(), shape);
        const Upgraded upgraded = Upgrade(plan.Path());
        EXPECT_EQ(upgraded.found, version);
        EXPECT_EQ(upgraded.reached, 6);
        EXPECT_EQ(upgraded.result, version < 6);
        EXPECT_EQ(Missing(plan.Path()), "");
        EXPECT_EQ(plan.Value("SELECT COUNT(*) FROM INI WHERE Section = 'Database' AND Entry = 'Versie'"), "1");
        EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "Versie"), "6");
        const auto after = testing_support::Snapshot(plan.Path(), shape);
        // Goes by the tables that existed before, so tables the upgrade adds are not compared. INI
        // and Niveau are left out because the upgrade itself writes the version row and the defect
        // level there.
        for (const auto& [table, rows] : before)
            if (table != "INI" && table != "Niveau") {
                EXPECT_EQ(after.at(table), rows) << table;
            }
    }
}

TEST(PlanUpgradeTest, TheDefectLevelJoinsTheActionLevelOrLevelFour)
{
    PlanFixture withAction(1);
    Upgrade(withAction.Path());
    EXPECT_EQ(withAction.Value("SELECT nNiveau || '|' || sOmschrijving || '|' || mOpmaak FROM Niveau WHERE nType = 5"),
              "3|Gebrek|" + PlanUpgrade::kDefectLevelAppearance);
    EXPECT_EQ(withAction.Value("SELECT ID_Niveau FROM Niveau WHERE nType = 5"), "23");

    PlanFixture withoutAction(1);
    // Without a row of nType 2 there is no action level to join, so the new level falls back to 4
    // instead of 3.
    withoutAction.Run("DELETE FROM Niveau WHERE nType = 2");
    Upgrade(withoutAction.Path());
    EXPECT_EQ(withoutAction.Value("SELECT nNiveau FROM Niveau WHERE nType = 5"), "4");

    PlanFixture hasDefectLevel(1);
    // A level of nType 5 already there must not get a second one beside it, and the version still
    // rises to 6.
    hasDefectLevel.Run("INSERT INTO Niveau VALUES (29, 3, 5, 'Gebrek', NULL)");
    Upgrade(hasDefectLevel.Path());
    EXPECT_EQ(hasDefectLevel.Value("SELECT COUNT(*) FROM Niveau WHERE nType = 5"), "1");
    EXPECT_EQ(testing_support::Setting(hasDefectLevel.Path(), "Database", "Versie"), "6");
}

TEST(PlanUpgradeTest, SortCodesWithoutAppearanceGetTheDefault)
{
    PlanFixture plan(3);
    Upgrade(plan.Path());
    EXPECT_EQ(plan.Value("SELECT mOpmaak FROM SorteerCode WHERE ID_Sorteer = 41"), PlanUpgrade::kSortCodeAppearance);
}

TEST(PlanUpgradeTest, VersionRowsThatReadOddly)
{
    struct Case {
        std::optional<std::string> row;
        long found;
        long reached;
        bool result;
    };
    const Case cases[] = {
        {std::nullopt, 1, 6, true},  // no row: version 1
        {"abc", 0, 6, true},         // no number: version 0, every step
        {"2.4 beta", 2, 6, true},
        {"6", 6, 6, false},
        {"7", 7, 7, false},          // newer: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.value_or("<none>"));
        // The schema is complete whatever the row claims, so "abc" sends every step over a plan
        // that already has its results.
        PlanFixture plan(6);
        plan.SetVersionRow(c.row);
        const Upgraded upgraded = Upgrade(plan.Path());
        EXPECT_EQ(upgraded.found, c.found);
        EXPECT_EQ(upgraded.reached, c.reached);
        EXPECT_EQ(upgraded.result, c.result);
        // Where nothing was raised the row must keep its text: "7" stays "7", while "2.4 beta"
        // becomes "6".
        EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "Versie"),
                  c.result ? std::string("6") : c.row.value_or("<none>"));
        EXPECT_EQ(plan.Value("SELECT COUNT(*) FROM Niveau WHERE nType = 5"), "1");
    }
}

TEST(PlanUpgradeTest, AStaleVersionRowStillGetsTheMissingTables)
{
    PlanFixture plan(1);
    plan.SetVersionRow("3");  // claims tables it does not have
    const Upgraded upgraded = Upgrade(plan.Path());
    EXPECT_TRUE(upgraded.result);
    EXPECT_EQ(Missing(plan.Path()), "");
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "Versie"), "6");
}

TEST(PlanUpgradeTest, TheVersionRowRisesOnlyAsFarAsTheSchemaIsComplete)
{
    // A view in the place of a table: the table cannot be made, nor its
    // column added, so the plan stops at version 5.
    PlanFixture plan(2);
    // The view offers every column but nPositie, so that column is the one part reported missing
    // below.
    plan.Run("CREATE VIEW SorteerInstelling AS SELECT 1 AS ID_Instelling, 1 AS ID_Beeld, 1 AS ID_Sorteer, "
             "1 AS nBoven");
    const Upgraded upgraded = Upgrade(plan.Path());
    EXPECT_TRUE(upgraded.result);
    EXPECT_EQ(upgraded.reached, 5);
    EXPECT_EQ(Missing(plan.Path()), "kolom SorteerInstelling.nPositie");
    EXPECT_EQ(testing_support::Setting(plan.Path(), "Database", "Versie"), "5");
}
