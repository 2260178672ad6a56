/*
 * Takes sample libraries set back to older schema versions through LibraryUpgrade and checks the
 * schema, the rows and the version row that result. The fixture makes the old state, Upgrade and
 * VersionOf reach the file through a clsDataBase of their own, and the fixture then reads the
 * outcome over fresh connections. Content turns the tables into lists of text, so that the state
 * before and after can be compared as a whole.
 */
#include "library/LibraryUpgrade.h"

#include "frame/clsDataBase.h"
#include "library/LibraryFixture.h"
#include "platform/ui/Script.h"

#include <gtest/gtest.h>

using testing_support::LibraryFixture;

namespace {

// These probes select no rows, so they succeed on an empty table too and fail only if the table or
// column is missing, which Has reports as false.
const char* const kGebrek = "SELECT * FROM Gebrek WHERE 1 = 0";
const char* const kOpmaak = "SELECT mOpmaak FROM SorteerCode WHERE 1 = 0";
const char* const kBerekend = "SELECT bBerekend FROM Gebrek WHERE 1 = 0";

// Runs the upgrade on the fixture through a connection of the program's own.
bool Upgrade(LibraryFixture& library, std::string* failure = nullptr)
{
    clsDataBase db;
    db.SetConnectionString(library.Path());
    std::string reason;
    const bool done = LibraryUpgrade::Run(db, reason);
    if (failure) *failure = reason;
    return done;
}

int VersionOf(LibraryFixture& library)
{
    clsDataBase db;
    db.SetConnectionString(library.Path());
    return LibraryUpgrade::Version(db);
}

// The rows of every table as an upgrade must leave them; the version row and
// the columns the upgrade adds are left out.
std::vector<std::string> Content(const LibraryFixture& library, bool withDefects)
{
    // Each row carries its query as a prefix, so equal rows from different tables stay distinct
    // and a failed comparison shows where a row came from.
    std::vector<std::string> all;
    const auto add = [&](const std::string& sql) {
        for (auto& row : library.Rows(sql)) all.push_back(sql + ": " + row);
    };
    for (const char* table : {"OLE", "Element", "Koppel", "Niveau", "Kostensoort", "Cyclus", "Jaar", "Eenheid",
                              "Foto", "Document", "SorteerOptie", "SorteerKoppel", "WwwAdres", "WwwKoppel"})
        add(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2");
    // The columns are named because mOpmaak is absent before an upgrade from below version 4;
    // SELECT * would then differ afterwards.
    add("SELECT ID_Sorteer, sSorteerCode, nType, nNiveau, bActief, nPositie FROM SorteerCode ORDER BY 1");
    add("SELECT * FROM INI WHERE NOT (Section = 'Database' AND Entry = 'Versie') ORDER BY 1, 2, 3");
    // Below version 2 the table does not exist and the query would throw, so callers ask for it
    // only from version 2 on.
    if (withDefects) add("SELECT ID_Gebrek, ID_Element, nPositie, nConditie, bVerholpen FROM Gebrek");
    return all;
}

}  // namespace

TEST(LibraryUpgradeTest, RaisesEveryVersionToFiveWithAllRowsIntact)
{
    ui::Script quiet;
    LibraryFixture sample(5);
    for (int version = 1; version <= 5; ++version) {
        LibraryFixture library(version);
        const auto before = Content(library, version >= 2);
        // Keeps the comparisons below from passing on lists that are nearly empty.
        ASSERT_GT(before.size(), 500u);
        ASSERT_TRUE(Upgrade(library)) << "version " << version;
        EXPECT_EQ(library.Setting("Database", "Versie"), "5") << version;
        EXPECT_TRUE(library.Has(kGebrek) && library.Has(kOpmaak) && library.Has(kBerekend)) << version;
        EXPECT_EQ(Content(library, version >= 2), before) << version;
        // Defects are left out here because the fixture adds one to versions 2 to 4 that the
        // sample does not get.
        EXPECT_EQ(Content(library, false), Content(sample, false)) << version;
        // Sort codes that lost their appearance get the default one.
        EXPECT_EQ(library.Value("SELECT COUNT(*) FROM SorteerCode WHERE mOpmaak IS NULL OR mOpmaak = ''"), "0");
    }
}

TEST(LibraryUpgradeTest, ReadsTheVersionByItsLeadingNumberRoundedHalfToEven)
{
    struct Case {
        std::optional<std::string> row;
        int version;
    };
    // Halves go to the even neighbour: 2.5 gives 2, while 3.5 and 4.5 both give 4. Text without a
    // leading number counts as 0, but a missing row means version 1.
    const std::vector<Case> cases = {
        {"5", 5}, {"4", 4}, {"4.5", 4}, {"3.5", 4}, {"2.5", 2}, {" 3 (na herstel)", 3},
        {"abc", 0}, {"", 0}, {std::nullopt, 1},
    };
    LibraryFixture library(5);
    for (const Case& c : cases) {
        library.SetVersionRow(c.row);
        EXPECT_EQ(VersionOf(library), c.version) << c.row.value_or("<no row>");
    }
}

TEST(LibraryUpgradeTest, FillsOnlySortCodesWithoutAnAppearanceAndOnlyBelowVersionFour)
{
    const std::string custom = "[FNM=Arial][FSZ=1000][CFR=255]";
    const std::string fallback = LibraryUpgrade::kDefaultSortCodeAppearance;
    struct Case {
        const char* row;
        std::string empty, null, own;  // the three sort codes afterwards
    };
    // "abc" reads as 0 and "2.5" as 2, both below 4, so the empty and the Null appearance are
    // filled. The code with an appearance of its own keeps it in every case.
    const std::vector<Case> cases = {
        {"3", fallback, fallback, custom},
        {"abc", fallback, fallback, custom},
        {"2.5", fallback, fallback, custom},
        {"3.5", "", "<null>", custom},  // rounds to 4
        {"4", "", "<null>", custom},
    };
    for (const Case& c : cases) {
        // The file has the full schema and only its version row claims less, so the upgrade must
        // also succeed where the tables and columns are already there.
        LibraryFixture library(5);
        library.Run("UPDATE SorteerCode SET mOpmaak = '' WHERE ID_Sorteer = 30");
        library.Run("UPDATE SorteerCode SET mOpmaak = NULL WHERE ID_Sorteer = 34");
        library.Run("UPDATE SorteerCode SET mOpmaak = ? WHERE ID_Sorteer = 39", {custom});
        library.SetVersionRow(c.row);
        ASSERT_TRUE(Upgrade(library)) << c.row;
        const auto appearance = [&](int id) {
            return library.Value("SELECT mOpmaak FROM SorteerCode WHERE ID_Sorteer = " + std::to_string(id));
        };
        EXPECT_EQ(appearance(30), c.empty) << c.row;
        EXPECT_EQ(appearance(34), c.null) << c.row;
        EXPECT_EQ(appearance(39), c.own) << c.row;
        EXPECT_EQ(library.Setting("Database", "Versie"), "5") << c.row;
    }
}

TEST(LibraryUpgradeTest, AVersionOfFiveOrMoreChangesNothing)
{
    // "7" must stay as it is and not be lowered to 5.
    for (const char* row : {"5", "7"}) {
        LibraryFixture library(4);  // lacks Gebrek.bBerekend, but claims a newer version
        library.SetVersionRow(row);
        EXPECT_TRUE(Upgrade(library)) << row;
        EXPECT_FALSE(library.Has(kBerekend)) << row;
        EXPECT_EQ(library.Setting("Database", "Versie"), row);
    }
}

TEST(LibraryUpgradeTest, KeepsTheOldVersionWhenAStepLeavesItsTableOrColumnMissing)
{
    // Version 3 does not create the defect table, so its new column cannot be added.
    LibraryFixture library(3);
    // With the table gone, both it and its column are missing at the end, and the reason must name
    // the two. The version row stays at 3, so a later run would start from there again.
    library.Run("DROP TABLE Gebrek");
    std::string failure;
    EXPECT_FALSE(Upgrade(library, &failure));
    EXPECT_NE(failure.find("tabel Gebrek"), std::string::npos) << failure;
    EXPECT_NE(failure.find("kolom Gebrek.bBerekend"), std::string::npos) << failure;
    EXPECT_EQ(library.Setting("Database", "Versie"), "3");
}

TEST(LibraryUpgradeTest, ASecondRunFindsVersionFiveAndRunsNoStep)
{
    LibraryFixture library(1);
    ASSERT_TRUE(Upgrade(library));
    // A changed version row shows whether the second run rewrote it.
    library.Run("UPDATE INI SET Data = '5 (gecontroleerd)' WHERE Section = 'Database' AND Entry = 'Versie'");
    // The row still reads as 5 by its leading number, yet differs from the plain "5" an upgrade
    // writes, so a rewrite would show.
    EXPECT_TRUE(Upgrade(library));
    EXPECT_EQ(library.Setting("Database", "Versie"), "5 (gecontroleerd)");
}
