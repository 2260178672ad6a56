/*
 * Drives a clsBasis document through opening, saving, copying and closing a library, and checks
 * what is left behind. Each test works on scratch copies, so it may damage files, permissions and
 * settings freely. Results are read from three sides: the document's own state, the library file
 * as LibraryFixture queries it, and what FakeBasisHost recorded about the window, the busy lock,
 * exports and recent files. Dialogs are answered by a ui::Script, which must be in scope while the
 * call that raises them runs, with its replies queued in the order the dialogs appear.
 */
#include "library/clsBasis.h"

#include "QebFunc/FormPosition.h"
#include "frame/Registry.h"
#include "library/FakeBasisHost.h"
#include "library/LibraryFixture.h"
#include "platform/ui/Script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unistd.h>

using testing_support::FakeBasisHost;
using testing_support::LibraryFixture;

namespace {

// The library document over a scratch copy of the sample library, with the
// main settings store over a copy of the program database.
class clsBasisTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so basis holds its host before that host
    // learns of the main settings. The main store gets its database first and is then lent to the
    // host as a plain pointer, which a test may set to null again.
    clsBasisTest()
    {
        Registry::SetStoreFile(dir.filePath("Tarvo4.conf").toStdString());
        const QString main = dir.filePath("Tarvo4.mjd");
        QFile::copy(TARVO4_PROGRAM_DIR "/Tarvo4.mjd", main);
        // QFile::copy carries the permissions of the source over to the copy. A program database
        // installed read-only would give a copy that the main settings could not be saved to.
        QFile::setPermissions(main, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        mainDb.SetConnectionString(main.toStdString());
        mainSettings.SetDataBase(&mainDb);
        host.mainSettings = &mainSettings;
    }
    // The registry store lies inside dir, which is deleted after this body has run, so the
    // registry is pointed away from it first.
    ~clsBasisTest() override { Registry::SetStoreFile(""); }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The script also
    // ends here, so a test that expects a dialog later makes one of its own.
    void Open(bool showForm = false)
    {
        ui::Script quiet;
        ASSERT_TRUE(basis.OpenFile(library.Path(), showForm));
    }

    // Logs every write into the library's settings table from now on.
    void LogLibraryWrites()
    {
        library.Run("CREATE TABLE Writes (sKind TEXT(10), sEntry TEXT(100))");
        // SQLite offers a DELETE trigger only the OLD row and an INSERT trigger only the NEW one,
        // hence the choice on the first letter of the kind.
        for (const char* kind : {"INSERT", "UPDATE", "DELETE"})
            library.Run(std::string("CREATE TRIGGER ini_") + kind + " AFTER " + kind + " ON INI BEGIN " +
                        "INSERT INTO Writes VALUES ('" + kind + "', " + (kind[0] == 'D' ? "OLD" : "NEW") +
                        ".Entry); END");
    }
    std::string LibraryWrites() const { return library.Value("SELECT COUNT(*) FROM Writes"); }

    std::string MainSetting(const std::string& section, const std::string& entry)
    {
        return mainDb.TableValue("SELECT Data FROM INI WHERE Section = ? AND Entry = ?", "Data", "<none>",
                                 {section, entry})
            .ToText();
    }

    // A setting changed in the library's own store marks it for saving.
    void ChangeALibrarySetting() { basis.INI()->SetVariable("Tarvo4", "Beeld", "Structuur", false); }

    // The order of these members matters. They are destroyed from the bottom up: basis goes first,
    // while the host it refers to, the library and the main store still exist, and the folder with
    // the files goes last.
    QTemporaryDir dir;
    clsDataBase mainDb;
    clsINI mainSettings;
    LibraryFixture library;
    FakeBasisHost host;
    clsBasis basis{host};
};

// Sorted because a directory iterator gives no fixed order, and callers compare the whole list.
// The iterator throws when the folder does not exist.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that is missing or cannot be read gives an empty array. Two such results compare equal,
// which lets the cases with a removed or closed file use the same check as the others.
QByteArray Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Closing succeeds when nothing is open, while saving fails. The untouched busyTaken count shows
// that the failed save gave up before it took the busy lock.
TEST_F(clsBasisTest, ANewDocumentHoldsNothingAndClosesWithoutSaving)
{
    EXPECT_FALSE(basis.Loaded() || basis.Edited() || basis.Visible() || basis.Basis());
    EXPECT_EQ(basis.OriginalDatabase(), "");
    EXPECT_EQ(basis.WorkingDatabase(), "");
    EXPECT_EQ(basis.InputType(), 1);
    EXPECT_EQ(basis.DataBase(), nullptr);
    EXPECT_EQ(basis.INI(), nullptr);
    EXPECT_EQ(basis.BasisWindow(), nullptr);
    EXPECT_FALSE(basis.SaveFile());  // nothing open to store
    EXPECT_FALSE(basis.Edited());
    EXPECT_EQ(host.busyTaken, 0);
    EXPECT_TRUE(basis.CloseFile());
}

TEST_F(clsBasisTest, OpensTheSampleLibraryInPlaceWithoutShowingItsWindow)
{
    EXPECT_EQ(library.Setting("Database", "Versie"), "5");  // built at the current version
    Open();
    EXPECT_TRUE(basis.Loaded());
    EXPECT_FALSE(basis.Visible());
    EXPECT_FALSE(basis.Edited());
    EXPECT_EQ(basis.OriginalDatabase(), library.Path());
    EXPECT_EQ(basis.WorkingDatabase(), library.Path());
    ASSERT_NE(basis.DataBase(), nullptr);
    EXPECT_EQ(basis.DataBase()->Connection()->FilePath(), library.Path());
    ASSERT_NE(basis.INI(), nullptr);
    // The settings store must work on the same database object as the document, not on a second
    // connection to the file.
    EXPECT_EQ(basis.INI()->DataBase(), basis.DataBase());
    EXPECT_EQ(library.Setting("Database", "Versie"), "5");
    EXPECT_EQ(basis.InputType(), 1);

    ASSERT_NE(basis.BasisWindow(), nullptr);
    EXPECT_EQ(host.window.basis, &basis);
    EXPECT_EQ(host.window.shows, 0);
    // Opening leaves the file name out of the caption. Later tests see it appear after a save or a
    // call of SetPlanCaption.
    EXPECT_EQ(host.window.caption, "Bibliotheek");
}

// Asking for the window is not enough to make the document visible: a host that makes no windows
// still gets an open library, but Visible stays false and Properties does nothing.
TEST_F(clsBasisTest, ShowsTheWindowOnlyWhenAskedAndWhenThereIsOne)
{
    Open(true);
    EXPECT_EQ(host.window.shows, 1);
    EXPECT_TRUE(basis.Visible());

    FakeBasisHost windowless;
    windowless.makesWindows = false;
    clsBasis bare(windowless);
    ui::Script quiet;
    LibraryFixture other;
    EXPECT_TRUE(bare.OpenFile(other.Path(), true));
    EXPECT_FALSE(bare.Visible());
    EXPECT_EQ(bare.BasisWindow(), nullptr);
    bare.Properties();  // nothing to show it for
    EXPECT_TRUE(windowless.properties.empty());
    EXPECT_TRUE(bare.CloseFile());
}

// The fixture is built at version 1. The query on bBerekend shows that the tables were really
// upgraded and not only the version row, and the folder listing shows that neither a copy nor a
// journal stayed behind.
TEST_F(clsBasisTest, UpgradesTheLibraryFileItselfAndMakesNoCopy)
{
    LibraryFixture old(1);
    ui::Script quiet;
    ASSERT_TRUE(basis.OpenFile(old.Path(), false));
    EXPECT_EQ(old.Setting("Database", "Versie"), "5");
    EXPECT_TRUE(old.Has("SELECT bBerekend FROM Gebrek"));
    EXPECT_EQ(FilesIn(old.Folder()), std::vector<std::string>{"Basis.mjb"});
}

// Each case spoils a new library, tries to open it with the window asked for, and expects exactly
// one critical message. After the refusal the document must look as if nothing had been opened,
// and the file and its folder must be as they were.
TEST_F(clsBasisTest, BadLibraryFilesGiveFalseAndNoHalfOpenLibrary)
{
    struct Case {
        const char* name;
        std::function<void(LibraryFixture&)> spoil;
        std::string message;  // its beginning; "<path>" stands for the file
        bool fileUnchanged;
    };
    const auto write = [](LibraryFixture& f, const QByteArray& bytes) {
        // The file is opened for reading and writing because write-only access would empty it, and
        // the damage case needs the rest of the database intact.
        QFile file(QString::fromStdString(f.Path()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (bytes.isEmpty()) {
            // Aims at the 4096-byte block in the middle. A file of 45056 bytes has 11 blocks, 11 /
            // 2 gives 5, and the write starts at 20480. The header at the front survives, so the
            // file still connects and the damage has to be found by looking further inside.
            file.seek(file.size() / 4096 / 2 * 4096);
            file.write(QByteArray(4096, char(0xA5)));
        } else {
            // Without this the old database would remain behind the short text.
            file.resize(0);
            file.write(bytes);
        }
    };
    const std::vector<Case> cases = {
        {"missing", [](LibraryFixture& f) { QFile::remove(QString::fromStdString(f.Path())); },
         "Fout bij het verbinden!\r\rMELDING : ", true},
        {"no database", [&](LibraryFixture& f) { write(f, "Dit is geen bibliotheek."); },
         "Fout bij het verbinden!\r\rMELDING : ", true},
        {"damaged inside", [&](LibraryFixture& f) { write(f, {}); },
         "Het bestand '<path>' is geen geldig basisbestand!", true},
        {"another database", [](LibraryFixture& f) { f.Run("DROP TABLE Element"); },
         "Het bestand '<path>' is geen geldig basisbestand!", true},
        {"version that is no number", [](LibraryFixture& f) { f.SetVersionRow("abc"); },
         "Het bestand '<path>' is geen geldig basisbestand!", true},
        {"version with text after its number", [](LibraryFixture& f) { f.SetVersionRow("5abc"); },
         "Het bestand '<path>' is geen geldig basisbestand!", true},
        {"version below nought", [](LibraryFixture& f) { f.SetVersionRow("-1"); },
         "Het bestand '<path>' is geen geldig basisbestand!", true},
        {"no cycle table", [](LibraryFixture& f) { f.Run("DROP TABLE Cyclus"); },
         "Het bestand '<path>' is geen geldig basisbestand!", true},
        {"read-only",
         [](LibraryFixture& f) {
             // An old version would call for an upgrade. The expected message shows that the
             // read-only file is refused before one is tried.
             f.SetVersionRow("3");
             QFile::setPermissions(QString::fromStdString(f.Path()), QFileDevice::ReadOwner);
         },
         "Het basisbestand '<path>' is alleen-lezen en kan niet worden geopend!", true},
        // The administrator can read and write a file shut to everyone; it is
        // refused all the same, but not as read-only.
        {"shut to everyone", [](LibraryFixture& f) { QFile::setPermissions(QString::fromStdString(f.Path()), {}); },
         ::geteuid() == 0 ? "Het basisbestand '<path>' heeft geen lees- en schrijfrechten en kan niet worden geopend!"
                          : "Fout bij het verbinden!\r\rMELDING : ",
         true},
        {"upgrade fails",
         [](LibraryFixture& f) {
             // Version 3 makes the opening start an upgrade and the missing table makes that
             // upgrade fail. As the bytes must still match afterwards, a step already done may not
             // stay in the file.
             f.Run("DROP TABLE Gebrek");
             f.SetVersionRow("3");
         },
         "Het basisbestand '<path>' kan niet worden bijgewerkt naar versie 5!\r\rMELDING : ", true},
        {"newer version", [](LibraryFixture& f) { f.SetVersionRow("6"); },
         "Het basisbestand '<path>' is gemaakt met een nieuwere versie van Tarvo4 (versie 6) en kan niet worden "
         "geopend!",
         true},
        {"write-ahead log", [](LibraryFixture& f) { f.Run("PRAGMA journal_mode = WAL"); },
         "Fout bij het verbinden!\r\rMELDING : ", true},
        {"folder read-only",
         [](LibraryFixture& f) {
             // The file itself stays writable here. Only the folder is closed to writing, so
             // SQLite could not create its journal beside the database.
             QFile::setPermissions(QString::fromStdString(f.Folder()), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         "Het basisbestand '<path>' is alleen-lezen en kan niet worden geopend!", true},
    };
    for (const Case& c : cases) {
        // These locals hide the fixture's members of the same names, so no case sees the state
        // that another one left.
        LibraryFixture library;
        c.spoil(library);
        // The listing and the bytes are taken after the spoiling, so a difference later can only
        // come from the attempt to open.
        const std::vector<std::string> filesBefore =
            std::filesystem::exists(library.Folder()) ? FilesIn(library.Folder()) : std::vector<std::string>{};
        const QByteArray before = Bytes(library.Path());
        FakeBasisHost host;
        clsBasis basis(host);
        ui::Script script;
        script.Reply(ui::vbOK);

        EXPECT_FALSE(basis.OpenFile(library.Path(), true)) << c.name;
        EXPECT_FALSE(basis.Loaded()) << c.name;
        EXPECT_FALSE(basis.Visible()) << c.name;
        EXPECT_EQ(basis.DataBase(), nullptr) << c.name;
        EXPECT_EQ(basis.INI(), nullptr) << c.name;
        EXPECT_EQ(basis.BasisWindow(), nullptr) << c.name;
        EXPECT_EQ(host.window.shows, 0) << c.name;
        ASSERT_EQ(script.Messages().size(), 1u) << c.name;
        // Only the beginning is compared, as the text after "MELDING : " describes the cause and
        // differs by case. For a failed connection that means the first 35 characters.
        std::string expected = c.message;
        if (auto at = expected.find("<path>"); at != std::string::npos) expected.replace(at, 6, library.Path());
        EXPECT_EQ(script.Messages()[0].text.substr(0, expected.size()), expected) << c.name;
        EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical) << c.name;
        if (c.fileUnchanged) EXPECT_EQ(Bytes(library.Path()), before) << c.name;
        else EXPECT_EQ(library.Setting("Database", "Versie"), "3") << c.name;
        EXPECT_EQ(FilesIn(library.Folder()), filesBefore) << c.name;  // no journal or log left beside it
        // Files cannot be removed from a folder without write permission, so the folder gets it
        // back before the fixture goes out of scope.
        QFile::setPermissions(QString::fromStdString(library.Folder()), QFileDevice::ReadOwner |
                                                                           QFileDevice::WriteOwner |
                                                                           QFileDevice::ExeOwner);
    }
}

// Semicolons, equals signs, braces and quotes have a meaning in a connection string. Every copy
// therefore carries its own name in its first element, and reading that name back proves that
// exactly this file was opened and not one named by a part of the path.
TEST_F(clsBasisTest, ALibraryWhoseNameLooksLikeAConnectionStringOpensItself)
{
    for (const std::string name : {"b;DBQ=x.mjb", "{a}=b.mjb", "it's \"q\" r.mjb"}) {
        const std::string path = library.Folder() + "/" + name;
        ASSERT_TRUE(QFile::copy(QString::fromStdString(library.Path()), QString::fromStdString(path)));
        {
            // The inner block closes this connection before the document opens the same file. The
            // name is bound as a parameter, so its quotes cannot end the SQL text.
            ado::Connection connection;
            connection.OpenFile(path);
            connection.Execute("UPDATE Element SET mOmschrijving = ? WHERE ID_Element = (SELECT MIN(ID_Element) FROM "
                               "Element)",
                               {name});
        }
        ui::Script quiet;
        ASSERT_TRUE(basis.OpenFile(path, false)) << name;
        EXPECT_EQ(basis.DataBase()->TableValue("SELECT mOmschrijving FROM Element WHERE ID_Element = "
                                               "(SELECT MIN(ID_Element) FROM Element)", "mOmschrijving", "").ToText(),
                  name);
        ChangeALibrarySetting();
        EXPECT_TRUE(basis.SaveFile()) << name;
        EXPECT_TRUE(basis.CloseFile()) << name;
    }
}

TEST_F(clsBasisTest, ClosingAnUnchangedLibraryWritesNothing)
{
    // The triggers are stored in the library file itself, so they also catch what the document
    // writes over its own connection.
    LogLibraryWrites();
    Open(true);
    library.Run("DELETE FROM Writes");  // opening checked that the file can be written

    EXPECT_TRUE(basis.CloseFile());
    EXPECT_EQ(LibraryWrites(), "0");
    EXPECT_FALSE(mainSettings.Edited());
    EXPECT_EQ(host.busyTaken, 0);
    EXPECT_EQ(host.window.unloads, 1);
    // The close may come from the window's own event: it is freed only
    // after that event has returned.
    EXPECT_FALSE(host.window.destroyed);
    // No event loop runs in the test, so the postponed deletion has to be delivered by hand. The
    // record in the host outlives the window and can still be asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.window.destroyed);
    EXPECT_FALSE(basis.Loaded());
    EXPECT_FALSE(basis.Visible());
    EXPECT_EQ(basis.DataBase(), nullptr);
    EXPECT_EQ(basis.INI(), nullptr);
    EXPECT_EQ(basis.BasisWindow(), nullptr);
}

// A changed setting is no reason to ask the user anything: the close saves it, takes the busy lock
// once and gives it back, and only then is the window gone. Every such save also writes MaximumID
// as 0.
TEST_F(clsBasisTest, AChangedSettingIsSavedOnCloseWithoutAQuestion)
{
    Open(true);
    ChangeALibrarySetting();
    ui::Script quiet;  // any question would fail the test

    EXPECT_TRUE(basis.CloseFile());
    EXPECT_EQ(library.Setting("Beeld", "Structuur"), "False");
    EXPECT_EQ(library.Setting("Database", "MaximumID"), "0");
    EXPECT_EQ(host.busyTaken, 1);
    EXPECT_EQ(host.busy, 0);
    EXPECT_EQ(host.window.columnChangedClears, 1);
    EXPECT_EQ(host.window.caption, "Bibliotheek Basis");
    EXPECT_EQ(host.window.unloads, 1);
    EXPECT_FALSE(basis.Loaded());

    // The window's placement and the overview layout wait in the main store,
    // which the frame saves after the library has closed.
    ASSERT_TRUE(mainSettings.SaveSettings());
    // The expected placement comes from FormPosition for a widget of the same geometry, so the
    // test does not depend on how a placement is written as text.
    QWidget form;
    form.setGeometry(120, 80, 400, 300);
    EXPECT_EQ(MainSetting("Position", "frmBibliotheek"), FormPosition::Of(form));
    EXPECT_EQ(MainSetting("Columns", "frmBibliotheek.vsBiblio"), "[KEY=sCode][CAP=Code][WID=1200]");
}

TEST_F(clsBasisTest, TheBusyLockRefusesSavingAndClosing)
{
    Open(true);
    ChangeALibrarySetting();
    host.busy = 1;
    EXPECT_FALSE(basis.SaveFile());
    EXPECT_FALSE(basis.CloseFile());
    EXPECT_TRUE(basis.Loaded());
    EXPECT_NE(basis.BasisWindow(), nullptr);
    EXPECT_EQ(host.window.unloads, 0);
    EXPECT_EQ(host.busyTaken, 0);
    EXPECT_EQ(library.Setting("Database", "MaximumID"), "<none>");

    host.busy = 0;
    EXPECT_TRUE(basis.CloseFile());
    EXPECT_EQ(library.Setting("Database", "MaximumID"), "0");
}

// Unloading the window makes it ask for a close while the first CloseFile is still running. That
// inner call has to answer true, or the window would refuse to go, yet it may not save or unload a
// second time.
TEST_F(clsBasisTest, TheCloseThatTheWindowsUnloadStartsAndEveryLaterCloseSaveNothing)
{
    Open(true);
    ChangeALibrarySetting();
    EXPECT_TRUE(basis.CloseFile());
    EXPECT_TRUE(host.window.nestedCloseResult);  // the window's close request during its unload
    EXPECT_EQ(host.window.unloads, 1);
    EXPECT_EQ(host.busyTaken, 1);

    EXPECT_TRUE(basis.CloseFile());
    EXPECT_EQ(host.busyTaken, 1);
}

TEST_F(clsBasisTest, SaveFileAlwaysStoresMaximumIDZeroAndNeedsNoMainStore)
{
    // The row is planted before opening, so the save has to replace an existing 77 and not just
    // add a missing row. Nothing is changed in between: SaveFile writes even when the document is
    // not edited.
    library.Run("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Database', 'MaximumID', '77')");
    Open();
    host.mainSettings = nullptr;  // released at shut-down
    ui::Script quiet;
    EXPECT_TRUE(basis.SaveFile());
    EXPECT_EQ(library.Setting("Database", "MaximumID"), "0");
    EXPECT_FALSE(mainSettings.Edited());
}

TEST_F(clsBasisTest, ASettingThatCannotBeWrittenKeepsTheLibraryEditedAndOpen)
{
    Open(true);
    // The library has no MaximumID row yet, so the save must insert one, and the trigger refuses
    // exactly that.
    basis.DataBase()->Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON INI BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    {
        ui::Script script;
        // One reply is for the message of SaveFile and one for that of the save inside CloseFile.
        script.Reply(ui::vbOK).Reply(ui::vbOK);
        EXPECT_FALSE(basis.SaveFile());
        EXPECT_TRUE(basis.Edited());
        EXPECT_EQ(host.window.caption, "Bibliotheek Basis *");
        EXPECT_FALSE(basis.CloseFile());
        EXPECT_TRUE(basis.Loaded());
        ASSERT_EQ(script.Messages().size(), 2u);
        // The sentence is 46 characters long; what follows it is not compared.
        EXPECT_EQ(script.Messages()[0].text.substr(0, 46), "De instellingen konden niet worden opgeslagen!");
    }
    // With the obstacle gone, the same close tries the save again and succeeds, so the earlier
    // failure lost nothing.
    basis.DataBase()->Execute("DROP TRIGGER refuse");
    ui::Script quiet;
    EXPECT_TRUE(basis.CloseFile());
    EXPECT_EQ(library.Setting("Database", "MaximumID"), "0");
}

// Marking adds " *" unless the caption already ends in an asterisk, with or without a space before
// it. Unmarking takes off the asterisk and that space, and leaves an unmarked caption alone.
TEST_F(clsBasisTest, EditedMarksTheCaptionOnce)
{
    Open();
    struct Case {
        const char* before;
        bool edited;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"Bibliotheek", true, "Bibliotheek *"},
        {"Bibliotheek *", true, "Bibliotheek *"},
        {"Bibliotheek Basis*", true, "Bibliotheek Basis*"},
        {"Bibliotheek Basis *", false, "Bibliotheek Basis"},
        {"Bibliotheek*", false, "Bibliotheek"},
        {"Bibliotheek", false, "Bibliotheek"},
        {"", true, " *"},
        {"*", false, ""},
    };
    for (const Case& c : cases) {
        // The caption is set behind the document's back, so each row starts from its own text and
        // not from the result of the row before.
        host.window.caption = c.before;
        basis.SetEdited(c.edited);
        EXPECT_EQ(basis.Edited(), c.edited);
        EXPECT_EQ(host.window.caption, c.after) << c.before << " / " << c.edited;
    }
    basis.SetEdited(false);
}

// Only the last extension is cut, so "Basis.kopie.mjb" keeps "Basis.kopie", and a name without
// folder or extension is used whole. The paths need not exist.
TEST_F(clsBasisTest, TheCaptionIsTheFileNameWithoutFolderAndExtension)
{
    Open();
    struct Case {
        const char* path;
        bool edited;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"/opt/tarvo4/Biblio/Basis.mjb", false, "Bibliotheek Basis"},
        {"/data/Basis.kopie.mjb", false, "Bibliotheek Basis.kopie"},
        {"/data/Woningen 2024.mjb", true, "Bibliotheek Woningen 2024 *"},
        {"Zonder", false, "Bibliotheek Zonder"},
    };
    for (const Case& c : cases) {
        basis.SetOriginalDatabase(c.path);
        basis.SetEdited(c.edited);
        // Builds the caption anew from the path and adds the mark again from the edited flag, as
        // the third case shows.
        basis.SetPlanCaption();
        EXPECT_EQ(host.window.caption, c.caption) << c.path;
    }
    basis.SetEdited(false);
}

// Saving under another name writes a copy but does not move the document to it: the path and the
// connection stay with the original library.
TEST_F(clsBasisTest, SaveFileAsWritesACopyAndKeepsTheLibraryWhereItIs)
{
    Open();
    const std::string copy = library.Folder() + "/Kopie.mjb";
    ui::Script script;
    script.PickFile(copy);
    EXPECT_TRUE(basis.SaveFileAs());

    const auto& asked = std::get<ui::FileRequest>(script.Log().at(0));
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, "Opslaan als");
    EXPECT_EQ(asked.filter, "Tarvo4 meerjarenbibliotheek(*.mjb)|*.mjb");
    EXPECT_EQ(asked.fileName, "Basis.mjb");
    EXPECT_EQ(asked.initDir, library.Folder() + "/");
    EXPECT_EQ(script.Log().size(), 1u);  // no question for a new file

    EXPECT_EQ(basis.OriginalDatabase(), library.Path());
    EXPECT_EQ(basis.DataBase()->Connection()->FilePath(), library.Path());
    EXPECT_TRUE(basis.Loaded());
    ado::Connection opened;
    opened.Open(copy);
    ado::Recordset rs;
    rs.Open("SELECT Data FROM INI WHERE Section = 'Database' AND Entry = 'MaximumID'", opened);
    EXPECT_EQ(rs.Fields(0).Value().ToText(), "0");  // saved before it was copied
    // Equal row counts show that the copy is a filled library and not just a file with the
    // settings in it.
    EXPECT_EQ(library.Value("SELECT COUNT(*) FROM Element"), [&] {
        ado::Recordset count;
        count.Open("SELECT COUNT(*) FROM Element", opened);
        return count.Fields(0).Value().ToText();
    }());
}

TEST_F(clsBasisTest, SaveFileAsAsksBeforeReplacingAnotherFile)
{
    Open();
    const std::string other = library.Folder() + "/Ander.mjb";
    QFile file(QString::fromStdString(other));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This text is no database, so any replacement of the file shows in its bytes.
    file.write("oud");
    file.close();

    ui::Script script;
    script.PickFile(other).Reply(ui::vbNo);
    EXPECT_FALSE(basis.SaveFileAs());
    EXPECT_EQ(Bytes(other), QByteArray("oud"));
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Het bestand bestaat al, wilt U het bestand overschrijven?");
    EXPECT_EQ(script.Messages()[0].style, ui::vbYesNo + ui::vbExclamation);

    // The first two steps are used up, so the same script is simply given two more. The answer yes
    // is the only difference from the refused attempt.
    script.PickFile(other).Reply(ui::vbYes);
    EXPECT_TRUE(basis.SaveFileAs());
    EXPECT_NE(Bytes(other), QByteArray("oud"));
}

// Picking the open library itself counts as a plain save. There is no question about overwriting
// although the file exists, and no second file appears.
TEST_F(clsBasisTest, SaveFileAsUnderItsOwnNameOnlySaves)
{
    Open();
    ui::Script script;
    script.PickFile(library.Path());
    EXPECT_TRUE(basis.SaveFileAs());
    EXPECT_EQ(script.Log().size(), 1u);
    EXPECT_EQ(library.Setting("Database", "MaximumID"), "0");
    EXPECT_EQ(FilesIn(library.Folder()), std::vector<std::string>{"Basis.mjb"});
}

TEST_F(clsBasisTest, SaveFileAsHandsReportNamesToTheExportAndStopsOnCancelOrBusy)
{
    Open();
    ui::Script script;
    // Three answers for three equal calls: a cancel, then a PDF and an Excel name. An export also
    // gives false, because the library itself was not saved.
    script.Cancel().PickFile(library.Folder() + "/Rapport.PDF").PickFile(library.Folder() + "/Rapport.xlsx");
    EXPECT_FALSE(basis.SaveFileAs());
    EXPECT_FALSE(basis.SaveFileAs());
    EXPECT_FALSE(basis.SaveFileAs());
    // The extension alone chooses the export, 0 for PDF and 1 for xlsx, and capitals make no
    // difference. The path is passed on as it was picked.
    const std::vector<std::pair<int, std::string>> exports = {{0, library.Folder() + "/Rapport.PDF"},
                                                              {1, library.Folder() + "/Rapport.xlsx"}};
    EXPECT_EQ(host.exports, exports);
    EXPECT_EQ(host.busyTaken, 0);  // nothing saved

    host.busy = 1;
    EXPECT_FALSE(basis.SaveFileAs());  // no dialog: the script has no step left
    EXPECT_EQ(FilesIn(library.Folder()), std::vector<std::string>{"Basis.mjb"});
    host.busy = 0;
}

// A copy onto the source gives -2 and a message, and a finished copy gives 0. The count query in
// between shows that the refusal left the library's connection usable.
TEST_F(clsBasisTest, CopyDatabaseRefusesTheLibrarysOwnPathAndLeavesItOpen)
{
    Open();
    std::string destination = library.Path();
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(basis.CopyDatabase(basis.WorkingDatabase(), destination), -2);
    EXPECT_EQ(script.Messages().at(0).text, "Kan het bestand niet naar zichzelf kopiëren!");
    EXPECT_GT(basis.DataBase()->TableValue("SELECT COUNT(*) AS n FROM Element", "n", 0).ToLong(), 0);

    std::string elsewhere = library.Folder() + "/Reserve.mjb";
    EXPECT_EQ(basis.CopyDatabase(basis.WorkingDatabase(), elsewhere), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(library.Path())));
}

