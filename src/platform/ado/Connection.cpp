/*
 * Opens a SQLite file or a database server from a connection string, runs statements on it, and
 * copies, rebuilds or reconnects it. A string that OdbcEngine accepts goes to the server; other
 * strings are reduced to a file path. Both ways end in one Database, which is shared with whoever
 * asked for it through Shared(). Statements and transactions go through Execute, which first
 * reconnects a cut server and then clears the error list. A failed open keeps its errors in
 * closedErrors_, which Errors() shows while there is no Database.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/DdlTranslator.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"
#include "platform/ado/StorageFailure.h"
#include "platform/ado/TextCompare.h"

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace ado {

namespace {

std::string Trim(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The value of `key` in "key=value;key=value", or "" when absent.
std::string ValueOf(const std::string& connectionString, const char* key)
{
    // Each part is split at its first '=', so a value may hold more of them: " dbq = /p/a=b.db
    // ;X=1" with key "DBQ" gives "/p/a=b.db". The first matching key wins, even when its value is
    // empty.
    std::size_t start = 0;
    while (start <= connectionString.size()) {
        std::size_t end = connectionString.find(';', start);
        if (end == std::string::npos) end = connectionString.size();
        const std::string part = connectionString.substr(start, end - start);
        const auto equals = part.find('=');
        if (equals != std::string::npos && EqualsNoCase(Trim(part.substr(0, equals)), key))
            return Trim(part.substr(equals + 1));
        // After the last part, end is size(), so start becomes size() + 1 and the loop ends.
        start = end + 1;
    }
    return {};
}

// The database's journal mode as SQLite names it ("delete", "wal", ...).
std::string JournalMode(sqlite3* db)
{
    std::string mode;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        mode = text ? text : "";
    }
    // The text belongs to the statement, so it is copied into mode before this call. After a
    // failed prepare stmt is null, which SQLite accepts here.
    sqlite3_finalize(stmt);
    return mode;
}

bool HasJournalBeside(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path + "-journal", error) || std::filesystem::exists(path + "-wal", error);
}

bool WriteAll(int out, const char* data, std::size_t size)
{
    // write() may take only a part of the data, so each round goes on from where the last one
    // stopped. A call broken off by a signal is repeated.
    while (size > 0) {
        const ssize_t step = ::write(out, data, size);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        data += step;
        size -= std::size_t(step);
    }
    return true;
}

// The rest of `in` written to `out`, by the kernel where it can.
bool MoveAll(int in, int out)
{
    bool byRange = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t moved = 0;
        if (byRange) {
            // With null offsets the call uses and advances the file positions of both descriptors.
            // When the kernel cannot do it for these files, read() and write() therefore go on at
            // the same byte.
            moved = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
            if (moved < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                byRange = false;
                buffer.resize(std::size_t(1) << 16);
                continue;
            }
        } else {
            moved = ::read(in, buffer.data(), buffer.size());
            if (moved > 0 && !WriteAll(out, buffer.data(), std::size_t(moved))) return false;
        }
        // Zero means the end of the input for both ways of copying. An interrupted call goes round
        // again; any other error gives up.
        if (moved == 0) return true;
        if (moved < 0 && errno != EINTR) return false;
    }
}

// The bytes of `from` over those of `to`, which keeps its own permissions
// (a working copy stays writable when the plan file is not).
bool CopyBytes(const char* from, const std::string& to)
{
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool copied = out >= 0 && MoveAll(in, out);
    // A part of a database is no database: the copy page by page that
    // follows then starts from an empty file.
    if (out >= 0 && !copied) (void)!::ftruncate(out, 0);
    ::close(in);
    // A write error may only show when the file is closed, so a failed close counts as a failed
    // copy.
    if (out >= 0 && ::close(out) != 0) copied = false;
    return copied;
}

// The database file copied byte for byte while a read transaction keeps
// writers out: the same pages a copy page by page gives, at the speed of a
// file copy (a large plan is copied on every open). Taking the read lock
// first rolls back what an interrupted writer left, so the file then holds
// exactly the committed database. Not done (false) where the file alone
// would not be the whole database: this connection in a transaction, a
// database in memory or with a write-ahead log, or a journal beside the
// target that SQLite would play back into the copy.
bool CopyFileUnderReadLock(sqlite3* db, const std::string& path)
{
    const char* file = sqlite3_db_filename(db, "main");
    // SQLite gives a null or empty name for a database without a file of its own. Autocommit is
    // off inside a transaction, where the BEGIN below would fail.
    if (!file || !*file || !sqlite3_get_autocommit(db) || HasJournalBeside(path)) return false;
    if (JournalMode(db) == "wal") return false;
    // BEGIN alone takes no lock; reading sqlite_master is what takes it.
    if (sqlite3_exec(db, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // When BEGIN worked but the SELECT failed, the transaction is still open and would make
        // the next BEGIN on this connection fail.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // The source is checked after the read, when a journal left by an interrupted writer has been
    // played back. A journal that is still there, as the persist and truncate modes leave one,
    // sends the caller to the copy page by page.
    const bool copied = !HasJournalBeside(file) && CopyBytes(file, path);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return copied;
}

}  // namespace

Connection::~Connection() { Close(); }

std::string Connection::PathOf(const std::string& connectionString)
{
    // Without an '=' the whole string is the path. Otherwise DBQ goes before Data Source:
    // "DBQ=/a.db;Data Source=/b.db" gives "/a.db".
    if (connectionString.find('=') == std::string::npos) return Trim(connectionString);
    std::string path = ValueOf(connectionString, "DBQ");
    if (path.empty()) path = ValueOf(connectionString, "Data Source");
    return path;
}

void Connection::Open(const std::string& connectionString)
{
    if (OdbcEngine::Handles(connectionString)) return OpenServer(connectionString);
    OpenPath(PathOf(connectionString), connectionString);
}

void Connection::OpenServer(const std::string& connectionString)
{
    if (State() == adStateOpen) Raise(err::kObjectOpen);
    closedErrors_.clear();
    try {
        database_ = Database::OpenServer(connectionString);
    } catch (const Error& e) {
        closedErrors_.push_back({e.Number(), e.Description(), e.Source(), 0});
        throw;
    }
    // Set only after success, so a failed open leaves the former string in place.
    connectionString_ = connectionString;
}

bool Connection::Reopen()
{
    if (!database_ || !database_->Server()) return false;
    std::shared_ptr<Database> fresh;
    try {
        // The new connection is made before the old one is touched, so a failed login leaves
        // database_ and its error list usable.
        fresh = Database::OpenServer(connectionString_);
    } catch (const Error& e) {
        database_->Errors().push_back({e.Number(), e.Description(), e.Source(), 0});
        return false;
    }
    try {
        database_->Close();
    } catch (const Error&) {
        // The old connection is gone already: nothing is left to close.
    }
    // Whoever took the old Database from Shared() keeps that closed object and must call Shared()
    // again to reach the new one.
    database_ = std::move(fresh);
    return true;
}

void Connection::ReconnectIfCut()
{
    if (State() != adStateOpen) return;
    const OdbcEngine* server = database_->Server();
    // A reconnect starts a new session that knows nothing of an open transaction, so none is tried
    // while one is running.
    if (!server || !server->Cut() || server->InTransaction()) return;
    const auto now = std::chrono::steady_clock::now();
    if (reconnected_ && now - *reconnected_ < kReconnectPause) return;
    // Noted before the try, so a failed one starts the pause too: after a try at second 0, a call
    // at second 10 returns at once and one at second 30 tries again.
    reconnected_ = now;
    Reopen();
}

std::string Connection::ServerProduct() const
{
    return State() == adStateOpen && database_->Server() ? database_->Server()->Product() : std::string();
}

// The composed string only serves ConnectionString(). The path itself goes on unparsed, so a file
// named "a;b=c.db" opens under that name.
void Connection::OpenFile(const std::string& path) { OpenPath(path, "Data Source=" + path); }

void Connection::OpenPath(const std::string& path, const std::string& connectionString)
{
    if (State() == adStateOpen) Raise(err::kObjectOpen);
    closedErrors_.clear();
    // The checks throw inside the try, so their texts reach closedErrors_ as well as the caller.
    try {
        if (path.empty()) {
            const std::string dsn = ValueOf(connectionString, "DSN");
            throw Error(err::kProviderFailure,
                        dsn.empty() ? "Geen databasebestand in de verbindingsreeks opgegeven."
                                    : "Gegevensbron '" + dsn + "' niet gevonden en geen "
                                      "standaardstuurprogramma opgegeven.");
        }
        // Tested before the regular file check, which would report something else at this path,
        // such as a folder, as not found.
        if (const auto kind = StorageFailure::OtherKind(path))
            throw Error(err::kProviderFailure,
                        StorageFailure::Worded({StorageFailure::Cause::NotAFile, path, *kind},
                                               "Kan het bestand '" + path + "' niet openen: het is geen bestand."));
        if (!std::filesystem::is_regular_file(path))
            throw Error(err::kProviderFailure, "Kan het bestand '" + path + "' niet vinden.");
        database_ = Database::Open(path, false);
    } catch (const Error& e) {
        closedErrors_.push_back({e.Number(), e.Description(), "ADO", 0});
        throw;
    }
    connectionString_ = connectionString;
}

void Connection::Close()
{
    // Others may still share the Database, so it is closed explicitly; letting go of the pointer
    // alone would leave it open for them.
    if (database_) database_->Close();
    database_.reset();
}

ObjectStateEnum Connection::State() const
{
    return database_ && database_->IsOpen() ? adStateOpen : adStateClosed;
}

const std::string& Connection::FilePath() const
{
    static const std::string none;
    return database_ ? database_->Path() : none;
}

bool Connection::RebuildRemovedFile()
{
    if (State() != adStateOpen || database_->Server() || database_->Path().empty()) return false;
    std::error_code error;
    // A failed look at the path counts as "not removed", so a folder that cannot be read does not
    // lead to a rebuild.
    if (std::filesystem::exists(database_->Path(), error) || error) return false;
    std::filesystem::create_directories(std::filesystem::path(database_->Path()).parent_path(), error);
    database_->Rebuild();
    return true;
}

bool Connection::ReadOnly() const
{
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name, hence
    // the comparison with 1.
    return State() == adStateOpen && !database_->Server() && sqlite3_db_readonly(database_->Handle(), "main") == 1;
}

std::shared_ptr<Database> Connection::Shared() const
{
    if (State() != adStateOpen) Raise(err::kObjectClosed);
    return database_;
}

long Connection::Execute(const std::string& sql, const std::vector<Variant>& parameters)
{
    // Must come before Shared(), since a reconnect replaces database_. The local pointer then
    // keeps that Database alive until the call ends.
    ReconnectIfCut();
    auto database = Shared();
    database->Errors().clear();
    if (OdbcEngine* server = database->Server()) return server->Execute(sql, parameters);
    Statement statement(*database, DdlTranslator::Translate(sql));
    statement.BindAll(parameters);
    // The counter runs from the opening of the connection and includes rows changed by triggers,
    // so the difference belongs to this statement: 40 before and 43 after gives 3. Result rows are
    // stepped over and dropped, because the statement has to run to its end.
    const long before = sqlite3_total_changes(database->Handle());
    while (statement.Step()) {
    }
    return sqlite3_total_changes(database->Handle()) - before;
}

long long Connection::TotalChanges() const
{
    // A closed connection gives -1 as well, where Shared() would throw.
    if (State() != adStateOpen || database_->Server()) return -1;
    return sqlite3_total_changes64(database_->Handle());
}

void Connection::BeginTrans() { Execute("BEGIN"); }
void Connection::CommitTrans() { Execute("COMMIT"); }
void Connection::RollbackTrans() { Execute("ROLLBACK"); }

void Connection::Attach(const std::string& path, const std::string& alias)
{
    // ATTACH takes expressions for both names, so they are bound as values and quotes in them need
    // no escaping.
    Execute("ATTACH DATABASE ? AS ?", {Variant(path), Variant(alias)});
}

void Connection::Detach(const std::string& alias) { Execute("DETACH DATABASE ?", {Variant(alias)}); }

void Connection::CopyTo(const std::string& path)
{
    if (State() != adStateOpen) Raise(err::kObjectClosed);
    if (database_->Server()) Raise(err::kFeatureNotAvailable);
    if (CopyFileUnderReadLock(database_->Handle(), path)) return;
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", database_->Handle(), "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        } else {
            // The backup reports its errors on the target's handle, not on the source's.
            rc = sqlite3_errcode(target);
        }
    }
    // The message belongs to the target handle, so it is copied before the close. A failed open
    // usually still yields a handle that has to be closed; a null one is accepted.
    const std::string message = target ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
    sqlite3_close_v2(target);
    if (rc != SQLITE_OK) database_->Fail(err::kProviderFailure, message);
}

const std::vector<ErrorInfo>& Connection::Errors() const
{
    // The reference points into the current Database when there is one, so it must not be kept
    // across Close() or Reopen().
    return database_ ? database_->Errors() : closedErrors_;
}

void Connection::ClearErrors()
{
    closedErrors_.clear();
    if (database_) database_->Errors().clear();
}

void Connection::CreateDatabase(const std::string& path)
{
    if (std::filesystem::exists(path))
        throw Error(err::kProviderFailure, "Het bestand '" + path + "' bestaat al.");
    // The opened Database is not kept; a caller who wants to use the file opens it through a
    // Connection.
    Database::Open(path, true);
}

}  // namespace ado
