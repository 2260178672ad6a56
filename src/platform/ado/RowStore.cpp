#include "platform/ado/RowStore.h"

#include "platform/ado/DateText.h"
#include "platform/ado/Error.h"
#include "platform/ado/OdbcEngine.h"
#include "platform/ado/SqlDialect.h"
#include "platform/ado/TextBlocks.h"
#include "platform/ado/TextCompare.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unordered_set>

namespace ado {

namespace {

constexpr const char* kRowidColumn = "__rowid__";
// The pages of the file SQLite may keep after a read, in bytes.
constexpr int kPagesKept = 256 * 1024;

std::string Upper(std::string text)
{
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

long SizeIn(const std::string& declared, long fallback)
{
    const auto open = declared.find('(');
    if (open == std::string::npos) return fallback;
    const long size = std::atol(declared.c_str() + open + 1);
    return size > 0 ? size : fallback;
}

// The field type a declared column type stands for.
void Classify(const std::string& declaredType, ColumnInfo& column)
{
    const std::string t = Upper(declaredType);
    const auto has = [&](const char* word) { return t.find(word) != std::string::npos; };
    struct Kind {
        ColumnKind kind;
        long type;
        long size;
    };
    Kind k{ColumnKind::Any, adVarWChar, 255};
    if (t.empty()) k = {ColumnKind::Any, adVariant, 0};
    else if (has("BIT") || has("BOOL") || has("YESNO")) k = {ColumnKind::Bool, adBoolean, 2};
    else if (has("TINYINT")) k = {ColumnKind::Long, adUnsignedTinyInt, 1};
    else if (has("SMALLINT")) k = {ColumnKind::Long, adSmallInt, 2};
    else if (has("INT")) k = {ColumnKind::Long, adInteger, 4};
    else if (has("CURRENCY") || has("MONEY")) k = {ColumnKind::Double, adCurrency, 8};
    else if (has("REAL") || has("DOUB") || has("FLOA") || has("NUM") || has("DEC"))
        k = {ColumnKind::Double, adDouble, 8};
    else if (has("DATE") || has("TIME")) k = {ColumnKind::Date, adDate, 8};
    else if (has("BLOB") || has("BINARY")) k = {ColumnKind::Bytes, adLongVarBinary, 2147483647};
    else if (has("CHAR") && !has("VARCHAR")) k = {ColumnKind::Text, adWChar, SizeIn(t, 255)};
    else if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO")) {
        const long size = SizeIn(t, 0);
        k = size > 0 ? Kind{ColumnKind::Text, adVarWChar, size}
                     : Kind{ColumnKind::Text, adLongVarWChar, 536870910};
    }
    column.kind = k.kind;
    column.type = k.type;
    column.definedSize = k.size;
}

// A computed column takes its type from the value it holds.
void ClassifyByValue(const Variant& value, ColumnInfo& column)
{
    switch (value.Type()) {
    case VarType::Long: column.type = adInteger; column.definedSize = 4; break;
    case VarType::Double: column.type = adDouble; column.definedSize = 8; break;
    case VarType::Bytes: column.type = adLongVarBinary; column.definedSize = 2147483647; break;
    default: column.type = adVarWChar; column.definedSize = 255; break;
    }
}

Variant TextValue(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return Variant(std::string_view(text, std::size_t(sqlite3_value_bytes(value))));
}

// `value` is a column of the current row, `type` the engine's type of it.
// Values are read through the column's sqlite3_value: the connection is
// opened without a mutex, so the value needs none, and each further read of
// it skips the statement's checks that every sqlite3_column_* call makes.
Variant ReadValue(sqlite3_value* value, ColumnKind kind, int type)
{
    switch (type) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_value_int64(value);
        switch (kind) {
        case ColumnKind::Bool: return Variant(v != 0);
        case ColumnKind::Double: return Variant(double(v));
        case ColumnKind::Date: return Variant(Date{double(v)});
        case ColumnKind::Text: return TextValue(value);
        default: return Variant(static_cast<long long>(v));
        }
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        switch (kind) {
        case ColumnKind::Bool: return Variant(v != 0);
        case ColumnKind::Date: return Variant(Date{v});
        case ColumnKind::Text: return TextValue(value);
        default: return Variant(v);
        }
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
        return Variant(Bytes(data, data + sqlite3_value_bytes(value)));
    }
    default: {
        Variant text = TextValue(value);
        if (kind == ColumnKind::Date) {
            Date date;
            if (DateText::Parse(text.AsText(), date)) return Variant(date);
        } else if (kind == ColumnKind::Bool) {
            try {
                return Variant(text.ToBool());
            } catch (const Error&) {
            }
        }
        return text;
    }
    }
}

