/*
 * Opens one ODBC connection, runs statements on it, loads query results into a RowStore and writes
 * changed rows back. Connect must finish first, since it sets server_, by which later SQL is
 * translated. Load notes the table and, where it can, each row's address; Insert, Update, Delete
 * and Reread then build their SQL from what the store holds. Transactions and batches share
 * inTransaction_ and batchDepth_, which decide between switching autocommit and using a savepoint.
 * Failures pass through Fail or FailWith, which add to the shared error list and then throw, so
 * code that tolerates a failure has to clear that list.
 */
#include "platform/ado/OdbcEngine.h"

#include "platform/ado/Error.h"
#include "platform/ado/OdbcStatement.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/TextCompare.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <set>

namespace ado {

namespace {

std::u16string Wide(const std::string& text) { return OdbcStatement::Wide(text); }

// The length counts UTF-16 units without the terminator. Where ODBC reports bytes, the caller
// divides by sizeof(SQLWCHAR) first.
std::string Narrow(const SQLWCHAR* text, std::size_t length)
{
    return OdbcStatement::Narrow(reinterpret_cast<const char16_t*>(text), length);
}

// The result points into the string itself, so the string must stay alive and unchanged until the
// driver call returns.
SQLWCHAR* Sql(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }

std::string Upper(std::string text)
{
    // The cast to unsigned char matters for bytes above 127: as negative numbers they would be
    // outside what toupper accepts.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone has no first character to keep; without this return, substr would be
    // called with npos and throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of `key` in "key=value;..." (braces around a value taken off),
// or none when the key is absent.
std::optional<std::string> KeyValue(const std::string& connectionString, const char* key)
{
    // Cuts the string at each semicolon and compares keys without regard to case or surrounding
    // blanks; the first match wins. With key "DRIVER", " Driver = {Some Name};Server=x" gives
    // "Some Name". A key with nothing after its equals sign yields an empty string, not none, so
    // it still counts as present.
    std::size_t start = 0;
    while (start < connectionString.size()) {
        std::size_t end = connectionString.find(';', start);
        // The last pair needs no closing semicolon: the end of the string stands in for it, and
        // start then moves past the size and ends the loop.
        if (end == std::string::npos) end = connectionString.size();
        const std::string part = connectionString.substr(start, end - start);
        const auto equals = part.find('=');
        if (equals != std::string::npos && EqualsNoCase(Trim(part.substr(0, equals)), key)) {
            std::string value = Trim(part.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '{' && value.back() == '}')
                value = value.substr(1, value.size() - 2);
            return value;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// A name with a slash is taken as the path of a driver file and looked up on disk; any other name
// is compared, case-blind, with the drivers the ODBC driver manager lists. A temporary environment
// handle serves for this, so the question can be asked before any connection exists.
bool DriverInstalled(const std::string& driver)
{
    if (driver.empty()) return false;
    std::error_code error;
    // The overload with an error code reports an unreadable path as false instead of throwing.
    if (driver.find('/') != std::string::npos) return std::filesystem::is_regular_file(driver, error);
    SQLHENV env = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return false;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLWCHAR name[512];
    SQLWCHAR attributes[2048];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (!found && SQL_SUCCEEDED(SQLDriversW(env, direction, name, 512, &nameLength, attributes, 2048,
                                               &attributesLength))) {
        // The manager reports the full length of a name even when it cut it to fit, so the length
        // is capped at the 511 units that the buffer holds beside its terminator.
        found = EqualsNoCase(Narrow(name, std::min<SQLSMALLINT>(nameLength, 511)), driver);
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

// Maps a five-character SQLSTATE to an error number by its class, the first two characters:
// "23505" becomes kIntegrityViolation. The two states for a missing table belong to class 42
// themselves, so they must be tested before the general "42" rule, or they would come out as
// syntax errors.
long NumberFor(const std::string& state)
{
    if (state.rfind("23", 0) == 0) return err::kIntegrityViolation;
    if (state == "42P01" || state == "42S02") return err::kTableNotFound;
    if (state.rfind("42", 0) == 0) return err::kSyntaxError;
    return err::kProviderFailure;
}

}  // namespace

// --- the connection ------------------------------------------------------

bool OdbcEngine::Handles(const std::string& connectionString)
{
    // DSN is looked at before DBQ, so a string that has both is still handled here. DBQ without
    // DSN is turned down even when its driver is installed.
    if (KeyValue(connectionString, "DSN")) return true;
    if (KeyValue(connectionString, "DBQ")) return false;
    const auto driver = KeyValue(connectionString, "DRIVER");
    return driver && DriverInstalled(*driver);
}

OdbcEngine::OdbcEngine(const std::string& connectionString, std::vector<ErrorInfo>& errors)
    : errors_(errors)
{
    // The destructor does not run for an object whose constructor threw, so the handles that
    // Connect had already allocated are freed here. The connection goes before the environment it
    // was allocated from, as ODBC requires.
    try {
        Connect(connectionString);
    } catch (...) {
        if (connection_) SQLFreeHandle(SQL_HANDLE_DBC, connection_);
        if (environment_) SQLFreeHandle(SQL_HANDLE_ENV, environment_);
        throw;
    }
}

namespace {

std::function<void(const std::string&)>& SilenceNotice()
{
    // One notice for the whole process, shared by all connections. As a local static it is
    // constructed at its first use, so it can be set during start-up whatever the order in which
    // other statics are initialized.
    static std::function<void(const std::string&)> notice;
    return notice;
}

}  // namespace

void OdbcEngine::SetSilenceNotice(std::function<void(const std::string& text)> notice)
{
    SilenceNotice() = std::move(notice);
}

std::string OdbcEngine::SilenceText()
{
    return "Er kwam binnen " + std::to_string(kStatementTimeoutSeconds) +
           " seconden geen antwoord van de server; de verbinding is verbroken.";
}

// Reached from Timed when the deadline cut a call off. The flag is set before the notice runs, so
// a call that the notice makes on this connection fails at once instead of waiting again. Later
// calls go from Timed straight to FailSilent, which is why the notice is given once per
// connection.
void OdbcEngine::BecomeSilent()
{
    silent_ = true;
    if (SilenceNotice()) SilenceNotice()(SilenceText());
    FailSilent();
}

void OdbcEngine::FailSilent() { FailWith(err::kProviderFailure, SilenceText()); }

OdbcEngine::~OdbcEngine()
{
    // Open work is rolled back first, because ODBC refuses to disconnect while a transaction is
    // active. The rollback uses the deadline directly and not Timed, which reports a cut by
    // throwing, and that must not happen in a destructor. On a silent connection the rollback is
    // left out, as there is no one to answer it.
    if (connection_) {
        bool cut = false;
        if (!silent_ && (inTransaction_ || batchDepth_ > 0))
            deadline_.Run(std::chrono::seconds(kStatementTimeoutSeconds),
                          [&] { return SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK); }, cut);
        SQLDisconnect(connection_);
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    }
    if (environment_) SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

void OdbcEngine::Connect(const std::string& connectionString)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_)))
        throw Error(err::kProviderFailure, "Het ODBC-stuurprogrammabeheer is niet beschikbaar.");
    // The ODBC version has to be set before a connection handle can be allocated from the
    // environment, and the login timeout below before the connection is opened.
    SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    Check(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_), SQL_HANDLE_ENV, environment_);
    SQLSetConnectAttr(connection_, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(kLoginTimeoutSeconds)), 0);
    std::u16string text = Wide(connectionString);
    SQLWCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    // The driver does not tell which sockets it opens, so they are found by difference: with {5,
    // 7} before and {5, 7, 9} after, descriptor 9 is this connection's and goes to the deadline.
    // Until Watch has been called the deadline has nothing to shut down, so the connecting call
    // relies on the login timeout instead.
    const std::set<int> before = OdbcDeadline::ServerSockets();
    const SQLRETURN rc = SQLDriverConnectW(connection_, nullptr, Sql(text), SQLSMALLINT(text.size()), completed,
                                           1024, &completedLength, SQL_DRIVER_NOPROMPT);
    std::vector<int> own;
    for (const int fd : OdbcDeadline::ServerSockets())
        if (!before.count(fd)) own.push_back(fd);
    deadline_.Watch(std::move(own));
    if (!SQL_SUCCEEDED(rc)) {
        // The driver's text, with the data source it was about.
        try {
            // Fail has already put the driver's own texts into the error list when it throws; the
            // data source name is added only to the error thrown on from here.
            Fail(SQL_HANDLE_DBC, connection_);
        } catch (const Error& e) {
            const auto dsn = KeyValue(connectionString, "DSN");
            if (!dsn) throw;
            throw Error(e.Number(), e.Description() + " (gegevensbron '" + *dsn + "')", e.Source());
        }
    }
    // SQLGetInfoW gives the length in bytes, hence the division: "PostgreSQL" is reported as 20
    // and read as 10 units. If the call fails, the product name stays empty and ServerFor decides
    // from that.
    SQLWCHAR name[256];
    SQLSMALLINT nameLength = 0;
    if (SQL_SUCCEEDED(SQLGetInfoW(connection_, SQL_DBMS_NAME, name, sizeof name, &nameLength)))
        product_ = Narrow(name, std::min<std::size_t>(nameLength / sizeof(SQLWCHAR), 255));
    // Must come before PrepareDatabase, which does its work for PostgreSQL alone and reads server_
    // to know.
    server_ = SqlDialect::ServerFor(product_);
    PrepareDatabase();
}

// The case-blind collation that translated tables declare; made once per
// database. Without the right to make it, tables that use it are refused
// with the server's own text.
void OdbcEngine::PrepareDatabase()
{
    if (server_ != SqlDialect::Server::PostgreSQL) return;
    try {
        OdbcStatement probe(*this);
        probe.Execute("SELECT 1 FROM pg_collation WHERE collname = 'nocase'");
        if (probe.Fetch()) return;
        // The probe's cursor is closed before the next statement runs on the same connection.
        probe.CloseCursor();
        OdbcStatement(*this).Execute(SqlDialect::CollationStatement());
    } catch (const Error&) {
    }
    // Fail records an error before it throws, so a refusal swallowed above would otherwise remain
    // in the caller's list although the connection is usable.
    errors_.clear();
}

void OdbcEngine::Check(short rc, short handleType, void* handle)
{
    if (!SQL_SUCCEEDED(rc)) Fail(handleType, handle);
}

// Collects all diagnostic records of the handle, in the driver's order, into the error list and
// throws the first. Line ends, semicolons and blanks at the end of a text are cut off. If the
// driver left no record, a general provider failure takes its place, so there is always something
// to throw.
void OdbcEngine::Fail(short handleType, void* handle)
{
    std::vector<ErrorInfo> found;
    SQLWCHAR state[6];
    SQLWCHAR message[2048];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1;
         SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, record, state, &native, message, 2048, &length));
         ++record) {
        std::string text = Narrow(message, std::min<SQLSMALLINT>(length, 2047));
        while (!text.empty() && (text.back() == '\n' || text.back() == ';' || text.back() == ' '))
            text.pop_back();
        found.push_back({NumberFor(Narrow(state, 5)), text, "ODBC", long(native)});
    }
    if (found.empty()) found.push_back({err::kProviderFailure, ErrorText(err::kProviderFailure), "ODBC", 0});
    errors_.insert(errors_.end(), found.begin(), found.end());
    throw Error(found.front().number, found.front().description, "ODBC");
}

