/*
 * Wraps one ODBC statement handle: SQL goes in as UTF-16, values are bound as parameters, and
 * result cells come back as Variants. A statement is either prepared, bound and executed without
 * text, or bound and executed with its text directly; then Fetch moves to a row, and Value or Text
 * reads its cells. Calls that may wait for the server run through the engine's Timed, and failures
 * end in the engine's Fail with this handle's diagnostics. Bound values are copied into
 * parameters_, because the driver reads them only at execution.
 */
#include "platform/ado/OdbcStatement.h"

#include "platform/ado/DateText.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"
#include "platform/ado/TextCompare.h"

#include <QString>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstdio>

namespace ado {

namespace {

SQLWCHAR* Sql(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }

// Translates the driver's column type into the kind by which Value reads a cell and the ADO type
// and size shown to callers. A type not listed is treated as text of 255.
void Classify(SQLSMALLINT type, SQLULEN size, const std::string& typeName, ColumnInfo& c)
{
    struct Kind {
        ColumnKind kind;
        long type;
        long size;
    };
    Kind k{ColumnKind::Text, adVarWChar, 255};
    switch (type) {
    case SQL_BIT: k = {ColumnKind::Bool, adBoolean, 2}; break;
    case SQL_TINYINT: k = {ColumnKind::Long, adUnsignedTinyInt, 1}; break;
    case SQL_SMALLINT: k = {ColumnKind::Long, adSmallInt, 2}; break;
    case SQL_INTEGER: k = {ColumnKind::Long, adInteger, 4}; break;
    case SQL_BIGINT: k = {ColumnKind::Long, adBigInt, 8}; break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL: k = {ColumnKind::Double, adDouble, 8}; break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
    case SQL_TIMESTAMP: k = {ColumnKind::Date, adDate, 8}; break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: k = {ColumnKind::Bytes, adLongVarBinary, 2147483647}; break;
    case SQL_CHAR:
    case SQL_WCHAR: k = {ColumnKind::Text, adWChar, long(size)}; break;
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
        // A length from 1 to 65535 is taken as a real limit: 40 gives adVarWChar with size 40.
        // With 0 or anything larger the column counts as long text.
        if (size > 0 && size < 65536) k = {ColumnKind::Text, adVarWChar, long(size)};
        else k = {ColumnKind::Text, adLongVarWChar, 536870910};
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: k = {ColumnKind::Text, adLongVarWChar, 536870910}; break;
    default: break;
    }
    // Some drivers hand flags over as texts "1"/"0"; the type name tells.
    if (FoldCase(typeName).find("bool") != std::string::npos) k = {ColumnKind::Bool, adBoolean, 2};
    c.kind = k.kind;
    c.type = k.type;
    c.definedSize = k.size;
}

// A flag the driver handed over as text ("1", "0", "true" ...).
Variant FlagFromText(const std::string& text)
{
    // Only a text that ToBool refuses reaches the comparison below; there "t" and "true" in lower
    // case give true and all else false.
    try {
        return Variant(Variant(text).ToBool());
    } catch (const Error&) {
        return Variant(text == "t" || text == "true");
    }
}

// The SQL type declared for a parameter that is null. A null carries no type of its own, so the
// column's kind supplies one; an unknown kind is sent as text.
SQLSMALLINT NullType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Long: return SQL_INTEGER;
    case ColumnKind::Double: return SQL_DOUBLE;
    case ColumnKind::Bool: return SQL_BIT;
    case ColumnKind::Date: return SQL_TYPE_TIMESTAMP;
    case ColumnKind::Bytes: return SQL_LONGVARBINARY;
    default: return SQL_WVARCHAR;
    }
}

}  // namespace

// A bound value's buffers; the driver reads them when the statement runs.
struct OdbcStatement::Parameter {
    std::u16string text;
    SQLBIGINT whole = 0;
    double real = 0;
    unsigned char flag = 0;
    SQL_TIMESTAMP_STRUCT stamp{};
    Bytes bytes;
    // Length in bytes, or SQL_NULL_DATA for a null. The driver keeps this field's address too and
    // reads it at execution.
    SQLLEN length = 0;
};

