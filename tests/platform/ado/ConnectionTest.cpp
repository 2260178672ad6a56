/*
 * Runs ado::Connection against real database files: opening by several forms of connection string,
 * failing opens, statements and their row counts, attaching a second file and copying a whole
 * database. A test gets its file from TestDatabase, which takes the statements that fill it, and
 * works on the connection that object holds or opens a separate one on the same path. Failures are
 * followed along two ways: the ado::Error that is thrown, and the Errors() list the connection
 * keeps afterwards.
 */
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testing_support::TestDatabase;

namespace {

// Returns the number of the error that Open throws, or 0 when the open succeeds, so comparing it
// with an expected number also catches an unwanted success. On a failure it checks as well that
// the last entry of Errors() carries the same description as the thrown error.
long OpenFailure(ado::Connection& connection, const std::string& connectionString)
{
    try {
        connection.Open(connectionString);
    } catch (const ado::Error& e) {
        EXPECT_FALSE(connection.Errors().empty());
        EXPECT_EQ(connection.Errors().back().description, e.Description());
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST(ConnectionTest, OpensTheFileOfEveryConnectionStringForm)
{
    TestDatabase db({"CREATE TABLE T (ID LONG)"});
    for (const std::string& cs :
         {db.Path(), "DBQ=" + db.Path() + ";UID=;PWD=;DRIVER=Microsoft Access Driver (*.mdb)",
          "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + db.Path() + ";"}) {
        ado::Connection connection;
        connection.Open(cs);
        EXPECT_EQ(connection.State(), ado::adStateOpen) << cs;
        // The text comes back exactly as it was passed, not reduced to the path found in it.
        EXPECT_EQ(connection.ConnectionString(), cs);
        connection.Close();
        EXPECT_EQ(connection.State(), ado::adStateClosed);
    }
}

TEST(ConnectionTest, MissingDamagedOrDataSourceGiveAnErrorTheCallerCanShow)
{
    TestDatabase db;
    const std::string damaged = db.Folder() + "/kapot.mjp";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Open reads it.
    std::ofstream(damaged) << "dit is geen database, maar wel een lang genoeg stuk tekst om te lezen";
    ado::Connection connection;
    // One connection takes the three failures in a row, so a failed Open has to leave it fit for
    // the next try.
    EXPECT_EQ(OpenFailure(connection, db.Folder() + "/bestaat-niet.mjp"), ado::err::kProviderFailure);
    EXPECT_EQ(OpenFailure(connection, damaged), ado::err::kProviderFailure);
    EXPECT_EQ(OpenFailure(connection, "DSN=Tarvo4"), ado::err::kProviderFailure);
    EXPECT_EQ(connection.State(), ado::adStateClosed);
    // SQLite can create a file that is missing when it opens one; a failed open must leave nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(db.Folder() + "/bestaat-niet.mjp"));
}

TEST(ConnectionTest, ExecuteCountsRowsAndReportsAFailingStatement)
{
    TestDatabase db({"CREATE TABLE T (ID LONG, sNaam TEXT(20))"});
    auto& cn = db.Connection();
    EXPECT_EQ(cn.Execute("INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c')"), 3);
    // Parameters fill the question marks from left to right: "x" goes to sNaam and 1 to ID, so
    // rows 2 and 3 match and the count is 2.
    EXPECT_EQ(cn.Execute("UPDATE T SET sNaam = ? WHERE ID > ?", {"x", 1}), 2);
    EXPECT_EQ(cn.Execute("CREATE INDEX ix ON T (ID)"), 0);
    try {
        cn.Execute("UPDATE Onbekend SET x = 1");
        FAIL() << "no error raised";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), ado::err::kTableNotFound);
        // This has to stop the test on failure, because the next line reads entry 0.
        ASSERT_EQ(cn.Errors().size(), 1u);
        EXPECT_NE(cn.Errors()[0].description.find("Onbekend"), std::string::npos);
    }
    EXPECT_THROW(cn.Execute("SELEKT 1"), ado::Error);
    // A statement that fails does not close the connection.
    EXPECT_EQ(cn.State(), ado::adStateOpen);
}

TEST(ConnectionTest, AddedColumnsKeepTheirTypeAndSize)
{
    TestDatabase db({"CREATE TABLE Element (ID_Element LONG PRIMARY KEY)"});
    db.Connection().Execute("ALTER TABLE Element ADD COLUMN sEenheid TEXT(50)");
    db.Connection().Execute("ALTER TABLE Element ADD COLUMN bBerekend BIT");
    ado::Recordset rs;
    rs.Open("Element", db.Connection(), ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    EXPECT_EQ(rs.Fields("sEenheid").Type(), ado::adVarWChar);
    EXPECT_EQ(rs.Fields("sEenheid").DefinedSize(), 50);
    EXPECT_EQ(rs.Fields("bBerekend").Type(), ado::adBoolean);
    EXPECT_EQ(rs.Fields("ID_Element").Type(), ado::adInteger);
}

TEST(ConnectionTest, AttachReachesTablesOfAnotherFile)
{
    TestDatabase source({"CREATE TABLE T (ID LONG)", "INSERT INTO T VALUES (7)"}, "bron.mjp");
    TestDatabase target({"CREATE TABLE T (ID LONG)"}, "doel.mjp");
    auto& cn = target.Connection();
    cn.Attach(source.Path(), "bron");
    // In SQLite "main" is the connection's own file; "bron" is the name given to Attach.
    EXPECT_EQ(cn.Execute("INSERT INTO main.T SELECT * FROM bron.T"), 1);
    cn.Detach("bron");
    EXPECT_THROW(cn.Execute("SELECT * FROM bron.T"), ado::Error);
}

TEST(ConnectionTest, CopyToReplacesAnotherFileWithTheWholeDatabase)
{
    TestDatabase source({"CREATE TABLE T (ID LONG, sNaam TEXT(20))", "INSERT INTO T VALUES (7, 'Dak')"}, "bron.mjp");
    TestDatabase target({"CREATE TABLE Oud (ID LONG)"}, "doel.mjp");
    const std::string targetPath = target.Path();
    // Closed first, so the target's own connection no longer holds the file that is about to be
    // replaced.
    target.Connection().Close();
    source.Connection().CopyTo(targetPath);

    ado::Connection copy;
    copy.Open(targetPath);
    ado::Recordset rs;
    rs.Open("SELECT * FROM T", copy, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
    EXPECT_EQ(rs.Fields("sNaam").Value().ToText(), "Dak");
    EXPECT_EQ(rs.Fields("sNaam").DefinedSize(), 20);
    // Oud existed only in the old target. That it is gone shows the file was replaced and not
    // merged.
    EXPECT_THROW(copy.Execute("SELECT * FROM Oud"), ado::Error);

    ado::Connection closed;
    EXPECT_THROW(closed.CopyTo(targetPath), ado::Error);
}

// The copy holds every committed row, also where a journal lies beside the
// target, and a copy of a read-only file can be written.
TEST(ConnectionTest, CopyToTakesEveryCommittedRowAndLeavesTheCopyWritable)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool journalBesideTarget;
        bool readOnlySource;
    };
    const Case cases[] = {
        {"file alone", false, false},
        {"read-only file", false, true},
        {"journal beside the target", true, false},
    };
    for (const Case& c : cases) {
        TestDatabase source({}, "bron.mjp");
        source.Connection().Execute("CREATE TABLE T (ID LONG, sNaam TEXT(20))");
        for (int i = 1; i <= 50; ++i)
            source.Connection().Execute("INSERT INTO T VALUES (" + std::to_string(i) + ", 'rij')");
        // Replaces all permission bits, which takes away the write bit. It comes after the
        // inserts, since those still have to write the file.
        if (c.readOnlySource) fs::permissions(source.Path(), fs::perms::owner_read | fs::perms::group_read);
        const std::string targetPath = source.Folder() + "/doel.mjp";
        // SQLite looks for a rollback journal under the database's name with "-journal" behind it,
        // so this stray file could be taken for the target's own.
        if (c.journalBesideTarget) std::ofstream(targetPath + "-journal").put('\0');
        source.Connection().CopyTo(targetPath);
        EXPECT_TRUE((fs::status(targetPath).permissions() & fs::perms::owner_write) != fs::perms::none) << c.name;
        // Removing a file that is not there is no error, so this line serves the cases without a
        // journal too.
        fs::remove(targetPath + "-journal");

        ado::Connection copy;
        copy.Open(targetPath);
        copy.Execute("INSERT INTO T VALUES (51, 'nieuw')");
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS n FROM T", copy, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
        // 50 copied rows and the one just added make 51; a lost row or a refused insert would show
        // here.
        EXPECT_EQ(rs.Fields("n").Value().ToLong(), 51) << c.name;
    }
}
