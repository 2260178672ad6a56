/*
 * Copies real library files in scratch folders and checks the result code, the file that appears
 * and the state the library is left in. Each fixture starts from a fresh copy of the sample
 * library, ElementCount compares source and copy by their content, and ui::Script answers message
 * boxes and keeps their texts. CopyDatabase takes its destination by reference, so a test passes a
 * variable and can read back the path chosen for an empty one.
 */
#include "library/LibraryCopy.h"

#include "library/LibraryFixture.h"
#include "platform/ui/Script.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>

using testing_support::LibraryFixture;
namespace fs = std::filesystem;

namespace {

// Connects anew on each call, so the count does not depend on a connection the test still holds
// open.
std::string ElementCount(const std::string& path)
{
    ado::Connection connection;
    connection.Open(path);
    ado::Recordset rs;
    rs.Open("SELECT COUNT(*) FROM Element", connection);
    return rs.Fields(0).Value().ToText();
}

// The ASSERT leaves only this helper, so a caller goes on after a failed open. The file closes on
// return, which writes the text out before the copy starts.
void WriteText(const std::string& path, const char* text)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

TEST(LibraryCopyTest, CopiesTheWholeLibraryWhileItIsOpenAndLeavesItAsItWas)
{
    ui::Script quiet;
    LibraryFixture library;
    const std::string count = ElementCount(library.Path());
    const auto size = fs::file_size(library.Path());
    ado::Connection open;  // the library in use
    open.Open(library.Path());
    // The change goes through the connection that stays open, and the copy must hold it too. The
    // row with the lowest ID is the first one the ordered query below reads, and 12.5 has an exact
    // double, so plain equality will do.
    open.Execute("UPDATE Element SET dPrijs = 12.5 WHERE ID_Element = (SELECT MIN(ID_Element) FROM Element)");

    std::string destination = library.Folder() + "/Kopie.mjb";
    EXPECT_EQ(LibraryCopy::CopyDatabase(library.Path(), destination), LibraryCopy::crDone);
    EXPECT_EQ(ElementCount(destination), count);
    ado::Connection copy;
    copy.Open(destination);
    ado::Recordset rs;
    rs.Open("SELECT dPrijs FROM Element ORDER BY ID_Element", copy);
    EXPECT_EQ(rs.Fields(0).Value().ToDouble(), 12.5);
    EXPECT_EQ(fs::file_size(library.Path()), size);
    EXPECT_EQ(ElementCount(library.Path()), count);
}

TEST(LibraryCopyTest, ReplacesAnExistingDestination)
{
    ui::Script quiet;
    LibraryFixture library;
    std::string destination = library.Folder() + "/Oud.mjb";
    // Plain text is no database, so the count below can only be read once the old content is fully
    // replaced.
    WriteText(destination, "een ouder bestand");
    EXPECT_EQ(LibraryCopy::CopyDatabase(library.Path(), destination), LibraryCopy::crDone);
    EXPECT_EQ(ElementCount(destination), ElementCount(library.Path()));
}

TEST(LibraryCopyTest, AnEmptyDestinationBecomesANewTemporaryFile)
{
    ui::Script quiet;
    LibraryFixture library;
    std::string destination;
    EXPECT_EQ(LibraryCopy::CopyDatabase(library.Path(), destination), LibraryCopy::crDone);
    EXPECT_EQ(fs::path(destination).filename().string().substr(0, 3), "Kw4");
    EXPECT_EQ(ElementCount(destination), ElementCount(library.Path()));
    // The fixture clears only its own folder, so the test removes this file itself.
    fs::remove(destination);
}

TEST(LibraryCopyTest, RefusesBadSourcesAndDestinationsWithTheirMessageAndCode)
{
    struct Case {
        const char* name;
        std::string source, destination;  // relative to the scratch folder; "=" the library
        int code;
        // Compared as a prefix, because the last case's message goes on after "MELDING : ".
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing source", "Weg.mjb", "Kopie.mjb", LibraryCopy::crSourceMissing,
         "Het bronbestand '<folder>/Weg.mjb' is niet aangetroffen!"},
        {"damaged source", "Kapot.mjb", "Kopie.mjb", LibraryCopy::crSourceNotOpened,
         "Kan de brondatabase niet openen!"},
        {"onto itself", "=", "=", LibraryCopy::crNotDeletable, "Kan het bestand niet naar zichzelf kopiëren!"},
        {"onto itself, spelt otherwise", "=", "./Basis.mjb", LibraryCopy::crNotDeletable,
         "Kan het bestand niet naar zichzelf kopiëren!"},
        {"a folder in the way", "=", "Map", LibraryCopy::crNotDeletable, "Kan het doelbestand niet verwijderen!"},
        {"a missing folder", "=", "Nergens/Kopie.mjb", LibraryCopy::crFailed,
         "Er is een fout opgetreden bij het kopiëren van de database!\r\rMELDING : "},
    };
    for (const Case& c : cases) {
        LibraryFixture library;
        const std::string folder = library.Folder();
        WriteText(folder + "/Kapot.mjb", "geen database");
        // Map holds a subfolder, so it can be removed neither as a file nor as an empty folder.
        QDir(QString::fromStdString(folder)).mkpath("Map/Vol");
        const auto place = [&](const std::string& name) {
            return name == "=" ? library.Path() : folder + "/" + name;
        };
        std::string destination = place(c.destination);
        const std::string before = ElementCount(library.Path());

        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_EQ(LibraryCopy::CopyDatabase(place(c.source), destination), c.code) << c.name;
        // Guards the index below; a failure here ends the whole test, including the cases still to
        // come.
        ASSERT_EQ(script.Messages().size(), 1u) << c.name;
        std::string expected = c.message;
        // 8 is the length of "<folder>", so "<folder>/Weg.mjb" becomes the path inside this case's
        // scratch folder.
        if (auto at = expected.find("<folder>"); at != std::string::npos) expected.replace(at, 8, folder);
        EXPECT_EQ(script.Messages()[0].text.substr(0, expected.size()), expected) << c.name;
        EXPECT_EQ(ElementCount(library.Path()), before) << c.name;
        EXPECT_TRUE(fs::is_directory(folder + "/Map/Vol")) << c.name;
        EXPECT_FALSE(fs::exists(folder + "/Nergens")) << c.name;
    }
}