Variant ReadValue(sqlite3_stmt* stmt, int i, ColumnKind kind)
{
    sqlite3_value* value = sqlite3_column_value(stmt, i);
    return ReadValue(value, kind, sqlite3_value_type(value));
}

// The pages SQLite kept to read a result, once they are many. Every row of
// a large result is now held here: the pages would only double it (a plan
// reads its large tables whole). A count or a search over a whole table
// leaves its pages behind too, though it gives one row; kept, they would
// stay till the next large read. A few pages (an index's top, for the next
// look-up) are kept.
void ReleaseReadPages(sqlite3* db)
{
    int used = 0;
    int highest = 0;
    if (sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) == SQLITE_OK && used > kPagesKept)
        sqlite3_db_release_memory(db);
}

std::string Quote(const std::string& name)
{
    std::string out = "\"";
    for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The query with the rowid of its one table as an extra first column, when
// that keeps its meaning; "" otherwise.
std::string WithRowid(const std::string& sql)
{
    return SqlDialect::WithLeadingColumn(sql, std::string("rowid AS ") + kRowidColumn);
}

// The one table that every column comes from, or "".
std::string SingleTable(sqlite3_stmt* stmt)
{
    std::string table;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const char* t = sqlite3_column_table_name(stmt, i);
        const char* schema = sqlite3_column_database_name(stmt, i);
        if (!t || !schema || std::strcmp(schema, "main") != 0) return {};
        if (i == 0) table = t;
        else if (!EqualsNoCase(table, t)) return {};
    }
    return table;
}

// The column of `stmt` that is its table's rowid under a name of its own (an
// INTEGER PRIMARY KEY), so that rows need no extra rowid column; -1 when there
// is none. `probe` is the query with the rowid as its first column: the
// engine gives that column the key column's name as its origin when the table
// has one. Only a query with no query inside it is sure to read the key column
// from the very row the rowid is of (a nested query may read it from another).
int RowidKeyColumn(sqlite3_stmt* stmt, sqlite3_stmt* probe, const std::string& sql)
{
    const char* key = sqlite3_column_origin_name(probe, 0);
    if (!key || EqualsNoCase(key, "rowid")) return -1;
    const std::string upper = Upper(sql);
    const auto select = upper.find("SELECT");
    if (select == std::string::npos || upper.find("SELECT", select + 6) != std::string::npos) return -1;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const char* origin = sqlite3_column_origin_name(stmt, i);
        if (origin && EqualsNoCase(origin, key)) return i;
    }
    return -1;
}

}  // namespace

// Texts that repeat down a column (units, kinds, identical notes) are kept
// once, among the store's escapes, and shared by every row that holds them: a
// narrow column's cell names the one value (a shared escape), a wide column's
// value shares its text. A column whose texts hardly repeat is soon left
// alone, so that its rows pay no look-up. Each column keeps its texts in
// blocks of its own: a caller that keeps the values of one column after the
// recordset is gone keeps no blocks of texts it let go.
class RowStore::RepeatedTexts {
public:
    static constexpr std::uint32_t kNone = ~0u;

    RepeatedTexts(std::vector<Variant>& kept, std::size_t columns) : kept_(kept), columns_(columns) {}

    // The place among the kept values of a text the column repeats, kept at
    // its first occurrence; kNone once the column's texts are found not to
    // repeat (or there is no place left).
    [[gnu::always_inline]] std::uint32_t Place(std::size_t column, std::string_view text)
    {
        Column& c = columns_[column];
        if (c.gaveUp) return kNone;
        ++c.looked;
        // Rows in a run mostly repeat the text of the row before (the rows
        // of one sort code, of one unit): that one is compared first.
        if (c.last != kNone && c.lastText == text) return c.last;
        return Look(c, text);
    }
    // The place of a text kept before; kNone when it is not.
    std::uint32_t Find(std::size_t column, std::string_view text) const
    {
        const Column& c = columns_[column];
        const auto found = c.seen.find(text);
        return found == c.seen.end() ? kNone : found->second;
    }
    // The text as a value: the one kept when the column repeats it.
    Variant Text(std::size_t column, std::string_view text)
    {
        const std::uint32_t place = text.empty() ? kNone : Place(column, text);
        return place == kNone ? Make(column, text) : kept_[place];
    }
    // A text of its own.
    Variant Make(std::size_t column, std::string_view text) { return columns_[column].blocks.Text(text); }

private:
    static constexpr std::size_t kTrial = 1024;
    struct Column {
        TextBlocks blocks;
        std::unordered_map<std::string_view, std::uint32_t> seen;  // keys are the kept values' own texts
        std::uint32_t last = kNone;  // the place given last, one of seen's
        std::string_view lastText;   // its text
        std::size_t looked = 0;
        bool gaveUp = false;
    };
    std::uint32_t Look(Column& c, std::string_view text);

