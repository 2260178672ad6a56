// The data layer over a database server: a throw-away PostgreSQL reached as an
// ODBC data source, with the program database's tables made through the
// layer's own translation. Recordsets must behave as they do over files.

#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"
#include "platform/ado/Recordset.h"
#include "support/PgCluster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>

using ado::Recordset;
using ado::Variant;
using testing_support::PgCluster;

namespace {

// Gives each test emptied tables and a freshly opened connection to the shared server, so a test
// can check exact row counts. A test writes through one recordset and checks through another, or
// through Count, so that what it reads comes from the server and not from the rows the writing
// recordset still holds.
class ServerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip stands before the first use of the cluster, as the lines below need a running
        // server.
        SKIP_WITHOUT_POSTGRESQL();
        // The cluster is shared between tests, so rows left by an earlier one would upset totals
        // such as the 12 expected after the interleaved writes.
        PgCluster::Shared().ClearTables();
        connection.Open(PgCluster::Shared().Dsn());
    }

    // With `on` left null the recordset is opened on the fixture's own connection; a test with two
    // connections passes the other one. The caller owns the recordset and must let it go before
    // the connection it was opened on.
    std::unique_ptr<Recordset> Open(const std::string& sql, ado::LockTypeEnum lock = ado::adLockOptimistic,
                                    const std::vector<Variant>& parameters = {}, ado::Connection* on = nullptr)
    {
        auto rs = std::make_unique<Recordset>();
        rs->Open(sql, on ? *on : connection, ado::adOpenStatic, lock, ado::adCmdText, parameters);
        return rs;
    }

    // Under the default optimistic lock Update writes the row at once; a recordset with a batch
    // lock would hold it until UpdateBatch. The User value is fixed, and the text test relies on
    // it when it searches for TARVO4. Afterwards the recordset stands on the new row.
    void AddSetting(Recordset& rs, const std::string& section, const std::string& entry, const Variant& data)
    {
        rs.AddNew();
        rs.Fields("User").SetValue("Tarvo4");
        rs.Fields("Section").SetValue(section);
        rs.Fields("Entry").SetValue(entry);
        rs.Fields("Data").SetValue(data);
        rs.Update();
    }

    // The condition becomes part of the SQL text, so values with quotes or other odd characters
    // must go through `parameters`. The default condition is true for all rows and counts the
    // whole table.
    long Count(const std::string& where = "1 = 1", const std::vector<Variant>& parameters = {})
    {
        auto rs = Open("SELECT COUNT(*) AS n FROM INI WHERE " + where, ado::adLockReadOnly, parameters);
        return long(rs->Fields("n").Value().ToLong());
    }

    // Outlives the recordsets a test body makes, as those are locals and are gone before the
    // fixture is destroyed.
    ado::Connection connection;
};

}  // namespace

