// The program with its program database on a server: no "Tarvo4.mjd" in the
// program folder, the data source named in the registry stand-in, and a
// throw-away PostgreSQL behind it.

#include "frame/Startup.h"

#include "FakeProgramParts.h"
#include "frame/Global.h"
#include "frame/PasswordHash.h"
#include "frame/ProgramPaths.h"
#include "frame/Registry.h"
#include "frame/clsCrypt.h"
#include "frame/clsDataBase.h"
#include "frame/clsINI.h"
#include "frame/frmDataError.h"
#include "frame/frmLogin.h"
#include "frame/frmMain.h"
#include "QebFunc/ADO.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"
#include "support/PgCluster.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using frame_test::FakeLibrary;
using frame_test::FakePlans;
using testing_support::PgCluster;

namespace {

// One copy of the program: a program folder of its own without the program
// database, whose registry stand-in names `dataSource`.
class ProgramCopy {
public:
    explicit ProgramCopy(const std::string& dataSource)
    {
        // The folders are made first, since QFile::copy doesn't create them and Biblio doesn't
        // exist yet.
        for (const char* file : {"Template.mjd", "Biblio/Basis.mjb"}) {
            QDir().mkpath(QFileInfo(Program(file)).absolutePath());
            QFile::copy(QString(TARVO4_PROGRAM_DIR) + "/" + file, Program(file));
        }
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement. The data source is written as given, which lets a caller pass a value with
        // its own quotes.
        std::ofstream(Program("Tarvo4.conf").toStdString())
            << "[HKEY_LOCAL_MACHINE]\nSoftware\\Tarvo4\\Database\\Main=" << dataSource << "\n";
    }

    // Starts the copy with its own folders, registry and single-copy lock.
    Startup& Start()
    {
        // Folders and store file are process-wide, so starting a second copy redirects them for
        // the first as well. They must be set before Main, which reads them.
        ProgramPaths::SetFolders(folder.path().toStdString(), folder.path().toStdString());
        Registry::SetStoreFile(Program("Tarvo4.conf").toStdString());
        ProgramParts parts;
        // Startup gets pointers to this object's fakes, so the copy must stay alive for as long as
        // its start-up does.
        parts.plans = &plans;
        parts.library = &library;
        StartupOptions options;
        // The temporary folder set above must stay the program folder.
        options.findProgramFolder = false;
        // A lock file in each copy's own folder lets two copies run side by side within one test
        // process.
        options.lockFile = Program("tarvo4.lock").toStdString();
        options.splashInterval = 10;
        startup = std::make_unique<Startup>(parts, options);
        started = startup->Main();
        return *startup;
    }

    void Close()
    {
        // Closing the main window is what makes the program save its settings and end. A copy that
        // never started, or whose start failed, has no window and is left alone.
        if (startup && startup->MainWindow()) startup->MainWindow()->close();
    }

    QString Program(const QString& relative) const { return folder.path() + "/" + relative; }

    QTemporaryDir folder;
    FakePlans plans;
    FakeLibrary library;
    // Declared after the fakes it points to, so it is destroyed before them.
    std::unique_ptr<Startup> startup;
    bool started = false;
};

class ServerStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_POSTGRESQL();
        // The server is shared by the tests, so rows left by an earlier one have to go first.
        PgCluster::Shared().ClearTables();
        previousTemp = qgetenv("TMPDIR");
        // Temporary folders made from here on, those of the program copies included, lie inside
        // this test's own folder. That folder itself was made with the fixture, before the change.
        qputenv("TMPDIR", temp.path().toUtf8());
    }

    void TearDown() override
    {
        qputenv("TMPDIR", previousTemp);
        // The store named last lies in a temporary folder, so later tests mustn't go on using it.
        Registry::SetStoreFile({});
    }

    // A setting as the server holds it, read over a connection of its own.
    static std::string Stored(const std::string& section, const std::string& entry)
    {
        clsDataBase db;
        db.SetConnectionString(PgCluster::Shared().Dsn());
        return db.TableValue("SELECT Data FROM INI WHERE [User] = 'Tarvo4' AND Section = ? AND Entry = ?", "Data",
                             ado::Variant(std::string("<none>")), {ado::Variant(section), ado::Variant(entry)})
            .ToText();
    }

    QTemporaryDir temp;
    QByteArray previousTemp;
};

}  // namespace