// ODBC has no call to begin a transaction: with autocommit off, the next statement opens one, and
// it lasts until SQLEndTran.
void OdbcEngine::SetAutoCommit(bool on)
{
    Check(Timed([&] {
              return SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT,
                                       reinterpret_cast<SQLPOINTER>(
                                           static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                       0);
          }),
          SQL_HANDLE_DBC, connection_);
}

void OdbcEngine::EndTransaction(bool commit)
{
    // The result is kept and checked last, so that autocommit is switched back on even when the
    // server refused the commit.
    const SQLRETURN rc =
        Timed([&] { return SQLEndTran(SQL_HANDLE_DBC, connection_, commit ? SQL_COMMIT : SQL_ROLLBACK); });
    SetAutoCommit(true);
    Check(rc, SQL_HANDLE_DBC, connection_);
}

long OdbcEngine::Execute(const std::string& sql, const std::vector<Variant>& parameters)
{
    // Only these exact words, in any case and with blanks around them, steer the transaction;
    // "COMMIT;" goes to the server like any other statement.
    const std::string word = Upper(Trim(sql));
    if (word == "BEGIN" || word == "BEGIN TRANSACTION") {
        if (inTransaction_) FailWith(err::kProviderFailure, "Er loopt al een transactie.");
        // The flag follows the switch: if autocommit cannot be turned off, the exception leaves
        // the connection marked as having no transaction.
        SetAutoCommit(false);
        inTransaction_ = true;
        return 0;
    }
    if (word == "COMMIT" || word == "ROLLBACK") {
        // Ending a transaction that was not begun is accepted and does nothing.
        if (!inTransaction_) return 0;
        // Cleared before the server is asked, so a failed commit does not leave the connection
        // refusing the next BEGIN.
        inTransaction_ = false;
        EndTransaction(word == "COMMIT");
        return 0;
    }
    OdbcStatement statement(*this);
    statement.BindAll(parameters);
    statement.Execute(SqlDialect::Translate(sql, server_));
    // A statement with result columns counts as a query and gives 0. A driver may answer -1 when
    // it does not know the number of rows, which also becomes 0.
    return statement.Columns() == 0 ? std::max(0L, statement.RowCount()) : 0;
}

