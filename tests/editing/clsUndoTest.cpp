// One undo record: its field entries and what it stores of a row.

#include "editing/clsUndo.h"
#include "support/TestDatabase.h"

#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

TEST(clsUndoTest, EntriesByPositionOrByNameAndANewNameMakesAnEntry)
{
    clsUndo record;
    // Both setters with the same name fill the two halves of one entry, so the count stays 1.
    // Positions start at 1.
    record.SetOldValue("sCode", std::string("A"));
    record.SetNewValue("sCode", std::string("B"));
    ASSERT_EQ(record.Count(), 1);
    EXPECT_EQ(record.Field(1), "sCode");
    EXPECT_EQ(record.OldValue(1).ToText(), "A");
    EXPECT_EQ(record.NewValue("sCode").ToText(), "B");

    // Positions out of range read empty and add nothing.
    const long none = 0;
    EXPECT_TRUE(record.OldValue(none).IsEmpty());
    EXPECT_TRUE(record.OldValue(2L).IsEmpty());
    record.SetNewValue(2L, std::string("lost"));
    EXPECT_EQ(record.Field(2), "");
    EXPECT_EQ(record.Count(), 1);

    // Names compare with letter case; an unknown name gets an empty entry.
    EXPECT_TRUE(record.OldValue("SCODE").IsEmpty());
    // The lookup by name did this: even reading an unknown name adds its entry, so position 2,
    // which read empty before, now has a field.
    EXPECT_EQ(record.Count(), 2);
    EXPECT_EQ(record.Field(2), "SCODE");
}

class AddRecordTest : public ::testing::Test {
protected:
    AddRecordTest()
    {
        rs.Open("SELECT * FROM T", db.Connection(), ado::adOpenDynamic, ado::adLockOptimistic);
    }

    // Declared before rs, so that the connection exists when the recordset opens and outlives it.
    // The single row offers a Null text, a zero and a byte array to compare edits with.
    TestDatabase db{{"CREATE TABLE T (ID LONG PRIMARY KEY, sTekst TEXT(50), dGetal DOUBLE, oData LONGBINARY)",
                     "INSERT INTO T VALUES (1, NULL, 0, X'0102')"}};
    ado::Recordset rs;
};

TEST_F(AddRecordTest, AWholeRowHasEqualOldAndNewValues)
{
    clsUndo record;
    // With false every column gets an entry, changed or not, in column order; the result is the
    // number of entries stored.
    EXPECT_EQ(record.AddRecord(rs, false), 4);
    EXPECT_EQ(record.Field(1), "ID");
    EXPECT_EQ(record.OldValue(1).ToLong(), 1);
    EXPECT_TRUE(record.NewValue(2).IsNull());
    EXPECT_TRUE(record.OldValue(2).IsNull());
    EXPECT_EQ(record.NewValue(4), record.OldValue(4));
}

TEST_F(AddRecordTest, AnEditStoresOnlyTheFieldsThatReallyChanged)
{
    struct Case {
        const char* field;
        ado::Variant value;
        bool stored;
    };
    // Null and blank text count as equal, but 0 and Null do not: a number that becomes Null is a
    // change.
    const Case cases[] = {
        {"sTekst", std::string(""), false},       // Null against the empty text
        {"sTekst", std::string("   "), false},    // Null against blanks
        {"dGetal", ado::Variant::Null(), true},   // 0 against Null
        {"dGetal", 0.0, false},
        {"dGetal", 2.5, true},
        {"oData", ado::Bytes{1, 2}, false},
        {"oData", ado::Bytes{1, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + (c.value.IsNull() ? "<null>" : ""));
        // The value stays pending in the current row, so Value() gives the edit and
        // UnderlyingValue() what the database still holds.
        rs.Fields(c.field).SetValue(c.value);
        clsUndo record;
        EXPECT_EQ(record.AddRecord(rs, true), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(record.Field(1), c.field);
            EXPECT_EQ(record.NewValue(1), rs.Fields(c.field).Value());
            EXPECT_EQ(record.OldValue(1), rs.Fields(c.field).UnderlyingValue());
        }
        // Drops the edit before the next case. Left pending, the 2.5 in dGetal would make the
        // unchanged bytes {1, 2} give 1 entry instead of 0.
        rs.CancelUpdate();
    }
}

TEST_F(AddRecordTest, TextsDifferingOnlyInOuterBlanksAreTheSameButLetterCaseCounts)
{
    // The update goes around the open recordset, so Requery is needed before its current row has
    // 'Dak' to compare with.
    db.Connection().Execute("UPDATE T SET sTekst = 'Dak'");
    rs.Requery();
    const std::pair<const char*, long> cases[] = {{"Dak ", 0}, {"  Dak", 0}, {"dak", 1}, {"Dak x", 1}};
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        rs.Fields("sTekst").SetValue(std::string(text));
        clsUndo record;
        EXPECT_EQ(record.AddRecord(rs, true), stored);
        if (stored) {
            EXPECT_EQ(record.NewValue(1).ToText(), text);  // kept as typed
        }
        rs.CancelUpdate();
    }
}

}  // namespace
