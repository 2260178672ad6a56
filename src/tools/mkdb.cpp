// Builds a database file of the program folder from SQL text: every statement
// of the given files runs in order on a new, empty file. Given an ODBC data
// source ("DSN=...") instead of a file, it makes the tables there, through
// the data layer's translation for that server.

#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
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
        std::cerr << "mkdb: " << shown << ": de tabellen bestaan al:" << present << "; er is niets veranderd\n";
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