TEST_F(ServerStartupTest, TheProgramKeepsItsSettingsOnTheServerForEveryCopy)
{
    // The script has to exist before the start, so that a message box during start-up is answered
    // by it instead of waiting for a user. An empty log at the end shows that nothing was asked or
    // told.
    ui::Script script;
    ProgramCopy first(PgCluster::kDataSource);
    ASSERT_TRUE(first.Start().MainWindow() != nullptr) << (script.Messages().empty() ? "" : script.Messages()[0].text);
    // Starting on a server must not leave a file database behind in the program folder.
    EXPECT_FALSE(QFileInfo::exists(first.Program("Tarvo4.mjd")));
    clsDataBase& db = *first.startup->DataBase();
    EXPECT_EQ(db.ConnectionString(), "DSN=Tarvo4Test");
    EXPECT_EQ(db.DatabaseType(), clsDataBase::dbSqlServer);
    // Reading a setting the first time adds its row with the default.
    EXPECT_EQ(Stored("Database", "Template"), "%PROGRAMMAMAP%/Template.mjd");

    // Backslashes, both kinds of quotes, a percent sign and letters outside ASCII: each could be
    // damaged by quoting, escaping or a wrong encoding on the way to the server and back.
    const std::string folder = "C:\\Plannen van 't \"Oude\" Huis\\100% é ë €";
    first.startup->Settings()->WriteSettings("Paden", "Begroting", folder);
    // The new setting is looked up only after the close, when the copy has saved it.
    first.Close();
    EXPECT_TRUE(first.startup->Terminated());
    EXPECT_EQ(Stored("Paden", "Begroting"), folder);
    EXPECT_EQ(Stored("Beeld", "Basisbestand"), "False");
    EXPECT_NE(Stored("Position", "frmMain"), "<none>");

    // Another copy, with a program folder and a user session of its own.
    ProgramCopy second(PgCluster::kDataSource);
    ASSERT_TRUE(second.Start().MainWindow() != nullptr);
    // The key is given in another case than it was written in; the value has to come from the
    // server, as this copy never set it.
    EXPECT_EQ(second.startup->Settings()->ReadSettings("paden", "BEGROTING", "").ToText(), folder);
    second.Close();
    EXPECT_TRUE(script.Log().empty());
}

