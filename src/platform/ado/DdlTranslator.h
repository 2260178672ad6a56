#pragma once
// Column types in CREATE TABLE and ALTER TABLE ... ADD statements, written as
// the program has always written them, become SQLite declarations that keep
// the same meaning: LONG becomes INTEGER, MEMO long text, TEXT(n) keeps its
// size, BIT stays a flag stored as 1/0, DOUBLE becomes REAL, byte data BLOB.
// Every text column compares without regard to case. Other statements pass
// unchanged. For a PostgreSQL server the same meanings take that server's
// type names (TEXT(n) VARCHAR(n), BIT BOOLEAN, DOUBLE DOUBLE PRECISION ...).

#include <string>

namespace ado::DdlTranslator {

enum class Target { SQLite, PostgreSQL };

std::string Translate(const std::string& statement, Target target = Target::SQLite);

}  // namespace ado::DdlTranslator
