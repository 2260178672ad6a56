#pragma once
// The library file ("*.mjb") as the library document reaches it: its
// connection string with the library password, and whether the file can be
// changed, which it must be, as the library is edited in place.

#include <string>

class clsDataBase;

namespace LibraryFile {

// "DBQ=" + path + ";UID=;PWD=" + the library password (a setting of the
// registry store, Registry::LibraryPassword) + the driver's keys. SQLite
// library files do not use the password.
std::string ConnectionString(const std::string& path);

// Whether the file carries the tables every library has, whatever its
// version, and reads without damage.
bool IsLibrary(clsDataBase& dataBase);

// Whether the library can be changed: neither the file nor its folder (where
// the engine keeps its journal) is marked read-only or closed to this user,
// and the connection was not opened read-only. Nothing is written to find out.
bool Writable(clsDataBase& dataBase, const std::string& path);

// Whether the file's rights let no one read or write it (mode 0000). The
// administrator gets in all the same, so for him such a file is not
// read-only: its rights shut everyone out.
bool ShutToAll(const std::string& path);

}  // namespace LibraryFile
