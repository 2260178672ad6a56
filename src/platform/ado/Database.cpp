/*
 * Opens and sets up a SQLite handle, or hands work to an ODBC engine when one is connected, and
 * wraps prepared statements for the rest of the layer. Open makes the handle and Configure equips
 * it with the collation and LIKE function; Rebuild calls Configure again because these belong to a
 * handle, not to the file. Statements borrow the handle, so the cache is emptied before a handle
 * is closed. A statement that fails goes through Fail, which adds to the connection's error list
 * before it throws; a failed Open or RequireOpen throws without an entry there.
 */
#include "platform/ado/Database.h"
#include "platform/ado/StorageFailure.h"

#include "platform/ado/DateText.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"
#include "platform/ado/TextCompare.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace ado {

namespace {

// Takes the place of SQLite's own NOCASE, which folds only ASCII letters. Indexes on NOCASE
// columns are ordered by this function, so a change in its results puts existing indexes out of
// order.
int CollateNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return CompareNoCase(std::string_view(static_cast<const char*>(a), lengthA),
                         std::string_view(static_cast<const char*>(b), lengthB));
}

// LIKE with every letter folded, not only those of ASCII: "%" any run, "_"
// one character, and an optional escape character.
void LikeFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    // One NULL argument makes the answer NULL, as SQL expects of LIKE.
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    // sqlite3_value_text may convert the value, so it has to run before sqlite3_value_bytes gives
    // the length.
    const auto text = [&](int i) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[i]));
        return std::string_view(bytes ? bytes : "", std::size_t(sqlite3_value_bytes(values[i])));
    };
    char32_t escape = 0;
    if (count == 3) {
        const std::string_view given = text(2);
        // The size counts bytes, so an escape character outside ASCII, two or more bytes in UTF-8,
        // is refused too.
        if (given.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<unsigned char>(given[0]);
    }
    // SQLite passes "x LIKE y" as like(y, x): the pattern is argument 0 and the text argument 1,
    // hence the swap.
    sqlite3_result_int(context, LikeNoCase(text(1), text(0), {U"%", U"_", escape}) ? 1 : 0);
}

long NumberFor(int resultCode, const char* message)
{
    // Extended codes keep the primary code in their low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
    // and 2067 & 0xFF gives 19, SQLITE_CONSTRAINT.
    const int primary = resultCode & 0xFF;
    if (primary == SQLITE_CONSTRAINT) return err::kIntegrityViolation;
    // SQLITE_ERROR covers a missing table, a missing column and bad syntax alike; only the message
    // tells them apart.
    if (primary == SQLITE_ERROR && message) {
        if (std::strstr(message, "no such table")) return err::kTableNotFound;
        if (std::strstr(message, "syntax error") || std::strstr(message, "no such column"))
            return err::kSyntaxError;
    }
    return err::kProviderFailure;
}

// Whether the file's header says it keeps a write-ahead log. Such a file is
// not ours: our databases keep their journal beside them and are one
// self-contained file when closed. Opening one would change it (its log is
// folded in, its header rewritten), so it is refused untouched.
bool KeepsWriteAheadLog(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char header[20] = {};
    // A file shorter than 20 bytes counts as having no log and is left for SQLite to judge.
    if (!file.read(header, sizeof header)) return false;
    // Sixteen bytes include the zero that ends the literal, which is part of the signature. Bytes
    // 18 and 19 are the format's write and read versions, where 2 means a write-ahead log.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
    return header[18] == 2 || header[19] == 2;
}

}  // namespace

