// A file that cannot be written or opened is told in the planner's words,
// naming the cause and the place; the data layer's errors say it so once the
// program has handed these words in.
#include "frame/StorageMessages.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

using ado::StorageFailure::Cause;
using ado::StorageFailure::Kind;
using testing_support::TestDatabase;

namespace fs = std::filesystem;

TEST(StorageMessagesTest, EachCauseIsToldWithItsPlace)
{
    struct Case {
        ado::StorageFailure::Failure failure;
        const char* text;
    };
    // The place is a folder with its closing slash for the first six causes and the file itself
    // for the rest. A kind is given with NotAFile alone, where it picks the last part of the
    // sentence: Kind::Pipe gives "een named pipe (FIFO)", Kind::Folder "een map".
    const Case cases[] = {
        {{Cause::DiskFull, "/d/"}, "De schijf is vol: er is geen ruimte meer in de map '/d/'."},
        {{Cause::FileTooLarge, "/d/"}, "Het bestand wordt te groot voor de schijf van de map '/d/'."},
        {{Cause::ReadOnlyDisk, "/d/"}, "De map '/d/' staat op een schijf waarop niet kan worden geschreven."},
        {{Cause::FolderMissing, "/d/"}, "De map '/d/' bestaat niet (meer)."},
        {{Cause::FolderIsAFile, "/d/"}, "Op de plaats van de map '/d/' staat een bestand in plaats van een map."},
        {{Cause::FolderNotWritable, "/d/"}, "U heeft geen schrijfrechten op de map '/d/'."},
        {{Cause::FileRemoved, "/d/p.mjp"}, "Het bestand '/d/p.mjp' is verwijderd of verplaatst terwijl het open was."},
        {{Cause::FileNotWritable, "/d/p.mjp"}, "U heeft geen schrijfrechten op het bestand '/d/p.mjp'."},
        {{Cause::FileOpenedToRead, "/d/p.mjp"}, "Het bestand '/d/p.mjp' is alleen geopend om te lezen."},
        {{Cause::DiskError, "/d/p.mjp"}, "Fout bij het lezen of schrijven van het bestand '/d/p.mjp' op de schijf."},
        {{Cause::NotAFile, "/d/p", Kind::Folder}, "Kan het bestand '/d/p' niet openen: het is een map, geen bestand."},
        {{Cause::NotAFile, "/d/p", Kind::Pipe},
         "Kan het bestand '/d/p' niet openen: het is een named pipe (FIFO), geen bestand."},
        {{Cause::NotAFile, "/d/p", Kind::Socket}, "Kan het bestand '/d/p' niet openen: het is een socket, geen bestand."},
        {{Cause::NotAFile, "/d/p", Kind::Device}, "Kan het bestand '/d/p' niet openen: het is een apparaat, geen bestand."},
        {{Cause::NotADatabase, "/d/p.mjp"},
         "Het bestand '/d/p.mjp' is geen database: de inhoud is van een ander soort bestand."},
        {{Cause::Damaged, "/d/p.mjp"},
         "Het bestand '/d/p.mjp' is beschadigd: de gegevens erin kunnen niet worden gelezen."},
    };
    // An EXPECT goes on after a mismatch, so one run shows every sentence that differs.
    for (const Case& c : cases) EXPECT_EQ(StorageMessages::Text(c.failure), c.text);
}

// Four system error numbers must give the same sentences that the table above expects for
// DiskFull, FolderNotWritable, FolderMissing and FolderIsAFile, so a change of wording has to be
// made in both tests.
TEST(StorageMessagesTest, ASystemErrorIsToldByItsCause)
{
    // A used-up quota is told as a full disk, though the disk itself may still have room.
    EXPECT_EQ(StorageMessages::CauseText(EDQUOT, "/d/"), "De schijf is vol: er is geen ruimte meer in de map '/d/'.");
    EXPECT_EQ(StorageMessages::CauseText(EPERM, "/d/"), "U heeft geen schrijfrechten op de map '/d/'.");
    EXPECT_EQ(StorageMessages::CauseText(ENOENT, "/d/"), "De map '/d/' bestaat niet (meer).");
    EXPECT_EQ(StorageMessages::CauseText(ENOTDIR, "/d/"),
              "Op de plaats van de map '/d/' staat een bestand in plaats van een map.");
    // For a number without a sentence of its own the result tests false, so a caller has to check
    // it before using the text.
    EXPECT_FALSE(StorageMessages::CauseText(EINTR, "/d/"));
}

TEST(StorageMessagesTest, TheDataLayersErrorsSayTheseWordsOnceInstalled)
{
    // The wording is held outside this test and stays in force until the last line takes it away.
    StorageMessages::Install();
    TestDatabase db({"CREATE TABLE T (ID LONG)"});
    ado::Connection connection;
    connection.Open(db.Path());
    // The name goes while the connection still has the file open, so the insert below has to
    // notice that its file is no longer in place.
    fs::remove(db.Path());
    try {
        connection.Execute("INSERT INTO T VALUES (1)");
        // Reached when no error was thrown; without it a write that silently went through would
        // pass the test.
        ADD_FAILURE() << "written";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Description(), "Het bestand '" + db.Path() + "' is verwijderd of verplaatst terwijl het open was.");
    }
    // This folder is sure to exist, so the open fails for being given a folder and not for a
    // missing path. parent_path leaves no closing slash: "/tmp/x/a.mjp" gives "/tmp/x".
    const std::string folder = fs::path(db.Path()).parent_path().string();
    ado::Connection opened;
    try {
        opened.Open(folder);
        ADD_FAILURE() << "opened";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Description(), "Kan het bestand '" + folder + "' niet openen: het is een map, geen bestand.");
    }
    // Takes the wording out again, so that tests run later in the same process do not depend on
    // this one.
    ado::StorageFailure::SetWording(nullptr);
}