std::u16string OdbcStatement::Wide(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU16String();
}

// The length counts UTF-16 units, not bytes.
std::string OdbcStatement::Narrow(const char16_t* text, std::size_t length)
{
    return QString::fromUtf16(text, qsizetype(length)).toStdString();
}

// A failure is reported from the connection's diagnostics, since there is no statement handle yet
// to ask.
OdbcStatement::OdbcStatement(OdbcEngine& engine) : engine_(engine)
{
    engine_.Check(SQLAllocHandle(SQL_HANDLE_STMT, engine_.connection_, &handle_), SQL_HANDLE_DBC,
                  engine_.connection_);
}

OdbcStatement::~OdbcStatement()
{
    // Freeing the handle also closes an open cursor. It happens before the members are destroyed,
    // so the driver lets go of the parameter buffers while they still exist.
    if (handle_) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

void OdbcStatement::Prepare(const std::string& sql)
{
    std::u16string text = Wide(sql);
    Check(engine_.Timed([&] { return SQLPrepareW(handle_, Sql(text), SQLINTEGER(text.size())); }));
}

void OdbcStatement::Execute(const std::string& sql)
{
    SQLRETURN rc;
    // An empty text means: run what Prepare has set up.
    if (sql.empty()) {
        rc = engine_.Timed([&] { return SQLExecute(handle_); });
    } else {
        std::u16string text = Wide(sql);
        rc = engine_.Timed([&] { return SQLExecDirectW(handle_, Sql(text), SQLINTEGER(text.size())); });
    }
    // ODBC 3 answers SQL_NO_DATA when an update or delete touched no row. That is not a failure
    // here; callers see it through RowCount.
    if (rc != SQL_NO_DATA) Check(rc);
}

void OdbcStatement::BindAll(const std::vector<Variant>& values, const std::vector<ColumnKind>& kinds)
{
    // ODBC numbers parameters from 1. The kinds may be fewer than the values or missing
    // altogether; the rest then count as Any, which matters for nulls alone.
    for (std::size_t i = 0; i < values.size(); ++i)
        Bind(SQLUSMALLINT(i + 1), values[i], i < kinds.size() ? kinds[i] : ColumnKind::Any);
}

int OdbcStatement::Columns()
{
    SQLSMALLINT count = 0;
    // Under the deadline because a driver may have to ask the server to describe a prepared
    // statement. Zero columns means that the statement returns no rows.
    Check(engine_.Timed([&] { return SQLNumResultCols(handle_, &count); }));
    return count;
}

long OdbcStatement::RowCount()
{
    SQLLEN count = 0;
    Check(SQLRowCount(handle_, &count));
    return long(count);
}

bool OdbcStatement::Fetch()
{
    const SQLRETURN rc = engine_.Timed([&] { return SQLFetch(handle_); });
    // The end of the rows is an ordinary answer and must be told apart before Check, which would
    // throw on it.
    if (rc == SQL_NO_DATA) return false;
    Check(rc);
    return true;
}

ColumnInfo OdbcStatement::Describe(int column)
{
    SQLWCHAR name[256];
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    Check(engine_.Timed([&] {
        return SQLDescribeColW(handle_, SQLUSMALLINT(column), name, 256, &nameLength, &type, &size, &digits,
                               &nullable);
    }));
    ColumnInfo c;
    c.name = Narrow(reinterpret_cast<const char16_t*>(name), std::min<SQLSMALLINT>(nameLength, 255));
    c.table = Attribute(column, SQL_DESC_BASE_TABLE_NAME);
    c.origin = c.table.empty() ? std::string() : Attribute(column, SQL_DESC_BASE_COLUMN_NAME);
    // Table and origin are kept both or not at all, so code that writes rows back can rely on a
    // column name wherever there is a table. For "SELECT a AS b" the name is b and the origin a.
    if (c.origin.empty()) c.table.clear();
    Classify(type, size, Attribute(column, SQL_DESC_TYPE_NAME), c);
    return c;
}

std::optional<std::string> OdbcStatement::Text(int column)
{
    // Reads the cell in pieces, as SQLGetData continues where its last call on the column stopped.
    // The length it gives is what was left before the call, in bytes. The buffer holds 2047 units
    // and a terminator, so a text of 3000 units reports 6000 bytes and yields 2047, then reports
    // 1906 and yields the last 953.
    std::u16string text;
    SQLWCHAR buffer[2048];
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc =
            SQLGetData(handle_, SQLUSMALLINT(column), SQL_C_WCHAR, buffer, sizeof buffer, &length);
        if (rc == SQL_NO_DATA) break;
        Check(rc);
        if (length == SQL_NULL_DATA) return std::nullopt;
        const std::size_t room = sizeof buffer / sizeof buffer[0] - 1;
        // SQL_NO_TOTAL means that the driver does not know how much is left; the piece then counts
        // as full and another is asked for.
        const bool partial = length == SQL_NO_TOTAL || std::size_t(length) / sizeof(SQLWCHAR) > room;
        const std::size_t count = partial ? room : std::size_t(length) / sizeof(SQLWCHAR);
        text.append(reinterpret_cast<const char16_t*>(buffer), count);
        if (!partial) break;
    }
    return QString::fromStdU16String(text).toStdString();
}

