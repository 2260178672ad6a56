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
    int code = -1;
    std::string output;
    std::string errors;
};

MkdbRun Mkdb(const std::string& database)
{
    QProcess mkdb;
    mkdb.start(TARVO4_MKDB, {QString::fromStdString(database), TARVO4_SOURCE_DIR "/data/tarvo4.sql"});
    mkdb.waitForFinished(60000);
    return {mkdb.exitStatus() == QProcess::NormalExit ? mkdb.exitCode() : -1,
            mkdb.readAllStandardOutput().toStdString(), mkdb.readAllStandardError().toStdString()};
}

long Count(ado::Connection& connection, const std::string& sql)
{
    ado::Recordset rows;
    rows.Open(sql, connection, ado::adOpenStatic, ado::adLockReadOnly);
    return long(rows.Fields(0).Value().ToLong());
}

}  // namespace

TEST(MkdbServerTest, ASecondRunLeavesTheTablesAndTheirSettingsAloneAndSaysSo)
{
    SKIP_WITHOUT_POSTGRESQL();
    {
        ado::Connection admin;
        admin.Open("DSN=Tarvo4Admin");
        admin.Execute("CREATE DATABASE tarvo4_mkdb");
    }
    std::string database = PgCluster::Shared().DriverConnection(PgCluster::Shared().DriverFile());
    database.replace(database.find("Database=tarvo4"), 15, "Database=tarvo4_mkdb");

    const MkdbRun first = Mkdb(database);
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
    for (const MkdbRun& run : {first, second, partial}) {
        EXPECT_EQ((run.output + run.errors).find(PgCluster::kPassword), std::string::npos) << run.output << run.errors;
        EXPECT_NE((run.output + run.errors).find("Password=***"), std::string::npos) << run.output << run.errors;
    }
}
