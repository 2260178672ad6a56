#pragma once
// What a database server needs differently from the SQL the program writes,
// in one place. The program writes SQLite's dialect with the names of its own
// design: [bracketed] or "quoted" names, Access column types in DDL, COLLATE
// NOCASE for case-blind compares. For PostgreSQL the types become the
// server's own (through the DDL translation), every quoted name is folded to
// lower case as the server folds bare names (so INI, [INI] and "ini" are one
// table, and [User] stays a name rather than the server's CURRENT_USER), and
// NOCASE is a case-blind collation the layer creates in the database.
//
// Rows are found again by the server's row address (ctid), the counterpart of
// SQLite's rowid; it changes with every update, so writes return the new one.

#include <cstdint>
#include <string>

namespace ado::SqlDialect {

enum class Server { Other, PostgreSQL };

Server ServerFor(const std::string& productName);  // as the driver names the product

std::string Translate(const std::string& sql, Server server);

// The statement that makes the case-blind collation, run once per connection.
std::string CollationStatement();

// The query with `column` (an expression with its alias) as an extra first
// column, or "" when the query's rows are not rows of its table (DISTINCT,
// GROUP BY, UNION ...).
std::string WithLeadingColumn(const std::string& selectSql, const std::string& column);
// The row address as a first column, and the condition on one bound address.
std::string RowAddressColumn();
std::string RowAddressCondition();

// Row addresses "(block,offset)" as a whole number and back; 0 when unknown.
std::int64_t RowAddressNumber(const std::string& text);
std::string RowAddressText(std::int64_t number);

// A name quoted for the server.
std::string QuoteName(const std::string& name);

}  // namespace ado::SqlDialect
