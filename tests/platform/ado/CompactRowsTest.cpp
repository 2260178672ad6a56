// The rows of a table keep most values in four bytes (CompactValue) and the
// rest whole; these tests hold them against plain lists of values under
// random values of every kind and random edits, so that no value comes back
// other than it went in: its kind (Empty apart from Null, a double 1.0 apart
// from the whole number 1), its sign (-0.0), its bits (NaN).

#include "platform/ado/CompactValue.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/ValueOrder.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

using ado::Recordset;
using ado::Variant;
using ado::VarType;
using testing_support::TestDatabase;

namespace {

using Values = std::vector<Variant>;

// The same value in every respect the program can tell.
bool Same(const Variant& a, const Variant& b)
{
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case VarType::Long: return a.AsLong() == b.AsLong();
    case VarType::Double: return std::bit_cast<std::uint64_t>(a.AsDouble()) == std::bit_cast<std::uint64_t>(b.AsDouble());
    case VarType::Bool: return a.AsBool() == b.AsBool();
    case VarType::Text: return a.AsText() == b.AsText();
    case VarType::Date: return std::bit_cast<std::uint64_t>(a.AsDate().serial) == std::bit_cast<std::uint64_t>(b.AsDate().serial);
    case VarType::Bytes: return a.AsBytes() == b.AsBytes();
    default: return true;
    }
}

std::string Show(const Variant& v)
{
    const char* kinds[] = {"Empty", "Null", "Missing", "Text", "Long", "Double", "Bool", "Date", "Bytes"};
    std::string text = kinds[int(v.Type())];
    if (v.Type() == VarType::Double) return text + " " + std::to_string(v.AsDouble()) + (std::signbit(v.AsDouble()) ? "-" : "");
    if (v.Type() == VarType::Bytes) return text + " " + std::to_string(v.AsBytes().size());
    if (v.Type() != VarType::Empty && v.Type() != VarType::Null && v.Type() != VarType::Missing)
        return text + " " + v.ToText();
    return text;
}

// An amount as a plan holds it: whole cents read from text, near the edges of
// what fits too, or a price times a quantity, whose cents are often not exact.
Variant Amount(std::mt19937& random)
{
    const double edge = double(1 << 27) / 100;
    switch (random() % 6) {
    case 0: return Variant(double(int(random() % 2000000) - 1000000) / 100);
    case 1: return Variant(std::stod(std::to_string(random() % 100000) + "." + std::to_string(random() % 100)));
    case 2: return Variant(double(int(random() % 5000)) / 100 * double(random() % 7 + 1) * 1.1);
    case 3: return Variant(std::nextafter(double(int(random() % 20000)) / 100, 1e9));  // one bit beside a cent
    case 4: return Variant((random() % 2 ? 1 : -1) * (edge - double(random() % 3) / 100));
    default: return Variant(-double(random() % 100) / 100);  // -0.0 too, from -0 / 100
    }
}

// A value of any kind, near the edges of what fits in four bytes too.
Variant AnyValue(std::mt19937& random)
{
    const long long edges[] = {0, 1, -1, (1LL << 29) - 1, 1LL << 29, -(1LL << 29), -(1LL << 29) - 1,
                               (1LL << 30) - 1, 1LL << 30, -(1LL << 30), -(1LL << 30) - 1, 1LL << 47, -(1LL << 50)};
    switch (random() % 16) {
    case 0: return Variant();
    case 1: return Variant::Null();
    case 2: return Variant::Missing();
    case 3: return Variant("");
    case 4: return Variant("t" + std::to_string(random() % 100));
    case 5: return Variant(std::string(1500 + random() % 100, 'x'));  // longer than a block keeps
    case 6: return Variant(static_cast<long long>(random() % 2000) - 1000);
    case 7: return Variant(edges[random() % std::size(edges)]);
    case 8: return Variant(double(edges[random() % std::size(edges)]));
    case 9: return Variant(double(int(random() % 200) - 100));
    case 10: {
        const double odd[] = {0.5, -0.0, std::numeric_limits<double>::quiet_NaN(), 1e300, -2.25,
                              std::numeric_limits<double>::infinity(), 4.9e-324};
        return Variant(odd[random() % std::size(odd)]);
    }
    case 11: return Variant(ado::Date{double(random() % 50000)});
    case 12: return Variant(random() % 2 == 0);
    case 13: return Variant(ado::Bytes{});
    case 14: return Variant(ado::Bytes{1, 2, std::uint8_t(random())});
    case 15: return Variant(double(random() % 100000) / 8);
    default: return Amount(random);
    }
}