    std::vector<Variant>& kept_;
    std::vector<Column> columns_;
};

std::uint32_t RowStore::RepeatedTexts::Look(Column& c, std::string_view text)
{
    const auto found = c.seen.find(text);
    if (found != c.seen.end()) {
        c.lastText = found->first;
        return c.last = found->second;
    }
    if ((c.looked >= kTrial && c.seen.size() * 2 > c.looked) || kept_.size() >= CompactValue::kMostPlaces) {
        c.gaveUp = true;
        c.seen = {};
        c.last = kNone;
        return kNone;
    }
    kept_.push_back(c.blocks.Text(text));
    c.last = std::uint32_t(kept_.size() - 1);
    c.lastText = kept_.back().AsText();
    c.seen.emplace(c.lastText, c.last);
    return c.last;
}

std::shared_ptr<RowStore> RowStore::Load(std::shared_ptr<Database> db, const std::string& sql,
                                         const std::vector<Variant>& parameters)
{
    db->RequireOpen();
    db->Errors().clear();
    if (OdbcEngine* server = db->Server()) return server->Load(db, sql, parameters);
    auto store = std::make_shared<RowStore>();
    store->db_ = db;
    store->source_ = sql;
    store->parameters_ = parameters;
    auto statement = std::make_unique<Statement>(*db, sql);
    if (statement->ColumnCount() == 0) {
        statement->BindAll(parameters);
        while (statement->Step()) {
        }
        return nullptr;
    }
    int firstColumn = 0;
    int keyColumn = -1;
    const std::string table = SingleTable(statement->Handle());
    const std::string withRowid = table.empty() ? std::string() : WithRowid(sql);
    if (!withRowid.empty()) {
        sqlite3_stmt* probe = nullptr;
        if (sqlite3_prepare_v2(db->Handle(), withRowid.c_str(), -1, &probe, nullptr) == SQLITE_OK &&
            SingleTable(probe) == table) {
            store->rowidTable_ = table;
            keyColumn = RowidKeyColumn(statement->Handle(), probe, sql);
            if (keyColumn < 0) {
                statement = std::make_unique<Statement>(*db, withRowid);
                firstColumn = 1;
            }
        }
        sqlite3_finalize(probe);
    }
    statement->BindAll(parameters);
    store->ReadColumns(*statement);
    if (firstColumn == 1) store->columns_.erase(store->columns_.begin());
    store->KeepRowids(firstColumn == 1, keyColumn);
    store->ReadRows(*statement, firstColumn);
    ReleaseReadPages(db->Handle());
    return store;
}

void RowStore::ReadColumns(Statement& statement)
{
    sqlite3_stmt* stmt = statement.Handle();
    const int n = sqlite3_column_count(stmt);
    columns_.resize(n);
    for (int i = 0; i < n; ++i) {
        ColumnInfo& c = columns_[i];
        c.name = sqlite3_column_name(stmt, i);
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        const char* declared = sqlite3_column_decltype(stmt, i);
        c.table = table ? table : "";
        c.origin = origin ? origin : "";
        Classify(declared ? declared : "", c);
    }
}

