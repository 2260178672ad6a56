// Paths in the shared settings: inside the program or data folder they are
// kept relative to it, so each workstation reads them against its own.

#include "frame/ProgramPaths.h"

#include <gtest/gtest.h>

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
