#pragma once
// The data layer's road to a database server: one ODBC connection through
// unixODBC, used for connection strings that name a data source ("DSN=...")
// or an installed ODBC driver ("DRIVER=..."). It runs statements with every
// value bound, reads query results into the same client-side rows that
// recordsets walk over SQLite, and writes changed rows back; what the server
// needs differently in the SQL is left to SqlDialect.
//
// Texts go to the driver and back as UTF-16, so they arrive unchanged
// whatever the process's locale. Connecting gives up after a few seconds,
// and so does every call that waits for the server (see OdbcDeadline): a
// server that stops answering then fails the call as the server's silence,
// told once through the silence notice, and the connection is dead.

#include "platform/ado/Database.h"
#include "platform/ado/OdbcDeadline.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/SqlDialect.h"
#include "platform/ado/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ado {

class OdbcEngine {
public:
    static constexpr long kLoginTimeoutSeconds = 5;
    static constexpr long kStatementTimeoutSeconds = 5;

    // Called once for a connection whose server did not answer in time,
    // with the text the failure then carries; the program tells the user.
    static void SetSilenceNotice(std::function<void(const std::string& text)> notice);
    static std::string SilenceText();

    // True for a string with a DSN key, or with a DRIVER key that names an
    // installed ODBC driver (by name or as the driver's file).
    static bool Handles(const std::string& connectionString);

    // Connects; a refusal throws ado::Error with the driver's texts, which
    // also go into `errors` (the connection's error list).
    OdbcEngine(const std::string& connectionString, std::vector<ErrorInfo>& errors);
    ~OdbcEngine();
    OdbcEngine(const OdbcEngine&) = delete;
    OdbcEngine& operator=(const OdbcEngine&) = delete;

    const std::string& Product() const { return product_; }
    // Whether the deadline cut the connection off: every call fails at once.
    bool Cut() const { return silent_; }
    // Whether a transaction or a batch is open: a cut one stays failed until
    // it is ended, all of it or none.
    bool InTransaction() const { return inTransaction_ || batchDepth_ > 0; }

    // Rows changed by a data statement, 0 for others. BEGIN, COMMIT and
    // ROLLBACK work the connection's transaction.
    long Execute(const std::string& sql, const std::vector<Variant>& parameters);
    // The rows of a query; none when the statement returns no rows (it has
    // then been run).
    std::shared_ptr<RowStore> Load(std::shared_ptr<Database> db, const std::string& sql,
                                   const std::vector<Variant>& parameters);

    void Insert(RowStore& store, Row& row);
    void Update(RowStore& store, Row& row);
    void Delete(RowStore& store, Row& row);
    void Reread(RowStore& store, Row& row);

    void BeginBatch();
    void EndBatch(bool keep);

private:
    friend class OdbcStatement;  // reaches the connection and reports through Fail

    void Connect(const std::string& connectionString);
    void PrepareDatabase();
    void SetAutoCommit(bool on);
    void EndTransaction(bool commit);
    // The driver's diagnostics of the handle into the error list, thrown.
    [[noreturn]] void Fail(short handleType, void* handle);
    [[noreturn]] void FailWith(long number, const std::string& description);
    void Check(short result, short handleType, void* handle);
    // Runs one driver call that may wait for the server under the deadline;
    // cut off, or on a connection cut off before, it fails as the silence.
    template <class Call>
    short Timed(Call call)
    {
        if (silent_) FailSilent();
        bool cut = false;
        const short rc = deadline_.Run(std::chrono::seconds(kStatementTimeoutSeconds), call, cut);
        if (cut) BecomeSilent();
        return rc;
    }
    [[noreturn]] void BecomeSilent();
    [[noreturn]] void FailSilent();
    std::string WhereFor(const RowStore& store, const Row& row, const std::string& table,
                         std::vector<Variant>& bind, std::vector<ColumnKind>& kinds) const;
    std::string TableOf(const RowStore& store) const;

    std::vector<ErrorInfo>& errors_;
    void* environment_ = nullptr;
    void* connection_ = nullptr;
    std::string product_;
    SqlDialect::Server server_ = SqlDialect::Server::Other;
    bool inTransaction_ = false;
    int batchDepth_ = 0;
    OdbcDeadline deadline_;
    bool silent_ = false;  // the deadline cut the connection off
};

}  // namespace ado
