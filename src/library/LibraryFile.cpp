#include "library/LibraryFile.h"

#include "frame/ProgramNames.h"
#include "frame/Registry.h"
#include "frame/clsDataBase.h"

#include <filesystem>
#include <system_error>

namespace LibraryFile {

std::string ConnectionString(const std::string& path)
{
    return "DBQ=" + path + ";UID=;PWD=" + Registry::LibraryPassword() +
           ";DRIVER=Microsoft Access Driver (*.mdb);FIL=MS Access;DriverId=25";
}

bool IsLibrary(clsDataBase& dataBase)
{
    // The upgrade works on these; a file without them is no library at all.
    for (const char* table : {"INI", "Element", "Koppel", "SorteerCode"})
        if (dataBase.Execute(std::string("SELECT * FROM ") + table + " WHERE 1 = 0") < 0) return false;
    // Damage behind the file's first page shows only when its pages are read.
    return dataBase.TableValue("PRAGMA quick_check", "quick_check", std::string()).ToText() == "ok";
}

bool Writable(clsDataBase& dataBase, const std::string& path)
{
    // A file marked read-only is refused even where the file system would let
    // this user write it anyway (as it lets the administrator).
    std::error_code error;
    const auto permissions = std::filesystem::status(path, error).permissions();
    if (error || (permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return false;
    return dataBase.Execute("UPDATE INI SET Data = Data WHERE (User = ?) AND (Section = ?) AND (Entry = ?)",
                            {kSettingsUser, "Database", "Versie"}) >= 0;
}

}  // namespace LibraryFile