std::shared_ptr<Database> Database::Open(const std::string& path, bool create)
{
    if (!create && KeepsWriteAheadLog(path))
        throw Error(err::kProviderFailure, "Het bestand '" + path +
                                               "' is geen geldige database: het houdt een schrijflogboek (WAL) bij.");
    std::shared_ptr<Database> database(new Database);
    database->path_ = path;
    // The program uses its databases from one thread only.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &database->db_, flags, nullptr);
    if (rc == SQLITE_READONLY || rc == SQLITE_PERM || rc == SQLITE_CANTOPEN) {
        // A file that cannot be opened for writing is tried once more read-only. SQLite usually
        // gives a handle even when opening fails, so the first is closed before db_ is
        // overwritten.
        if (!create && database->db_) {
            sqlite3_close(database->db_);
            database->db_ = nullptr;
            rc = sqlite3_open_v2(path.c_str(), &database->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        // Without a handle there is no message to ask for: SQLite could not allocate one. The
        // throw destroys the Database, and its Close releases a handle that failed to open.
        const std::string message = database->db_ ? sqlite3_errmsg(database->db_) : "geen geheugen";
        throw Error(err::kProviderFailure, "Kan het bestand '" + path + "' niet openen: " + message);
    }
    database->Configure();
    return database;
}

std::shared_ptr<Database> Database::OpenServer(const std::string& connectionString)
{
    std::shared_ptr<Database> database(new Database);
    database->server_ = std::make_unique<OdbcEngine>(connectionString, database->errors_);
    return database;
}

void Database::BeginBatch()
{
    if (server_) return server_->BeginBatch();
    // A savepoint starts a transaction when none is open and nests inside one that is.
    Statement(*this, "SAVEPOINT update_batch").Step();
}

void Database::EndBatch(bool keep)
{
    if (server_) return server_->EndBatch(keep);
    // ROLLBACK TO undoes the writes but leaves the savepoint standing, so RELEASE must follow in
    // both cases. Releasing the outermost savepoint commits.
    if (!keep) Statement(*this, "ROLLBACK TO update_batch").Step();
    Statement(*this, "RELEASE update_batch").Step();
}

void Database::Configure()
{
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_create_collation(db_, "NOCASE", SQLITE_UTF8, nullptr, CollateNoCase);
    // A plain LIKE calls the form with two arguments and LIKE ... ESCAPE the one with three, so
    // both are replaced.
    for (int arguments : {2, 3})
        sqlite3_create_function(db_, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, LikeFunction,
                                nullptr, nullptr);
    // Reading the schema tells a damaged or foreign file at once.
    char* message = nullptr;
    int rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        // Read before Close, which gives up the handle that holds it.
        const int systemError = sqlite3_system_errno(db_);
        Close();
        throw Error(err::kProviderFailure,
                    StorageFailure::Text(rc, systemError, path_,
                                         "Het bestand '" + path_ + "' is geen geldige database: " + text));
    }
}

void Database::Rebuild()
{
    RequireOpen();
    if (server_) Raise(err::kFeatureNotAvailable);
    // The new handle stays local until the copy has succeeded, so a failure leaves db_ as it was.
    sqlite3* fresh = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &fresh,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    int systemError = fresh ? sqlite3_system_errno(fresh) : 0;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(fresh, "main", db_, "main");
        // A step of -1 copies all pages at once and reports success as SQLITE_DONE. Only then does
        // the result of finish count; a failed step keeps its own code.
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(fresh);
        const int finished = backup ? sqlite3_backup_finish(backup) : rc;
        if (rc == SQLITE_DONE) rc = finished;
        systemError = sqlite3_system_errno(fresh);
    }
    if (rc != SQLITE_OK) {
        const std::string text = StorageFailure::Text(rc, systemError, path_, sqlite3_errstr(rc));
        sqlite3_close_v2(fresh);
        std::remove(path_.c_str());
        Fail(err::kProviderFailure, text);
    }
    // The statements kept were made on the old handle.
    cache_.clear();
    sqlite3_close_v2(db_);
    db_ = fresh;
    Configure();
}

Database::~Database() { Close(); }

void Database::Close()
{
    cache_.clear();
    // sqlite3_close_v2 puts off the real closing while statements outside the cache still exist.
    // Clearing db_ lets the destructor follow an earlier Close.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    server_.reset();
}

Statement& Database::Cached(const std::string& sql)
{
    // The same text yields the same statement, reset and with its bindings cleared, so a caller
    // must be done with its rows before the text is asked for again.
    auto found = cache_.find(sql);
    if (found != cache_.end()) {
        found->second->Reset();
        return *found->second;
    }
    // Built before it is stored, so refused SQL throws and leaves no entry. The map holds
    // pointers, so the reference survives its growth and ends when Close or Rebuild clears the
    // cache.
    auto statement = std::make_unique<Statement>(*this, sql);
    Statement& result = *statement;
    cache_.emplace(sql, std::move(statement));
    return result;
}

void Database::RequireOpen() const
{
    if (!IsOpen()) Raise(err::kObjectClosed);
}

void Database::Fail(int resultCode)
{
    const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode);
    const long number = NumberFor(resultCode, message);
    const std::string text =
        StorageFailure::Text(resultCode, db_ ? sqlite3_system_errno(db_) : 0, path_, message);
    errors_.push_back({number, text, "SQLite", resultCode});
    throw Error(number, text);
}

void Database::Fail(long number, const std::string& description)
{
    errors_.push_back({number, description, "ADO", 0});
    throw Error(number, description);
}

Statement::Statement(Database& db, const std::string& sql) : db_(db)
{
    db.RequireOpen();
    const int rc = sqlite3_prepare_v2(db.Handle(), sql.c_str(), int(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc);
    // SQLite accepts a text of only blanks or comments but returns no statement for it.
    if (!stmt_) db.Fail(err::kSyntaxError, "Lege opdracht");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Bind(int index, const Variant& value)
{
    switch (value.Type()) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the value, or the local date text below,
    // may be gone before Step.
    case VarType::Text:
        sqlite3_bind_text(stmt_, index, value.AsText().data(), int(value.AsText().size()),
                          SQLITE_TRANSIENT);
        break;
    case VarType::Long: sqlite3_bind_int64(stmt_, index, value.AsLong()); break;
    case VarType::Double: sqlite3_bind_double(stmt_, index, value.AsDouble()); break;
    case VarType::Bool: sqlite3_bind_int(stmt_, index, value.AsBool() ? 1 : 0); break;
    case VarType::Date: {
        const std::string text = DateText::Format(value.AsDate());
        sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Bytes: {
        const Bytes& bytes = value.AsBytes();
        sqlite3_bind_blob(stmt_, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    // Null and Empty are both stored as NULL.
    default: sqlite3_bind_null(stmt_, index); break;
    }
}

void Statement::BindAll(const std::vector<Variant>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) Bind(int(i + 1), values[i]);
}

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed run, so that a cached statement does not stay halfway; rc already holds the
    // code that Fail needs.
    sqlite3_reset(stmt_);
    db_.Fail(rc);
}

void Statement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

}  // namespace ado