TEST_F(ServerStartupTest, EachCopyFindsTheTemplateAndTheLibraryInItsOwnProgramFolder)
{
    ui::Script script;
    ProgramCopy first(PgCluster::kDataSource);
    ASSERT_TRUE(first.Start().MainWindow() != nullptr);
    first.Close();
    // The stored text holds a marker instead of the first copy's folder. That is what allows the
    // second copy, in another folder, to resolve the same row to its own file.
    EXPECT_EQ(Stored("Database", "Template"), "%PROGRAMMAMAP%/Template.mjd");
    EXPECT_EQ(Stored("Database", "Basisbestand"), "%GEGEVENSMAP%/Biblio/Basis.mjb");

    // A copy whose program folder lies elsewhere takes its own files, unasked.
    ProgramCopy second(PgCluster::kDataSource);
    ASSERT_NE(second.folder.path(), first.folder.path());
    ASSERT_TRUE(second.Start().MainWindow() != nullptr);
    EXPECT_EQ(Global::TemplatePath(), second.Program("Template.mjd").toStdString());
    // One entry only: the library is opened once, from this copy's folder and not from the first
    // one's.
    EXPECT_EQ(second.library.opened, std::vector<std::string>{second.Program("Biblio/Basis.mjb").toStdString()});
    second.Close();
    EXPECT_TRUE(script.Log().empty());

    // A path stored whole, as older versions did, still reads as it is.
    const QString older = first.Program("Sjabloon.mjd");
    // The template is copied under another name, so that the stored path points to an existing
    // file that no copy would pick by default.
    ASSERT_TRUE(QFile::copy(first.Program("Template.mjd"), older));
    clsDataBase db;
    db.SetConnectionString(PgCluster::Shared().Dsn());
    // The path is put in the table directly, since it must arrive there whole and not pass through
    // the program's own storing.
    db.Execute("UPDATE INI SET Data = ? WHERE Section = 'Database' AND Entry = 'Template'",
               {ado::Variant(older.toStdString())});
    ProgramCopy third(PgCluster::kDataSource);
    ASSERT_TRUE(third.Start().MainWindow() != nullptr);
    EXPECT_EQ(Global::TemplatePath(), older.toStdString());
    third.Close();
    // Closing must not turn the whole path into one with a marker, although the file lies in the
    // first copy's program folder.
    EXPECT_EQ(Stored("Database", "Template"), older.toStdString());
    EXPECT_TRUE(script.Log().empty());
}

// Both copies read the settings at their start and then save in turn. If a save put back all that
// a copy had read, it could undo the other's work; each must send its own changes only. In round
// 3, for example, Waarde3 becomes 3 under Eerste and 30 under Tweede, and both must survive the
// remaining rounds and closes.
TEST_F(ServerStartupTest, TwoCopiesSavingAtOnceKeepBothTheirSettings)
{
    ui::Script script;
    ProgramCopy first(PgCluster::kDataSource), second(PgCluster::kDataSource);
    ASSERT_TRUE(first.Start().MainWindow() != nullptr);
    ASSERT_TRUE(second.Start().MainWindow() != nullptr);
    for (int i = 0; i < 5; ++i) {
        first.startup->Settings()->WriteSettings("Eerste", "Waarde" + std::to_string(i), i);
        second.startup->Settings()->WriteSettings("Tweede", "Waarde" + std::to_string(i), i * 10);
        first.startup->Settings()->SaveSettings();
        second.startup->Settings()->SaveSettings();
    }
    first.Close();
    second.Close();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Stored("Eerste", "Waarde" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(Stored("Tweede", "Waarde" + std::to_string(i)), std::to_string(i * 10));
    }
    EXPECT_TRUE(script.Log().empty());
}

TEST_F(ServerStartupTest, AWorkstationWritesBackOnlyWhatItChanged)
{
    ui::Script script;
    ProgramCopy first(PgCluster::kDataSource), second(PgCluster::kDataSource);
    ASSERT_TRUE(first.Start().MainWindow() != nullptr);
    ASSERT_TRUE(second.Start().MainWindow() != nullptr);
    // The second reads what the first is about to change, and changes nothing.
    EXPECT_EQ(second.startup->Settings()->ReadSettings("Recent", "Begroting_1", "").ToText(), "");
    // Writing the value that was just read doesn't count as a change, so this copy has nothing to
    // save for the entry.
    second.startup->Settings()->WriteSettings("Recent", "Begroting_1", "");
    // The row exists already, so the change below is an update of a known setting and not a first
    // insert.
    ASSERT_NE(Stored("Position", "frmMain"), "<none>");

    first.startup->Settings()->WriteSettings("Recent", "Begroting_1", "/plannen/Kantoor.mjp");
    // The copies share this process's globals, so the first's larger main
    // window is stored through its own store.
    first.startup->Settings()->WriteSettings("Position", "frmMain", "900|600|10500|7500|0");
    // The order of closing is the point: the first copy stores its changes, then the second closes
    // with its older values still in memory. If it wrote those back, they would come last and win.
    first.Close();
    ASSERT_EQ(Stored("Position", "frmMain"), "900|600|10500|7500|0");
    second.Close();

    EXPECT_EQ(Stored("Recent", "Begroting_1"), "/plannen/Kantoor.mjp");
    EXPECT_EQ(Stored("Position", "frmMain"), "900|600|10500|7500|0");
    EXPECT_TRUE(script.Log().empty());
}

