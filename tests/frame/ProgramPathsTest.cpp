// Paths in the shared settings: inside the program or data folder they are
// kept relative to it, so each workstation reads them against its own. And
// what a user's own data folder is seeded with.

#include "frame/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ProgramPaths::Folder;

struct Folders {
    std::string program;
    std::string data;
};

class ProgramPathsTest : public ::testing::Test {
protected:
    void TearDown() override { ProgramPaths::SetFolders({}, {}); }
};

}  // namespace

TEST_F(ProgramPathsTest, PathsInsideTheFoldersAreStoredBehindTheirMarker)
{
    struct Case {
        Folders folders;
        std::string path;
        Folder home;
        std::string stored;
    } cases[] = {
        {{"/opt/tarvo4", "/home/an/.local/share/Tarvo4"}, "/opt/tarvo4/Template.mjd", Folder::program,
         "%PROGRAMMAMAP%/Template.mjd"},
        {{"/opt/tarvo4", "/home/an/.local/share/Tarvo4"}, "/home/an/.local/share/Tarvo4/Biblio/Basis.mjb",
         Folder::data, "%GEGEVENSMAP%/Biblio/Basis.mjb"},
        // A file chosen in the other folder keeps that folder's marker.
        {{"/opt/tarvo4", "/home/an/.local/share/Tarvo4"}, "/opt/tarvo4/Biblio/Basis.mjb", Folder::data,
         "%PROGRAMMAMAP%/Biblio/Basis.mjb"},
        // One writable folder for both: the marker of the folder the file
        // belongs to where they are two.
        {{"/srv/t4", "/srv/t4"}, "/srv/t4/Template.mjd", Folder::program, "%PROGRAMMAMAP%/Template.mjd"},
        {{"/srv/t4", "/srv/t4"}, "/srv/t4/Biblio/Basis.mjb", Folder::data, "%GEGEVENSMAP%/Biblio/Basis.mjb"},
        // A data folder inside the program folder keeps its own marker.
        {{"/srv/t4", "/srv/t4/data"}, "/srv/t4/data/Basis.mjb", Folder::program, "%GEGEVENSMAP%/Basis.mjb"},
        {{"/srv/t4", "/srv/t4"}, "/srv/t4/elders/../Template.mjd", Folder::program, "%PROGRAMMAMAP%/Template.mjd"},
        // Anything else stays as it is: a neighbour with a longer name, the
        // folder itself, another disk.
        {{"/srv/t4", "/srv/t4"}, "/srv/t4b/Template.mjd", Folder::program, "/srv/t4b/Template.mjd"},
        {{"/srv/t4", "/srv/t4"}, "/srv/t4", Folder::program, "/srv/t4"},
        {{"/srv/t4", "/srv/t4"}, "/mnt/gedeeld/Sjabloon.mjd", Folder::data, "/mnt/gedeeld/Sjabloon.mjd"},
        {{"/srv/t4", "/srv/t4"}, "", Folder::program, ""},
    };
    for (const Case& c : cases) {
        ProgramPaths::SetFolders(c.folders.program, c.folders.data);
        EXPECT_EQ(ProgramPaths::StoredPath(c.path, c.home), c.stored) << c.path;
    }
}

TEST_F(ProgramPathsTest, StoredPathsResolveAgainstThisWorkstationsFolders)
{
    struct Case {
        Folders folders;
        std::string stored;
        std::string path;
    } cases[] = {
        {{"/opt/tarvo4", "/home/an/.local/share/Tarvo4"}, "%PROGRAMMAMAP%/Template.mjd", "/opt/tarvo4/Template.mjd"},
        {{"/usr/local/t4", "/home/bo/.local/share/Tarvo4"}, "%PROGRAMMAMAP%/Template.mjd",
         "/usr/local/t4/Template.mjd"},
        {{"/opt/tarvo4", "/home/bo/.local/share/Tarvo4"}, "%GEGEVENSMAP%/Biblio/Basis.mjb",
         "/home/bo/.local/share/Tarvo4/Biblio/Basis.mjb"},
        {{"/srv/t4", "/srv/t4"}, "%GEGEVENSMAP%/Biblio/Basis.mjb", "/srv/t4/Biblio/Basis.mjb"},
        // Paths stored whole, as older versions did, read as they are.
        {{"/srv/t4", "/srv/t4"}, "/opt/tarvo4/Template.mjd", "/opt/tarvo4/Template.mjd"},
        {{"/srv/t4", "/srv/t4"}, "%PROGRAMMAMAPJE%/x.mjd", "%PROGRAMMAMAPJE%/x.mjd"},
        {{"/srv/t4", "/srv/t4"}, "", ""},
    };
    for (const Case& c : cases) {
        ProgramPaths::SetFolders(c.folders.program, c.folders.data);
        EXPECT_EQ(ProgramPaths::ResolvedPath(c.stored), c.path) << c.stored;
    }
}

namespace {

// The names of the report definitions in a report file, read by SQLite itself.
std::vector<std::string> DefinitionNames(const std::string& file)
{
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT Naam FROM RapportDef ORDER BY ID",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                return 0;
            },
            &names, nullptr);
    }
    sqlite3_close(db);
    return names;
}

}  // namespace

// A user whose program folder is not writable works in a data folder of
// their own: it gets the shipped report file whole, with every ready
// definition, not one made from the report template.
TEST_F(ProgramPathsTest, AUsersDataFolderGetsEveryShippedReportDefinition)
{
    QTemporaryDir data;
    ProgramPaths::SeedDataFolder(TARVO4_PROGRAM_DIR, data.path().toStdString());
    const std::string seeded = data.path().toStdString() + "/rapport/rapport.zqr";
    EXPECT_EQ(DefinitionNames(seeded), DefinitionNames(std::string(TARVO4_PROGRAM_DIR) + "/rapport/rapport.zqr"));
    const auto names = DefinitionNames(seeded);
    EXPECT_NE(std::find(names.begin(), names.end(), "Meerjarenbegroting 30 jaar"), names.end());
    EXPECT_TRUE(QFile::exists(data.path() + "/Tarvo4.mjd"));
    EXPECT_TRUE(QFile::exists(data.path() + "/Biblio/Basis.mjb"));

    // What the user has there already is kept.
    QFile::remove(QString::fromStdString(seeded));
    QFile mine(QString::fromStdString(seeded));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mijn rapporten");
    mine.close();
    ProgramPaths::SeedDataFolder(TARVO4_PROGRAM_DIR, data.path().toStdString());
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "mijn rapporten");
}
