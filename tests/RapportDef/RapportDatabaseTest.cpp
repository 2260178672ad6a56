// The report-definition file: the template the build makes, making the file
// from it and upgrading older files.
#include "RapportDef/RapportDatabase.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportFolder.h"

#include "platform/ado/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using rapport_test::RapportFolder;

namespace {

// A file as it was before version 1: no nSorteerBeeld and no version table.
void MakeVersion0(const RapportFolder& folder)
{
    // Both have to go: with INI still there the file would count as version 1, and the upgrade
    // would do nothing.
    folder.MakeFile({"DROP TABLE INI", "ALTER TABLE RapportDefOpties DROP COLUMN nSorteerBeeld"});
}

bool HasSorteerBeeld(const std::string& path)
{
    ado::Connection cn;
    cn.Open(path);
    ado::Recordset rs;
    // Reads all columns, so a missing one shows up as an absent field; naming it in the query
    // would raise an error instead.
    rs.Open("SELECT * FROM RapportDefOpties", cn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
    return rs.HasField("nSorteerBeeld");
}

}  // namespace

TEST(RapportDatabaseTest, TheTemplateHoldsTheSeedRowsAtVersionOne)
{
    const std::string t = rapport_test::BuiltTemplate();
    EXPECT_EQ(RapportFolder::Value(t, "SELECT Data FROM INI WHERE User1 = 'Tarvo4' AND Section1 = 'Database' "
                                      "AND Entry = 'Versie'").ToText(), "1");
    EXPECT_EQ(RapportFolder::Count(t, "Kolommen WHERE ID BETWEEN 1 AND 22"), 22);
    EXPECT_EQ(RapportFolder::Value(t, "SELECT Naam FROM Kolommen WHERE ID = 13").ToText(), "sorteercode #2");
    // These ids matter beyond the table: AfdrStijl::KeyOf files such styles under their number, so
    // a shifted id would give a definition another style.
    for (const auto& [id, code] : std::vector<std::pair<int, std::string>>{
             {1, "KOP"}, {2, "VOET"}, {3, "NOTITIE"}, {4, "BESTEKSTEKST"}, {5, "OVERZICHT DOCUMENTEN"},
             {16, "STAART"}, {17, "ACHTERGROND"}})
        EXPECT_EQ(RapportFolder::Value(t, "SELECT Code FROM Opmaak WHERE ID = " + std::to_string(id)).ToText(), code);
    // In LIKE the underscore stands for any one character, so the pattern asks for NIV, one
    // character and then anything.
    EXPECT_EQ(RapportFolder::Count(t, "Opmaak WHERE Code LIKE 'NIV_%'"), 15);
    EXPECT_EQ(RapportFolder::Count(t, "Opmaak WHERE Code LIKE 'SOR_%'"), 5);
    EXPECT_EQ(RapportFolder::Count(t, "RapportDefOpties WHERE DEF_ID = 0"), 1);
    EXPECT_EQ(RapportFolder::Count(t, "RapportDef WHERE [Default] = 1"), 1);
    // The ready definition comes with its columns laid out (one per seed
    // column); its styles and filters are made on its first reading.
    EXPECT_EQ(RapportFolder::Count(t, "RapportDefKolommen WHERE DEF_ID = 1"), 22);
    // The same count without a DEF_ID shows that no other definition has columns.
    EXPECT_EQ(RapportFolder::Count(t, "RapportDefKolommen"), 22);
    for (const char* table : {"RapportDefOpmaak", "RapportDefFilter"})
        EXPECT_EQ(RapportFolder::Count(t, table), 0) << table;
}

TEST(RapportDatabaseTest, AMissingFileIsCopiedFromTheTemplateAndLeftAtItsVersion)
{
    RapportFolder folder;
    // Takes the version table out of the template. An upgrade after the copying would put it back,
    // and the last check below would then fail.
    RapportFolder::Run(folder.Template(), {"DROP TABLE INI"});
    cAfdrDef store;
    ASSERT_TRUE(store.OpenDefinitie(folder.File(), folder.Template()));
    EXPECT_EQ(store.RsDef()->RecordCount(), 1);
    // The file is closed before its size is compared with that of the template.
    store.SluitDefinitie();
    EXPECT_EQ(std::filesystem::file_size(folder.File()), std::filesystem::file_size(folder.Template()));
    EXPECT_FALSE(std::filesystem::exists(folder.File() + ".new"));
    EXPECT_EQ(RapportFolder::Count(folder.File(), "sqlite_master WHERE name = 'INI'"), 0);
}

TEST(RapportDatabaseTest, WithoutTemplateNothingIsMade)
{
    RapportFolder folder;
    std::filesystem::remove(folder.Template());
    cAfdrDef store;
    // A missing template is answered with false and not with an error. RsDef is then null, so a
    // caller must look at the answer before using it.
    EXPECT_FALSE(store.OpenDefinitie(folder.File(), folder.Template()));
    EXPECT_FALSE(std::filesystem::exists(folder.File()));
    EXPECT_EQ(store.RsDef(), nullptr);
}

TEST(RapportDatabaseTest, AMissingFolderIsAClearErrorAndLeavesNothingBehind)
{
    RapportFolder folder;
    // The folder itself is missing, while the template is in place, so the error must come from
    // making the file.
    const std::string file = folder.Folder() + "/ontbreekt/rapport.zqr";
    try {
        RapportDatabase::MaakUitTemplate(file, folder.Template());
        FAIL() << "no error";
    } catch (const ado::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Kan het bestand '" + file + "' niet aanmaken"), std::string::npos)
            << e.what();
    }
    // The missing folder must not be made along the way.
    EXPECT_FALSE(std::filesystem::exists(folder.Folder() + "/ontbreekt"));
}

TEST(RapportDatabaseTest, AVersionZeroFileGainsTheColumnTheTableAndTheVersionRowOnce)
{
    RapportFolder folder;
    MakeVersion0(folder);
    // With the template's own row, DEF_ID 0, this makes two rows that exist before the upgrade.
    // Both must end up with 0 in the new column; a Null would not be counted by the check below.
    RapportFolder::Run(folder.File(), {"INSERT INTO RapportDefOpties (DEF_ID) VALUES (5)"});
    {
        ado::Connection cn;
        cn.Open(folder.File());
        EXPECT_EQ(RapportDatabase::Versie(cn), 0);
        // True means that something was changed. The second call finds version 1 and answers
        // false, and the single row in INI shows that the version was written once.
        EXPECT_TRUE(RapportDatabase::fnbUpgradeDatabase(cn));
        EXPECT_EQ(RapportDatabase::Versie(cn), 1);
        EXPECT_FALSE(RapportDatabase::fnbUpgradeDatabase(cn));
    }
    EXPECT_EQ(RapportFolder::Count(folder.File(), "RapportDefOpties WHERE nSorteerBeeld = 0"), 2);
    EXPECT_EQ(RapportFolder::Count(folder.File(), "INI"), 1);
}

TEST(RapportDatabaseTest, OpeningUpgradesAFileThatExisted)
{
    RapportFolder folder;
    MakeVersion0(folder);
    cAfdrDef store;
    // Here the upgrade runs as part of opening. A file just copied from the template is left as it
    // is, but one that already existed is brought up to date.
    ASSERT_TRUE(store.OpenDefinitie(folder.File(), folder.Template()));
    store.SluitDefinitie();
    EXPECT_TRUE(HasSorteerBeeld(folder.File()));
    EXPECT_EQ(RapportFolder::Value(folder.File(), "SELECT Data FROM INI").ToText(), "1");
}

TEST(RapportDatabaseTest, AVersionTableNamedInOtherCaseCounts)
{
    RapportFolder folder;
    // SQLite treats names that differ only in case as the same, so renaming INI straight to ini
    // would be refused as a name in use. The step through ini_oud avoids that.
    folder.MakeFile({"ALTER TABLE INI RENAME TO ini_oud", "ALTER TABLE ini_oud RENAME TO ini"});
    ado::Connection cn;
    cn.Open(folder.File());
    EXPECT_EQ(RapportDatabase::Versie(cn), 1);
    // A search for the table that minded case would miss it, and the file would be upgraded a
    // second time.
    EXPECT_FALSE(RapportDatabase::fnbUpgradeDatabase(cn));
}

TEST(RapportDatabaseTest, AnUpgradeBrokenOffHalfwayIsFinishedAtTheNextOpening)
{
    RapportFolder folder;
    // The column came, the version table did not; or the table came without its row.
    folder.MakeFile({"DROP TABLE INI"});
    ado::Connection cn;
    cn.Open(folder.File());
    // nSorteerBeeld is still in the table, and SQLite refuses a second column of the same name, so
    // the upgrade has to pass over that step and still make the version table.
    EXPECT_TRUE(RapportDatabase::fnbUpgradeDatabase(cn));
    EXPECT_EQ(RapportDatabase::Versie(cn), 1);
    // Now the table exists but is empty. That too counts as unfinished, and the upgrade has to put
    // the row back.
    cn.Execute("DELETE FROM INI");
    EXPECT_TRUE(RapportDatabase::fnbUpgradeDatabase(cn));
    EXPECT_EQ(RapportDatabase::Versie(cn), 1);
}

TEST(RapportDatabaseTest, ADamagedFileRaisesAndIsLeftAlone)
{
    RapportFolder folder;
    {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before it is opened as a database.
        std::ofstream(folder.File()) << "geen database";
    }
    cAfdrDef store;
    // A file that cannot be read must not be handled as a missing one, for then a copy of the
    // template would take its place.
    EXPECT_THROW(store.OpenDefinitie(folder.File(), folder.Template()), ado::Error);
    std::ifstream in(folder.File());
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "geen database");
}
