/*
 * Rewrites SQL text for PostgreSQL and converts its row addresses to and from whole numbers; for
 * another server Translate returns the text unchanged. Translate sends a statement through the DDL
 * translation, then folds its quoted names and trims the end. WithLeadingColumn can add the row
 * address to a plain SELECT, and the text read back becomes a number through RowAddressNumber,
 * which RowAddressText reverses for binding. The functions share no state.
 */
#include "platform/ado/SqlDialect.h"

#include "platform/ado/DdlTranslator.h"

#include <cctype>
#include <cstdio>

namespace ado::SqlDialect {

namespace {

std::string Upper(std::string text)
{
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string LowerAscii(std::string text)
{
    // Only A to Z change, so the bytes of a UTF-8 name's other letters stay intact.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
    return text;
}

// Each word is followed by a space, even an empty one, so callers can match whole words: "select *
// from t" with count 2 gives "SELECT" and two spaces.
std::string FirstWords(const std::string& sql, int count)
{
    std::string out;
    std::size_t i = 0;
    for (int w = 0; w < count; ++w) {
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        const std::size_t start = i;
        while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_')) ++i;
        out += Upper(sql.substr(start, i - start)) + " ";
    }
    return out;
}

// The end of the quoted part that starts at `i` with `open`; doubled closing
// marks stand for themselves.
std::size_t QuotedEnd(const std::string& sql, std::size_t i, char open)
{
    const char close = open == '[' ? ']' : open;
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != close) continue;
        // A "]" ends the name at once, as brackets have no doubled form here.
        if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// Every quoted name folded to lower case in double quotes; texts between
// single quotes and comments stay as they are.
std::string FoldQuotedNames(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size() + 8);
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'') {
            const std::size_t end = QuotedEnd(sql, i, c);
            out += sql.substr(i, end - i);
            i = end;
        } else if (c == '[' || c == '"' || c == '`') {
            const std::size_t end = QuotedEnd(sql, i, c);
            // The length test keeps a lone opening quote at the end of the text from counting as
            // its own closing mark.
            const bool closed = end - i >= 2 && sql[end - 1] == (c == '[' ? ']' : c);
            std::string name = sql.substr(i + 1, end - i - (closed ? 2 : 1));
            // Doubled quotes shrink to one first, because QuoteName doubles them again.
            if (c == '"') {
                std::string single;
                for (std::size_t k = 0; k < name.size(); ++k) {
                    single += name[k];
                    if (name[k] == '"' && k + 1 < name.size() && name[k + 1] == '"') ++k;
                }
                name = single;
            }
            out += QuoteName(LowerAscii(name));
            i = end;
        } else if (sql.compare(i, 2, "--") == 0) {
            std::size_t end = sql.find('\n', i);
            if (end == std::string::npos) end = sql.size();
            out += sql.substr(i, end - i);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

Server ServerFor(const std::string& productName)
{
    return Upper(productName).find("POSTGRES") != std::string::npos ? Server::PostgreSQL : Server::Other;
}

std::string Translate(const std::string& sql, Server server)
{
    if (server != Server::PostgreSQL) return sql;
    // Folding comes second, so it also covers the quoted names in the translated DDL.
    std::string translated = FoldQuotedNames(DdlTranslator::Translate(sql, DdlTranslator::Target::PostgreSQL));
    // One statement at a time: a closing ";" is left off.
    const auto last = translated.find_last_not_of(" \t\r\n;");
    return last == std::string::npos ? translated : translated.substr(0, last + 1);
}

std::string CollationStatement()
{
    // Case-blind, but accents count, as the program's own text compares.
    return "CREATE COLLATION IF NOT EXISTS nocase "
           "(provider = icu, locale = 'und-u-ks-level2', deterministic = false)";
}

std::string WithLeadingColumn(const std::string& sql, const std::string& column)
{
    const std::string start = FirstWords(sql, 2);
    if (start.rfind("SELECT ", 0) != 0 || start.find("DISTINCT") != std::string::npos ||
        start.find("ALL ") == 7)
        return {};
    const std::string upper = Upper(sql);
    // The words are sought anywhere, even inside names and literals, so a doubtful query yields ""
    // rather than a wrong address.
    for (const char* word : {"UNION", "INTERSECT", "EXCEPT", "GROUP BY"})
        if (upper.find(word) != std::string::npos) return {};
    const auto select = upper.find("SELECT");
    // Upper keeps the length, so the position found in `upper` also holds in `sql`; 6 is the
    // length of SELECT.
    return sql.substr(0, select) + "SELECT " + column + ", " + sql.substr(select + 6);
}

std::string RowAddressColumn() { return "ctid::text AS __rowid__"; }
std::string RowAddressCondition() { return "ctid = CAST(? AS tid)"; }

std::int64_t RowAddressNumber(const std::string& text)
{
    unsigned long long block = 0;
    unsigned offset = 0;
    // Refusing offset 0 keeps the result 0 free to mean unknown, and the upper limit keeps the
    // offset within its 16 bits.
    if (std::sscanf(text.c_str(), "(%llu,%u)", &block, &offset) != 2 || offset == 0 || offset > 0xFFFF)
        return 0;
    // "(3,7)" becomes 3 * 65536 + 7 = 196615, which RowAddressText splits back into 3 and 7.
    return std::int64_t((block << 16) | offset);
}

std::string RowAddressText(std::int64_t number)
{
    const auto value = static_cast<std::uint64_t>(number);
    return "(" + std::to_string(value >> 16) + "," + std::to_string(value & 0xFFFF) + ")";
}

std::string QuoteName(const std::string& name)
{
    std::string out = "\"";
    for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace ado::SqlDialect