TEST(ServerConnectionStringTest, OnlyDataSourcesAndInstalledDriversGoToTheServer)
{
    // Handles decides from the text alone, so no server is needed here and nothing is skipped. The
    // key DSN counts in either case and even with an empty name. Naming a driver is not enough:
    // the Access string has one and still goes to the files, and a driver that is not installed is
    // turned down as well.
    struct Case {
        const char* connection;
        bool server;
    } cases[] = {
        {"DSN=Tarvo4", true},
        {"dsn=Onderhoud;UID=beheer", true},
        {"DSN=", true},
        {"DBQ=/tmp/a.mjd;UID=;PWD=x;DRIVER=Microsoft Access Driver (*.mdb);FIL=MS Access;DriverId=25", false},
        {"Data Source=/tmp/a.mjp", false},
        {"/tmp/a.mjp", false},
        {"DRIVER={Geen Stuurprogramma};Servername=x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ado::OdbcEngine::Handles(c.connection), c.server) << c.connection;
}

TEST_F(ServerDatabaseTest, TheProgramDatabaseTablesKeepTheirTypesAndSizes)
{
    // The tables were just cleared, so this recordset has no rows; sizes and types must come from
    // the columns themselves, not from values.
    auto ini = Open("SELECT * FROM INI", ado::adLockReadOnly);
    EXPECT_EQ(connection.ServerProduct(), "PostgreSQL");
    EXPECT_EQ(ini->Fields("User").DefinedSize(), 50);
    EXPECT_EQ(ini->Fields("Entry").DefinedSize(), 100);
    EXPECT_EQ(ini->Fields("Data").Type(), ado::adLongVarWChar);
    EXPECT_TRUE(ini->IsEOF());
    auto users = Open("SELECT * FROM [Gebruiker]", ado::adLockReadOnly);
    EXPECT_EQ(users->Fields("ID_Gebruiker").Type(), ado::adInteger);
    // PostgreSQL folds unquoted names to lower case, so the field reports snaam, while looking it
    // up must work in any case.
    EXPECT_EQ(users->Fields("SNAAM").Name(), "snaam");
    EXPECT_TRUE(users->Supports(ado::adResync));

    // Queries whose rows have no address of their own are read all the same.
    connection.Execute("INSERT INTO INI VALUES ('Tarvo4', 'A', 'B', 'C')");
    connection.Execute("INSERT INTO Gebruiker (ID_Gebruiker, sNaam) VALUES (1, 'x')");
    connection.Execute("CREATE VIEW Instellingen AS SELECT * FROM INI");
    EXPECT_EQ(Open("SELECT * FROM Instellingen")->Fields("Data").Value().ToText(), "C");
    // The join condition compares with a constant, so the single user is paired with the single
    // setting and one row comes back, with columns of both tables.
    auto joined = Open("SELECT INI.Entry, G.sNaam FROM INI INNER JOIN Gebruiker AS G ON G.ID_Gebruiker = 1",
                       ado::adLockReadOnly);
    EXPECT_EQ(joined->Fields("sNaam").Value().ToText(), "x");
    connection.BeginTrans();
    auto inTransaction = Open("SELECT * FROM INI");
    // Setting a field on the current row starts the edit without a separate call; Update then
    // writes it inside the open transaction. The view is read after the commit and must show D in
    // place of C.
    inTransaction->Fields("Data").SetValue("D");
    inTransaction->Update();
    connection.CommitTrans();
    EXPECT_EQ(Open("SELECT * FROM Instellingen")->Fields("Data").Value().ToText(), "D");
}

TEST_F(ServerDatabaseTest, TextsGoToTheServerAndBackUnchangedAndCompareWithoutCase)
{
    // Each text holds something that could go wrong on the way: quotes, a percent sign, brackets,
    // a comment mark, a lone question mark that looks like a parameter, nothing at all, and a long
    // text whose last character takes several bytes, so that a cut at the end would show.
    const std::string texts[] = {
        "l'été", "100% zeker", "é ë € ß", "\"dubbel\" en 'enkel'", "[haak]; -- geen commentaar",
        "?", "", std::string(9000, 'x') + "€",
    };
    auto rs = Open("SELECT * FROM INI");
    int n = 0;
    for (const std::string& text : texts) AddSetting(*rs, "Tekst", "E" + std::to_string(n++), text);

    n = 0;
    for (const std::string& text : texts) {
        // The rows were stored as E0, E1 and so on under Tarvo4, but are asked for as e0 and
        // TARVO4, so the row is found only if the comparison ignores case.
        const std::string entry = "e" + std::to_string(n++);
        auto back = Open("SELECT Data FROM INI WHERE [User] = ? COLLATE NOCASE AND Entry = ? COLLATE NOCASE",
                         ado::adLockReadOnly, {Variant("TARVO4"), Variant(entry)});
        ASSERT_FALSE(back->IsEOF()) << entry;
        EXPECT_EQ(back->Fields("Data").Value().ToText(), text) << entry;
        // The eight texts all differ, so a match on the value itself must give exactly one row.
        // This also holds for the empty text, which must be stored as a text and not as Null to be
        // found.
        EXPECT_EQ(Count("Data = ?", {Variant(text)}), 1) << entry;
    }
    // A text that looks like SQL is only ever a value.
    EXPECT_EQ(connection.Execute("UPDATE INI SET Data = ? WHERE Entry = ?",
                                 {Variant("x'); DROP TABLE INI; --"), Variant("E0")}),
              1);
    // The table still exists with its eight rows, so the DROP inside the value was stored and not
    // run; the update changed the data of E0 and nothing else.
    EXPECT_EQ(Count(), long(std::size(texts)));
}

TEST_F(ServerDatabaseTest, NumbersFlagsDatesAndBytesKeepTheirKindAndNewKeysAreReadBack)
{
    // The column types are written in the Access dialect, which PostgreSQL does not know; the
    // layer has to translate them before the table can be made.
    connection.Execute("CREATE TABLE Waarden (ID COUNTER PRIMARY KEY, nAantal LONG, dPrijs DOUBLE, bKlaar BIT, "
                       "dtDatum DATETIME, oFoto LONGBINARY, sCode TEXT(5))");
    const ado::Date date{45292.5};  // 1 January 2024, noon
    // Zero bytes at the start and end would be lost if the value were handled as a terminated
    // text, and 0xFF and 0x80 are not valid UTF-8 by themselves.
    const ado::Bytes bytes{0, 1, 0xFF, 0x80, 0};
    auto rs = Open("SELECT * FROM Waarden");
    rs->AddNew();
    rs->Fields("nAantal").SetValue(-7);
    // The fraction is 9/16, which a double holds exactly, so any difference after the round trip
    // comes from the conversion and not from rounding.
    rs->Fields("dPrijs").SetValue(1234.5625);
    rs->Fields("bKlaar").SetValue(true);
    rs->Fields("dtDatum").SetValue(date);
    rs->Fields("oFoto").SetValue(bytes);
    // Seven characters do not fit a column of five. The value is refused when it is set, before
    // Update, and the new row stays open, so the next line can still fill the field.
    EXPECT_THROW(rs->Fields("sCode").SetValue("te lang"), ado::Error);
    // Four characters but six bytes in UTF-8: it is accepted because the size of five counts
    // characters.
    rs->Fields("sCode").SetValue("€uro");
    rs->Update();
    // The test never sets ID; the number the server gave out must be in the field right after
    // Update, without a requery.
    EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 1);
    // A row without a single value set must be written too. Its flag then reads as Null, not as
    // false.
    rs->AddNew();
    rs->Update();
    EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 2);
    EXPECT_TRUE(rs->Fields("bKlaar").Value().IsNull());

    // The parameters carry a flag, a date and a number, not texts, so this also checks how they
    // are bound. The second row has Null in all three columns and meets none of the conditions,
    // which leaves one row.
    auto back = Open("SELECT * FROM Waarden WHERE bKlaar = ? AND dtDatum = ? AND dPrijs > ?", ado::adLockReadOnly,
                     {Variant(true), Variant(date), Variant(1000.0)});
    ASSERT_EQ(back->RecordCount(), 1);
    EXPECT_TRUE(back->Fields("nAantal").Value() == Variant(-7));
    EXPECT_EQ(back->Fields("dPrijs").Value().Type(), ado::VarType::Double);
    EXPECT_DOUBLE_EQ(back->Fields("dPrijs").Value().ToDouble(), 1234.5625);
    EXPECT_TRUE(back->Fields("bKlaar").Value() == Variant(true));
    EXPECT_TRUE(back->Fields("dtDatum").Value() == Variant(date));
    EXPECT_TRUE(back->Fields("oFoto").Value() == Variant(bytes));
    EXPECT_EQ(back->Fields("sCode").Value().ToText(), "€uro");
    EXPECT_EQ(back->Fields("bKlaar").Type(), ado::adBoolean);
    EXPECT_EQ(back->Fields("dtDatum").Type(), ado::adDate);
}

