/*
 * Tests the database helpers on a three-row table made anew for each test. Recordsets come from
 * ADO::DataSet, and the other helpers read, search, empty or close them. The tests also fix how
 * each helper fails: some throw ado::Error, others hand back a default, false or an empty pointer,
 * and callers depend on the difference.
 */
#include "QebFunc/ADO.h"
#include "platform/ado/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using ado::Variant;
using testing_support::TestDatabase;

namespace {

// Row 1 sets Null, empty text and zero side by side, and rows 2 and 3 share the code 'b' so that a
// search can go on to a second hit.
TestDatabase CodesDatabase()
{
    return TestDatabase({
        "CREATE TABLE Code (ID LONG PRIMARY KEY, sCode TEXT(20), mTekst MEMO, nAantal LONG, "
        "bActief BIT, oData LONGBINARY, dPrijs DOUBLE, tDatum DATETIME)",
        "INSERT INTO Code VALUES (1, NULL, '', 0, 1, NULL, 1.5, '2026-01-02')",
        "INSERT INTO Code VALUES (2, 'b', 'lang', NULL, 0, x'41004200', 2, NULL)",
        "INSERT INTO Code VALUES (3, 'b', NULL, 3, 1, NULL, 3, NULL)",
    });
}

}  // namespace

TEST(ADOTest, CheckNullReplacesOnlyNull)
{
    TestDatabase db = CodesDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Code ORDER BY ID");
    ASSERT_TRUE(rs);
    EXPECT_EQ(ADO::CheckNull(rs->Fields("sCode"), "").AsText(), "");
    // Empty text and zero are values: they come back as they are, and the default is left unused.
    EXPECT_EQ(ADO::CheckNull(rs->Fields("mTekst"), "standaard").AsText(), "");
    EXPECT_EQ(ADO::CheckNull(rs->Fields("nAantal"), -1).ToLong(), 0);
    // Without a default, Null becomes a missing Variant.
    EXPECT_TRUE(ADO::CheckNull(rs->Fields("sCode")).IsMissing());
    EXPECT_EQ(ADO::CheckNull(nullptr, 7).ToLong(), 7);
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_EQ(ADO::CheckNull(rs->Fields("ID"), -1).ToLong(), -1);  // at the end: the default
}

TEST(ADOTest, GetRecordSearchesFromTheTopOrOnFromTheCurrentRow)
{
    TestDatabase db = CodesDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Code ORDER BY ID");
    rs->MoveLast();
    // Without a third argument the search starts at the top, so it finds row 2 although the
    // recordset stood on row 3. The argument 1 starts after the current row: row 3 is next, then
    // the end. From the end a further search onward fails, while one from the top still finds row
    // 1.
    EXPECT_TRUE(ADO::GetRecord(*rs, "sCode = 'B'"));
    EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 2);
    EXPECT_TRUE(ADO::GetRecord(*rs, "sCode = 'B'", 1));
    EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 3);
    EXPECT_FALSE(ADO::GetRecord(*rs, "sCode = 'B'", 1));
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_FALSE(ADO::GetRecord(*rs, "sCode = 'B'", 1));
    EXPECT_TRUE(ADO::GetRecord(*rs, "(ID = 1)"));

    auto empty = ADO::DataSet(db.Connection(), "SELECT * FROM Code WHERE ID > 10");
    EXPECT_FALSE(ADO::GetRecord(*empty, "ID = 1"));
    // A criterion that cannot be parsed throws; false is kept for "not found".
    EXPECT_THROW(ADO::GetRecord(*rs, "ID = = 1"), ado::Error);
}

