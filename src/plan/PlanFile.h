#pragma once
// The plan file ("*.mjp", initial plans "*.mji": one format) as the plan
// document reaches it: its seventeen tables in the
// order a copy fills them (every table before the tables that point to it),
// the key columns whose largest value starts the plan's ID counter and the
// current schema version.

#include <string>
#include <utility>
#include <vector>

namespace ado {
class Connection;
}

namespace PlanFile {

constexpr int kCurrentVersion = 6;

const std::vector<std::string>& Tables();

// (column, table) pairs; Koppel has no key of its own.
const std::vector<std::pair<std::string, std::string>>& IdColumns();

// Whether the database carries the tables every plan has had in every
// version; a file without them is no plan, whatever else it holds.
bool IsPlan(ado::Connection& connection);
// Whether the database is a library (it has the library's table of web
// links), whatever its file's name says.
bool IsLibrary(ado::Connection& connection);

// Whether every page of the database reads without damage.
bool Intact(ado::Connection& connection);

// Whether the file can be changed where it is: neither the file nor its
// folder (where the engine keeps its journal) is marked read-only, and the
// system lets this user write both. A mark counts even where the system would
// let the user write anyway (as it lets the administrator).
bool Writable(const std::string& path);
// Whether new files can be made in the folder, by the same rules.
bool FolderWritable(const std::string& folder);

}  // namespace PlanFile
