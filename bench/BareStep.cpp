#include "BareStep.h"

#include <benchmark/benchmark.h>

namespace bench {

long BareStep(sqlite3* db, const std::string& sql, const std::vector<std::int64_t>& parameters)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        sqlite3_bind_int64(stmt, int(i + 1), parameters[i]);
    const int columns = sqlite3_column_count(stmt);
    long rows = 0;
    double sum = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_FLOAT: sum += sqlite3_column_double(stmt, i); break;
            case SQLITE_INTEGER: sum += double(sqlite3_column_int64(stmt, i)); break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
                bytes += std::size_t(sqlite3_column_bytes(stmt, i));
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

// Opened as the program opens its databases, without the connection's own
// mutex (they are used from one thread): a serialised connection locks and
// unlocks it for every column read, which would make the bare work look
// slower than the engine's part of the program's reading is.
BareDatabase::BareDatabase(const std::string& path)
{
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
}

BareDatabase::~BareDatabase() { sqlite3_close(db_); }

}  // namespace bench