TEST(ADOTest, TableValueGivesTheDefaultForEveryFailure)
{
    TestDatabase db = CodesDatabase();
    auto& cn = db.Connection();
    EXPECT_EQ(ADO::TableValue(cn, "SELECT COUNT(*) AS Aantal FROM Code", "Aantal", 0).ToLong(), 3);
    EXPECT_EQ(ADO::TableValue(cn, "SELECT sCode FROM Code WHERE ID = 2", "sCode", "").AsText(), "b");
    // A Null value also gives the default, just like no row, an unknown column and invalid SQL
    // below. Callers cannot tell these cases apart.
    EXPECT_EQ(ADO::TableValue(cn, "SELECT sCode FROM Code WHERE ID = 1", "sCode", "-").AsText(), "-");
    EXPECT_EQ(ADO::TableValue(cn, "SELECT * FROM Code WHERE ID = 99", "sCode", -1).ToLong(), -1);
    EXPECT_EQ(ADO::TableValue(cn, "SELECT * FROM Code", "sGeen", -1).ToLong(), -1);
    EXPECT_EQ(ADO::TableValue(cn, "SELEKT *", "sCode", -1).ToLong(), -1);
}

TEST(ADOTest, DataSetOfAnActionStatementIsNone)
{
    TestDatabase db = CodesDatabase();
    // An action statement gives an empty pointer, while a missing table throws, so callers need to
    // handle both.
    EXPECT_FALSE(ADO::DataSet(db.Connection(), "UPDATE Code SET nAantal = 1"));
    EXPECT_THROW(ADO::DataSet(db.Connection(), "SELECT * FROM Geen"), ado::Error);
}

TEST(ADOTest, DataTypeSortsFieldTypesIntoKinds)
{
    TestDatabase db = CodesDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Code");
    // The names mislead here: the MEMO column counts as text, and dtMemo is the kind of the binary
    // column.
    const std::pair<const char*, ADO::eDataTypeEnum> cases[] = {
        {"sCode", ADO::dtText},     {"mTekst", ADO::dtText},   {"nAantal", ADO::dtNumeric},
        {"dPrijs", ADO::dtNumeric}, {"bActief", ADO::dtBoolean}, {"oData", ADO::dtMemo},
        {"tDatum", ADO::dtDate},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(ADO::DataType(&rs->Fields(name)), kind) << name;
    EXPECT_EQ(ADO::DataType(nullptr), ADO::dtText);
    EXPECT_TRUE(ADO::ExistField(rs.get(), "SCODE"));
    EXPECT_FALSE(ADO::ExistField(rs.get(), "sGeen"));
    EXPECT_FALSE(ADO::ExistField(nullptr, "sCode"));
}

TEST(ADOTest, GetMemoReadsByteDataAsTwoByteText)
{
    TestDatabase db = CodesDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Code WHERE ID = 2");
    // Each pair of bytes is one character, low byte first: 41 00 42 00 reads as "AB".
    EXPECT_EQ(ADO::GetMemo(rs->Fields("oData")), "AB");
    EXPECT_EQ(ADO::GetMemo(rs->Fields("mTekst")), "");
}

TEST(ADOTest, ClearRecordsetDeletesThroughACloneAndCloseEmptiesTheVariable)
{
    TestDatabase db = CodesDatabase();
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Code ORDER BY ID", ado::adOpenStatic,
                           ado::adLockOptimistic);
    rs->SetFilter("ID > 0");
    // Two rows go and the result is still 0, so it is not a count of deleted rows. The caller's
    // recordset keeps its own filter and sees one row left.
    EXPECT_EQ(ADO::ClearRecordset(*rs, "sCode = 'b'"), 0);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Filter(), "ID > 0");
    EXPECT_EQ(ADO::ClearRecordset(*rs), 0);
    EXPECT_EQ(ADO::TableValue(db.Connection(), "SELECT COUNT(*) AS n FROM Code", "n", -1).ToLong(), 0);

    // The pointer is passed by reference and emptied. An already empty pointer and a recordset
    // that was never opened are accepted too.
    ADO::CloseRecordset(rs);
    EXPECT_FALSE(rs);
    ado::RecordsetPtr none;
    ADO::CloseRecordset(none);
    auto closed = std::make_shared<ado::Recordset>();
    ADO::CloseRecordset(closed);
    EXPECT_FALSE(closed);
}