// Places each value of a row read in its cell: those that need no
// conversion, the most of a large table, straight from what the engine gives.
struct RowStore::Placer {
    RowStore& store;
    RepeatedTexts& texts;
    std::byte* start;
    [[gnu::always_inline]] void Whole(int column, Variant&& value) const
    {
        store.Place(start, std::size_t(column), std::move(value));
    }
    [[gnu::always_inline]] void Long(int column, std::int64_t value) const
    {
        Put(column, [&](std::uint32_t& cell) { return CompactValue::FitLong(value, cell); },
            [&] { return Variant(static_cast<long long>(value)); });
    }
    [[gnu::always_inline]] void Double(int column, double value) const
    {
        Put(column, [&](std::uint32_t& cell) { return CompactValue::FitDouble(value, cell); },
            [&] { return Variant(value); });
    }
    [[gnu::always_inline]] void Bool(int column, bool value) const
    {
        Put(column, [&](std::uint32_t& cell) { return CompactValue::FitBool(value, cell); },
            [&] { return Variant(value); });
    }
    [[gnu::always_inline]] void Null(int column) const
    {
        Put(column, [](std::uint32_t& cell) { return CompactValue::FitNull(cell); }, [] { return Variant::Null(); });
    }
    [[gnu::always_inline]] void Text(int column, std::string_view text) const
    {
        const CellPlace place = store.places_[std::size_t(column)];
        if (place.wide || text.empty()) {
            Put(column, [&](std::uint32_t& cell) { return text.empty() && CompactValue::FitEmptyText(cell); },
                [&] { return texts.Text(std::size_t(column), text); });
            return;
        }
        const std::uint32_t kept = texts.Place(std::size_t(column), text);
        const std::uint32_t cell = kept != RepeatedTexts::kNone ? CompactValue::SharedEscape(kept)
                                                                : store.Escaped(texts.Make(std::size_t(column), text));
        std::memcpy(start + place.offset, &cell, sizeof cell);
    }
    // Makes a value in its cell: narrow when `fit` gives its cell, else
    // whole, made by `make` in the row or among the escapes.
    template <typename Fit, typename Make>
    [[gnu::always_inline]] void Put(int column, Fit&& fit, Make&& make) const
    {
        const CellPlace place = store.places_[std::size_t(column)];
        std::byte* at = start + place.offset;
        if (place.wide) {
            ::new (at) Variant(make());
            return;
        }
        std::uint32_t cell;
        if (!fit(cell)) cell = store.Escaped(make());
        std::memcpy(at, &cell, sizeof cell);
    }
};

// Keeps each value of a row read among the first, before the store knows
// how it keeps each column.
struct RowStore::Sampler {
    RepeatedTexts& texts;
    Variant* slots;
    void Whole(int column, Variant&& value) const { slots[column] = std::move(value); }
    void Long(int column, std::int64_t value) const { Whole(column, Variant(static_cast<long long>(value))); }
    void Double(int column, double value) const { Whole(column, Variant(value)); }
    void Bool(int column, bool value) const { Whole(column, Variant(value)); }
    void Null(int column) const { Whole(column, Variant::Null()); }
    void Text(int column, std::string_view text) const { Whole(column, texts.Text(std::size_t(column), text)); }
};

void RowStore::ReadRows(Statement& statement, int firstColumn)
{
    sqlite3_stmt* stmt = statement.Handle();
    const int n = int(columns_.size());
    IndexNames();
    RepeatedTexts texts(escapes_, columns_.size());
    reading_ = &texts;
    struct StopReading {
        RowStore& store;
        ~StopReading() { store.reading_ = nullptr; }
    } stop{*this};
    std::vector<ColumnKind> kinds(columns_.size());
    for (int i = 0; i < n; ++i) kinds[i] = columns_[i].kind;
    std::vector<Variant> values(width_);
    Variant* const slots = values.data();
    // The row's values, each given to `put` with its column.
    const auto readRow = [&](const auto& put) {
        if (firstColumn) put.Long(n, sqlite3_column_int64(stmt, 0));
        for (int i = 0; i < n; ++i) {
            sqlite3_value* value = sqlite3_column_value(stmt, i + firstColumn);
            const ColumnKind kind = kinds[i];
            const int type = sqlite3_value_type(value);
            // The values that need no conversion, the most of a large table,
            // are made directly; the others take the full way.
            switch (type) {
            case SQLITE_NULL: put.Null(i); continue;
            case SQLITE_INTEGER:
                if (kind == ColumnKind::Long || kind == ColumnKind::Any) {
                    put.Long(i, sqlite3_value_int64(value));
                    continue;
                }
                if (kind == ColumnKind::Bool) {
                    put.Bool(i, sqlite3_value_int64(value) != 0);
                    continue;
                }
                break;
            case SQLITE_FLOAT:
                if (kind == ColumnKind::Double || kind == ColumnKind::Any) {
                    put.Double(i, sqlite3_value_double(value));
                    continue;
                }
                break;
            case SQLITE_TEXT:
                if (kind == ColumnKind::Text || kind == ColumnKind::Any) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                    put.Text(i, std::string_view(text, std::size_t(sqlite3_value_bytes(value))));
                    continue;
                }
                break;
            default: break;
            }
            put.Whole(i, ReadValue(value, kind, type));
        }
    };
    while (statement.Step()) {
        if (laidOut_) {
            // Made in their places in the row at once.
            readRow(Placer{*this, texts, reinterpret_cast<std::byte*>(&NewRow())});
        } else {
            readRow(Sampler{texts, slots});
            AddRow(slots);
        }
    }
    FinishRows();
    for (int i = 0; i < n; ++i) {
        if (columns_[i].kind != ColumnKind::Any) continue;
        for (const Row& row : rows_) {
            const Variant value = Value(row, i);
            if (!value.IsNull()) {
                ClassifyByValue(value, columns_[i]);
                break;
            }
        }
    }
}

