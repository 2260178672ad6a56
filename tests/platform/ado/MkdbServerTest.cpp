// mkdb makes the program database's tables on a server once and says which;
// run again on a database that has them, it leaves every setting alone and
// says so. The password of the connection text is never shown.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/PgCluster.h"

#include <QProcess>
#include <gtest/gtest.h>

using testing_support::PgCluster;

namespace {

struct MkdbRun {
    // Stays -1 for a run that crashed, so it can't be mistaken for the exit codes 0 and 1 that the
    // tests expect.
    int code = -1;
    std::string output;
    std::string errors;
};

// Runs the TARVO4_MKDB program with a connection text and the table script as its arguments, waits
// up to 60 seconds for it and then collects the exit code and both output streams.
MkdbRun Mkdb(const std::string& database)
{
    QProcess mkdb;
    mkdb.start(TARVO4_MKDB, {QString::fromStdString(database), TARVO4_SOURCE_DIR "/data/tarvo4.sql"});
    mkdb.waitForFinished(60000);
    return {mkdb.exitStatus() == QProcess::NormalExit ? mkdb.exitCode() : -1,
            mkdb.readAllStandardOutput().toStdString(), mkdb.readAllStandardError().toStdString()};
}

// Reads field 0 of the first row without testing for the end, so the query has to return a row, as
// SELECT COUNT(*) does.
long Count(ado::Connection& connection, const std::string& sql)
{
    ado::Recordset rows;
    rows.Open(sql, connection, ado::adOpenStatic, ado::adLockReadOnly);
    return long(rows.Fields(0).Value().ToLong());
}

}  // namespace

// Three runs on one database: with no tables (exit code 0), with both tables (0) and with only INI
// left (1). The row added after the first run shows whether a later run touched the settings.
TEST(MkdbServerTest, ASecondRunLeavesTheTablesAndTheirSettingsAloneAndSaysSo)
{
    SKIP_WITHOUT_POSTGRESQL();
    {
        // The block ends the administrator's connection as soon as the database is made.
        ado::Connection admin;
        admin.Open("DSN=Tarvo4Admin");
        admin.Execute("CREATE DATABASE tarvo4_mkdb");
    }
    std::string database = PgCluster::Shared().DriverConnection(PgCluster::Shared().DriverFile());
    // 15 is the length of "Database=tarvo4", so only the database name changes and the rest of the
    // connection text stays. If that text were absent, find would give npos and replace would
    // throw.
    database.replace(database.find("Database=tarvo4"), 15, "Database=tarvo4_mkdb");

    const MkdbRun first = Mkdb(database);
    // Everything after this needs the tables, so a failed first run ends the test here.
    ASSERT_EQ(first.code, 0) << first.errors;
    EXPECT_NE(first.output.find("de tabellen zijn gemaakt: INI Gebruiker\n"), std::string::npos) << first.output;
    ado::Connection connection;
    connection.Open(database);
    connection.Execute("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Paden', 'Begroting', 'x')");

    const MkdbRun second = Mkdb(database);
    EXPECT_EQ(second.code, 0) << second.errors;
    EXPECT_NE(second.errors.find("de tabellen bestaan al: INI Gebruiker; er is niets veranderd"), std::string::npos)
        << second.errors;
    EXPECT_EQ(Count(connection, "SELECT COUNT(*) FROM INI"), 1);

    // Half a set-up is not finished behind the administrator's back.
    connection.Execute("DROP TABLE Gebruiker");
    const MkdbRun partial = Mkdb(database);
    EXPECT_EQ(partial.code, 1);
    EXPECT_NE(partial.errors.find("deze tabellen ontbreken: Gebruiker"), std::string::npos) << partial.errors;
    EXPECT_EQ(Count(connection, "SELECT COUNT(*) FROM INI"), 1);
    // Both streams are searched, as the password could turn up in either. The masked form must be
    // present too; otherwise a run that printed no connection text at all would pass.
    for (const MkdbRun& run : {first, second, partial}) {
        EXPECT_EQ((run.output + run.errors).find(PgCluster::kPassword), std::string::npos) << run.output << run.errors;
        EXPECT_NE((run.output + run.errors).find("Password=***"), std::string::npos) << run.output << run.errors;
    }
}

