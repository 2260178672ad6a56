/*
 * Exercises IniRows against a real INI table, reading and writing rows by user, section and entry
 * through either a connection or an open recordset. Triggers on the table log inserts and updates
 * into a second table, so a test can tell a write that was skipped from one that stored the same
 * value. Results are checked with plain SQL beside IniRows, so its own reader doesn't vouch for
 * its writer. The fixture's database is built anew for each test, which lets tests drop the table
 * or add a trigger.
 */
#include "QebFunc/IniRows.h"

#include "QebFunc/ADO.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// A settings table that logs every insert and update of its rows.
class IniRowsTest : public ::testing::Test {
protected:
    // The statements run in an order that matters: the triggers exist before the rows are seeded,
    // so seeding fills Writes too, and the closing DELETE makes the tests count from zero.
    IniRowsTest()
        : file({"CREATE TABLE INI ([User] TEXT(50), [Section] TEXT(50), [Entry] TEXT(100), [Data] MEMO)",
                "CREATE TABLE Writes (sKind TEXT(10))",
                "CREATE TRIGGER ini_insert AFTER INSERT ON INI BEGIN INSERT INTO Writes VALUES ('insert'); END",
                "CREATE TRIGGER ini_update AFTER UPDATE ON INI BEGIN INSERT INTO Writes VALUES ('update'); END",
                "INSERT INTO INI VALUES ('Tarvo4', 'Paden', 'Begroting', '/data/Project/')",
                "INSERT INTO INI VALUES ('Tarvo4', 'Beeld', 'Leeg', NULL)",
                "INSERT INTO INI VALUES ('Tarvo4', 'Beeld', 'Tekst', '')",
                "DELETE FROM Writes"})
    {
    }

    ado::Connection& cn() { return file.Connection(); }

    // Section and entry are pasted into the SQL text, so they must not hold an apostrophe; names
    // that do are checked through ReadIniRow instead.
    long Rows(const std::string& section, const std::string& entry)
    {
        // The fallback -1 is no possible count, so a query that yields nothing can't pass for zero
        // rows.
        return long(ADO::TableValue(cn(), "SELECT COUNT(*) AS n FROM INI WHERE Section = '" + section +
                                              "' AND Entry = '" + entry + "'",
                                    "n", -1)
                        .ToLong());
    }
    std::string DataOf(const std::string& section, const std::string& entry)
    {
        // The fallback differs from empty text, which is a valid stored value here.
        return ADO::TableValue(cn(), "SELECT Data FROM INI WHERE Section = '" + section + "' AND Entry = '" + entry + "'",
                               "Data", "<null>")
            .ToText();
    }
    // Inserts and updates are counted together; a test that must tell them apart also looks at the
    // row itself.
    long Writes() { return long(ADO::TableValue(cn(), "SELECT COUNT(*) AS n FROM Writes", "n", -1).ToLong()); }

    ado::RecordsetPtr Table()
    {
        // Opened for updating, unlike the static read-only recordset of AReadOnlyTableGetsNoRow.
        return ADO::DataSet(cn(), "SELECT * FROM INI", ado::adOpenDynamic, ado::adLockOptimistic);
    }

    TestDatabase file;
};

}  // namespace

TEST_F(IniRowsTest, ReadsTheRowWhateverTheCaseOfTheKey)
{
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "TARVO4", "paden", "BEGROTING", "", false).ToText(), "/data/Project/");
    auto table = Table();
    EXPECT_EQ(IniRows::ReadIniRow(*table, "tarvo4", "PADEN", "begroting", "", false).ToText(), "/data/Project/");
}

TEST_F(IniRowsTest, AMissingRowIsInsertedWithTheDefaultOnlyWhenAsked)
{
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "Tarvo4", "Paden", "Initieel", "/init", false).ToText(), "/init");
    EXPECT_EQ(Rows("Paden", "Initieel"), 0);
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "Tarvo4", " Paden ", " Initieel ", "/init", true).ToText(), "/init");
    EXPECT_EQ(Rows("Paden", "Initieel"), 1);  // stored without the blanks
    EXPECT_EQ(DataOf("Paden", "Initieel"), "/init");
}

// Two kinds of emptiness: Leeg holds NULL and reads as the default, yet its row exists, so the add
// flag must not insert a duplicate. Tekst holds '' and reads as '', not as "standaard".
TEST_F(IniRowsTest, NullDataGivesTheDefaultWithoutASecondRowAndEmptyTextIsAValue)
{
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "Tarvo4", "Beeld", "Leeg", "standaard", true).ToText(), "standaard");
    EXPECT_EQ(Rows("Beeld", "Leeg"), 1);
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "Tarvo4", "Beeld", "Tekst", "standaard", true).ToText(), "");
}

