// The sample library of the program folder, as the build makes it from
// data/library.sql and data/library_seed.sql.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

// Returns the first field of the query's first row; the COUNT(*) queries below yield one row even
// when nothing matches.
long Count(const std::string& sql)
{
    ado::Connection cn;
    cn.Open(std::string(TARVO4_PROGRAM_DIR) + "/Biblio/Basis.mjb");
    ado::Recordset rs;
    rs.Open(sql, cn);
    return long(rs.Fields(0).Value().ToLong());
}

}  // namespace

TEST(SampleLibraryTest, HoldsObjectsActionsBudgetLinesAndResources)
{
    // Elements with a unit; those without one are the folders of the tree.
    const auto priced = [](int kind) {
        // An element whose unit is NULL is left out as well, because NULL <> '' is not true in
        // SQL.
        return Count("SELECT COUNT(*) FROM Element WHERE nType = " + std::to_string(kind) +
                     " AND sEenheid <> ''");
    };
    // Lower bounds, not exact numbers, so adding elements to the seed does not break the test.
    EXPECT_GE(priced(1), 15);
    EXPECT_GE(priced(2), 60);
    EXPECT_GT(priced(3), 0);
    EXPECT_GT(priced(4), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM Eenheid"), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM SorteerOptie"), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM WwwKoppel"), 0);
}

TEST(SampleLibraryTest, EveryLinkJoinsAnExistingParentAndChildOfItsKinds)
{
    // Without links the two counts below would be zero and pass while checking nothing, hence the
    // ASSERT.
    ASSERT_GT(Count("SELECT COUNT(*) FROM Koppel"), 0);
    // Counts a link when its parent is missing and also when the parent has another kind: a link
    // that gives parent kind 1 for an element stored with nType 2 is wrong.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Koppel WHERE NOT EXISTS (SELECT * FROM Element "
                    "WHERE ID_Element = Koppel.ID_Parent AND nType = Koppel.nParentType)"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Koppel WHERE NOT EXISTS (SELECT * FROM Element "
                    "WHERE ID_Element = Koppel.ID_Child AND nType = Koppel.nChildType)"),
              0);
}

TEST(SampleLibraryTest, EveryLinkStandsOnTheLevelOfItsChildsKind)
{
    // The two tables number levels one apart. A link with nNiveau 1 and a child of kind 2 needs a
    // Niveau row with nNiveau 2 and nType 2.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Koppel WHERE NOT EXISTS (SELECT * FROM Niveau "
                    "WHERE nNiveau = Koppel.nNiveau + 1 AND nType = Koppel.nChildType)"),
              0);
}

TEST(SampleLibraryTest, EveryActionHasExactlyOneCycle)
{
    // Kind 2 is the action. The <> 1 catches an action with no cycle as well as one with two or
    // more.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Element WHERE nType = 2 AND (SELECT COUNT(*) FROM "
                    "Cyclus WHERE Cyclus.ID_Element = Element.ID_Element) <> 1"),
              0);
}
