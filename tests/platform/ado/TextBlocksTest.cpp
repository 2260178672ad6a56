#include "platform/ado/Recordset.h"
#include "platform/ado/TextBlocks.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using ado::Recordset;
using ado::TextBlocks;
using ado::Variant;
using testing_support::TestDatabase;

namespace {

// Texts of every length a block meets: short and usual ones, one longer
// than a first block holds, and a long note that is kept on its own.
std::string TextFor(int i)
{
    const std::string number = std::to_string(i);
    switch (i % 4) {
    case 0: return "T" + number;
    case 1: return "Een langere omschrijving nummer " + number;
    case 2: return i % 40 == 2 ? std::string(700, 'm') + number : "Onderhoud " + number;
    default: return i % 400 == 3 ? std::string(3000, 'n') + number : number;
    }
}

// Texts outlive the blocks' filler, keep their block while any of them is
// held, and may end in any order, some while their block is still filled.
TEST(TextBlocksTest, TextsOutliveTheirFillerAndEndInAnyOrder)
{
    std::vector<Variant> kept;
    {
        TextBlocks blocks;
        for (int i = 0; i < 5000; ++i) {
            Variant text = blocks.Text(TextFor(i));
            Variant copy = text;
            if (i % 3 == 0) kept.push_back(std::move(copy));  // the others end at once
        }
        EXPECT_TRUE(blocks.Text("").IsText());
        EXPECT_EQ(blocks.Text("").AsText(), "");
    }
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(kept[k].AsText(), TextFor(int(k * 3)));
    // Ending every other one first, then the rest, frees each block once.
    for (std::size_t k = 0; k < kept.size(); k += 2) kept[k] = Variant();
    for (std::size_t k = 1; k < kept.size(); k += 2) EXPECT_EQ(kept[k].AsText(), TextFor(int(k * 3)));
    kept.clear();
}

TEST(TextBlocksTest, TextsInABlockCompareAndConvertAsAnyText)
{
    TextBlocks blocks;
    const Variant a = blocks.Text("12.5");
    const Variant b = Variant(std::string("12.5"));
    EXPECT_EQ(a.Type(), ado::VarType::Text);
    EXPECT_TRUE(a == b);
    EXPECT_DOUBLE_EQ(a.ToDouble(), 12.5);
    EXPECT_EQ(a.ToText(), "12.5");
}

const char* const kElementTable =
    "CREATE TABLE Element (ID_Element LONG PRIMARY KEY, sCode TEXT(50), mOmschrijving MEMO)";

void AddElements(TestDatabase& db, int count)
{
    std::string insert = "INSERT INTO Element VALUES ";
    for (int id = 1; id <= count; ++id)
        insert += (id > 1 ? ", (" : "(") + std::to_string(id) + ", 'C" + std::to_string(id) + "', '" + TextFor(id) + "')";
    db.Connection().Execute(insert);
}

// Values copied out of a recordset stay valid after it is closed and gone,
// whichever rows they came from.
TEST(TextBlocksTest, ValuesCopiedOutOfARecordsetOutliveIt)
{
    TestDatabase db({kElementTable});
    AddElements(db, 3000);
    std::vector<Variant> codes;
    std::optional<Variant> lastDescription;
    {
        Recordset rs;
        rs.Open("SELECT * FROM Element ORDER BY ID_Element", db.Connection(), ado::adOpenStatic, ado::adLockReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (rs.Fields("ID_Element").Value().ToLong() % 7 == 0) codes.push_back(rs.Fields("sCode").Value());
            lastDescription = rs.Fields("mOmschrijving").Value();
        }
        rs.Close();
    }
    ASSERT_EQ(codes.size(), 3000u / 7);
    for (std::size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(codes[k].AsText(), "C" + std::to_string((k + 1) * 7));
    EXPECT_EQ(lastDescription->AsText(), TextFor(3000));
}

// A value read from one recordset and written into another stays right in
// the second after the first is gone, and when written back to the database.
TEST(TextBlocksTest, ValueWrittenIntoAnotherRecordsetOutlivesItsSource)
{
    TestDatabase db({kElementTable});
    AddElements(db, 2000);
    Recordset target;
    target.Open("SELECT * FROM Element WHERE ID_Element = 1", db.Connection(), ado::adOpenStatic, ado::adLockOptimistic);
    {
        Recordset source;
        source.Open("SELECT * FROM Element WHERE ID_Element > 1000 ORDER BY ID_Element", db.Connection(),
                    ado::adOpenStatic, ado::adLockReadOnly);
        source.Move(500);
        target.Fields("mOmschrijving").SetValue(source.Fields("mOmschrijving").Value());
        target.Fields("sCode").SetValue(source.Fields("sCode").Value());
    }
    EXPECT_EQ(target.Fields("mOmschrijving").Value().AsText(), TextFor(1501));
    target.Update();
    target.Close();
    Recordset check;
    check.Open("SELECT sCode, mOmschrijving FROM Element WHERE ID_Element = 1", db.Connection(), ado::adOpenStatic,
               ado::adLockReadOnly);
    EXPECT_EQ(check.Fields("sCode").Value().AsText(), "C1501");
    EXPECT_EQ(check.Fields("mOmschrijving").Value().AsText(), TextFor(1501));
}

}  // namespace