// Field names: a name that occurs twice (joins of T1.*, T2.*) is known as
// "table.name"; the bare name finds its first occurrence.
void RowStore::IndexNames()
{
    for (int i = 0; i < int(columns_.size()); ++i) {
        const std::string key = FoldCase(columns_[i].name);
        if (names_.count(key) && !columns_[i].table.empty())
            columns_[i].name = columns_[i].table + "." + columns_[i].name;
        names_.emplace(key, i);
        if (!columns_[i].table.empty())
            names_.emplace(FoldCase(columns_[i].table + "." + columns_[i].origin), i);
    }
}

int RowStore::IndexOf(std::string_view name) const
{
    // Column names are nearly always short ASCII: fold those on the stack,
    // since callers look names up once per row.
    char folded[64];
    bool ascii = name.size() <= sizeof folded;
    for (std::size_t i = 0; ascii && i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        ascii = c < 0x80;
        folded[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : char(c);
    }
    const auto found = ascii ? names_.find(std::string_view(folded, name.size())) : names_.find(FoldCase(name));
    return found == names_.end() ? -1 : found->second;
}

void RowStore::KeepRowids(bool inSlot, int keyColumn)
{
    rowidSlot_ = inSlot;
    keyColumn_ = inSlot ? -1 : keyColumn;
    width_ = columns_.size() + (inSlot ? 1 : 0);
}

RowStore::~RowStore()
{
    if (!laidOut_) return;
    std::vector<std::uint32_t> wide;
    for (const CellPlace& place : places_)
        if (place.wide) wide.push_back(place.offset);
    if (wide.empty()) return;
    for (Row& row : rows_) {
        auto* start = reinterpret_cast<std::byte*>(&row);
        for (const std::uint32_t offset : wide) std::destroy_at(std::launder(reinterpret_cast<Variant*>(start + offset)));
    }
}

namespace {

// The rows read before the store decides how to keep each column.
constexpr std::size_t kSampleRows = 256;

}  // namespace

void RowStore::AddRow(Variant* values)
{
    if (laidOut_) {
        NewRow(values);
        return;
    }
    for (std::size_t i = 0; i < width_; ++i) heldBack_.push_back(std::move(values[i]));
    if (heldBack_.size() >= kSampleRows * width_) FinishRows();
}

void RowStore::FinishRows()
{
    if (laidOut_) return;
    const std::size_t held = width_ ? heldBack_.size() / width_ : 0;
    LayOut(heldBack_.data(), held);
    for (std::size_t r = 0; r < held; ++r) NewRow(heldBack_.data() + r * width_);
    std::vector<Variant>().swap(heldBack_);
}

// A column whose values mostly fit in four bytes, or repeat texts read
// before, is kept narrow: the few that do not take an escape, four bytes and a whole value elsewhere, which
// costs less than keeping every value of the column whole while no more
// than a quarter of them need one.
void RowStore::LayOut(const Variant* sample, std::size_t rows)
{
    places_.assign(width_, {});
    std::uint32_t offset = sizeof(Row);
    std::vector<bool> wide(width_);
    std::unordered_set<const char*> texts;  // of the column, by their characters
    for (std::size_t c = 0; c < width_; ++c) {
        std::size_t misfits = 0;
        std::uint32_t cell;
        texts.clear();
        for (std::size_t r = 0; r < rows; ++r) {
            const Variant& value = sample[r * width_ + c];
            if (CompactValue::Fit(value, cell)) continue;
            // A text read again shares the escape of its first occurrence.
            if (reading_ && value.IsText() && !texts.insert(value.AsText().data()).second) continue;
            ++misfits;
        }
        wide[c] = misfits * 4 > rows;
        if (wide[c]) continue;
        places_[c].offset = offset;
        offset += sizeof(std::uint32_t);
    }
    offset = std::uint32_t((offset + alignof(Variant) - 1) / alignof(Variant) * alignof(Variant));
    bool anyWide = false;
    for (std::size_t c = 0; c < width_; ++c) {
        if (!wide[c]) continue;
        places_[c] = {offset, true};
        offset += sizeof(Variant);
        anyWide = true;
    }
    if (!anyWide) offset = sizeof(Row) + std::uint32_t(width_ * sizeof(std::uint32_t));
    rows_.SetRoomBehind(offset - sizeof(Row));
    laidOut_ = true;
}

Row& RowStore::NewRow()
{
    if (rows_.size() >= (std::size_t(1) << 26)) throw std::length_error("too many rows");
    Row& row = rows_.emplace_back();
    row.index = std::uint32_t(rows_.size() - 1);
    return row;
}

Row& RowStore::NewRow(Variant* values)
{
    Row& row = NewRow();
    auto* start = reinterpret_cast<std::byte*>(&row);
    for (std::size_t c = 0; c < width_; ++c) Place(start, c, std::move(values[c]));
    return row;
}

std::uint32_t RowStore::Escaped(Variant value)
{
    if (!freeEscapes_.empty()) {
        const std::uint32_t place = freeEscapes_.back();
        freeEscapes_.pop_back();
        escapes_[place] = std::move(value);
        return CompactValue::Escape(place);
    }
    if (escapes_.size() >= CompactValue::kMostPlaces) throw std::length_error("too many values");
    escapes_.push_back(std::move(value));
    return CompactValue::Escape(std::uint32_t(escapes_.size() - 1));
}

std::uint32_t RowStore::Escaped(std::size_t column, Variant&& value)
{
    if (reading_ && value.IsText()) {
        const std::uint32_t place = reading_->Find(column, value.AsText());
        if (place != RepeatedTexts::kNone) return CompactValue::SharedEscape(place);
    }
    return Escaped(std::move(value));
}

void RowStore::DropNarrow(std::uint32_t cell)
{
    if (!CompactValue::IsOwnEscape(cell)) return;
    escapes_[CompactValue::PlaceOf(cell)] = Variant();
    freeEscapes_.push_back(CompactValue::PlaceOf(cell));
}

void RowStore::SetValue(Row& row, int column, Variant value)
{
    const CellPlace place = places_[std::size_t(column)];
    std::byte* at = reinterpret_cast<std::byte*>(&row) + place.offset;
    if (place.wide) {
        *std::launder(reinterpret_cast<Variant*>(at)) = std::move(value);
        return;
    }
    const std::uint32_t old = NarrowCell(at);
    std::uint32_t cell;
    if (CompactValue::Fit(value, cell)) {
        DropNarrow(old);
    } else if (CompactValue::IsOwnEscape(old)) {
        escapes_[CompactValue::PlaceOf(old)] = std::move(value);
        return;
    } else {
        cell = Escaped(std::move(value));
    }
    std::memcpy(at, &cell, sizeof cell);
}

std::vector<Variant> RowStore::CopyOf(const Row& row) const
{
    std::vector<Variant> values;
    values.reserve(columns_.size());
    for (int i = 0; i < int(columns_.size()); ++i) values.push_back(Value(row, i));
    return values;
}

std::int64_t RowStore::RowidOf(const Row& row) const
{
    if (rowidSlot_) {
        const Variant slot = Value(row, int(columns_.size()));
        return slot.Type() == VarType::Long ? slot.AsLong() : 0;
    }
    // The key column as in the database: an edit of it is not yet the rowid.
    if (keyColumn_ < 0 || row.isNew) return 0;
    const Variant key = Underlying(row, keyColumn_);
    return key.Type() == VarType::Long ? key.AsLong() : 0;
}

void RowStore::SetRowid(Row& row, std::int64_t rowid)
{
    if (rowidSlot_) SetValue(row, int(columns_.size()), Variant(static_cast<long long>(rowid)));
    else if (keyColumn_ >= 0) SetValue(row, keyColumn_, Variant(static_cast<long long>(rowid)));
}

RowStore::Edits& RowStore::EditsOf(const Row& row) { return edits_[&row]; }

void RowStore::DropEditsIfDone(const Row& row)
{
    if (!row.editing && !row.hasUnderlying) edits_.erase(&row);
}

Variant RowStore::Underlying(const Row& row, int column) const
{
    if (!row.hasUnderlying) return Value(row, column);
    return edits_.find(&row)->second.underlying[std::size_t(column)];
}

void RowStore::KeepBeforeEdit(Row& row)
{
    EditsOf(row).beforeEdit = CopyOf(row);
    row.editing = true;
}

void RowStore::KeepUnderlying(Row& row)
{
    EditsOf(row).underlying = CopyOf(row);
    row.hasUnderlying = true;
}

void RowStore::RestoreBeforeEdit(Row& row)
{
    if (!row.editing) return;
    const std::vector<Variant>& kept = EditsOf(row).beforeEdit;
    for (int i = 0; i < int(kept.size()); ++i) SetValue(row, i, kept[std::size_t(i)]);
}

void RowStore::RestoreUnderlying(Row& row)
{
    if (!row.hasUnderlying) return;
    const std::vector<Variant>& kept = EditsOf(row).underlying;
    for (int i = 0; i < int(kept.size()); ++i) SetValue(row, i, kept[std::size_t(i)]);
}

void RowStore::DropBeforeEdit(Row& row)
{
    if (!row.editing) return;
    row.editing = false;
    if (row.hasUnderlying) EditsOf(row).beforeEdit = {};
    DropEditsIfDone(row);
}

void RowStore::DropUnderlying(Row& row)
{
    if (!row.hasUnderlying) return;
    row.hasUnderlying = false;
    if (row.editing) EditsOf(row).underlying = {};
    DropEditsIfDone(row);
}

Row& RowStore::Append()
{
    FinishRows();
    std::vector<Variant> nulls(width_, Variant::Null());
    Row& row = NewRow(nulls.data());
    row.isNew = true;
    ++version_;
    return row;
}

void RowStore::MarkDeleted(Row& row, bool deleted)
{
    if (row.deleted == deleted) return;
    row.deleted = deleted;
    deletedCount_ += deleted ? 1 : std::size_t(-1);
    ++version_;
}

bool RowStore::CanLocateRows() const { return db_ && db_->IsOpen() && !rowidTable_.empty(); }

Database& RowStore::RequireDb() const
{
    if (!db_) Raise(err::kObjectClosed);
    db_->RequireOpen();
    return *db_;
}

std::vector<int> RowStore::KeyColumns(const std::string& table) const
{
    auto found = keyColumns_.find(table);
    if (found != keyColumns_.end()) return found->second;
    std::vector<int> keys;
    Statement info(RequireDb(), "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
    info.Bind(1, Variant(table));
    while (info.Step()) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info.Handle(), 0));
        int index = -1;
        for (int i = 0; i < int(columns_.size()); ++i)
            if (EqualsNoCase(columns_[i].table, table) && EqualsNoCase(columns_[i].origin, name))
                index = i;
        if (index < 0) {
            keys.clear();
            break;
        }
        keys.push_back(index);
    }
    keyColumns_[table] = keys;
    return keys;
}

