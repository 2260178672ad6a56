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
#include <sstream>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "gebruik: mkdb <database> <sql>...\n";
        return 2;
    }
    if (ado::OdbcEngine::Handles(argv[1])) {
        try {
            ado::Connection connection;
            connection.Open(argv[1]);
            for (int i = 2; i < argc; ++i) RunScript(connection, ReadFile(argv[i]));
        } catch (const std::exception& e) {
            std::cerr << "mkdb: " << argv[1] << ": " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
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
