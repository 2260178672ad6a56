#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using ado::Recordset;
using ado::Variant;
using testing_support::TestDatabase;

namespace {

using Values = std::vector<Variant>;

// Every table has these columns after its key (if any); a value of each
// kind, Null included, is drawn for them at random.
constexpr const char* kColumns = "nType LONG, sCode TEXT(20), dPrijs DOUBLE, bBerekend BIT, mNotitie MEMO";
constexpr int kValueColumns = 5;

Variant RandomValue(int column, std::mt19937& random)
{
    if (random() % 4 == 0) return Variant::Null();
    switch (column) {
    case 0: return Variant(static_cast<long long>(random() % 2000) - 1000);
    case 1: return Variant("c" + std::to_string(random() % 50));  // texts that repeat
    case 2: return Variant(double(random() % 100000) / 8);
    case 3: return Variant(random() % 2 == 0);
    default: return Variant(std::string(random() % 40, char('a' + random() % 26)));
    }
}

std::string Text(const Values& row)
{
    std::string text;
    for (const Variant& value : row) text += (value.IsNull() ? std::string("<null>") : value.ToText()) + "|";
    return text;
}

// The values of every row, in order, as the recordset gives them.
std::vector<std::string> Read(Recordset& rs, int first)
{
    std::vector<std::string> rows;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        Values row;
        for (int i = first; i < first + kValueColumns; ++i) row.push_back(rs.Fields(i).Value());
        rows.push_back(Text(row));
    }
    return rows;
}

struct Table {
    const char* create;  // what the table is made of
    int first;           // its first value column (after the key)
};

// Many rows, over several blocks of rows, changed by random steps through a
// recordset and its clone: added, edited, taken back, written and deleted.
// Each row's values must stay its own and agree with a plain table of the
// same steps, in the recordset, in the clone and in the database, for a
// table keyed by its rowid and for one without a key (whose rows keep their
// rowid behind their values).
TEST(RowStoreTest, RowsAgreeWithAPlainTableAfterRandomSteps)
{
    const Table tables[] = {
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY, ", 1},
        {"CREATE TABLE T (", 0},
    };
    for (const Table& table : tables) {
        TestDatabase db({});
        db.Connection().Execute(std::string(table.create) + kColumns + ")");
        std::mt19937 random(7);
        std::vector<std::optional<Values>> plain;  // nullopt once deleted
        const auto insert = [&](const Values& row) {
            std::vector<Variant> bind(row);
            db.Connection().Execute("INSERT INTO T (nType, sCode, dPrijs, bBerekend, mNotitie) VALUES (?, ?, ?, ?, ?)",
                                    bind);
            plain.push_back(row);
        };
        // One transaction for all the writes: the test is about the rows held.
        db.Connection().BeginTrans();
        for (int r = 0; r < 3000; ++r) {
            Values row;
            for (int c = 0; c < kValueColumns; ++c) row.push_back(RandomValue(c, random));
            insert(row);
        }

        Recordset rs;
        rs.Open("SELECT * FROM T", db.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
        const ado::RecordsetPtr clone = rs.Clone();
        std::vector<ado::Bookmark> marks;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) marks.push_back(rs.GetBookmark());
        ASSERT_EQ(marks.size(), plain.size());

        for (int step = 0; step < 3000; ++step) {
            Recordset& by = random() % 2 == 0 ? rs : *clone;
            const std::size_t at = random() % plain.size();
            const int action = int(random() % 10);
            if (action == 0) {
                by.AddNew();
                Values row;
                for (int c = 0; c < kValueColumns; ++c) {
                    row.push_back(RandomValue(c, random));
                    by.Fields(table.first + c).SetValue(row.back());
                }
                by.Update();
                plain.push_back(row);
                marks.push_back(by.GetBookmark());
                continue;
            }
            if (!plain[at]) continue;
            by.SetBookmark(marks[at]);
            if (action == 1) {
                by.Delete();
                plain[at].reset();
                continue;
            }
            Values row = *plain[at];
            for (int changes = 1 + int(random() % 3); changes > 0; --changes) {
                const int c = int(random() % kValueColumns);
                row[std::size_t(c)] = RandomValue(c, random);
                by.Fields(table.first + c).SetValue(row[std::size_t(c)]);
            }
            if (action < 4) {
                by.CancelUpdate();
                continue;
            }
            by.Update();
            plain[at] = row;
        }

        db.Connection().CommitTrans();
        std::vector<std::string> expected;
        for (const auto& row : plain)
            if (row) expected.push_back(Text(*row));
        EXPECT_EQ(Read(rs, table.first), expected) << table.create;
        EXPECT_EQ(Read(*clone, table.first), expected) << table.create;
        Recordset again;
        again.Open("SELECT * FROM T", db.Connection(), ado::adOpenStatic, ado::adLockReadOnly);
        EXPECT_EQ(Read(again, table.first), expected) << table.create;
    }
}

}  // namespace