TEST_F(ServerStartupTest, ADatabaseWithoutTheTablesEndsTheStartUpAsAFailedConnection)
{
    {
        // The inner block closes the administrative connection before the program starts. The new
        // database is left without tables, so connecting to it succeeds and the check for tables
        // is what fails.
        ado::Connection admin;
        admin.Open("DSN=Tarvo4Admin");
        admin.Execute("CREATE DATABASE tarvo4_leeg");
    }
    ui::Script script;
    // Two boxes are expected, the cause and then the general message, and each needs its own
    // answer.
    script.Reply(ui::vbOK).Reply(ui::vbOK);
    ProgramCopy copy("\"DSN=Tarvo4Test;Database=tarvo4_leeg\"");
    EXPECT_FALSE(copy.Start().MainWindow());
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text,
              "Fout bij het verbinden!\r\rMELDING : De database bevat de tabellen van Tarvo4 niet (ontbreekt: INI, "
              "Gebruiker).");
    EXPECT_EQ(script.Messages()[1].text, "Kan de Tarvo4 database niet vinden!");
    // A failed start must also leave the program ended, not waiting without a window.
    EXPECT_TRUE(copy.startup->Terminated());
}

// The connection is dropped and the database takes no new one: the server
// is gone for the program, which connects again once in vain.
TEST_F(ServerStartupTest, AServerLostWhileRunningIsToldOnceAtTheClose)
{
    ui::Script script;
    ProgramCopy copy(PgCluster::kDataSource);
    ASSERT_TRUE(copy.Start().MainWindow() != nullptr);
    // At this point the value is only in the running copy; it would be sent at the close.
    copy.startup->Settings()->WriteSettings("Paden", "Begroting", "/plannen/");
    ado::Connection admin;
    // This connection has to be to another database: PostgreSQL doesn't let a session shut off the
    // database it is in, and the statement below ends the sessions of tarvo4.
    admin.Open("DSN=Tarvo4Admin");
    // New connections are barred before the existing ones are ended. The other way round the
    // program could connect again in between.
    admin.Execute("ALTER DATABASE tarvo4 ALLOW_CONNECTIONS false");
    admin.Execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = 'tarvo4'");
    // One reply is queued for one message; the check on the message count makes sure that the
    // failure isn't told a second time.
    script.Reply(ui::vbOK);
    copy.Close();
    // Restored before anything is checked, because Stored connects to this database too and the
    // shared server is used by other tests.
    admin.Execute("ALTER DATABASE tarvo4 ALLOW_CONNECTIONS true");
    EXPECT_TRUE(copy.startup->Terminated());
    ASSERT_EQ(script.Messages().size(), 1u);
    // Finding the text at position 0 means that the message starts with it; the rest comes from
    // the server and isn't fixed here.
    EXPECT_EQ(script.Messages()[0].text.rfind("De instellingen konden niet worden opgeslagen!\r\rMELDING : ", 0), 0u);
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical);
    // The setting of this run is lost: no row was written for it, not even a partial one.
    EXPECT_EQ(Stored("Paden", "Begroting"), "<none>");
}