// How to find the row in `table`: by rowid, by the table's key, or by every
// value it had when read.
std::string RowStore::WhereFor(const Row& row, const std::string& table,
                               std::vector<Variant>& bind) const
{
    const std::int64_t rowid = RowidOf(row);
    if (rowid != 0 && EqualsNoCase(table, rowidTable_)) {
        bind.push_back(Variant(static_cast<long long>(rowid)));
        return " WHERE rowid = ?";
    }
    std::vector<int> keys = KeyColumns(table);
    const bool byKey = !keys.empty();
    if (!byKey) {
        for (int i = 0; i < int(columns_.size()); ++i)
            if (EqualsNoCase(columns_[i].table, table) && columns_[i].kind != ColumnKind::Bytes)
                keys.push_back(i);
    }
    std::string where;
    for (const int i : keys) {
        where += (where.empty() ? "" : " AND ") + Quote(columns_[i].origin) + " IS ?";
        bind.push_back(Underlying(row, i));
    }
    if (byKey) return " WHERE " + where;
    return " WHERE rowid = (SELECT rowid FROM " + Quote(table) + " WHERE " + where + " LIMIT 1)";
}

void RowStore::Insert(Row& row)
{
    Database& db = RequireDb();
    if (OdbcEngine* server = db.Server()) return server->Insert(*this, row);
    std::string table = rowidTable_;
    if (table.empty() && !columns_.empty()) table = columns_.front().table;
    if (table.empty()) Raise(err::kFeatureNotAvailable);
    std::string names, marks;
    std::vector<Variant> bind;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Variant v = Value(row, i);
        if (!EqualsNoCase(columns_[i].table, table) || v.IsNull() || v.IsEmpty()) continue;
        names += (names.empty() ? "" : ", ") + Quote(columns_[i].origin);
        marks += marks.empty() ? "?" : ", ?";
        bind.push_back(v);
    }
    const std::string sql = names.empty()
        ? "INSERT INTO " + Quote(table) + " DEFAULT VALUES"
        : "INSERT INTO " + Quote(table) + " (" + names + ") VALUES (" + marks + ")";
    Statement& insert = db.Cached(sql);
    insert.BindAll(bind);
    insert.Step();
    // The row is in the database from here on, even should reading it back fail.
    row.isNew = false;
    if (EqualsNoCase(table, rowidTable_)) {
        SetRowid(row, sqlite3_last_insert_rowid(db.Handle()));
        Reread(row);
    }
}