TEST_F(clsBasisTest, PropertiesShowsTheCurrentRowUnderItsParentOrTheRoot)
{
    Open();
    // Kind 2 with ID 12 is written as "ACT12|0". No parent is set for the first call, so the root
    // key is expected there, with kind -1 and ID 1; the second call gets "OBJ3|0" from kind 1 and
    // ID 3.
    host.window.key.InitKey(2, 12, 0);
    basis.Properties();
    host.window.parentKey = clsKey().InitKey(1, 3, 0);
    basis.Properties();

    ASSERT_EQ(host.properties.size(), 2u);
    EXPECT_EQ(host.properties[0].basis, &basis);
    EXPECT_EQ(host.properties[0].key.ToString(), "ACT12|0");
    EXPECT_EQ(host.properties[0].parentKey.Kind, -1);
    EXPECT_EQ(host.properties[0].parentKey.ID, 1);
    EXPECT_EQ(host.properties[0].parentKey.Data, 0);
    EXPECT_EQ(host.properties[1].parentKey.ToString(), "OBJ3|0");
}

// Each successful save reports its path, also one under the library's own name, while a cancelled
// dialog reports nothing. Once SetBasis is on, the file is still written but the list stays at
// two.
TEST_F(clsBasisTest, ASaveUnderANewNameGoesFirstInTheRecentFilesUnlessBasisIsSet)
{
    Open();
    const std::string copy = library.Folder() + "/Kopie.mjb";
    const std::string other = library.Folder() + "/Tweede.mjb";
    ui::Script script;
    script.PickFile(copy).PickFile(library.Path()).Cancel().PickFile(other);
    EXPECT_TRUE(basis.SaveFileAs());
    EXPECT_TRUE(basis.SaveFileAs());
    EXPECT_FALSE(basis.SaveFileAs());
    EXPECT_EQ(host.recentFiles, (std::vector<std::string>{copy, library.Path()}));

    basis.SetBasis(true);
    EXPECT_TRUE(basis.SaveFileAs());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(other)));
    EXPECT_EQ(host.recentFiles.size(), 2u);
}