TEST(CompactValueTest, KeepsInFourBytesOnlyWhatComesBackTheSame)
{
    std::mt19937 random(3);
    for (int i = 0; i < 20000; ++i) {
        const Variant value = AnyValue(random);
        std::uint32_t cell = 0;
        if (!ado::CompactValue::Fit(value, cell)) continue;
        EXPECT_FALSE(ado::CompactValue::IsEscape(cell)) << Show(value);
        EXPECT_TRUE(Same(ado::CompactValue::Value(cell), value)) << Show(value);
    }
    std::uint32_t cell = 0;
    // Amounts in whole cents fit, and read back as the very same double.
    for (const double amount : {12.34, -0.01, 0.1, 257.75, 1342177.27, -1342177.27, 9536.75}) {
        ASSERT_TRUE(ado::CompactValue::Fit(Variant(amount), cell)) << amount;
        EXPECT_TRUE(Same(ado::CompactValue::Value(cell), Variant(amount))) << amount;
    }
    for (const double odd : {0.1 + 0.2, 1342177.28, 0.125, 1e-9, std::nextafter(12.34, 13.0)})
        EXPECT_FALSE(ado::CompactValue::Fit(Variant(odd), cell)) << odd;
    EXPECT_FALSE(ado::CompactValue::Fit(Variant(-0.0), cell));
    EXPECT_FALSE(ado::CompactValue::Fit(Variant("a"), cell));
    EXPECT_FALSE(ado::CompactValue::Fit(Variant(1LL << 30), cell));
    EXPECT_TRUE(ado::CompactValue::Fit(Variant(1.0), cell));
    EXPECT_EQ(ado::CompactValue::Value(cell).Type(), VarType::Double);
}

// A store of rows read from a table whose columns take any value, some kept
// narrow and some whole (the first rows read decide which), then changed at
// random: every value read back is the one a plain list holds.
TEST(CompactRowsTest, StoreGivesBackEveryValueAsAPlainListHoldsIt)
{
    TestDatabase db({"CREATE TABLE T (a, b, c, d)"});  // no declared kinds: any value as it is
    std::mt19937 random(11);
    std::vector<Values> plain;
    db.Connection().BeginTrans();
    for (int r = 0; r < 700; ++r) {
        // a: whole numbers, then anything; b: texts; c: mostly Null; d: fractions.
        Values row{r < 300 ? Variant(static_cast<long long>(r)) : Variant(double(r) + (r % 3 ? 0.0 : 0.5)),
                   Variant("text " + std::to_string(r % 40)), r % 9 == 0 ? Variant("note") : Variant::Null(),
                   Variant(r * 0.25)};
        std::vector<Variant> bind = row;
        db.Connection().Execute("INSERT INTO T (a, b, c, d) VALUES (?, ?, ?, ?)", bind);
        plain.push_back(row);
    }
    db.Connection().CommitTrans();
    const auto store = ado::RowStore::Load(db.Connection().Shared(), "SELECT a, b, c, d FROM T", {});
    ASSERT_TRUE(store);
    auto& rows = store->Rows();
    ASSERT_EQ(rows.size(), plain.size());
    std::vector<std::int64_t> rowids;
    for (const ado::Row& row : rows) rowids.push_back(store->RowidOf(row));

    const auto check = [&](std::size_t r, const char* when) {
        for (int c = 0; c < 4; ++c) {
            const Variant& expected = plain[r][std::size_t(c)];
            Variant scratch;
            ASSERT_TRUE(Same(store->Value(rows[r], c), expected))
                << when << " row " << r << " column " << c << ": " << Show(store->Value(rows[r], c)) << " for "
                << Show(expected);
            ASSERT_TRUE(Same(store->Read(rows[r], c, scratch), expected)) << when << " row " << r << " column " << c;
        }
        ASSERT_EQ(store->RowidOf(rows[r]), rowids[r]) << when << " row " << r;
    };
    for (std::size_t r = 0; r < plain.size(); ++r) check(r, "read");
    for (int step = 0; step < 40000; ++step) {
        const std::size_t r = random() % plain.size();
        const int c = int(random() % 4);
        Variant value = AnyValue(random);
        plain[r][std::size_t(c)] = value;
        store->SetValue(rows[r], c, std::move(value));
        check(r, "changed");
        check(random() % plain.size(), "other");
    }
    for (std::size_t r = 0; r < plain.size(); ++r) check(r, "end");
}