void OdbcEngine::FailWith(long number, const std::string& description)
{
    errors_.push_back({number, description, "ODBC", 0});
    throw Error(number, description, "ODBC");
}

// Inside a transaction the batch is a savepoint, so that it can be undone without losing the
// caller's earlier work; otherwise it becomes a transaction of its own. The depth goes up last, so
// a batch that failed to start is not counted. Each successful call needs one EndBatch.
void OdbcEngine::BeginBatch()
{
    if (inTransaction_) OdbcStatement(*this).Execute("SAVEPOINT update_batch");
    else SetAutoCommit(false);
    ++batchDepth_;
}

void OdbcEngine::EndBatch(bool keep)
{
    --batchDepth_;
    if (!inTransaction_) return EndTransaction(keep);
    // Rolling back to a savepoint leaves the savepoint in place, so the release below is needed in
    // both cases.
    if (!keep) OdbcStatement(*this).Execute("ROLLBACK TO SAVEPOINT update_batch");
    OdbcStatement(*this).Execute("RELEASE SAVEPOINT update_batch");
}

// --- reading rows ----------------------------------------------------------

namespace {

// The one base table every column comes from, or "".
std::string SingleTable(const std::vector<ColumnInfo>& columns)
{
    // One column without a base table, such as a computed one, or from a second table is enough
    // for an empty result, and Load then reads without row addresses.
    std::string table;
    for (const ColumnInfo& c : columns) {
        if (c.table.empty() || (!table.empty() && !EqualsNoCase(table, c.table))) return {};
        table = c.table;
    }
    return table;
}

}  // namespace

