/*
 * Feeds Access-style statements to ado::DdlTranslator::Translate and compares the result, spacing
 * included, with the SQLite text it must become.
 */
#include "platform/ado/DdlTranslator.h"

#include <gtest/gtest.h>

TEST(DdlTranslatorTest, AccessColumnTypesBecomeSqliteDeclarations)
{
    // Text columns gain COLLATE NOCASE so that they compare without case, and TEXT without a size
    // becomes TEXT(255). A leading comment is dropped. The last two pairs must come back
    // unchanged: a query, and an insert whose quoted text merely looks like a column type.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"CREATE TABLE T (ID LONG PRIMARY KEY, sCode TEXT(50), mNote MEMO, bOk BIT, dX DOUBLE)",
         "CREATE TABLE T (ID INTEGER PRIMARY KEY, sCode TEXT(50) COLLATE NOCASE, "
         "mNote TEXT COLLATE NOCASE, bOk BIT, dX REAL)"},
        {"create table [INI] ([User] TEXT, [Data] MEMO NOT NULL)",
         "create table [INI] ([User] TEXT(255) COLLATE NOCASE, [Data] TEXT COLLATE NOCASE NOT NULL)"},
        {"ALTER TABLE Element ADD COLUMN sEenheid TEXT(50)",
         "ALTER TABLE Element ADD COLUMN sEenheid TEXT(50) COLLATE NOCASE"},
        {"ALTER TABLE Foto ADD oleFoto LONGBINARY", "ALTER TABLE Foto ADD COLUMN oleFoto BLOB"},
        {"CREATE TABLE G (ID_Gebrek LONG, CONSTRAINT Gebrek PRIMARY KEY (ID_Gebrek))",
         "CREATE TABLE G (ID_Gebrek INTEGER, CONSTRAINT Gebrek PRIMARY KEY ( ID_Gebrek ))"},
        {"-- Tree links: no key of its own.\nCREATE TABLE Koppel (ID_Parent LONG, sType TEXT(1))",
         "CREATE TABLE Koppel (ID_Parent INTEGER, sType TEXT(1) COLLATE NOCASE)"},
        {"/* note */ CREATE TABLE B (sOmschrijving TEXT(50))",
         "CREATE TABLE B (sOmschrijving TEXT(50) COLLATE NOCASE)"},
        {"SELECT * FROM Element", "SELECT * FROM Element"},
        {"INSERT INTO T VALUES ('TEXT(5)')", "INSERT INTO T VALUES ('TEXT(5)')"},
    };
    for (const Case& c : cases) EXPECT_EQ(ado::DdlTranslator::Translate(c.in), c.out) << c.in;
}
