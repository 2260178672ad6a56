/*
 * Creates the report-definition file from a template and upgrades its schema. The version is a row
 * in the INI table: Versie reads it, and fnbUpgradeDatabase runs NaarVersie1 inside a transaction
 * when it is below kHuidigeVersie. The upgrade step inspects the schema before each change.
 * MaakUitTemplate works on files alone and needs no connection.
 */
#include "RapportDef/RapportDatabase.h"

#include "RapportDef/cLibrary.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TextCompare.h"

#include <filesystem>
#include <system_error>

namespace RapportDatabase {

namespace {

constexpr long kPathNotFound = 76;

// Together these three values are the key of the version row, for reading as well as writing.
// Changing one would make an upgraded file look like version 0.
const char* const kVersieUser = "Tarvo4";
const char* const kVersieSection = "Database";
const char* const kVersieEntry = "Versie";

bool HasTable(ado::Connection& connection, const std::string& name)
{
    ado::Recordset tables;
    // The names are compared in the loop without regard to case, so asking for "ini" finds the
    // table created as INI.
    tables.Open("SELECT name FROM sqlite_master WHERE type = 'table'", connection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, ado::adCmdText);
    for (; !tables.IsEOF(); tables.MoveNext())
        if (ado::EqualsNoCase(tables.Fields("name").Value().ToText(), name)) return true;
    return false;
}

bool HasColumn(ado::Connection& connection, const std::string& table, const std::string& column)
{
    ado::Recordset rows;
    // The condition is never true, so no rows are fetched, yet the recordset still knows its
    // columns. The table name is pasted into the SQL and must therefore be a fixed name from the
    // code, as it is in NaarVersie1.
    rows.Open("SELECT * FROM " + table + " WHERE 0 = 1", connection, ado::adOpenForwardOnly,
              ado::adLockReadOnly, ado::adCmdText);
    return rows.HasField(column);
}

bool HasVersionRow(ado::Connection& connection)
{
    ado::Recordset row;
    row.Open("SELECT Data FROM INI WHERE (User1 = ?) AND (Section1 = ?) AND (Entry = ?)", connection,
             ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText,
             {ado::Variant(kVersieUser), ado::Variant(kVersieSection), ado::Variant(kVersieEntry)});
    return !row.IsEOF();
}

// The steps to version 1, each left out when its result is already there.
void NaarVersie1(ado::Connection& connection)
{
    if (!HasColumn(connection, "RapportDefOpties", "nSorteerBeeld")) {
        connection.Execute("ALTER TABLE RapportDefOpties ADD COLUMN nSorteerBeeld LONG");
        // Rows that existed before the new column hold Null in it; this gives them 0.
        connection.Execute("UPDATE RapportDefOpties SET nSorteerbeeld= 0");
    }
    if (!HasTable(connection, "ini"))
        connection.Execute("CREATE TABLE INI (User1 CHAR(50),Section1 CHAR(50), Entry CHAR(50),Data MEMO)");
    if (!HasVersionRow(connection))
        connection.Execute("INSERT INTO INI (User1, Section1, Entry, Data) VALUES (?, ?, ?, ?)",
                           {ado::Variant(kVersieUser), ado::Variant(kVersieSection),
                            ado::Variant(kVersieEntry), ado::Variant(std::to_string(kHuidigeVersie))});
}

}  // namespace

bool MaakUitTemplate(const std::string& file, const std::string& templatePath)
{
    const cLibrary library;
    // A missing template is answered with false, before any file is touched.
    if (!library.ExistFile(templatePath)) return false;
    // Copied under a passing name first, so that a broken-off copy never
    // passes for the report-definition file.
    const std::filesystem::path target(file);
    const std::filesystem::path building = target.string() + ".new";
    std::error_code error;
    // A leftover from a broken-off run has to go first, because copy_file without an overwrite
    // option fails on an existing target. An error of this removal is not kept: the copy sets the
    // code anew.
    std::filesystem::remove(building, error);
    std::filesystem::copy_file(templatePath, building, error);
    // The passing name lies in the same folder as the target, so the finished copy only has to
    // change its name.
    if (!error) std::filesystem::rename(building, target, error);
    if (error) {
        // A separate code keeps the clean-up from overwriting the error whose message is raised
        // below.
        std::error_code ignored;
        std::filesystem::remove(building, ignored);
        ado::Raise(kPathNotFound, "Kan het bestand '" + file + "' niet aanmaken uit '" + templatePath +
                                      "': " + error.message());
    }
    return library.ExistFile(file);
}

int Versie(ado::Connection& connection)
{
    // Without this test the SELECT would raise an error on a file that has no INI table yet.
    if (!HasTable(connection, "ini")) return 0;
    ado::Recordset row;
    row.Open("SELECT Data FROM INI WHERE (User1 = ?) AND (Section1 = ?) AND (Entry = ?)", connection,
             ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText,
             {ado::Variant(kVersieUser), ado::Variant(kVersieSection), ado::Variant(kVersieEntry)});
    if (row.IsEOF()) return 0;
    return int(row.Fields("Data").Value().ToLong());
}

bool fnbUpgradeDatabase(ado::Connection& connection)
{
    // A file with a higher version than this code knows is left alone as well.
    if (Versie(connection) >= kHuidigeVersie) return false;
    connection.BeginTrans();
    try {
        NaarVersie1(connection);
        connection.CommitTrans();
    } catch (...) {
        // SQLite undoes schema changes too, so an added column or table disappears with the
        // rollback. The original error then goes on to the caller.
        connection.RollbackTrans();
        throw;
    }
    return true;
}

}  // namespace RapportDatabase