TEST_F(ServerDatabaseTest, RecordsetsFilterFindSortEditAndDeleteAsOverFiles)
{
    {
        // The block ends this recordset, so the next one reads the rows back from the server. The
        // data includes an empty text as well as a Null.
        auto rs = Open("SELECT * FROM INI");
        AddSetting(*rs, "Paden", "Begroting", "/home/a");
        AddSetting(*rs, "Beeld", "Basisbestand", "True");
        AddSetting(*rs, "beeld", "Zoeken", "");
        AddSetting(*rs, "Columns", "frmPlan.vsPlan", Variant::Null());
    }
    auto rs = Open("SELECT * FROM INI ORDER BY Entry");
    ASSERT_EQ(rs->RecordCount(), 4);

    // Matches both Beeld and beeld, hence two rows: filters ignore case, as does the Find below.
    rs->SetFilter("Section = 'BEELD'");
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->SetFilter("");
    rs->Find("Entry = 'zoeken'");
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields("Section").Value().ToText(), "beeld");
    // Zoeken is last by name, so it comes first in descending order. It is also the row Find
    // stopped at, and the edits below are made on it.
    rs->SetSort("Entry DESC");
    EXPECT_EQ(rs->Fields("Entry").Value().ToText(), "Zoeken");

    struct Counter : ado::RecordsetEvents {
        int will = 0, complete = 0;
        void WillChangeRecord(ado::EventReasonEnum, long, ado::EventStatusEnum&, Recordset&) override { ++will; }
        void RecordChangeComplete(ado::EventReasonEnum, long, const ado::Error*, ado::EventStatusEnum&,
                                  Recordset&) override
        {
            ++complete;
        }
    } counter;
    // The recordset is given a plain pointer, and `counter` is declared after it and so destroyed
    // first; that is why the listener is taken off again further down.
    rs->AddListener(&counter);
    rs->Fields("Data").SetValue("Ja");
    rs->Update();
    rs->Fields("Data").SetValue("Ja, echt");  // a second update finds the row at its new place
    rs->Update();
    // Two rounds of setting a field and calling Update give two notices of each kind per round, so
    // four.
    EXPECT_EQ(counter.will, 4);
    EXPECT_EQ(counter.complete, 4);
    EXPECT_EQ(Count("Entry = 'Zoeken' AND Data = 'Ja, echt'"), 1);

    // The clone shares its rows with `rs`: the delete made through it must lower the count of `rs`
    // to three as well as that of the table.
    auto clone = rs->Clone();
    clone->Find("Entry = 'Begroting'");
    clone->Delete();
    rs->RemoveListener(&counter);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(Count(), 3);

    // A row another has changed in the meantime is not written over.
    connection.Execute("UPDATE INI SET Data = ? WHERE Entry = ?", {Variant("elders"), Variant("Zoeken")});
    // Find searches onward from the current row, so the search starts from the top.
    rs->MoveFirst();
    rs->Find("Entry = 'Zoeken'");
    rs->Fields("Data").SetValue("hier");
    EXPECT_THROW(rs->Update(), ado::Error);
    // The refused edit is still pending after the failed Update. It is dropped first, and Requery
    // then fetches the value the other writer left.
    rs->CancelUpdate();
    rs->Requery();
    rs->Find("Entry = 'Zoeken'");
    EXPECT_TRUE(rs->Fields("Data").Value() == Variant("elders"));
}

