// The plan's row index, kept up to date in place while rows are added,
// changed, deleted, taken back, written and read again, answers as an index
// built afresh over the same rows does.
#include "plan/PlanRowIndex.h"

#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using testing_support::TestDatabase;

namespace {

// A parent without a value in a new row gets 7 from the database.
TestDatabase LinkDatabase()
{
    return TestDatabase({
        "CREATE TABLE Koppel (ID_Koppel LONG PRIMARY KEY, ID_Parent LONG DEFAULT 7, ID_Child LONG)",
        "INSERT INTO Koppel VALUES (1, 0, 10)",
        "INSERT INTO Koppel VALUES (2, 10, 11)",
        "INSERT INTO Koppel VALUES (3, 10, 12)",
        "INSERT INTO Koppel VALUES (4, 11, 13)",
        "INSERT INTO Koppel VALUES (5, 10, 14)",
    });
}

void On(ado::Recordset& rs, long id)
{
    rs.MoveFirst();
    rs.Find("ID_Koppel = " + std::to_string(id));
    ASSERT_FALSE(rs.IsEOF()) << "no link " << id;
}

void Add(ado::Recordset& rs, long id, const ado::Variant& parent)
{
    rs.AddNew();
    rs.Fields("ID_Koppel").SetValue(id);
    if (!parent.IsNull()) rs.Fields("ID_Parent").SetValue(parent);
    rs.Fields("ID_Child").SetValue(id + 100);
}

// The links of a parent by their IDs, as the index hands out their rows.
std::vector<long> Links(PlanRowIndex& index, const ado::RecordsetPtr& rs, long parent)
{
    std::vector<long> ids;
    for (const ado::Bookmark row : index.Rows(rs, parent)) {
        rs->SetBookmark(row);
        ids.push_back(long(rs->Fields("ID_Koppel").Value().ToLong()));
    }
    return ids;
}

struct Step {
    const char* name;
    std::function<void(ado::Recordset&)> run;
};

const std::vector<Step> kSteps = {
    {"a row added", [](ado::Recordset& rs) { Add(rs, 6, 10L); rs.Update(); }},
    {"a row added before the others' values", [](ado::Recordset& rs) { Add(rs, 7, 0L); rs.Update(); }},
    {"a parent changed", [](ado::Recordset& rs) {
         On(rs, 3);
         rs.Fields("ID_Parent").SetValue(11L);
         rs.Update();
     }},
    {"a parent changed twice in one edit", [](ado::Recordset& rs) {
         On(rs, 2);
         rs.Fields("ID_Parent").SetValue(12L);
         rs.Fields("ID_Parent").SetValue(13L);
         rs.Update();
     }},
    {"a row deleted", [](ado::Recordset& rs) { On(rs, 4); rs.Delete(); }},
    {"a new row taken back", [](ado::Recordset& rs) { Add(rs, 20, 10L); rs.CancelUpdate(); }},
    {"a change taken back", [](ado::Recordset& rs) {
         On(rs, 5);
         rs.Fields("ID_Parent").SetValue(19L);
         rs.CancelUpdate();
     }},
    {"a new row whose parent the database fills in", [](ado::Recordset& rs) {
         Add(rs, 8, ado::Variant::Null());
         rs.Update();
     }},
    {"a parent emptied", [](ado::Recordset& rs) {
         On(rs, 1);
         rs.Fields("ID_Parent").SetValue(ado::Variant::Null());
         rs.Update();
     }},
    {"a new row looked up while it is being edited", [](ado::Recordset& rs) { Add(rs, 9, 11L); }},
    {"the rows read again", [](ado::Recordset& rs) { rs.Requery(); }},
    {"a row added after reading again", [](ado::Recordset& rs) { Add(rs, 10, 10L); rs.Update(); }},
    {"a deleted row's parent reused", [](ado::Recordset& rs) {
         On(rs, 6);
         rs.Delete();
         Add(rs, 11, 10L);
         rs.Update();
     }},
};

TEST(PlanRowIndexTest, KeptInPlaceItAnswersAsOneBuiltAfresh)
{
    TestDatabase db = LinkDatabase();
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open("SELECT * FROM Koppel", db.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    PlanRowIndex kept("ID_Parent");
    kept.Prepare(rs);
    for (const Step& step : kSteps) {
        step.run(*rs);
        for (long parent = -1; parent <= 21; ++parent) {
            PlanRowIndex fresh("ID_Parent");
            const std::vector<long> expected = Links(fresh, rs, parent);
            EXPECT_EQ(Links(kept, rs, parent), expected) << "after " << step.name << ", parent " << parent;
        }
    }
    // The steps left what they say.
    EXPECT_EQ(Links(kept, rs, 10), (std::vector<long>{5, 10, 11}));
    EXPECT_EQ(Links(kept, rs, 7), (std::vector<long>{8}));
    EXPECT_EQ(Links(kept, rs, 11), (std::vector<long>{3, 9}));
    EXPECT_EQ(Links(kept, rs, 13), (std::vector<long>{2}));
    EXPECT_EQ(Links(kept, rs, 0), (std::vector<long>{7}));
}

// Where a positioning leaves the recordset: on which row, and whether a row
// is still being edited.
std::string Where(ado::Recordset& rs)
{
    if (rs.IsEOF() || rs.IsBOF()) return "past the end";
    return "link " + rs.Fields("ID_Koppel").Value().ToText() + (rs.EditMode() == ado::adEditNone ? "" : " edited");
}

// A positioning by the index leaves the recordset where a find from the
// first row leaves it, and writes what the find writes, after every step;
// also where the check of the row already left the recordset on it.
TEST(PlanRowIndexTest, APositioningLeavesTheRowsAsAFindDoes)
{
    TestDatabase indexedDb = LinkDatabase();
    TestDatabase plainDb = LinkDatabase();
    auto indexed = std::make_shared<ado::Recordset>();
    auto plain = std::make_shared<ado::Recordset>();
    indexed->Open("SELECT * FROM Koppel", indexedDb.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    plain->Open("SELECT * FROM Koppel", plainDb.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    PlanRowIndex index("ID_Parent");
    index.Prepare(indexed);
    for (const Step& step : kSteps) {
        step.run(*indexed);
        step.run(*plain);
        for (long parent : {10L, 11L, 7L, 99L, 10L, 10L}) {
            const bool found = index.Seek(indexed, parent);
            plain->MoveFirst();
            plain->Find("ID_Parent = " + std::to_string(parent));
            EXPECT_EQ(found, !plain->IsEOF()) << "after " << step.name << ", parent " << parent;
            EXPECT_EQ(Where(*indexed), Where(*plain)) << "after " << step.name << ", parent " << parent;
        }
    }
    // What each wrote: the same rows.
    for (long parent = -1; parent <= 21; ++parent) {
        PlanRowIndex indexedRows("ID_Parent"), plainRows("ID_Parent");
        EXPECT_EQ(Links(indexedRows, indexed, parent), Links(plainRows, plain, parent)) << "parent " << parent;
    }
}

// Looked up in any order (runs that rise a little, leaps either way, values
// no row holds, past either end) among many rows, the index positions as a
// find from the first row does: its search starts from the last row found.
TEST(PlanRowIndexTest, LookUpsInAnyOrderPositionAsAFindDoes)
{
    std::mt19937 random(38);
    TestDatabase db({"CREATE TABLE Koppel (ID_Koppel LONG PRIMARY KEY, ID_Parent LONG DEFAULT 7, ID_Child LONG)"});
    std::string rows;
    for (long id = 1; id <= 600; ++id) {
        // Parents in rising order mostly, some rows out of it, some shared.
        const long parent = id % 7 == 0 ? long(random() % 400) : id / 2 + long(random() % 3);
        rows += (rows.empty() ? "(" : ", (") + std::to_string(id) + ", " + std::to_string(parent) + ", " +
                std::to_string(id + 1000) + ")";
    }
    db.Connection().Execute("INSERT INTO Koppel VALUES " + rows);
    auto indexed = std::make_shared<ado::Recordset>();
    auto plain = std::make_shared<ado::Recordset>();
    indexed->Open("SELECT * FROM Koppel", db.Connection(), ado::adOpenStatic, ado::adLockReadOnly);
    plain->Open("SELECT * FROM Koppel", db.Connection(), ado::adOpenStatic, ado::adLockReadOnly);
    PlanRowIndex index("ID_Parent");
    long parent = 0;
    for (int lookUp = 0; lookUp < 2000; ++lookUp) {
        switch (random() % 4) {
        case 0: parent = long(random() % 420) - 10; break;   // anywhere
        case 1: parent -= long(random() % 40); break;        // back
        default: parent += long(random() % 5); break;        // on, a little
        }
        const bool found = index.Seek(indexed, parent);
        plain->MoveFirst();
        plain->Find("ID_Parent = " + std::to_string(parent));
        ASSERT_EQ(found, !plain->IsEOF()) << "look-up " << lookUp << ", parent " << parent;
        ASSERT_EQ(Where(*indexed), Where(*plain)) << "look-up " << lookUp << ", parent " << parent;
        if (lookUp % 100 == 0) {
            PlanRowIndex fresh("ID_Parent");
            ASSERT_EQ(Links(index, indexed, parent), Links(fresh, indexed, parent)) << "parent " << parent;
        }
    }
}

// The links of a parent by their IDs, walking every row: the plain way.
std::vector<long> WalkedLinks(ado::Recordset& rs, long parent)
{
    std::vector<long> ids;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const ado::Variant& value = rs.Fields("ID_Parent").Value();
        if (value.IsNumeric() && long(value.ToLong()) == parent) ids.push_back(long(rs.Fields("ID_Koppel").Value().ToLong()));
    }
    return ids;
}

// Values beyond 32 bits, which the index keeps apart from the others, are
// looked up, added, changed to and from, and deleted as any other: after
// random steps the index kept in place answers as a walk of every row does,
// for such values, for values that share their lower 32 bits and for the rest.
TEST(PlanRowIndexTest, ValuesBeyondThirtyTwoBitsAnswerAsAWalkDoes)
{
    std::mt19937 random(39);
    const long kBig = 5000000000L;
    const std::vector<long> parents = {10, 11, kBig, kBig + 1, -kBig, kBig - (1L << 32) + 10, 2147483647L,
                                       -2147483648L, 2147483648L};
    TestDatabase db({"CREATE TABLE Koppel (ID_Koppel LONG PRIMARY KEY, ID_Parent LONG DEFAULT 7, ID_Child LONG)"});
    std::string rows;
    for (long id = 1; id <= 60; ++id)
        rows += (rows.empty() ? "(" : ", (") + std::to_string(id) + ", " +
                std::to_string(parents[random() % parents.size()]) + ", " + std::to_string(id + 100) + ")";
    db.Connection().Execute("INSERT INTO Koppel VALUES " + rows);
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open("SELECT * FROM Koppel", db.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    PlanRowIndex kept("ID_Parent");
    kept.Prepare(rs);
    long next = 61;
    for (int step = 0; step < 120; ++step) {
        const long parent = parents[random() % parents.size()];
        switch (random() % 4) {
        case 0: Add(*rs, next++, parent); rs->Update(); break;
        case 1:
            rs->MoveFirst();
            rs->Find("ID_Koppel = " + std::to_string(long(random() % next) + 1));
            if (!rs->IsEOF()) {
                rs->Fields("ID_Parent").SetValue(parent);
                rs->Update();
            }
            break;
        case 2:
            rs->MoveFirst();
            rs->Find("ID_Koppel = " + std::to_string(long(random() % next) + 1));
            if (!rs->IsEOF()) rs->Delete();
            break;
        default: break;
        }
        for (const long asked : parents) {
            const std::vector<long> expected = WalkedLinks(*rs, asked);
            ASSERT_EQ(Links(kept, rs, asked), expected) << "step " << step << ", parent " << asked;
            ASSERT_EQ(kept.Seek(rs, asked), !expected.empty()) << "step " << step << ", parent " << asked;
        }
    }
}

}  // namespace
