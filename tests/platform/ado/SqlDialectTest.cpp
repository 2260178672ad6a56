/*
 * Checks, on plain text with no database opened, how statements are rewritten for PostgreSQL and
 * left alone for other servers. It also covers the helpers that turn a row address into a number
 * and back, put a column in front of a select list, and pick the server from a name.
 */
#include "platform/ado/SqlDialect.h"

#include <gtest/gtest.h>

using ado::SqlDialect::Server;

TEST(SqlDialectTest, StatementsForPostgreSqlTakeItsTypesAndLowerCaseQuotedNames)
{
    // Bare names keep their case because PostgreSQL folds them itself; quoted ones must be folded
    // in the text, so INI stays while [User] becomes "user".
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"CREATE TABLE INI ([User] TEXT(50), [Data] MEMO);",
         "CREATE TABLE INI (\"user\" VARCHAR(50) COLLATE NOCASE, \"data\" TEXT COLLATE NOCASE)"},
        {"CREATE TABLE T (ID COUNTER PRIMARY KEY, b BIT, d DOUBLE, n BYTE, c CURRENCY, o LONGBINARY, "
         "t DATETIME, k CHAR(2))",
         "CREATE TABLE T (ID SERIAL PRIMARY KEY, b BOOLEAN, d DOUBLE PRECISION, n SMALLINT, c NUMERIC(19,4), "
         "o BYTEA, t TIMESTAMP, k CHAR(2) COLLATE NOCASE)"},
        {"ALTER TABLE Element ADD sEenheid TEXT(10)",
         "ALTER TABLE Element ADD COLUMN sEenheid VARCHAR(10) COLLATE NOCASE"},
        {"SELECT * FROM \"INI\" WHERE [User] = ? COLLATE NOCASE",
         "SELECT * FROM \"ini\" WHERE \"user\" = ? COLLATE NOCASE"},
        {"SELECT \"A\"\"b\" FROM `T`", "SELECT \"a\"\"b\" FROM \"t\""},
        // Texts between single quotes stay as they are, quotes and brackets included.
        {"UPDATE INI SET Data = '[User] \"X\" it''s' WHERE Entry = 'A'",
         "UPDATE INI SET Data = '[User] \"X\" it''s' WHERE Entry = 'A'"},
        {"SELECT 1 -- [Opmerking]\n", "SELECT 1 -- [Opmerking]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ado::SqlDialect::Translate(c.in, Server::PostgreSQL), c.out) << c.in;
    // Even the closing semicolon stays here, which the PostgreSQL route drops.
    EXPECT_EQ(ado::SqlDialect::Translate("SELECT [a] FROM T;", Server::Other), "SELECT [a] FROM T;");
}

TEST(SqlDialectTest, RowAddressesAndLeadingColumns)
{
    EXPECT_EQ(ado::SqlDialect::RowAddressText(ado::SqlDialect::RowAddressNumber("(12345,7)")), "(12345,7)");
    // Zero means no row: PostgreSQL counts the places in a block from 1.
    EXPECT_EQ(ado::SqlDialect::RowAddressNumber("(0,0)"), 0);
    EXPECT_EQ(ado::SqlDialect::RowAddressNumber("rommel"), 0);
    EXPECT_EQ(ado::SqlDialect::WithLeadingColumn("SELECT * FROM INI", "x AS y"), "SELECT x AS y,  * FROM INI");
    // An extra column would change which rows DISTINCT or UNION merge, or break the grouping, so
    // the answer is empty.
    for (const char* sql : {"SELECT DISTINCT a FROM T", "SELECT a FROM T GROUP BY a", "SELECT a FROM T UNION "
                            "SELECT b FROM U", "UPDATE T SET a = 1"})
        EXPECT_EQ(ado::SqlDialect::WithLeadingColumn(sql, "x"), "") << sql;
    EXPECT_EQ(ado::SqlDialect::ServerFor("PostgreSQL"), Server::PostgreSQL);
    EXPECT_EQ(ado::SqlDialect::ServerFor("SQLite"), Server::Other);
}
