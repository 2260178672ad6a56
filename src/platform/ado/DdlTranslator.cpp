/*
 * Rewrites the column types of CREATE TABLE and ALTER TABLE ... ADD by cutting the statement into
 * tokens and joining them again. Translate picks the statement kind, and the two translators split
 * off column definitions for ColumnDefinition, which asks MapType for the SQLite type and, for a
 * server, turns that into the PostgreSQL name. An empty result from a translator means it could
 * not follow the statement, and Translate then returns the input as it came. Translated text loses
 * its comments and original spacing.
 */
#include "platform/ado/DdlTranslator.h"

#include "platform/ado/TextCompare.h"

#include <cctype>
#include <vector>

namespace ado::DdlTranslator {

namespace {

// Quoted names keep their quotes and have word false, so a column called [Date] or "Primary" is
// never taken for a type or keyword.
struct Token {
    std::string text;
    bool word = false;  // a bare identifier or keyword
};

std::vector<Token> Tokenize(const std::string& sql)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Comments, such as the notes above a table in a schema file.
        if (sql.compare(i, 2, "--") == 0) {
            i = sql.find('\n', i);
            if (i == std::string::npos) i = sql.size();
            continue;
        }
        if (sql.compare(i, 2, "/*") == 0) {
            const std::size_t close = sql.find("*/", i + 2);
            i = close == std::string::npos ? sql.size() : close + 2;
            continue;
        }
        std::size_t start = i;
        if (c == '[' || c == '"' || c == '\'' || c == '`') {
            const char close = c == '[' ? ']' : c;
            ++i;
            while (i < sql.size()) {
                if (sql[i] == close) {
                    // A doubled quote stays inside the text: 'O''Brien' is one token. Bracketed
                    // names have no such doubling and end at the first "]".
                    if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.push_back({sql.substr(start, i - start), false});
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
                   static_cast<unsigned char>(c) >= 0x80) {
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) ||
                                      sql[i] == '_' || static_cast<unsigned char>(sql[i]) >= 0x80))
                ++i;
            tokens.push_back({sql.substr(start, i - start), true});
        } else {
            tokens.push_back({std::string(1, c), false});
            ++i;
        }
    }
    return tokens;
}

bool Is(const Token& token, const char* word) { return token.word && EqualsNoCase(token.text, word); }

bool IsAnyOf(const Token& token, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (Is(token, w)) return true;
    return false;
}

// The declaration for the type at tokens[i], its size included; moves i past
// them. `end` is one past the column definition.
std::string MapType(const std::vector<Token>& tokens, std::size_t& i, std::size_t end)
{
    // The size is gathered without spaces, so "( 10 , 2 )" becomes "(10,2)". It is kept for text,
    // character and unknown types, and dropped where the result is a fixed name: INTEGER(4) gives
    // INTEGER.
    const Token& type = tokens[i];
    std::string size;
    std::size_t after = i + 1;
    if (after < end && tokens[after].text == "(") {
        std::size_t k = after + 1;
        while (k < end && tokens[k].text != ")") size += tokens[k++].text;
        after = k + 1;
    }
    i = after;
    const std::string sized = size.empty() ? "" : "(" + size + ")";
    if (IsAnyOf(type, {"LONG", "INTEGER", "INT", "COUNTER", "AUTOINCREMENT", "INTEGER4"}))
        return "INTEGER";
    if (IsAnyOf(type, {"SHORT", "SMALLINT", "INTEGER2"})) return "SMALLINT";
    if (IsAnyOf(type, {"BYTE", "TINYINT", "INTEGER1"})) return "TINYINT";
    if (IsAnyOf(type, {"BIT", "YESNO", "BOOLEAN", "LOGICAL", "LOGICAL1"})) return "BIT";
    if (IsAnyOf(type, {"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "REAL", "SINGLE", "FLOAT4",
                       "IEEEDOUBLE", "IEEESINGLE"}))
        return "REAL";
    if (IsAnyOf(type, {"CURRENCY", "MONEY"})) return "CURRENCY";
    if (IsAnyOf(type, {"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"})) return "TEXT";
    // Text without a size gets 255, which keeps it distinct from the bare TEXT that stands for a
    // memo; PostgreSqlType relies on that difference.
    if (IsAnyOf(type, {"TEXT", "VARCHAR", "NVARCHAR", "STRING", "ALPHANUMERIC"}))
        return "TEXT" + (sized.empty() ? std::string("(255)") : sized);
    if (IsAnyOf(type, {"CHAR", "NCHAR", "CHARACTER"}))
        return "CHAR" + (sized.empty() ? std::string("(255)") : sized);
    if (IsAnyOf(type, {"LONGBINARY", "OLEOBJECT", "GENERAL", "IMAGE", "BINARY", "VARBINARY",
                       "BLOB"}))
        return "BLOB";
    if (IsAnyOf(type, {"DATETIME", "DATE", "TIME", "TIMESTAMP"})) return "DATETIME";
    // An unknown type passes through as written, with its size.
    return type.text + sized;
}

