#pragma once
// One open SQLite database file, shared by a connection and the recordsets
// opened on it, so that rows can still be written while the recordset lives.
// Holds the connection's error list and a cache of prepared statements for the
// writes that recordsets repeat.

#include "platform/ado/Variant.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

struct ErrorInfo {
    long number = 0;
    std::string description;
    std::string source;
    long nativeError = 0;
};

class Statement;
class OdbcEngine;

class Database {
public:
    // Opens an existing file; `create` makes a new empty one instead.
    static std::shared_ptr<Database> Open(const std::string& path, bool create);
    // Connects to an ODBC data source instead of a file; the layer then
    // speaks to it through Server().
    static std::shared_ptr<Database> OpenServer(const std::string& connectionString);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return db_ != nullptr || server_ != nullptr; }
    // For a file removed while open (the data stays readable through the
    // open handle, but is never written again): writes that data into a new
    // file at the same path and goes on on it. Throws when the new file
    // cannot be made; the open handle is then kept.
    void Rebuild();
    OdbcEngine* Server() const { return server_.get(); }
    void Close();
    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }

    // Writes that stand or fall together: EndBatch(true) keeps them, false
    // takes them all back.
    void BeginBatch();
    void EndBatch(bool keep);

    // A statement kept prepared for the lifetime of the connection.
    Statement& Cached(const std::string& sql);

    std::vector<ErrorInfo>& Errors() { return errors_; }
    // Records the engine's last error in the error list and throws it.
    [[noreturn]] void Fail(int resultCode);
    [[noreturn]] void Fail(long number, const std::string& description);
    void RequireOpen() const;

private:
    Database() = default;
    void Configure();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
    std::vector<ErrorInfo> errors_;
    std::unique_ptr<OdbcEngine> server_;
};

// A prepared statement with the binding and stepping the layer needs.
class Statement {
public:
    Statement(Database& db, const std::string& sql);  // throws on a refused statement
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const Variant& value);  // index from 1
    void BindAll(const std::vector<Variant>& values);
    bool Step();  // true while a row is ready; throws on failure
    void Reset();
    sqlite3_stmt* Handle() const { return stmt_; }
    int ColumnCount() const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace ado