TEST_F(clsBasisTest, OpeningAnotherLibraryClosesTheOpenOneFirst)
{
    Open(true);
    ChangeALibrarySetting();
    LibraryFixture second(5, "Woningen.mjb");
    ui::Script quiet;

    // The refusal has to come before anything of the second library is touched: path, connection
    // and window all remain those of the first.
    host.busy = 1;  // the open library refuses to close
    EXPECT_FALSE(basis.OpenFile(second.Path(), false));
    EXPECT_EQ(basis.OriginalDatabase(), library.Path());
    EXPECT_EQ(basis.DataBase()->Connection()->FilePath(), library.Path());
    EXPECT_TRUE(basis.Loaded());
    EXPECT_EQ(host.window.unloads, 0);

    host.busy = 0;
    EXPECT_TRUE(basis.OpenFile(second.Path(), false));
    EXPECT_EQ(library.Setting("Beeld", "Structuur"), "False");  // the first library's change was saved
    EXPECT_EQ(basis.OriginalDatabase(), second.Path());
    EXPECT_EQ(basis.DataBase()->Connection()->FilePath(), second.Path());
    EXPECT_EQ(basis.INI()->DataBase(), basis.DataBase());
    EXPECT_TRUE(basis.Loaded());
    // The first library was shown, but this one was opened without asking for the window, so
    // visibility is not carried over.
    EXPECT_FALSE(basis.Visible());
    EXPECT_EQ(host.window.unloads, 0);  // the record of the new window
    EXPECT_EQ(host.window.basis, &basis);
    EXPECT_TRUE(basis.CloseFile());
}
