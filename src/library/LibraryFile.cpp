#include "library/LibraryFile.h"

#include "frame/ProgramNames.h"
#include "frame/Registry.h"
#include "frame/clsDataBase.h"
#include "QebFunc/Files.h"

#include <sys/stat.h>

namespace LibraryFile {

std::string ConnectionString(const std::string& path)
{
    return "DBQ=" + path + ";UID=;PWD=" + Registry::LibraryPassword() +
           ";DRIVER=Microsoft Access Driver (*.mdb);FIL=MS Access;DriverId=25";
}

bool IsLibrary(clsDataBase& dataBase)
{
    // The upgrade and the library's tree work on these; a file without them
    // is no library at all.
    for (const char* table : {"INI", "Element", "Koppel", "Cyclus", "SorteerCode"})
        if (dataBase.Execute(std::string("SELECT * FROM ") + table + " WHERE 1 = 0") < 0) return false;
    // Damage behind the file's first page shows only when its pages are read.
    return dataBase.TableValue("PRAGMA quick_check", "quick_check", std::string()).ToText() == "ok";
}

bool Writable(clsDataBase& dataBase, const std::string& path)
{
    // A file marked read-only is refused even where the file system would let
    // this user write it anyway (as it lets the administrator).
    if (!Files::Writable(path) || !Files::Writable(Files::ExtractPath(path, true))) return false;
    const ado::Connection* connection = dataBase.Connection();
    return connection && connection->State() == ado::adStateOpen && !connection->ReadOnly();
}

bool ShutToAll(const std::string& path)
{
    struct stat info {};
    const mode_t readOrWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & readOrWrite) == 0;
}

}  // namespace LibraryFile
