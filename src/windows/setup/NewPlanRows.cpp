/*
 * Adds starting rows to a plan's database file, with each entry point opening its own connection
 * on the path it is given. CopyFromLibrary attaches the library as a second schema and hands the
 * tables one by one to CopyTable, which copies the columns both sides have in a single INSERT.
 * Exceptions derived from std::exception do not leave these functions: they end as false or as a
 * lower count, and one failed table does not stop the next.
 */
#include "windows/setup/NewPlanRows.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <algorithm>
#include <exception>

namespace {

// The schema name under which the library is attached; the column query and the copy statement
// both refer to it.
const char* const kLibraryAlias = "bibliotheek";

std::vector<std::string> ColumnsOf(ado::Connection& connection, const std::string& schema,
                                   const std::string& table)
{
    ado::Recordset rs;
    rs.Open("SELECT name FROM pragma_table_info(?, ?)", connection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            ado::adCmdText, {ado::Variant(table), ado::Variant(schema)});
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(rs.Fields(0).Value().ToText());
    return names;
}

bool SameName(const std::string& a, const std::string& b)
{
    // Ignores case, as SQLite does for column names. The sizes are compared first because
    // std::equal reads b for the full length of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "[a], [b], ..." of the plan's columns that the library's table has too.
std::string SharedColumns(ado::Connection& connection, const std::string& table)
{
    const std::vector<std::string> library = ColumnsOf(connection, kLibraryAlias, table);
    std::string list;
    for (const std::string& column : ColumnsOf(connection, "main", table)) {
        const bool shared = std::any_of(library.begin(), library.end(),
                                        [&](const std::string& other) { return SameName(column, other); });
        // Keeps the plan's order and spelling: plan columns a, b, c against library columns C, A
        // give "[a], [c]".
        if (shared) list += (list.empty() ? "[" : ", [") + column + "]";
    }
    return list;
}

bool CopyTable(ado::Connection& connection, const std::string& table)
{
    try {
        const std::string columns = SharedColumns(connection, table);
        // Nothing shared, for instance because one side lacks the table: there is no column list
        // to build a statement from.
        if (columns.empty()) return false;
        // The same list names target and source columns, so values match by name and not by
        // position.
        connection.Execute("INSERT INTO main.[" + table + "] (" + columns + ") SELECT " + columns + " FROM " +
                           kLibraryAlias + ".[" + table + "]");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

namespace NewPlanRows {

bool AddRoot(const std::string& workingCopy)
{
    try {
        ado::Connection connection;
        connection.OpenFile(workingCopy);
        connection.Execute("INSERT INTO Element (ID_Element, nType, dAantal) VALUES (1, -1, 1)");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int CopyFromLibrary(const std::string& workingCopy, const std::string& libraryFile,
                    const std::vector<std::string>& tables)
{
    if (libraryFile.empty()) return 0;
    // Declared outside the try, so tables already copied still count when a later step such as
    // Detach throws.
    int copied = 0;
    try {
        ado::Connection connection;
        connection.OpenFile(workingCopy);
        connection.Attach(libraryFile, kLibraryAlias);
        for (const std::string& table : tables)
            if (CopyTable(connection, table)) ++copied;
        connection.Detach(kLibraryAlias);
    } catch (const std::exception&) {
    }
    return copied;
}

}  // namespace NewPlanRows