TEST_F(IniRowsTest, AReadOnlyTableGetsNoRow)
{
    auto readOnly = ADO::DataSet(cn(), "SELECT * FROM INI", ado::adOpenStatic, ado::adLockReadOnly);
    EXPECT_EQ(IniRows::ReadIniRow(*readOnly, "Tarvo4", "Paden", "Nieuw", "x", true).ToText(), "x");
    // True means that nothing failed, not that the value was stored: the row count below stays 0.
    EXPECT_TRUE(IniRows::WriteIniRow(*readOnly, "Tarvo4", "Paden", "Nieuw", "x"));
    EXPECT_EQ(Rows("Paden", "Nieuw"), 0);
}

TEST_F(IniRowsTest, WritesOnlyAChangedValue)
{
    auto table = Table();
    EXPECT_TRUE(IniRows::WriteIniRow(*table, "Tarvo4", "Paden", "Begroting", "/data/Project/"));
    EXPECT_EQ(Writes(), 0);
    // The key differs in case from the stored one. One logged write could also be an insert, so
    // the value is then looked up under the original spelling, which shows that the existing row
    // was changed.
    EXPECT_TRUE(IniRows::WriteIniRow(*table, "TARVO4", "paden", "begroting", "/elders/"));
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(DataOf("Paden", "Begroting"), "/elders/");
    EXPECT_TRUE(IniRows::WriteIniRow(cn(), "Tarvo4", "Beeld", "Leeg", "standaard"));
    EXPECT_EQ(DataOf("Beeld", "Leeg"), "standaard");
}

// An apostrophe would end a quoted SQL literal, so both the recordset and the connection route
// must cope with it. The values 12 and true also show that non-text data is stored in its text
// form, "12" and "True".
TEST_F(IniRowsTest, NamesWithQuotesAndBarsAreStoredAsGiven)
{
    auto table = Table();
    EXPECT_TRUE(IniRows::WriteIniRow(*table, "Tarvo4", "Position", "frm'Plan|2", 12));
    EXPECT_TRUE(IniRows::WriteIniRow(cn(), "Tarvo4", "Recent", "O'Brien", true));
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "Tarvo4", "Position", "frm'Plan|2", "", false).ToText(), "12");
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "Tarvo4", "Recent", "o'brien", "", false).ToText(), "True");
}

TEST_F(IniRowsTest, AFailingWriteLeavesTheTableAndTellsWhy)
{
    // The trigger aborts each update before it touches the row, which gives a write that fails
    // although the row is found.
    cn().Execute("CREATE TRIGGER ini_refuse BEFORE UPDATE ON INI BEGIN SELECT RAISE(ABORT, 'alleen lezen'); END");
    auto table = Table();
    std::string why;
    EXPECT_FALSE(IniRows::WriteIniRow(*table, "Tarvo4", "Paden", "Begroting", "/elders/", &why));
    EXPECT_NE(why.find("alleen lezen"), std::string::npos);
    EXPECT_EQ(DataOf("Paden", "Begroting"), "/data/Project/");
    // The table's recordset holds the stored value still.
    EXPECT_EQ(IniRows::ReadIniRow(*table, "Tarvo4", "Paden", "Begroting", "", false).ToText(), "/data/Project/");
}

TEST_F(IniRowsTest, AFailingReadGivesTheDefault)
{
    // With the table gone both the lookup and the requested insert are impossible; the caller
    // still gets the default and no exception.
    cn().Execute("DROP TABLE INI");
    EXPECT_EQ(IniRows::ReadIniRow(cn(), "Tarvo4", "Paden", "Begroting", "standaard", true).ToText(), "standaard");
}

TEST(IniRowsValueText, TakesTheUsualTextForm)
{
    EXPECT_EQ(IniRows::ValueText(12), "12");
    EXPECT_EQ(IniRows::ValueText(true), "True");
    EXPECT_EQ(IniRows::ValueText(false), "False");
    EXPECT_EQ(IniRows::ValueText("tekst"), "tekst");
    // An empty and a Null variant both become empty text, so the text form no longer tells them
    // apart.
    EXPECT_EQ(IniRows::ValueText(ado::Variant()), "");
    EXPECT_EQ(IniRows::ValueText(ado::Variant::Null()), "");
}