TEST_F(ServerDatabaseTest, ABatchIsWrittenWholeOrNotAtAll)
{
    connection.Execute("INSERT INTO Gebruiker (ID_Gebruiker, sNaam) VALUES (?, ?)", {Variant(1), Variant("a")});
    auto users = Open("SELECT * FROM Gebruiker", ado::adLockBatchOptimistic);
    // This edit gets no Update of its own before AddNew moves to a new row. It must still be part
    // of the batch, as the b read back below shows.
    users->Fields("sNaam").SetValue("b");
    users->AddNew();
    users->Fields("ID_Gebruiker").SetValue(2);
    users->Fields("sNaam").SetValue("c");
    users->Update();
    // Zero rows match because the server still has a: changes under a batch lock stay in the
    // recordset until UpdateBatch.
    EXPECT_EQ(connection.Execute("UPDATE Gebruiker SET sWachtwoord = 'x' WHERE sNaam = 'b'"), 0);
    users->UpdateBatch();
    auto names = Open("SELECT sNaam FROM Gebruiker ORDER BY ID_Gebruiker", ado::adLockReadOnly);
    EXPECT_EQ(names->RecordCount(), 2);
    EXPECT_EQ(names->Fields("sNaam").Value().ToText(), "b");

    // The second new row breaks the key: the first one is taken back too.
    users->AddNew();
    users->Fields("ID_Gebruiker").SetValue(3);
    users->Fields("sNaam").SetValue("d");
    users->Update();
    users->AddNew();
    users->Fields("ID_Gebruiker").SetValue(1);
    users->Update();
    EXPECT_THROW(users->UpdateBatch(), ado::Error);
    ASSERT_FALSE(connection.Errors().empty());
    EXPECT_EQ(connection.Errors().front().number, ado::err::kIntegrityViolation);
    // Two rows and not three: the row with key 3 was valid by itself, but had to be undone when
    // key 1 turned out to be taken.
    EXPECT_EQ(Open("SELECT * FROM Gebruiker", ado::adLockReadOnly)->RecordCount(), 2);

    // The connection works on, with and without a transaction of its own.
    connection.BeginTrans();
    connection.Execute("DELETE FROM Gebruiker");
    connection.RollbackTrans();
    EXPECT_EQ(Open("SELECT * FROM Gebruiker", ado::adLockReadOnly)->RecordCount(), 2);
}