Variant OdbcStatement::Value(int column, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Long: {
        SQLBIGINT value = 0;
        SQLLEN length = 0;
        Check(SQLGetData(handle_, SQLUSMALLINT(column), SQL_C_SBIGINT, &value, 0, &length));
        // For a null the driver leaves the value untouched and tells it only through the length;
        // without this test a null would be read as 0.
        return length == SQL_NULL_DATA ? Variant::Null() : Variant(static_cast<long long>(value));
    }
    case ColumnKind::Double: {
        double value = 0;
        SQLLEN length = 0;
        Check(SQLGetData(handle_, SQLUSMALLINT(column), SQL_C_DOUBLE, &value, 0, &length));
        return length == SQL_NULL_DATA ? Variant::Null() : Variant(value);
    }
    case ColumnKind::Bytes: return Binary(column);
    default: break;
    }
    const auto text = Text(column);
    if (!text) return Variant::Null();
    // Flags and dates are fetched as text and converted here, as drivers differ in how they hand
    // them over.
    if (kind == ColumnKind::Bool) return FlagFromText(*text);
    if (kind == ColumnKind::Date) {
        Date date;
        // Nineteen characters cover date and time to the second, so "2020-01-31 08:15:00.250"
        // loses its fraction. What cannot be parsed is returned as the text it was.
        if (DateText::Parse(text->substr(0, 19), date)) return Variant(date);
    }
    return Variant(*text);
}

void OdbcStatement::CloseCursor() { SQLCloseCursor(handle_); }

void OdbcStatement::Check(short rc)
{
    // SQL_SUCCESS_WITH_INFO, for instance for a text that was cut to the buffer, passes as
    // success.
    if (!SQL_SUCCEEDED(rc)) engine_.Fail(SQL_HANDLE_STMT, handle_);
}

std::string OdbcStatement::Attribute(int column, unsigned short field)
{
    SQLWCHAR buffer[256];
    SQLSMALLINT length = 0;
    // The driver may ask the server's catalog for a base table's name.
    const SQLRETURN rc = engine_.Timed([&] {
        return SQLColAttributeW(handle_, SQLUSMALLINT(column), field, buffer, sizeof buffer, &length, nullptr);
    });
    // A driver that cannot tell the attribute is no error: Describe gets an empty text and treats
    // the column as one without a base table. Only a server that stays silent makes this throw,
    // through Timed.
    if (!SQL_SUCCEEDED(rc))
        return {};
    return Narrow(reinterpret_cast<const char16_t*>(buffer), std::min<std::size_t>(length / sizeof(SQLWCHAR), 255));
}