// A server restarted while the program runs dropped its connection; at the
// close the program connects again and saves the run's settings, without a
// word.
TEST_F(ServerStartupTest, AServerRestartedWhileRunningKeepsTheSettingsOfTheRun)
{
    ui::Script script;
    ProgramCopy copy(PgCluster::kDataSource);
    ASSERT_TRUE(copy.Start().MainWindow() != nullptr);
    copy.startup->Settings()->WriteSettings("Paden", "Begroting", "/plannen/");
    // The restart breaks the copy's open connection while its setting is still unsaved. Unlike in
    // the test above, the server accepts connections again by the time the window closes.
    ASSERT_TRUE(PgCluster::Shared().Restart());
    copy.Close();
    EXPECT_TRUE(copy.startup->Terminated());
    // The message text is looked up only when the check fails, so an empty list does no harm here.
    EXPECT_TRUE(script.Log().empty()) << script.Messages().at(0).text;
    EXPECT_EQ(Stored("Paden", "Begroting"), "/plannen/");
    EXPECT_NE(Stored("Position", "frmMain"), "<none>");
}

TEST_F(ServerStartupTest, AServerThatCannotBeReachedEndsTheStartUpWithTheMessage)
{
    for (const char* dataSource : {"Tarvo4Wrong", "Tarvo4Nowhere", "BestaatNiet"}) {
        ui::Script script;
        // Script and copy are new in each round, so replies and messages of one data source don't
        // mix with those of the next.
        script.Reply(ui::vbOK).Reply(ui::vbOK);
        ProgramCopy copy(dataSource);
        EXPECT_FALSE(copy.Start().MainWindow()) << dataSource;
        ASSERT_EQ(script.Messages().size(), 2u) << dataSource;
        // Only the opening is compared, as the reason given after it differs with the data source.
        EXPECT_EQ(script.Messages()[0].text.rfind("Fout bij het verbinden!\r\rMELDING : ", 0), 0u);
        EXPECT_EQ(script.Messages()[1].text, "Kan de Tarvo4 database niet vinden!");
        EXPECT_TRUE(copy.startup->Terminated());
        EXPECT_FALSE(copy.started);
    }
}

