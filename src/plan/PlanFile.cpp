/*
 * Lists the tables and key columns of a plan file and answers yes-or-no questions about a database
 * or path. The database checks run a statement on the caller's open connection and turn a thrown
 * std::exception into false, so a caller can't tell a missing table from another failure. The path
 * checks rest on Files::Writable.
 */
#include "plan/PlanFile.h"

#include "platform/ado/Connection.h"
#include "QebFunc/ADO.h"
#include "QebFunc/Files.h"


namespace PlanFile {

const std::vector<std::string>& Tables()
{
    static const std::vector<std::string> tables{
        "INI",     "OLE",      "Element", "Koppel", "Niveau",      "Kostensoort",  "Cyclus",
        "Jaar",    "Eenheid",  "Foto",    "Document", "Gebrek",    "SorteerCode",  "SorteerOptie",
        "SorteerKoppel", "SorteerBeeld", "SorteerInstelling"};
    return tables;
}

const std::vector<std::pair<std::string, std::string>>& IdColumns()
{
    // The table can't be derived from the column's name: ID_Koppel belongs to SorteerKoppel, not
    // to Koppel, and ID_Sorteer to SorteerCode.
    static const std::vector<std::pair<std::string, std::string>> columns{
        {"ID_Element", "Element"},     {"ID_Gebrek", "Gebrek"},         {"ID_Cyclus", "Cyclus"},
        {"ID_Jaar", "Jaar"},           {"ID_Foto", "Foto"},             {"ID_Document", "Document"},
        {"ID_Eenheid", "Eenheid"},     {"ID_Niveau", "Niveau"},         {"ID_Koppel", "SorteerKoppel"},
        {"ID_Optie", "SorteerOptie"},  {"ID_Sorteer", "SorteerCode"},   {"ID_Beeld", "SorteerBeeld"},
        {"ID_Instelling", "SorteerInstelling"}};
    return columns;
}

bool IsPlan(ado::Connection& connection)
{
    for (const char* table : {"INI", "Element", "Koppel", "Niveau", "SorteerCode"}) {
        try {
            // WHERE 1 = 0 matches no row, so only the table's presence is tested, whatever its
            // size.
            connection.Execute(std::string("SELECT * FROM ") + table + " WHERE 1 = 0");
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

bool IsLibrary(ado::Connection& connection)
{
    try {
        connection.Execute("SELECT * FROM WwwKoppel WHERE 1 = 0");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Intact(ado::Connection& connection)
{
    try {
        // quick_check answers the single text "ok" for a sound database and descriptions of the
        // damage otherwise, so any other text counts as damaged.
        return ADO::TableValue(connection, "PRAGMA quick_check", "quick_check", std::string()).ToText() == "ok";
    } catch (const std::exception&) {
        return false;
    }
}

bool Writable(const std::string& path)
{
    return Files::Writable(path) && FolderWritable(Files::ExtractPath(path, true));
}

bool FolderWritable(const std::string& folder) { return Files::Writable(folder); }

}  // namespace PlanFile
