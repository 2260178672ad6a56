#pragma once
// The rows a query returned, held on the client and shared by a recordset and
// its clones, so that a change or deletion through one is seen by the others.
// Knows where each column comes from and writes changed rows back to their
// table, addressing each row by its rowid where the query allows it.

#include "platform/ado/AdoTypes.h"
#include "platform/ado/CompactValue.h"
#include "platform/ado/Database.h"
#include "platform/ado/StableList.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ado {

enum class ColumnKind { Text, Long, Double, Bool, Date, Bytes, Any };

struct ColumnInfo {
    std::string name;    // as callers know the field
    std::string table;   // base table, "" for a computed column
    std::string origin;  // column name in the base table
    ColumnKind kind = ColumnKind::Any;
    long type = adVarWChar;
    long definedSize = 0;
};

// One row in 4 bytes, its values right behind it, as a plan's tables hold
// hundreds of thousands. What only some rows need is kept by the store: the
// copies of the values that editing keeps (for the few rows being edited) and
// the rowid, which is the row's key column where the table has one, else a
// slot behind its values. The values are read and written through the store,
// which knows how each column keeps them (RowStore::Value, SetValue).
struct Row {
    std::uint32_t index : 26 = 0;  // place in the store
    bool deleted : 1 = false;
    bool isNew : 1 = false;          // not yet in the database
    bool pending : 1 = false;        // batch mode: updated, not yet written
    bool pendingDelete : 1 = false;  // batch mode: deleted, not yet written
    bool editing : 1 = false;        // the store keeps the values as they were when the edit began
    bool hasUnderlying : 1 = false;  // the store keeps the values as in the database, once they differ

    bool Editing() const { return editing; }
    bool HasUnderlying() const { return hasUnderlying; }
};
static_assert(sizeof(Row) == 4);

class RowStore {
public:
    RowStore() = default;
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Runs `sql` and keeps its rows; none when the statement returns no rows
    // (it has then been run as an action).
    static std::shared_ptr<RowStore> Load(std::shared_ptr<Database> db, const std::string& sql,
                                          const std::vector<Variant>& parameters);

    const std::vector<ColumnInfo>& Columns() const { return columns_; }
    int IndexOf(std::string_view name) const;  // -1 when unknown
    StableList<Row>& Rows() { return rows_; }
    const StableList<Row>& Rows() const { return rows_; }
    Row& Append();  // a new row of Nulls, not yet written
    const std::string& Source() const { return source_; }
    const std::vector<Variant>& Parameters() const { return parameters_; }

    std::shared_ptr<Database> Db() const { return db_; }
    void SetDb(std::shared_ptr<Database> db) { db_ = std::move(db); }
    bool CanLocateRows() const;

    // Writing a row to the database; failures throw ado::Error.
    void Insert(Row& row);
    void Update(Row& row);
    void Delete(Row& row);
    void Reread(Row& row);

    // Rows deleted so far and a counter of changes to which rows exist.
    std::size_t DeletedCount() const { return deletedCount_; }
    std::uint64_t Version() const { return version_; }
    void MarkDeleted(Row& row, bool deleted);

    Variant Coerce(int column, const Variant& value) const;

    // The value of a row's column (the rowid slot being the one behind the
    // columns), made as it is read.
    Variant Value(const Row& row, int column) const
    {
        std::uint32_t cell;
        if (const Variant* whole = Whole(row, column, cell)) return *whole;
        return CompactValue::Value(cell);
    }
    // The same without a copy: the value the row holds whole, or else the
    // value made in `scratch`. For a read that takes the value at once (a
    // comparison): a later change of the row may end the value referred to.
    const Variant& Read(const Row& row, int column, Variant& scratch) const
    {
        std::uint32_t cell;
        if (const Variant* whole = Whole(row, column, cell)) return *whole;
        CompactValue::Put(cell, scratch);
        return scratch;
    }
    void SetValue(Row& row, int column, Variant value);

    // The row's rowid in its one table; 0 when it has none (yet).
    std::int64_t RowidOf(const Row& row) const;
    void SetRowid(Row& row, std::int64_t rowid);

    // The copies of a row's values that editing keeps.
    Variant Underlying(const Row& row, int column) const;
    // Keeps the values as they are now.
    void KeepBeforeEdit(Row& row);
    void KeepUnderlying(Row& row);
    // Puts the kept values back.
    void RestoreBeforeEdit(Row& row);
    void RestoreUnderlying(Row& row);
    void DropBeforeEdit(Row& row);
    void DropUnderlying(Row& row);

private:
    friend class OdbcEngine;  // fills and writes the rows of a server database
    // The tables of the columns whose values the row changed, each once.
    std::vector<std::string> ChangedTables(const Row& row) const;

