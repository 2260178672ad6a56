#pragma once
// Where the program finds its files. The program folder holds what was
// installed (the template, the help pages, the report templates); the data
// folder holds what the program writes (the program database with the
// settings, the library, the report definitions). They are one folder when
// the program folder is writable, as in a build tree or a private copy; an
// installed copy keeps its written files in the user's data folder, seeded
// from the program folder at the first start.

#include <string>

namespace ProgramPaths {

// Fixes both folders: the program folder is the one TARVO4_HOME names, else
// the executable's folder. Seeds the data folder when it is a separate one.
// Called once at the start of start-up; tests call it with their own folders.
void InitRapportPaden();
void SetFolders(const std::string& programFolder, const std::string& dataFolder);

// Without a closing "/".
const std::string& ProgramFolder();
const std::string& DataFolder();

std::string ProgramDatabase();   // data folder + "/Tarvo4.mjd"
std::string DefaultTemplate();   // program folder + "/Template.mjd"
std::string DefaultBasis();      // data folder + "/Biblio/Basis.mjb"
std::string RapportTemplate();   // program folder + "/rapport.zqt"
std::string RapportDatabase();   // data folder + "/rapport/rapport.zqr"
std::string HelpFolder();        // program folder + "/help"

// A path as the shared settings keep it. Workstations that share a program
// database on a server each have their program and data folders in a place of
// their own, so a path inside one of them is stored relative to it, behind
// kProgramMarker or kDataMarker; any other path is stored as it is. Where one
// folder is both, `home` says which the file belongs to on a workstation
// where they are two (the template to the program folder, the library to the
// data folder). ResolvedPath reads it back against this workstation's
// folders; a path stored whole, as older versions did, reads as it is.
inline constexpr const char* kProgramMarker = "%PROGRAMMAMAP%";
inline constexpr const char* kDataMarker = "%GEGEVENSMAP%";
enum class Folder { program, data };
std::string StoredPath(const std::string& path, Folder home);
std::string ResolvedPath(const std::string& stored);

// The data folder for a program folder: the program folder itself when it is
// writable, else the user's data folder, seeded there by SeedDataFolder.
std::string DataFolderFor(const std::string& programFolder);
// Copies what the program writes and ships filled in (the program database,
// the library, the report file with every shipped definition) from the
// program folder into the data folder where missing there.
void SeedDataFolder(const std::string& programFolder, const std::string& dataFolder);

}  // namespace ProgramPaths