std::vector<std::string> RowStore::ChangedTables(const Row& row) const
{
    std::vector<std::string> tables;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const ColumnInfo& c = columns_[i];
        if (c.table.empty() || Value(row, i) == Underlying(row, i)) continue;
        bool known = false;
        for (const auto& t : tables) known = known || EqualsNoCase(t, c.table);
        if (!known) tables.push_back(c.table);
    }
    return tables;
}

void RowStore::Update(Row& row)
{
    Database& db = RequireDb();
    if (OdbcEngine* server = db.Server()) return server->Update(*this, row);
    for (const std::string& table : ChangedTables(row)) {
        std::string set;
        std::vector<Variant> bind;
        for (int i = 0; i < int(columns_.size()); ++i) {
            if (!EqualsNoCase(columns_[i].table, table) || Value(row, i) == Underlying(row, i)) continue;
            set += (set.empty() ? "" : ", ") + Quote(columns_[i].origin) + " = ?";
            bind.push_back(Value(row, i));
        }
        const std::string where = WhereFor(row, table, bind);
        Statement& update = db.Cached("UPDATE " + Quote(table) + " SET " + set + where);
        update.BindAll(bind);
        update.Step();
        if (sqlite3_changes(db.Handle()) == 0) db.Fail(err::kRowNotFound, ErrorText(err::kRowNotFound));
    }
}