std::shared_ptr<RowStore> OdbcEngine::Load(std::shared_ptr<Database> db, const std::string& sql,
                                           const std::vector<Variant>& parameters)
{
    const std::string translated = SqlDialect::Translate(sql, server_);
    auto statement = std::make_unique<OdbcStatement>(*this);
    // Prepared before it is run, because the columns decide how it will be read: none means it is
    // a plain command, to be run once and answered with a null store.
    statement->Prepare(translated);
    int count = statement->Columns();
    if (count == 0) {
        statement->BindAll(parameters);
        statement->Execute();
        return nullptr;
    }
    auto store = std::make_shared<RowStore>();
    store->db_ = std::move(db);
    store->source_ = sql;
    store->parameters_ = parameters;
    for (int i = 1; i <= count; ++i) store->columns_.push_back(statement->Describe(i));
    int first = 1;
    const std::string table = SingleTable(store->columns_);
    // Rows of one table are found again by their address. A query the
    // address does not fit (a view, a join) is read without; inside a
    // transaction it is not tried, as a refused statement would end it.
    const bool addressable = server_ == SqlDialect::Server::PostgreSQL && !table.empty() && !inTransaction_ &&
                             batchDepth_ == 0 && Upper(translated).find("JOIN") == std::string::npos;
    const std::string addressed =
        addressable ? SqlDialect::WithLeadingColumn(translated, SqlDialect::RowAddressColumn()) : std::string();
    // The query is prepared a second time with the row address in front. It replaces the first
    // statement only if it has exactly one column more; if the server refuses it, the first one is
    // still prepared and is used as it is.
    if (!addressed.empty()) {
        try {
            auto withAddress = std::make_unique<OdbcStatement>(*this);
            withAddress->Prepare(addressed);
            if (withAddress->Columns() == count + 1) {
                statement = std::move(withAddress);
                store->rowidTable_ = table;
                first = 2;
            }
        } catch (const Error&) {
            errors_.clear();
        }
    }
    // Bound only now, since parameters belong to a statement handle and the handle may just have
    // been replaced.
    statement->BindAll(parameters);
    statement->Execute();
    store->IndexNames();
    store->KeepRowids(first == 2, -1);
    // The address goes into cells[count], behind the query's own columns, so width_ must already
    // include that cell when the buffer is made.
    std::vector<Variant> cells(store->width_);
    while (statement->Fetch()) {
        // With the address in result column 1, the query's first column (i = 0) is read from
        // column 2; without it, from column 1.
        for (int i = 0; i < count; ++i) cells[std::size_t(i)] = statement->Value(i + first, store->columns_[i].kind);
        if (first == 2)
            cells[std::size_t(count)] =
                Variant(static_cast<long long>(SqlDialect::RowAddressNumber(statement->Text(1).value_or(""))));
        store->AddRow(cells.data());
    }
    store->FinishRows();
    return store;
}