TEST_F(ServerDatabaseTest, TwoConnectionsWritingInterleavedLoseNoRows)
{
    // Declared before the recordset that uses it, so it is destroyed after it.
    ado::Connection other;
    other.Open(PgCluster::Shared().Dsn());
    {
        auto rs = Open("SELECT * FROM INI");
        AddSetting(*rs, "Gedeeld", "A", "1");
        AddSetting(*rs, "Gedeeld", "B", "1");
    }
    // Both recordsets are opened while the table holds just A and B, so neither has read the rows
    // the other is about to add. Both use the names E0 to E4, under different sections.
    auto mine = Open("SELECT * FROM INI");
    auto theirs = Open("SELECT * FROM INI", ado::adLockOptimistic, {}, &other);
    for (int i = 0; i < 5; ++i) {
        AddSetting(*mine, "Eerste", "E" + std::to_string(i), std::to_string(i));
        AddSetting(*theirs, "Tweede", "E" + std::to_string(i), std::to_string(i));
    }
    mine->MoveFirst();
    mine->Find("Entry = 'A'");
    mine->Fields("Data").SetValue("eerste");
    mine->Update();
    theirs->MoveFirst();
    theirs->Find("Entry = 'B'");
    theirs->Fields("Data").SetValue("tweede");
    theirs->Update();
    // Two rows at the start and five from each side make twelve.
    EXPECT_EQ(Count(), 12);
    EXPECT_EQ(Count("Entry = 'A' AND Data = 'eerste'"), 1);
    EXPECT_EQ(Count("Entry = 'B' AND Data = 'tweede'"), 1);

    // The same row changed by both: the later write is refused, not lost
    // over the earlier one.
    theirs->MoveFirst();
    // This recordset still holds the 1 it read at the start, while the table now has eerste. That
    // difference is what makes Update refuse.
    theirs->Find("Entry = 'A'");
    theirs->Fields("Data").SetValue("tweede");
    EXPECT_THROW(theirs->Update(), ado::Error);
    EXPECT_EQ(Count("Entry = 'A' AND Data = 'eerste'"), 1);
}

TEST(ServerConnectionTest, AnInstalledDriverReachesTheServerWithoutADataSource)
{
    SKIP_WITHOUT_POSTGRESQL();
    // The driver is given once by its registered name and once by its library file; both must be
    // recognised as a server connection.
    for (const std::string& driver : {std::string("PostgreSQL Unicode"), PgCluster::Shared().DriverFile()}) {
        const std::string text = PgCluster::Shared().DriverConnection(driver);
        ASSERT_TRUE(ado::OdbcEngine::Handles(text)) << driver;
        ado::Connection connection;
        connection.Open(text);
        EXPECT_EQ(connection.ServerProduct(), "PostgreSQL");
        // Deletes nothing, as no entry has this name, but the zero shows that a statement with a
        // parameter ran against the table.
        EXPECT_EQ(connection.Execute("DELETE FROM INI WHERE Entry = ?", {Variant("geen")}), 0);
    }
}

TEST(ServerConnectionTest, AServerThatCannotBeReachedOrRefusesIsAnErrorWithinSeconds)
{
    SKIP_WITHOUT_POSTGRESQL();
    for (const char* dsn : {"DSN=Tarvo4Wrong", "DSN=Tarvo4Nowhere", "DSN=BestaatNiet", "DSN=Tarvo4Silent"}) {
        const auto start = std::chrono::steady_clock::now();
        ado::Connection connection;
        try {
            connection.Open(dsn);
            // Reports the failure without leaving the test, so the remaining data sources are
            // still tried.
            ADD_FAILURE() << dsn << " opened";
        } catch (const ado::Error& e) {
            EXPECT_EQ(e.Number(), ado::err::kProviderFailure) << dsn;
            EXPECT_FALSE(e.Description().empty()) << dsn;
        }
        EXPECT_EQ(connection.State(), ado::adStateClosed);
        EXPECT_FALSE(connection.Errors().empty());
        const auto waited = std::chrono::steady_clock::now() - start;
        // The login time-out may be used up in full; the five seconds on top allow for the work
        // around it.
        EXPECT_LT(waited, std::chrono::seconds(ado::OdbcEngine::kLoginTimeoutSeconds + 5)) << dsn;
    }
}