void RowStore::Delete(Row& row)
{
    Database& db = RequireDb();
    if (OdbcEngine* server = db.Server()) return server->Delete(*this, row);
    std::string table = rowidTable_;
    if (table.empty() && !columns_.empty()) table = columns_.front().table;
    if (table.empty()) Raise(err::kFeatureNotAvailable);
    std::vector<Variant> bind;
    const std::string where = WhereFor(row, table, bind);
    Statement& remove = db.Cached("DELETE FROM " + Quote(table) + where);
    remove.BindAll(bind);
    remove.Step();
    if (sqlite3_changes(db.Handle()) == 0) db.Fail(err::kRowNotFound, ErrorText(err::kRowNotFound));
}

void RowStore::Reread(Row& row)
{
    Database& db = RequireDb();
    if (OdbcEngine* server = db.Server()) return server->Reread(*this, row);
    const std::int64_t rowid = RowidOf(row);
    if (rowidTable_.empty() || rowid == 0) return;
    std::string names;
    std::vector<int> indexes;
    for (int i = 0; i < int(columns_.size()); ++i) {
        if (!EqualsNoCase(columns_[i].table, rowidTable_)) continue;
        names += (names.empty() ? "" : ", ") + Quote(columns_[i].origin);
        indexes.push_back(i);
    }
    if (names.empty()) return;
    Statement& select = db.Cached("SELECT " + names + " FROM " + Quote(rowidTable_) + " WHERE rowid = ?");
    select.Bind(1, Variant(static_cast<long long>(rowid)));
    if (!select.Step()) db.Fail(err::kRowNotFound, ErrorText(err::kRowNotFound));
    for (std::size_t k = 0; k < indexes.size(); ++k)
        SetValue(row, indexes[k], ReadValue(select.Handle(), int(k), columns_[indexes[k]].kind));
    select.Reset();
    DropUnderlying(row);
}

namespace {

std::size_t CodePointCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

Variant RowStore::Coerce(int column, const Variant& value) const
{
    const ColumnInfo& c = columns_[column];
    if (value.IsNull() || value.IsEmpty() || value.IsMissing()) return Variant::Null();
    try {
        switch (c.kind) {
        case ColumnKind::Text: {
            std::string text = value.ToText();
            const bool sized = c.type == adVarWChar || c.type == adWChar;
            if (sized && c.definedSize > 0 && long(CodePointCount(text)) > c.definedSize)
                Raise(err::kMultipleStepError);
            return Variant(std::move(text));
        }
        case ColumnKind::Long: return Variant(static_cast<long long>(value.ToLong()));
        case ColumnKind::Double: return Variant(value.ToDouble());
        case ColumnKind::Bool: return Variant(value.ToBool());
        case ColumnKind::Date: return Variant(value.ToDate());
        case ColumnKind::Bytes:
            if (value.Type() == VarType::Bytes) return value;
            {
                const std::string text = value.ToText();
                return Variant(Bytes(text.begin(), text.end()));
            }
        case ColumnKind::Any: return value;
        }
    } catch (const Error& e) {
        if (e.Number() == err::kMultipleStepError) throw;
    }
    Raise(err::kMultipleStepError);
}

}  // namespace ado