TEST(MkdbServerTest, AnOlderDatabaseGetsOneSettingsRowPerKeyKeepingTheNewestValue)
{
    SKIP_WITHOUT_POSTGRESQL();
    {
        ado::Connection admin;
        admin.Open("DSN=Tarvo4Admin");
        admin.Execute("CREATE DATABASE tarvo4_oud");
    }
    std::string database = PgCluster::Shared().DriverConnection(PgCluster::Shared().DriverFile());
    database.replace(database.find("Database=tarvo4"), 15, "Database=tarvo4_oud");
    ado::Connection connection;
    connection.Open(database);
    // The tables as earlier versions made them: the settings without a key.
    connection.Execute("CREATE TABLE INI ([User] TEXT(50), [Section] TEXT(50), [Entry] TEXT(100), [Data] MEMO)");
    connection.Execute("CREATE INDEX ix_INI_Setting ON INI ([User], [Section], [Entry])");
    connection.Execute("CREATE TABLE Gebruiker (ID_Gebruiker LONG PRIMARY KEY, sNaam TEXT(50), sWachtwoord TEXT(50))");
    // Five rows for three keys. The first two differ only in Data, and the third and fourth have
    // the same key apart from case, so two rows are merged away and three remain.
    const char* const rows[][4] = {
        {"Tarvo4", "Database", "Template", "%PROGRAMMAMAP%/Template.mjd"},
        {"Tarvo4", "Database", "Template", "/oud/Template.mjd"},
        {"Tarvo4", "Recent", "Begroting_1", "/plannen/Kantoor.mjp"},
        {"TARVO4", "recent", "BEGROTING_1", ""},
        {"Tarvo4", "Paden", "Begroting", "/plannen/"},
    };
    // Inserted in the order of the array, which makes the later row of a pair the newer one.
    for (const auto& row : rows)
        connection.Execute("INSERT INTO INI ([User], Section, Entry, Data) VALUES (?, ?, ?, ?)",
                           {row[0], row[1], row[2], row[3]});

    const MkdbRun run = Mkdb(database);
    EXPECT_EQ(run.code, 0) << run.errors;
    EXPECT_NE(run.errors.find("INI heeft nu één rij per gebruiker, sectie en instelling (2 dubbele rijen samengevoegd)"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(Count(connection, "SELECT COUNT(*) FROM INI"), 3);
    ado::Recordset kept;
    kept.Open("SELECT Data FROM INI WHERE Section = 'Database'", connection, ado::adOpenStatic, ado::adLockReadOnly);
    EXPECT_EQ(kept.Fields(0).Value().ToText(), "/oud/Template.mjd");  // the newest
    // The same Recordset serves the next query, so it is closed before it is opened again.
    kept.Close();
    // The newest row of this key holds an empty text, so the older row with a path has to win.
    kept.Open("SELECT Data FROM INI WHERE Section = 'Recent'", connection, ado::adOpenStatic, ado::adLockReadOnly);
    EXPECT_EQ(kept.Fields(0).Value().ToText(), "/plannen/Kantoor.mjp");  // the newest that holds a value
    kept.Close();

    // From now on the server keeps a setting to one row, in any case.
    EXPECT_THROW(connection.Execute("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('tarvo4', 'PADEN', "
                                    "'begroting', 'x')"),
                 std::exception);
    // With one row per key there is nothing left to merge, so another run reports that nothing
    // changed.
    const MkdbRun again = Mkdb(database);
    EXPECT_EQ(again.code, 0) << again.errors;
    EXPECT_NE(again.errors.find("er is niets veranderd"), std::string::npos) << again.errors;
}