TEST_F(ServerStartupTest, TheUserListIsKeptOnTheServer)
{
    Registry::SetStoreFile(temp.filePath("Tarvo4.conf").toStdString());
    clsDataBase db;
    db.SetConnectionString(PgCluster::Shared().Dsn());
    ASSERT_TRUE(db.Active());
    ui::Script script;
    // The action is queued before the window is shown, since ShowModal returns only when the
    // window has closed. Each call makes a new login window on the same connection.
    const auto show = [&](const std::function<void(QDialog&)>& act) {
        script.Window(act);
        frmLogin login(*db.Connection());
        return ui::ShowModal(login);
    };
    // The user table is empty, so the name can't be known yet. The first round therefore sends
    // Shift+Ctrl+Alt+F12 to the name box before filling it in, and afterwards one row exists; the
    // second round signs in without the chord.
    show([](QDialog& window) {
        QKeyEvent chord(QEvent::KeyRelease, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        QApplication::sendEvent(window.findChild<QLineEdit*>("txtUser"), &chord);
        window.findChild<QLineEdit*>("txtUser")->setText("Zoë");
        window.findChild<QLineEdit*>("txtPassword")->setText("l'été 100%");
        window.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(Global::SettingsUser(), "Zoë");

    // Another copy's connection finds the user and takes the password.
    clsDataBase other;
    other.SetConnectionString(PgCluster::Shared().Dsn());
    auto rows = ADO::DataSet(*other.Connection(), "SELECT * FROM Gebruiker");
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->Fields("ID_Gebruiker").Value().ToLong(), 1);
    // The name is stored encoded and can be decoded again. The password is kept as a hash, so it
    // can only be tested with Matches and not read back or compared as text.
    EXPECT_EQ(clsCrypt().Decode(rows->Fields("sNaam").Value().ToText()), "Zoë");
    EXPECT_TRUE(PasswordHash::Matches(rows->Fields("sWachtwoord").Value().ToText(), "l'été 100%"));
    // Cleared so that the name found after the second round must come from that sign-in and not
    // from the first.
    Global::SetSettingsUser({});
    show([](QDialog& window) {
        window.findChild<QLineEdit*>("txtUser")->setText("Zoë");
        window.findChild<QLineEdit*>("txtPassword")->setText("l'été 100%");
        window.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(Global::SettingsUser(), "Zoë");
    EXPECT_TRUE(script.Messages().empty());
    // The settings user is shared by the whole process, and Stored looks for rows of Tarvo4, so
    // the name is put back for the tests that follow.
    Global::SetSettingsUser("Tarvo4");
}

TEST_F(ServerStartupTest, WhatTheServerRefusesIsToldAsOverAFile)
{
    clsDataBase db;
    db.SetConnectionString(PgCluster::Shared().Dsn());
    ui::Script script;
    script.Reply(ui::vbOK);
    // The table name has an extra s, so the query fails on the server; the caller gets a null
    // pointer and the user one message with the error code.
    EXPECT_EQ(db.Recordset("SELECT * FROM Gebruikers", ado::adOpenStatic, ado::adLockReadOnly), nullptr);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text.rfind("Er is een fout opgetreden bij het opvragen van gegevens uit de "
                                              "database!\r\rCode : " + std::to_string(ado::err::kTableNotFound),
                                              0),
              0u);
    // A failed Execute reports -1 to its caller and shows no message: the count at the end of the
    // test is still 1.
    EXPECT_EQ(db.Execute("DELETE FROM Gebruikers"), -1);

    db.Execute("INSERT INTO Gebruiker (ID_Gebruiker, sNaam) VALUES (?, ?)", {1, "a"});
    auto rows = db.Recordset("SELECT * FROM Gebruiker", ado::adOpenKeyset, ado::adLockOptimistic);
    rows->AddNew();
    // Setting the field is accepted; the duplicate key is refused only when the record is sent by
    // UpdateRecordset.
    rows->Fields("ID_Gebruiker").SetValue(1);  // taken
    std::string message;
    // Queued beforehand, because UpdateRecordset shows the error window and waits for it. The text
    // is copied out here, while the window still exists, and Cancel decides what UpdateRecordset
    // returns.
    script.Window([&](QDialog& dialog) {
        message = dialog.findChild<QPlainTextEdit*>("txtMessage")->toPlainText().toStdString();
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_EQ(db.UpdateRecordset(*rows), frmDataError::deCancel);
    ASSERT_FALSE(db.Connection()->Errors().empty());
    EXPECT_EQ(db.Connection()->Errors().front().number, ado::err::kIntegrityViolation);
    // The window has to show the same description that the connection keeps in its error list.
    EXPECT_NE(message.find(db.Connection()->Errors().front().description), std::string::npos);
    // The refused new record is still pending in the recordset and is dropped before the recordset
    // is used to delete.
    EXPECT_EQ(db.CancelRecordset(*rows), 0);
    // The row holds 'a' and the criterion asks for 'A', so the comparison ignores case; one record
    // is deleted and the table is empty again.
    EXPECT_EQ(db.DeleteRecords(*rows, "sNaam = 'A'"), 1);
    EXPECT_EQ(db.TableValue("SELECT COUNT(*) AS n FROM Gebruiker", "n", -1).ToLong(), 0);

    // A statement without rows runs and gives no recordset, and no message.
    EXPECT_EQ(db.Recordset("INSERT INTO Gebruiker (ID_Gebruiker, sNaam) VALUES (?, ?)", ado::adOpenStatic,
                           ado::adLockReadOnly, {7, "b"}),
              nullptr);
    // Reading the name back proves that the INSERT ran, although Recordset returned a null pointer
    // just as it does for a failed query.
    EXPECT_EQ(db.TableValue("SELECT sNaam FROM Gebruiker WHERE ID_Gebruiker = ?", "sNaam", "", {7}).ToText(), "b");
    EXPECT_EQ(script.Messages().size(), 1u);
}