Variant OdbcStatement::Binary(int column)
{
    // Works in pieces like Text, but binary data has no terminator, so the whole buffer counts:
    // 10000 bytes arrive as 8192 and then 1808.
    Bytes bytes;
    std::uint8_t buffer[8192];
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc =
            SQLGetData(handle_, SQLUSMALLINT(column), SQL_C_BINARY, buffer, sizeof buffer, &length);
        if (rc == SQL_NO_DATA) break;
        Check(rc);
        if (length == SQL_NULL_DATA) return Variant::Null();
        const bool partial = length == SQL_NO_TOTAL || std::size_t(length) > sizeof buffer;
        const std::size_t count = partial ? sizeof buffer : std::size_t(length);
        bytes.insert(bytes.end(), buffer, buffer + count);
        if (!partial) break;
    }
    return Variant(std::move(bytes));
}

void OdbcStatement::Bind(unsigned short index, const Variant& value, ColumnKind kind)
{
    // Each parameter is allocated on its own, so its address holds when the vector grows. The
    // driver keeps pointers to the buffer and the length until the statement runs, and values
    // moved by a later Bind would leave it reading freed memory.
    Parameter& p = *parameters_.emplace_back(std::make_unique<Parameter>());
    SQLSMALLINT cType = SQL_C_CHAR, sqlType = NullType(kind), digits = 0;
    SQLULEN size = 1;
    SQLPOINTER data = nullptr;
    SQLLEN bufferLength = 0;
    // Everything starts out as a null of the column's type; the cases below replace that, and a
    // value without a case of its own is sent as null.
    p.length = SQL_NULL_DATA;
    switch (value.Type()) {
    case VarType::Text:
        p.text = Wide(value.AsText());
        cType = SQL_C_WCHAR;
        sqlType = p.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        // The declared size is kept at 1 or more, as an empty text would otherwise announce a
        // column of size zero. The length below stays 0, so the value itself is still empty.
        size = std::max<SQLULEN>(p.text.size(), 1);
        data = p.text.data();
        // Bytes, not units: "abc" gives 6.
        bufferLength = p.length = SQLLEN(p.text.size() * sizeof(char16_t));
        break;
    case VarType::Long:
        p.whole = value.AsLong();
        // For types of fixed size the driver ignores the length unless it marks a null, so 0
        // serves simply to remove that mark.
        cType = SQL_C_SBIGINT, sqlType = SQL_BIGINT, size = 19, data = &p.whole, p.length = 0;
        break;
    case VarType::Double:
        p.real = value.AsDouble();
        cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, size = 15, data = &p.real, p.length = 0;
        break;
    case VarType::Bool:
        p.flag = value.AsBool() ? 1 : 0;
        cType = SQL_C_BIT, sqlType = SQL_BIT, data = &p.flag, p.length = 0;
        break;
    case VarType::Date: {
        // Takes the date apart by way of its text form. Parts that the text lacks keep their
        // zeros, and the fraction of a second is always sent as 0.
        const std::string text = DateText::Format(value.AsDate());
        int year = 0;
        unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
        std::sscanf(text.c_str(), "%d-%u-%u %u:%u:%u", &year, &month, &day, &hour, &minute, &second);
        p.stamp = {SQLSMALLINT(year), SQLUSMALLINT(month), SQLUSMALLINT(day), SQLUSMALLINT(hour),
                   SQLUSMALLINT(minute), SQLUSMALLINT(second), 0};
        cType = SQL_C_TYPE_TIMESTAMP, sqlType = SQL_TYPE_TIMESTAMP, size = 19, data = &p.stamp;
        p.length = sizeof p.stamp;
        break;
    }
    case VarType::Bytes:
        p.bytes = value.AsBytes();
        cType = SQL_C_BINARY, sqlType = SQL_LONGVARBINARY, size = std::max<SQLULEN>(p.bytes.size(), 1);
        data = p.bytes.data();
        bufferLength = p.length = SQLLEN(p.bytes.size());
        break;
    default: break;
    }
    Check(SQLBindParameter(handle_, index, SQL_PARAM_INPUT, cType, sqlType, size, digits, data,
                           bufferLength, &p.length));
}

}  // namespace ado