// A table as a plan's element table holds it: a unit column of a few texts,
// a kind column of one letter, notes that repeat (some longer than a block of
// texts keeps), amounts in cents and computed ones, read by a store that
// shares each repeated text among its rows and keeps cents in four bytes.
// Every value read back, through the store and through a recordset's fields,
// is the one a plain list holds, also after random changes, which must never
// reach the other rows that share a text.
TEST(CompactRowsTest, RepeatedTextsAndAmountsComeBackAsAPlainListHoldsThem)
{
    TestDatabase db({"CREATE TABLE E (ID INTEGER PRIMARY KEY, sEenheid TEXT(50), sType TEXT(1), mNotitie TEXT, "
                     "dPrijs REAL, dKosten REAL, x)"});
    std::mt19937 random(23);
    const std::vector<std::string> units{"m2", "m1", "st", "m3", "kg", "post"};
    const std::string longNote(1500, 'n');
    const auto note = [&](int r) {
        switch (r % 7) {
        case 0: return Variant("Controleren bij volgende inspectie");
        case 1: return Variant(longNote);
        case 2: return Variant("");
        case 3: return Variant("eigen " + std::to_string(r));  // a few of its own
        default: return Variant::Null();
        }
    };
    std::vector<Values> plain;
    db.Connection().BeginTrans();
    for (int r = 0; r < 1200; ++r) {
        const Variant price = Amount(random);
        Values row{Variant(units[random() % units.size()]), Variant("V"), note(r), price,
                   Variant(price.AsDouble() * double(random() % 9)),
                   r % 5 == 0 ? Variant(units[r % 6]) : Variant(double(r % 300) / 100)};
        if (std::signbit(row[3].AsDouble()) && row[3].AsDouble() == 0) row[3] = Variant(0.0);  // as the database keeps it
        if (std::signbit(row[4].AsDouble()) && row[4].AsDouble() == 0) row[4] = Variant(0.0);
        std::vector<Variant> bind = row;
        bind.insert(bind.begin(), Variant(r + 1));
        db.Connection().Execute("INSERT INTO E VALUES (?, ?, ?, ?, ?, ?, ?)", bind);
        plain.push_back(row);
    }
    db.Connection().CommitTrans();
    const int width = int(plain[0].size());

    Recordset rs;
    rs.Open("SELECT sEenheid, sType, mNotitie, dPrijs, dKosten, x FROM E ORDER BY ID", db.Connection(), ado::adOpenStatic,
            ado::adLockBatchOptimistic);
    std::vector<ado::Bookmark> marks;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) marks.push_back(rs.GetBookmark());
    ASSERT_EQ(marks.size(), plain.size());
    const auto check = [&](std::size_t r, const char* when) {
        rs.SetBookmark(marks[r]);
        for (int c = 0; c < width; ++c) {
            const Variant& expected = plain[r][std::size_t(c)];
            Variant scratch;
            const Variant& read = rs.Fields(c).Value();
            ASSERT_TRUE(Same(read, expected))
                << when << " row " << r << " column " << c << ": " << Show(read) << " for " << Show(expected);
            ASSERT_TRUE(Same(rs.Fields(c).ValueIn(scratch), expected)) << when << " row " << r << " column " << c;
        }
    };
    for (std::size_t r = 0; r < plain.size(); ++r) check(r, "read");
    for (int step = 0; step < 3000; ++step) {
        const std::size_t r = random() % plain.size();
        const int c = int(random() % std::uint32_t(width));
        // Texts the column repeats, amounts, or anything.
        Variant value = random() % 3 == 0 ? Variant(units[random() % units.size()])
                        : random() % 2 == 0 ? Amount(random)
                                            : AnyValue(random);
        if (value.IsMissing()) continue;  // no field takes it
        if (c < 3 && value.Type() == VarType::Bytes) continue;  // no text field takes it
        if (c < 3 && !value.IsText() && !value.IsNull() && !value.IsEmpty()) value = Variant(value.ToText());
        if (c < 3 && value.IsText() && value.AsText().size() > 50) continue;  // longer than the field takes
        if ((c == 3 || c == 4) && value.Type() != VarType::Double && !value.IsNull()) continue;
        if (value.IsEmpty()) value = Variant::Null();  // a field stores Empty as Null
        if (c == 1 && value.IsText() && value.AsText().size() > 1) value = Variant(std::string(value.AsText().substr(0, 1)));
        plain[r][std::size_t(c)] = value;
        rs.SetBookmark(marks[r]);
        rs.Fields(c).SetValue(value);
        rs.Update();
        check(r, "changed");
        check(random() % plain.size(), "other");
        if (step % 500 == 0)
            for (std::size_t o = 0; o < plain.size(); ++o) check(o, "all");
    }
    for (std::size_t r = 0; r < plain.size(); ++r) check(r, "end");
}