// The server's name for a type as MapType gives it.
std::string PostgreSqlType(const Token& original, const std::string& mapped)
{
    // Looks at the original word, because MapType has already turned a counter into INTEGER and
    // the automatic numbering would be lost.
    if (IsAnyOf(original, {"COUNTER", "AUTOINCREMENT"})) return "SERIAL";
    if (mapped == "TINYINT") return "SMALLINT";
    if (mapped == "BIT") return "BOOLEAN";
    if (mapped == "REAL") return "DOUBLE PRECISION";
    if (mapped == "CURRENCY") return "NUMERIC(19,4)";
    if (mapped == "BLOB") return "BYTEA";
    if (mapped == "DATETIME") return "TIMESTAMP";
    // From "TEXT(50)" substr(4) leaves "(50)", giving "VARCHAR(50)". A memo's bare TEXT has no
    // parenthesis and falls through unchanged.
    if (mapped.rfind("TEXT(", 0) == 0) return "VARCHAR" + mapped.substr(4);
    return mapped;
}

bool IsTextType(const std::string& mapped)
{
    return mapped.rfind("TEXT", 0) == 0 || mapped.rfind("CHAR", 0) == 0;
}

// One column definition from tokens[begin, end): name, type, the rest.
std::string ColumnDefinition(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                             Target target)
{
    std::string out = tokens[begin].text;
    std::size_t i = begin + 1;
    // Without a word after the name there is no type to map, so the rest is copied as it stands.
    if (i >= end || !tokens[i].word) {
        for (; i < end; ++i) out += " " + tokens[i].text;
        return out;
    }
    // Must be taken before MapType, which moves i past the type and its size.
    const Token& original = tokens[i];
    const std::string type = MapType(tokens, i, end);
    out += " " + (target == Target::PostgreSQL ? PostgreSqlType(original, type) : type);
    bool collated = false;
    for (std::size_t k = i; k < end; ++k) collated = collated || Is(tokens[k], "COLLATE");
    // Tests the SQLite form, since a server name such as VARCHAR would not count as text. The
    // collation comes right after the type: "sNaam TEXT(50) NOT NULL" becomes "sNaam TEXT(50)
    // COLLATE NOCASE NOT NULL".
    if (IsTextType(type) && !collated) out += " COLLATE NOCASE";
    for (; i < end; ++i) out += (tokens[i].text == "(" || tokens[i].text == ")" ? "" : " ") + tokens[i].text;
    return out;
}

std::string Join(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
{
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        if (!out.empty()) out += ' ';
        out += tokens[i].text;
    }
    return out;
}

bool IsConstraint(const Token& token)
{
    return IsAnyOf(token, {"PRIMARY", "UNIQUE", "CONSTRAINT", "FOREIGN", "CHECK"});
}

std::string TranslateCreate(const std::vector<Token>& tokens, Target target)
{
    // The first "(" opens the column list. Without one there are no columns to translate, and the
    // empty result keeps the statement as written.
    std::size_t open = 0;
    while (open < tokens.size() && tokens[open].text != "(") ++open;
    if (open == tokens.size()) return {};
    std::string out = Join(tokens, 0, open) + " (";
    std::size_t start = open + 1;
    // Counts parentheses inside the column list only, so the comma in DECIMAL(10,2), at depth 1,
    // does not end a column, while the ")" found at depth 0 closes the list.
    int depth = 0;
    bool first = true;
    for (std::size_t i = start; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        if (t == "(") ++depth;
        if (depth == 0 && (t == "," || t == ")")) {
            if (!first) out += ", ";
            first = false;
            out += IsConstraint(tokens[start]) ? Join(tokens, start, i)
                                               : ColumnDefinition(tokens, start, i, target);
            start = i + 1;
            // Whatever follows the list, such as a semicolon, is added untranslated.
            if (t == ")") return out + ")" + (i + 1 < tokens.size() ? " " + Join(tokens, i + 1, tokens.size()) : "");
        }
        if (t == ")") --depth;
    }
    return {};
}

std::string TranslateAlter(const std::vector<Token>& tokens, Target target)
{
    std::size_t add = 0;
    while (add < tokens.size() && !Is(tokens[add], "ADD")) ++add;
    // At least one token has to follow ADD before tokens[column] may be read.
    if (add + 2 > tokens.size()) return {};
    std::size_t column = add + 1;
    if (Is(tokens[column], "COLUMN")) ++column;
    // An added constraint has no column type, so the statement is left alone.
    if (column >= tokens.size() || IsConstraint(tokens[column])) return {};
    std::size_t end = tokens.size();
    if (tokens[end - 1].text == ";") --end;
    // COLUMN is written whether or not the input had it: "ALTER TABLE t ADD b DOUBLE" becomes
    // "ALTER TABLE t ADD COLUMN b REAL".
    return Join(tokens, 0, add) + " ADD COLUMN " + ColumnDefinition(tokens, column, end, target);
}

}  // namespace

std::string Translate(const std::string& statement, Target target)
{
    const std::vector<Token> tokens = Tokenize(statement);
    if (tokens.size() < 3) return statement;
    std::string translated;
    if (Is(tokens[0], "CREATE") && Is(tokens[1], "TABLE"))
        translated = TranslateCreate(tokens, target);
    else if (Is(tokens[0], "ALTER") && Is(tokens[1], "TABLE"))
        translated = TranslateAlter(tokens, target);
    return translated.empty() ? statement : translated;
}

}  // namespace ado::DdlTranslator