    void ReadColumns(Statement& statement);
    void IndexNames();
    // The rowid is read from the first column when `firstColumn` is 1 (else
    // it is the key column, or there is none).
    void ReadRows(Statement& statement, int firstColumn);
    std::string WhereFor(const Row& row, const std::string& table, std::vector<Variant>& bind) const;
    std::vector<int> KeyColumns(const std::string& table) const;
    Database& RequireDb() const;

    std::shared_ptr<Database> db_;
    std::string source_;
    std::vector<Variant> parameters_;
    std::vector<ColumnInfo> columns_;
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> names_;
    // Where the rowids are kept: `rowidSlot_` when each row keeps it in a slot
    // behind its values; else `keyColumn_` when the table's key column is its
    // rowid (-1 when not).
    void KeepRowids(bool inSlot, int keyColumn);
    // A row read, its `width_` values taken from `values`. The first rows
    // read are held back until they show how each column is best kept
    // (LayOut); FinishRows places those held back when there are fewer.
    void AddRow(Variant* values);
    void FinishRows();
    // Each column is kept narrow (four bytes, CompactValue) when nearly all
    // the values of `rows` rows in `sample` fit, else whole (a Variant).
    void LayOut(const Variant* sample, std::size_t rows);
    Row& NewRow(Variant* values);
    Row& NewRow();  // its values not yet made: the caller places each at once
    struct Placer;
    struct Sampler;
    class RepeatedTexts;
    // The texts of the rows being read, that narrow columns may share
    // (ReadRows); null at other times.
    RepeatedTexts* reading_ = nullptr;
    // Makes the value in its cell of a row whose values are not yet made.
    [[gnu::always_inline]] void Place(std::byte* start, std::size_t column, Variant&& value)
    {
        const CellPlace place = places_[column];
        if (place.wide) {
            ::new (start + place.offset) Variant(std::move(value));
            return;
        }
        std::uint32_t cell;
        if (!CompactValue::Fit(value, cell)) cell = Escaped(column, std::move(value));
        std::memcpy(start + place.offset, &cell, sizeof cell);
    }
    // The value a row holds whole (in a wide column or escaped), else null
    // and the narrow cell that makes it in `cell`.
    [[gnu::always_inline]] const Variant* Whole(const Row& row, int column, std::uint32_t& cell) const
    {
        const CellPlace place = places_[std::size_t(column)];
        const std::byte* at = reinterpret_cast<const std::byte*>(&row) + place.offset;
        if (place.wide) return std::launder(reinterpret_cast<const Variant*>(at));
        cell = NarrowCell(at);
        if (CompactValue::IsEscape(cell)) return &escapes_[CompactValue::PlaceOf(cell)];
        return nullptr;
    }
    static std::uint32_t NarrowCell(const std::byte* at)
    {
        std::uint32_t cell;
        std::memcpy(&cell, at, sizeof cell);
        return cell;
    }
    std::uint32_t Escaped(Variant value);  // the cell of a value that does not fit in four bytes
    // The same for a value read into `column`: a text the column repeats
    // takes the shared escape of its first occurrence.
    std::uint32_t Escaped(std::size_t column, Variant&& value);
    void DropNarrow(std::uint32_t cell);
    std::vector<Variant> CopyOf(const Row& row) const;
    std::size_t width_ = 0;  // values each row holds: the columns and the rowid slot
    struct CellPlace {
        std::uint32_t offset = 0;  // bytes from the start of the row
        bool wide = false;
    };
    std::vector<CellPlace> places_;  // by column
    bool laidOut_ = false;
    std::vector<Variant> heldBack_;  // values of the first rows read, before LayOut
    // The values that narrow columns keep whole, and the places free among
    // them. A shared escape's place is never freed.
    std::vector<Variant> escapes_;
    std::vector<std::uint32_t> freeEscapes_;
    StableList<Row> rows_;
    std::string rowidTable_;  // the one table whose rowid each row carries
    bool rowidSlot_ = false;
    int keyColumn_ = -1;
    struct Edits {
        std::vector<Variant> underlying;  // as in the database, once values differ
        std::vector<Variant> beforeEdit;  // as they were when the edit began
    };
    Edits& EditsOf(const Row& row);
    void DropEditsIfDone(const Row& row);
    std::unordered_map<const Row*, Edits> edits_;  // of the rows that are edited
    mutable std::unordered_map<std::string, std::vector<int>> keyColumns_;
    std::size_t deletedCount_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace ado