TEST(LibraryCopyTest, TellsTheSameFileUnderAnyName)
{
    LibraryFixture library;
    // For a folder /tmp/x this gives /tmp/x/../x/Basis.mjb, so comparing the two texts would not
    // find the match.
    const std::string roundabout =
        library.Folder() + "/../" + fs::path(library.Folder()).filename().string() + "/Basis.mjb";
    EXPECT_TRUE(LibraryCopy::SameFile(library.Path(), roundabout));
    EXPECT_FALSE(LibraryCopy::SameFile(library.Path(), library.Folder() + "/Ander.mjb"));
}

TEST(LibraryCopyTest, AFailedCopyLeavesTheDestinationAsItWasAndNoTemporaryFile)
{
    LibraryFixture library;
    // Damaged in its last pages, far from the schema, the file opens but
    // cannot be read whole.
    {
        QFile file(QString::fromStdString(library.Path()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The last four pages, 16384 bytes, are overwritten in place and the size stays the same.
        // The check that follows demands a file of more than 32768 bytes, so that at least as much
        // is left intact at the front.
        const qint64 tail = file.size() - 4 * 4096;
        ASSERT_GT(tail, 4 * 4096);
        file.seek(tail);
        file.write(QByteArray(4 * 4096, char(0xA5)));
    }
    std::string destination = library.Folder() + "/Oud.mjb";
    WriteText(destination, "een ouder bestand");
    ui::Script script;
    // One answer for each of the two failing copies in this test.
    script.Reply(ui::vbOK).Reply(ui::vbOK);
    EXPECT_EQ(LibraryCopy::CopyDatabase(library.Path(), destination), LibraryCopy::crFailed);
    QFile old(QString::fromStdString(destination));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("een ouder bestand"));
    // The two files are the library and Oud.mjb; a third would be a temporary file left behind.
    EXPECT_EQ(QDir(QString::fromStdString(library.Folder())).entryList(QDir::Files).size(), 2);

    std::string fresh;  // a new temporary file that the failed copy takes back
    EXPECT_EQ(LibraryCopy::CopyDatabase(library.Path(), fresh), LibraryCopy::crFailed);
    EXPECT_FALSE(fresh.empty());
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(script.Messages().size(), 2u);
}
