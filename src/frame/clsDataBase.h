#pragma once
// The program's wrapper of one database connection, which it owns: connects
// by connection string, tells which kind of database it reaches, runs
// statements, opens recordsets and reads single values by SQL, and saves,
// cancels or deletes rows of recordsets its callers own.
//
// Failures are reported as each member says: a message box (connecting,
// opening a recordset), the dialog "Gegevensfout" (saving or cancelling
// edited rows), or only through the result. Values that come from a user or a
// file are passed as `parameters`, bound to the "?" marks of the SQL text.

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <memory>
#include <string>
#include <vector>

class clsDataBase {
public:
    enum eDatabaseType { dbNone = -1, dbAccess = 1, dbSqlServer = 2 };

    clsDataBase() = default;
    ~clsDataBase();
    clsDataBase(const clsDataBase&) = delete;
    clsDataBase& operator=(const clsDataBase&) = delete;

    const std::string& ConnectionString() const { return connectionString_; }
    // Connects when the string differs from the current one (closing the
    // old connection first). A failure shows "Fout bij het verbinden!" and
    // leaves the wrapper without a connection; the caller tests Active().
    void SetConnectionString(const std::string& connectionString);
    // Connects to the database file at exactly this path, the same way; no
    // character of the name (";", "=", braces, quotes) is read as part of a
    // connection string. A file database is of the desktop type.
    void SetDatabaseFile(const std::string& path);

    ado::Connection* Connection() const { return connection_.get(); }
    bool Active() const;
    // For a server connection that no longer answers (the server was
    // restarted, or is gone): connects again once with the same string.
    // True when a new connection is there to try again on; false for a
    // connection that still answers, a database file, or a server still
    // gone. Says nothing: the caller tells of what then fails.
    bool Reconnect();
    // -1 none, 1 an Access database (the string holds "MS Access"), 2 a
    // server database (the string holds "SQL Server", or the connection
    // reaches a PostgreSQL server).
    long DatabaseType() const { return databaseType_; }

    // The number of records affected; -1 on failure, without a message.
    long Execute(const std::string& sql, const std::vector<ado::Variant>& parameters = {});

    // The field of the query's first row; `valueOnError` when there is no row,
    // the field is Null or the query fails.
    ado::Variant TableValue(const std::string& sql, const std::string& field,
                            const ado::Variant& valueOnError,
                            const std::vector<ado::Variant>& parameters = {});

    // A new open recordset, or none for a statement that returns no rows. A
    // failing query shows its error number and text and gives none.
    ado::RecordsetPtr Recordset(const std::string& sql, ado::CursorTypeEnum cursor,
                                ado::LockTypeEnum lock,
                                const std::vector<ado::Variant>& parameters = {});

    // Closes the recordset if open and empties the variable; errors ignored.
    void CloseRecordset(ado::RecordsetPtr& recordset);

    // Writes the pending changes of a detached recordset through this
    // connection; false with the error's number and text on failure.
    bool SaveRecordset(ado::Recordset& recordset, long& errorNumber, std::string& errorText);

    // 0 when saved (or cancelled), else the choice made in "Gegevensfout":
    // 1 try again (call again with the same recordset), 2 re-read the data,
    // 3 give the changes up.
    long UpdateRecordset(ado::Recordset& recordset);
    long CancelRecordset(ado::Recordset& recordset);

    // Deletes the rows matching `filter` through a clone, so the recordset
    // keeps its own position and filter; the number of rows deleted (so far,
    // when a deletion fails).
    long DeleteRecords(ado::Recordset& recordset, const std::string& filter);

private:
    void Establish(const std::string& target, bool file);
    void Connect(const std::string& target, bool file);
    void DeriveType();
    long AskAfterFailure(const std::exception& failure);

    std::unique_ptr<ado::Connection> connection_;
    std::string connectionString_;
    long databaseType_ = dbNone;
    std::string target_;  // what was connected to: a connection string or a file's path
    bool file_ = false;
};
