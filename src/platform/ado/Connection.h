#pragma once
// A connection to one database file. Opened from a connection string in any
// of the forms the program uses ("DBQ=path;...", "Data Source=path;..." or a
// plain path); a string that names an ODBC data source ("DSN=...") or an
// installed ODBC driver ("DRIVER=...") reaches a database server instead. Failures are thrown as ado::Error and also kept in Errors(),
// where the program's data-error dialog reads every text.

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Database.h"
#include "platform/ado/Variant.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ado {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Open(const std::string& connectionString);
    // Opens the database file at exactly this path, with nothing in it read
    // as parts of a connection string (a name may hold ';', '=' or blanks).
    void OpenFile(const std::string& path);
    void Close();
    // Connects to the server again with the same string, in place of a
    // connection that the server dropped (a restart): true when connected.
    // A failure keeps the old connection and adds its texts to Errors().
    // A database file is never reopened.
    bool Reopen();
    // A server connection that the deadline cut is connected again at the
    // next need, outside a transaction, and at most once in
    // kReconnectPause: a server that stays silent costs one more wait for
    // the login, not one per call.
    void ReconnectIfCut();
    static constexpr std::chrono::seconds kReconnectPause{30};
    ObjectStateEnum State() const;
    const std::string& ConnectionString() const { return connectionString_; }
    const std::string& FilePath() const;
    // For an open database file that was removed from its folder while open
    // (a cleaner of the temporary folder): the file is made again at its
    // path from the data the connection still reads, and the connection
    // goes on on it. False when the file is there (nothing done); throws
    // ado::Error when it cannot be made.
    bool RebuildRemovedFile();
    // Whether the open file could only be opened for reading.
    bool ReadOnly() const;
    // The server's product name as its driver tells it ("PostgreSQL"), or ""
    // for a database file.
    std::string ServerProduct() const;

    // Runs one statement; values are bound to its "?" parameters. Returns the
    // number of rows a data statement changed, 0 for other statements.
    long Execute(const std::string& sql, const std::vector<Variant>& parameters = {});

    // How many rows every data statement on the open file changed so far; -1
    // for a server, whose count is not known here.
    long long TotalChanges() const;

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // Makes another database file reachable under `alias` for table copies.
    void Attach(const std::string& path, const std::string& alias);
    void Detach(const std::string& alias);
    // Writes a consistent copy of the whole database over the database file
    // at `path` (which may be an empty file), the file as it is where that
    // is the whole database, else page by page. Nothing may have `path` open.
    void CopyTo(const std::string& path);

    const std::vector<ErrorInfo>& Errors() const;
    void ClearErrors();

    // The open file, shared with the recordsets opened on it.
    std::shared_ptr<Database> Shared() const;

    // Makes a new empty database file; an existing file is left alone and
    // raises an error.
    static void CreateDatabase(const std::string& path);
    // The file path a connection string names, or "" for a data source name.
    static std::string PathOf(const std::string& connectionString);

private:
    void OpenPath(const std::string& path, const std::string& connectionString);
    void OpenServer(const std::string& connectionString);

    std::shared_ptr<Database> database_;
    std::string connectionString_;
    std::vector<ErrorInfo> closedErrors_;
    std::optional<std::chrono::steady_clock::time_point> reconnected_;  // the last try
};

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace ado