// A connection the deadline cut (here: another session holds the settings
// table locked longer than the program waits) is made again at the next
// need, so the rest of the run keeps the server once it answers again. A
// transaction that was cut stays failed until it is ended, never carried on
// over a new connection: all of it or none.
TEST(ServerConnectionTest, AConnectionCutByTheDeadlineIsMadeAgainAtTheNextNeed)
{
    SKIP_WITHOUT_POSTGRESQL();
    PgCluster::Shared().ClearTables();
    std::vector<std::string> told;
    // The notice is set for the engine as a whole and refers to the local `told`, so it is removed
    // at the end of the test.
    ado::OdbcEngine::SetSilenceNotice([&](const std::string& text) { told.push_back(text); });
    // Another session holds what `lock` takes while `call` runs.
    const auto cut = [](const std::string& lock, const std::function<void()>& call) {
        ado::Connection locker;
        locker.Open(PgCluster::Shared().Dsn());
        // PostgreSQL keeps a lock until the transaction ends; without one it would be gone before
        // `call` starts.
        locker.BeginTrans();
        locker.Execute(lock);
        std::string said = "<beantwoord>";
        try {
            call();
        } catch (const ado::Error& e) {
            said = e.Description();
        }
        locker.RollbackTrans();
        return said;
    };
    const auto count = [](ado::Connection& connection, const std::string& entry) {
        Recordset counted;
        counted.Open("SELECT COUNT(*) AS n FROM INI WHERE Entry = ?", connection, ado::adOpenStatic,
                     ado::adLockReadOnly, ado::adCmdText, {Variant(entry)});
        return counted.Fields("n").Value().ToLong();
    };
    const auto add = [](ado::Connection& connection, const std::string& entry) {
        return connection.Execute("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Venster', ?, "
                                  "'1')",
                                  {Variant(entry)});
    };
    {
        ado::Connection connection;
        connection.Open(PgCluster::Shared().Dsn());
        // This lock mode is the one that also blocks plain reads, so even the SELECT in `count`
        // has to wait.
        EXPECT_EQ(cut("LOCK TABLE ini IN ACCESS EXCLUSIVE MODE", [&] { count(connection, "Plek"); }),
                  ado::OdbcEngine::SilenceText());
        EXPECT_EQ(add(connection, "Plek"), 1);
        EXPECT_EQ(count(connection, "Plek"), 1);
        // Cut again soon after: no new wait for the server until a pause
        // has passed.
        EXPECT_EQ(cut("LOCK TABLE ini IN ACCESS EXCLUSIVE MODE", [&] { count(connection, "Plek"); }),
                  ado::OdbcEngine::SilenceText());
        // The lock is already released here, so the error comes from the pause and not from
        // waiting for the table.
        EXPECT_THROW(count(connection, "Plek"), ado::Error);
    }
    // A new connection, not held back by the pause of the one above. The Plek row written there is
    // still in the table and serves as the row to fight over.
    ado::Connection connection;
    connection.Open(PgCluster::Shared().Dsn());
    connection.BeginTrans();
    add(connection, "Half");
    // Locks one row instead of the table: the open transaction has already inserted into INI, so a
    // lock on the whole table would make the locker itself wait for it. The DELETE needs the
    // locked row and is cut.
    EXPECT_EQ(cut("SELECT Data FROM INI WHERE Entry = 'Plek' FOR UPDATE",
                  [&] { connection.Execute("DELETE FROM INI WHERE Entry = 'Plek'"); }),
              ado::OdbcEngine::SilenceText());
    EXPECT_THROW(add(connection, "Rest"), ado::Error);
    EXPECT_THROW(connection.CommitTrans(), ado::Error);
    // After the failed commit the transaction is over and the reads work again. Plek is still
    // there, so the delete was undone; Half and Rest are absent, so nothing from before or after
    // the cut was kept.
    EXPECT_EQ(count(connection, "Plek"), 1);
    EXPECT_EQ(count(connection, "Half"), 0);
    EXPECT_EQ(count(connection, "Rest"), 0);
    // Each cut is reported to the program, which tells the first.
    EXPECT_EQ(told, std::vector<std::string>(3, ado::OdbcEngine::SilenceText()));
    ado::OdbcEngine::SetSilenceNotice({});
}