// --- writing rows ----------------------------------------------------------

std::string OdbcEngine::TableOf(const RowStore& store) const
{
    // A store loaded with addresses names its table itself. Otherwise the first column's table is
    // used, and a result whose first column has no base table cannot be written to.
    if (!store.rowidTable_.empty()) return store.rowidTable_;
    if (store.columns_.empty() || store.columns_.front().table.empty()) Raise(err::kFeatureNotAvailable);
    return store.columns_.front().table;
}

// How to find the row in `table`: by its row address, or by every value it
// had when read.
std::string OdbcEngine::WhereFor(const RowStore& store, const Row& row, const std::string& table,
                                 std::vector<Variant>& bind, std::vector<ColumnKind>& kinds) const
{
    // An address is used only for the table it was read from. Values are appended to bind, after
    // those an UPDATE has put there for its SET part, because the question marks are filled
    // strictly in order.
    const std::int64_t rowid = store.RowidOf(row);
    if (rowid != 0 && EqualsNoCase(table, store.rowidTable_)) {
        bind.push_back(Variant(SqlDialect::RowAddressText(rowid)));
        kinds.push_back(ColumnKind::Text);
        return " WHERE " + SqlDialect::RowAddressCondition();
    }
    std::string where;
    for (int i = 0; i < int(store.columns_.size()); ++i) {
        const ColumnInfo& c = store.columns_[i];
        // Columns of other tables do not describe this row, and binary contents are left out of
        // the comparison.
        if (!EqualsNoCase(c.table, table) || c.kind == ColumnKind::Bytes) continue;
        where += where.empty() ? " WHERE " : " AND ";
        // In SQL, "= NULL" matches no row, so a null needs its own test and takes no parameter.
        if (store.Underlying(row, i).IsNull()) {
            where += SqlDialect::QuoteName(c.origin) + " IS NULL";
        } else {
            where += SqlDialect::QuoteName(c.origin) + " = ?";
            bind.push_back(store.Underlying(row, i));
            kinds.push_back(c.kind);
        }
    }
    return where;
}