// A value as a column of `kind` keeps it (the recordset's coercion).
Variant AsKept(char kind, const Variant& value)
{
    if (value.IsNull() || value.IsEmpty() || value.IsMissing()) return Variant::Null();
    switch (kind) {
    case 'd': return Variant(value.ToDouble());
    case 'n': return Variant(static_cast<long long>(value.ToLong()));
    case 't': return Variant(value.ToText());
    default: return value;
    }
}

// A value a column of `kind` takes without complaint.
Variant ValueFor(char kind, std::mt19937& random)
{
    for (;;) {
        Variant v = AnyValue(random);
        const VarType t = v.Type();
        // NaN orders with nothing: a sort of it is not defined.
        if (t == VarType::Double && std::isnan(v.AsDouble())) continue;
        if (t == VarType::Empty || t == VarType::Null) return v;
        if (kind == 'a' && t != VarType::Missing) return v;
        if (kind == 'd' && (t == VarType::Long || t == VarType::Double)) return v;
        if (kind == 'n' && t == VarType::Long && std::llabs(v.AsLong()) < (1LL << 40)) return v;
        if (kind == 't' && t == VarType::Text && v.AsText().size() < 200) return v;
    }
}

// A recordset in batch mode and its clone, changed at random (edits written
// to the batch or taken back, rows deleted, the batch written or cancelled),
// filtered and sorted, against a plain list of each row's values now and as
// written: every value, every underlying value and every view's order agree,
// and the database holds the written values.
TEST(CompactRowsTest, BatchEditsFiltersAndSortsAgreeWithPlainLists)
{
    const std::string kinds = "adnt";  // any, double, whole number, text
    TestDatabase db({"CREATE TABLE T (ID INTEGER PRIMARY KEY, a, b DOUBLE, c INTEGER, d TEXT(250))"});
    std::mt19937 random(5);
    struct PlainRow {
        long id;
        Values now, written;
        bool deleted = false;  // deleted in the batch, or written so
        bool gone = false;     // deleted and written
    };
    std::vector<PlainRow> plain;
    db.Connection().BeginTrans();
    for (int r = 0; r < 600; ++r) {
        Values row;
        for (const char kind : kinds) {
            Variant v = ValueFor(kind, random);
            // The database gives back numbers and texts as they are.
            if (kind == 'a' && !(v.Type() == VarType::Long || v.Type() == VarType::Text)) v = Variant::Null();
            // -0.0 and the infinities as the database may not keep them.
            if (kind == 'd' && v.Type() == VarType::Double && (!std::isfinite(v.AsDouble()) || std::signbit(v.AsDouble())))
                v = Variant::Null();
            row.push_back(AsKept(kind, v));
        }
        if (r < 300 && row[0].Type() == VarType::Text) row[0] = Variant(static_cast<long long>(r));  // a starts narrow
        std::vector<Variant> bind = row;
        bind.insert(bind.begin(), Variant(r + 1));
        db.Connection().Execute("INSERT INTO T (ID, a, b, c, d) VALUES (?, ?, ?, ?, ?)", bind);
        plain.push_back({r + 1, row, row});
    }
    db.Connection().CommitTrans();

    Recordset rs;
    rs.Open("SELECT ID, a, b, c, d FROM T", db.Connection(), ado::adOpenStatic, ado::adLockBatchOptimistic);
    const ado::RecordsetPtr clone = rs.Clone();
    std::vector<ado::Bookmark> marks;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) marks.push_back(rs.GetBookmark());
    ASSERT_EQ(marks.size(), plain.size());

    const auto checkRow = [&](Recordset& by, const PlainRow& row, const std::string& when) {
        ASSERT_EQ(by.Fields(0).Value().AsLong(), row.id) << when;
        for (int c = 0; c < 4; ++c) {
            const Variant value = by.Fields(c + 1).Value();
            ASSERT_TRUE(Same(value, row.now[std::size_t(c)]))
                << when << " row " << row.id << " column " << c << ": " << Show(value) << " for "
                << Show(row.now[std::size_t(c)]);
            ASSERT_TRUE(Same(by.Fields(c + 1).UnderlyingValue(), row.written[std::size_t(c)]))
                << when << " row " << row.id << " column " << c << " underlying";
        }
    };
    const auto checkView = [&](Recordset& by, const std::string& filterColumn, const std::string& sortColumn,
                               bool descending) {
        const int f = filterColumn.empty() ? -1 : int(filterColumn[0] - 'a');
        const int s = int(sortColumn[0] - 'a');
        by.SetFilter(f < 0 ? "" : filterColumn + " > 10");
        by.SetSort(sortColumn + (descending ? " DESC" : ""));
        std::vector<const PlainRow*> expected;
        for (const PlainRow& row : plain) {
            if (row.deleted) continue;
            if (f >= 0) {
                const Variant& v = row.now[std::size_t(f)];
                if (v.IsNull() || v.IsEmpty() || ado::ValueOrder::Compare(v, Variant(10)) <= 0) continue;
            }
            expected.push_back(&row);
        }
        std::stable_sort(expected.begin(), expected.end(), [&](const PlainRow* x, const PlainRow* y) {
            const int c = ado::ValueOrder::Compare(x->now[std::size_t(s)], y->now[std::size_t(s)]);
            return descending ? c > 0 : c < 0;
        });
        std::vector<long> want, got;
        for (const PlainRow* row : expected) want.push_back(row->id);
        for (by.MoveFirst(); !by.IsEOF(); by.MoveNext()) got.push_back(long(by.Fields(0).Value().AsLong()));
        EXPECT_EQ(got, want) << "filter " << filterColumn << " sort " << sortColumn << (descending ? " desc" : "");
        by.SetFilter("");
        by.SetSort("");
    };

    for (int step = 0; step < 4000; ++step) {
        Recordset& by = random() % 2 == 0 ? rs : *clone;
        const std::size_t at = random() % plain.size();
        PlainRow& row = plain[at];
        const int action = int(random() % 20);
        if (action == 0) {
            by.UpdateBatch();
            for (PlainRow& p : plain) {
                p.written = p.now;
                p.gone = p.deleted;
            }
            continue;
        }
        if (action == 1) {
            by.CancelBatch();
            for (PlainRow& p : plain) {
                p.now = p.written;
                p.deleted = p.gone;
            }
            continue;
        }
        if (action == 2) {
            const std::string columns[] = {"", "a", "b", "c", "d"};
            checkView(by, columns[random() % 5], columns[1 + random() % 4], random() % 2 == 0);
            continue;
        }
        if (action == 3) {
            // A find of one of the row's values from the first row on.
            const int c = 2 + int(random() % 2);  // the number columns
            const Variant& v = row.now[std::size_t(c - 1)];
            if (row.deleted || v.IsNull() || v.Type() == VarType::Double) continue;
            by.MoveFirst();
            by.Find(std::string(1, char('a' + c - 1)) + " = " + v.ToText());
            ASSERT_FALSE(by.IsEOF());
            const auto first = std::find_if(plain.begin(), plain.end(), [&](const PlainRow& p) {
                return !p.deleted && Same(p.now[std::size_t(c - 1)], v);
            });
            EXPECT_EQ(by.Fields(0).Value().AsLong(), first->id);
            continue;
        }
        if (row.deleted) continue;
        by.SetBookmark(marks[at]);
        checkRow(by, row, "before");
        if (action == 4) {
            by.Delete();
            row.deleted = true;
            continue;
        }
        Values changed = row.now;
        for (int changes = 1 + int(random() % 3); changes > 0; --changes) {
            const int c = int(random() % 4);
            const Variant v = ValueFor(kinds[std::size_t(c)], random);
            changed[std::size_t(c)] = AsKept(kinds[std::size_t(c)], v);
            by.Fields(c + 1).SetValue(v);
        }
        if (action < 8) {
            by.CancelUpdate();
        } else {
            by.Update();
            row.now = changed;
        }
        checkRow(by, row, "after");
    }
    rs.UpdateBatch();
    Recordset again;
    again.Open("SELECT ID, a, b, c, d FROM T", db.Connection(), ado::adOpenStatic, ado::adLockReadOnly);
    std::map<long, const PlainRow*> live;
    for (const PlainRow& row : plain)
        if (!row.deleted) live[row.id] = &row;
    long count = 0;
    for (again.MoveFirst(); !again.IsEOF(); again.MoveNext(), ++count) {
        const PlainRow& row = *live.at(long(again.Fields(0).Value().AsLong()));
        for (int c = 2; c <= 4; ++c) {  // the typed columns read back as written
            const Variant& want = row.now[std::size_t(c - 1)];
            const Variant got = again.Fields(c).Value();
            const bool sameNumber = want.Type() == VarType::Double && got.Type() == VarType::Double &&
                                    got.AsDouble() == want.AsDouble();  // -0.0 may come back as 0.0
            EXPECT_TRUE(sameNumber || Same(got, want)) << "row " << row.id << " column " << c << ": " << Show(got) << " for "
                                         << Show(want);
        }
    }
    EXPECT_EQ(count, long(live.size()));
}

}  // namespace