// A server process that stops answering without closing the connection (a
// hung server, a dropped network path: stopped here with SIGSTOP, its
// system still acknowledging every packet) fails every kind of call within
// the statement time-out with the silence's own text and tells it once; the
// next call outside the cut transaction is made on a new connection.
TEST(ServerConnectionTest, AServerThatStopsAnsweringFailsEachCallWithinSeconds)
{
    SKIP_WITHOUT_POSTGRESQL();
    std::vector<std::string> told;
    ado::OdbcEngine::SetSilenceNotice([&](const std::string& text) { told.push_back(text); });
    // None of these calls changes a row, as their conditions are false or they just read, so the
    // cases do not affect one another.
    const std::vector<std::pair<const char*, std::function<void(ado::Connection&)>>> calls = {
        {"query", [](ado::Connection& c) { Recordset().Open("SELECT * FROM INI", c, ado::adOpenStatic,
                                                          ado::adLockOptimistic); }},
        {"statement", [](ado::Connection& c) { c.Execute("UPDATE INI SET Data = 'x' WHERE 1 = 0"); }},
        {"transaction", [](ado::Connection& c) {
             c.BeginTrans();
             c.Execute("DELETE FROM INI WHERE 1 = 0");
         }},
    };
    for (const auto& [name, call] : calls) {
        // Emptied for each case, so the check below counts the notices of this case alone.
        told.clear();
        ado::Connection connection;
        connection.Open(PgCluster::Shared().Dsn());
        Recordset backend;
        // Asks for the process that serves this one connection. Stopping just that process leaves
        // the rest of the server able to accept new connections, which the second call needs.
        backend.Open("SELECT pg_backend_pid() AS pid", connection, ado::adOpenStatic, ado::adLockReadOnly);
        const pid_t pid = pid_t(backend.Fields("pid").Value().ToLong());
        backend.Close();
        ASSERT_EQ(::kill(pid, SIGSTOP), 0) << name;
        const auto start = std::chrono::steady_clock::now();
        try {
            call(connection);
            ADD_FAILURE() << name << " answered";
        } catch (const ado::Error& e) {
            EXPECT_EQ(e.Description(), ado::OdbcEngine::SilenceText()) << name;
        }
        // Taken before the second call, so that the time of that call can be measured separately
        // by subtracting it.
        const auto waited = std::chrono::steady_clock::now() - start;
        // A second call is not told: in the cut transaction it fails at
        // once (all of it or none), else it goes to a new connection.
        if (std::string(name) == "transaction")
            EXPECT_THROW(connection.Execute("SELECT 1"), ado::Error) << name;
        else
            EXPECT_NO_THROW(connection.Execute("SELECT 1")) << name;
        // Not told and not waited for: it does not sit out a timeout of its own.
        EXPECT_LT(std::chrono::steady_clock::now() - start - waited,
                  std::chrono::seconds(ado::OdbcEngine::kStatementTimeoutSeconds)) << name;
        ::kill(pid, SIGCONT);
        // The lower bound shows that the call really waited for the deadline and did not fail at
        // once for some other reason.
        EXPECT_GE(waited, std::chrono::seconds(ado::OdbcEngine::kStatementTimeoutSeconds)) << name;
        EXPECT_LT(waited, std::chrono::seconds(ado::OdbcEngine::kStatementTimeoutSeconds + 5)) << name;
        EXPECT_EQ(told, std::vector<std::string>{ado::OdbcEngine::SilenceText()}) << name;
        // In the transaction case nothing has ended the failed transaction yet; after Reopen the
        // connection must take statements again there too.
        EXPECT_TRUE(connection.Reopen()) << name;
        EXPECT_NO_THROW(connection.Execute("SELECT 1")) << name;
    }
    ado::OdbcEngine::SetSilenceNotice({});
}