void OdbcEngine::Insert(RowStore& store, Row& row)
{
    const std::string table = TableOf(store);
    std::string names, marks;
    std::vector<Variant> bind;
    std::vector<ColumnKind> kinds;
    for (int i = 0; i < int(store.columns_.size()); ++i) {
        const Variant v = store.Value(row, i);
        // Cells that are null or were never filled are left out of the statement, so the server's
        // column defaults apply to them. When none remain, the row is inserted with DEFAULT
        // VALUES.
        if (!EqualsNoCase(store.columns_[i].table, table) || v.IsNull() || v.IsEmpty()) continue;
        names += (names.empty() ? "" : ", ") + SqlDialect::QuoteName(store.columns_[i].origin);
        marks += marks.empty() ? "?" : ", ?";
        bind.push_back(v);
        kinds.push_back(store.columns_[i].kind);
    }
    std::string sql = "INSERT INTO " + SqlDialect::QuoteName(table) +
                      (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
    // A store with row addresses asks for the new row's address in the same statement. Reread can
    // then fetch what the server filled in, such as defaults and generated keys.
    const bool addressed = EqualsNoCase(table, store.rowidTable_);
    if (addressed) sql += " RETURNING ctid::text";
    OdbcStatement insert(*this);
    insert.BindAll(bind, kinds);
    insert.Execute(sql);
    if (addressed && insert.Fetch()) {
        store.SetRowid(row, SqlDialect::RowAddressNumber(insert.Text(1).value_or("")));
        insert.CloseCursor();
        Reread(store, row);
    }
    // Reached only when nothing above threw, so a row whose insert failed remains new.
    row.isNew = false;
}

void OdbcEngine::Update(RowStore& store, Row& row)
{
    // A row from a join may have changes in several tables; each table gets its own statement with
    // just the columns whose value differs from the underlying one.
    for (const std::string& table : store.ChangedTables(row)) {
        std::string set;
        std::vector<Variant> bind;
        std::vector<ColumnKind> kinds;
        for (int i = 0; i < int(store.columns_.size()); ++i) {
            const ColumnInfo& c = store.columns_[i];
            if (!EqualsNoCase(c.table, table) || store.Value(row, i) == store.Underlying(row, i)) continue;
            set += (set.empty() ? "" : ", ") + SqlDialect::QuoteName(c.origin) + " = ?";
            bind.push_back(store.Value(row, i));
            kinds.push_back(c.kind);
        }
        const bool addressed = store.RowidOf(row) != 0 && EqualsNoCase(table, store.rowidTable_);
        // Has to follow the loop above: its parameters come after the SET values, as their
        // question marks do in the statement.
        const std::string where = WhereFor(store, row, table, bind, kinds);
        OdbcStatement update(*this);
        update.BindAll(bind, kinds);
        update.Execute("UPDATE " + SqlDialect::QuoteName(table) + " SET " + set + where +
                       (addressed ? " RETURNING ctid::text" : ""));
        // An update moves the row to a new address.
        if (addressed ? !update.Fetch() : update.RowCount() == 0)
            FailWith(err::kRowNotFound, ErrorText(err::kRowNotFound));
        // Without the new address, the next Update, Delete or Reread of this row would look for it
        // where it no longer is.
        if (addressed) store.SetRowid(row, SqlDialect::RowAddressNumber(update.Text(1).value_or("")));
    }
}

void OdbcEngine::Delete(RowStore& store, Row& row)
{
    const std::string table = TableOf(store);
    std::vector<Variant> bind;
    std::vector<ColumnKind> kinds;
    const std::string where = WhereFor(store, row, table, bind, kinds);
    OdbcStatement remove(*this);
    remove.BindAll(bind, kinds);
    remove.Execute("DELETE FROM " + SqlDialect::QuoteName(table) + where);
    // No row deleted means that it was removed or, when searched by its values, changed since it
    // was read; the caller gets that as an error.
    if (remove.RowCount() == 0) FailWith(err::kRowNotFound, ErrorText(err::kRowNotFound));
}

void OdbcEngine::Reread(RowStore& store, Row& row)
{
    const std::int64_t rowid = store.RowidOf(row);
    // Without an address there is no sure way back to the row, so its values stay as they are.
    if (store.rowidTable_.empty() || rowid == 0) return;
    std::string names;
    std::vector<int> indexes;
    for (int i = 0; i < int(store.columns_.size()); ++i) {
        if (!EqualsNoCase(store.columns_[i].table, store.rowidTable_)) continue;
        names += (names.empty() ? "" : ", ") + SqlDialect::QuoteName(store.columns_[i].origin);
        // Keeps the way back from the shortened column list: result column k + 1 belongs to store
        // column indexes[k].
        indexes.push_back(i);
    }
    if (names.empty()) return;
    OdbcStatement select(*this);
    select.BindAll({Variant(SqlDialect::RowAddressText(rowid))});
    select.Execute("SELECT " + names + " FROM " + SqlDialect::QuoteName(store.rowidTable_) + " WHERE " +
                   SqlDialect::RowAddressCondition());
    if (!select.Fetch()) FailWith(err::kRowNotFound, ErrorText(err::kRowNotFound));
    for (std::size_t k = 0; k < indexes.size(); ++k)
        store.SetValue(row, indexes[k], select.Value(int(k + 1), store.columns_[indexes[k]].kind));
    store.DropUnderlying(row);
}

}  // namespace ado
