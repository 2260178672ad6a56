#pragma once
// The bare database work a figure is measured against: a query prepared and
// stepped through with sqlite3_step, every column of every row read once.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Steps through `sql` with whole-number `parameters` bound in order; answers
// the rows read.
long BareStep(sqlite3* db, const std::string& sql, const std::vector<std::int64_t>& parameters = {});

// A read-only connection of its own to a plan file, closed with the object.
class BareDatabase {
public:
    explicit BareDatabase(const std::string& path);
    ~BareDatabase();
    BareDatabase(const BareDatabase&) = delete;
    BareDatabase& operator=(const BareDatabase&) = delete;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace bench
