// Builds a database file of the program folder from SQL text: every statement
// of the given files runs in order on a new, empty file. Given an ODBC data
// source ("DSN=...") instead of a file, it makes the tables there, through
// the data layer's translation for that server.

#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TextCompare.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("kan " + path + " niet lezen");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RunScript(ado::Connection& connection, const std::string& script)
{
    std::string statement;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        statement += line + "\n";
        if (sqlite3_complete(statement.c_str())) {
            if (statement.find_first_not_of(" \t\r\n;") != std::string::npos)
                connection.Execute(statement);
            statement.clear();
        }
    }
}

// The tables the scripts create, in their order.
std::vector<std::string> CreatedTables(const std::string& script)
{
    static const std::regex create(R"(CREATE\s+TABLE\s+\[?(\w+)\]?)", std::regex::icase);
    std::vector<std::string> tables;
    for (auto found = std::sregex_iterator(script.begin(), script.end(), create); found != std::sregex_iterator();
         ++found)
        tables.push_back((*found)[1]);
    return tables;
}

bool TableExists(ado::Connection& connection, const std::string& table)
{
    try {
        connection.Execute("SELECT 1 FROM " + table + " WHERE 1 = 0");
        return true;
    } catch (const ado::Error& e) {
        if (e.Number() == ado::err::kTableNotFound) return false;
        throw;
    }
}

// A settings row as the table lists it.
struct SettingRow {
    std::string user, section, entry;
    ado::Variant data;
};

bool HoldsValue(const ado::Variant& data) { return !data.IsNull() && !data.IsEmpty() && !data.ToText().empty(); }

// Whether the settings table already has its key: one row per user, section
// and entry (a unique index; the server folds the index's name).
bool SettingsKeyed(ado::Connection& connection)
{
    ado::Recordset found;
    found.Open("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_ini_setting' AND indexdef LIKE 'CREATE UNIQUE%'",
               connection, ado::adOpenStatic, ado::adLockReadOnly);
    return found.Fields(0).Value().ToLong() > 0;
}

// Gives the settings table of a database made before it had its key that
// key, in one transaction. Rows that name the same setting (in any case) are
// first merged into one: the newest that holds a value (the last the table
// lists), or the newest of all when none holds one. The number of rows that
// were merged away, or -1 when the key was there already.
long KeySettings(ado::Connection& connection)
{
    if (SettingsKeyed(connection)) return -1;
    std::map<std::string, std::vector<SettingRow>> settings;
    {
        ado::Recordset rows;
        rows.Open("SELECT [User], [Section], [Entry], [Data] FROM INI", connection, ado::adOpenStatic,
                  ado::adLockReadOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            if (rows.Fields(0).Value().IsNull() || rows.Fields(1).Value().IsNull() || rows.Fields(2).Value().IsNull())
                continue;  // a key with a gap is never the same key
            SettingRow row{rows.Fields(0).Value().ToText(), rows.Fields(1).Value().ToText(),
                           rows.Fields(2).Value().ToText(), rows.Fields(3).Value()};
            settings[ado::FoldCase(row.user + "\n" + row.section + "\n" + row.entry)].push_back(row);
        }
    }
    long merged = 0;
    connection.BeginTrans();
    try {
        for (const auto& [key, rows] : settings) {
            if (rows.size() < 2) continue;
            auto kept = std::find_if(rows.rbegin(), rows.rend(), [](const SettingRow& r) { return HoldsValue(r.data); });
            const SettingRow& keep = kept != rows.rend() ? *kept : rows.back();
            connection.Execute("DELETE FROM INI WHERE [User] = ? AND [Section] = ? AND [Entry] = ?",
                               {keep.user, keep.section, keep.entry});
            connection.Execute("INSERT INTO INI ([User], [Section], [Entry], [Data]) VALUES (?, ?, ?, ?)",
                               {keep.user, keep.section, keep.entry, keep.data});
            merged += long(rows.size()) - 1;
        }
        connection.Execute("DROP INDEX IF EXISTS ix_INI_Setting");
        connection.Execute("CREATE UNIQUE INDEX ix_INI_Setting ON INI ([User], [Section], [Entry])");
        connection.CommitTrans();
    } catch (const std::exception&) {
        connection.RollbackTrans();
        throw;
    }
    return merged;
}

// The connection text as the run names it: a password in it is not shown.
std::string Shown(const std::string& name)
{
    static const std::regex password(R"(((?:^|;)\s*(?:password|pwd)\s*=)[^;]*)", std::regex::icase);
    return std::regex_replace(name, password, "$1***");
}

// The tables on a server are made once: a database that has any of them
// already holds the settings of every workstation, so it is left alone and
// the run says so, as it says which tables it made. 0 when the tables are
// made or were all there; 1 when the database is only partly set up or cannot
// be reached.
int BuildOnServer(const std::string& name, int count, char** scripts)
{
    const std::string shown = Shown(name);
    try {
        std::string text;
        for (int i = 0; i < count; ++i) text += ReadFile(scripts[i]) + "\n";
        ado::Connection connection;
        connection.Open(name);
        std::string present, missing;
        for (const std::string& table : CreatedTables(text))
            (TableExists(connection, table) ? present : missing) += " " + table;
        if (present.empty()) {
            RunScript(connection, text);
            std::cout << "mkdb: " << shown << ": de tabellen zijn gemaakt:" << missing << "\n";
            return 0;
        }
        const long merged = missing.empty() ? KeySettings(connection) : -1;
        std::cerr << "mkdb: " << shown << ": de tabellen bestaan al:" << present;
        if (merged < 0)
            std::cerr << "; er is niets veranderd\n";
        else
            std::cerr << "; INI heeft nu één rij per gebruiker, sectie en instelling (" << merged
                      << " dubbele rijen samengevoegd)\n";
        if (missing.empty()) return 0;
        std::cerr << "mkdb: " << shown << ": deze tabellen ontbreken:" << missing << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "mkdb: " << shown << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "gebruik: mkdb <database> <sql>...\n";
        return 2;
    }
    if (ado::OdbcEngine::Handles(argv[1])) return BuildOnServer(argv[1], argc - 2, argv + 2);
    const std::filesystem::path output = argv[1];
    const std::filesystem::path building = output.string() + ".new";
    try {
        std::filesystem::create_directories(output.parent_path());
        std::filesystem::remove(building);
        ado::Connection::CreateDatabase(building.string());
        {
            ado::Connection connection;
            connection.OpenFile(building.string());
            for (int i = 2; i < argc; ++i) RunScript(connection, ReadFile(argv[i]));
        }
        std::filesystem::rename(building, output);
    } catch (const std::exception& e) {
        std::cerr << "mkdb: " << output.string() << ": " << e.what() << "\n";
        std::filesystem::remove(building);
        return 1;
    }
    return 0;
}
