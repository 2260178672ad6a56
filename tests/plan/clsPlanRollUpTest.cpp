// The roll-up of quantities, prices and costs through a plan's element tree,
// on a four-level tree whose every figure is worked out by hand:
//
//   T 100  object      q 1   stale figures 999, worked out again by every roll-up below it
//   O 110  object      q 2   N x2 under T        computed  cost 494
//   A 200  action      q 10  N x5                computed  cost 494  price 49.4
//     B1 300 budget    q 20  N x2                computed  cost 364  price 18.2
//       R1 400         q 60  N x3   price 5                cost 300
//       R2 401         q 5   R /4   price 10               cost 50
//       R3 402         q 7   V      price 2  (computed leaf) cost 14
//     B2 301 budget    q 10  N x1   own price 3            cost 30
//       R4 403         q 10  N x1   price 100              cost 1000
//     B3 302 budget    q 0   V                 computed  cost 100  price 0
//       R5 404         q 4   V      price 25               cost 100
#include "plan/PlanChangeLog.h"
#include "plan/PlanDocumentFixture.h"

#include "frame/frmError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

using testing_support::PlanChangeLog;
using testing_support::PlanDocumentTest;

namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

struct Figures {
    double quantity;
    double price;
    double cost;
};

const std::map<long, Figures>& Initial()
{
    static const std::map<long, Figures> figures = {
        {100, {1, 999, 999}}, {110, {2, 247, 494}}, {200, {10, 49.4, 494}}, {300, {20, 18.2, 364}},
        {400, {60, 5, 300}},  {401, {5, 10, 50}},   {402, {7, 2, 14}},      {301, {10, 3, 30}},
        {403, {10, 100, 1000}}, {302, {0, 0, 100}}, {404, {4, 25, 100}},
    };
    return figures;
}

const char* const kTree[] = {
    "INSERT INTO Element VALUES (100, 1, 'T', 'Complex', NULL, 1, 999, 999, NULL, NULL, NULL)",
    "INSERT INTO Element VALUES (110, 1, 'O', 'Woning', NULL, 2, 247, 494, 1, NULL, NULL)",
    "INSERT INTO Element VALUES (200, 2, 'A', 'Schilderen', NULL, 10, 49.4, 494, NULL, NULL, NULL)",
    "INSERT INTO Element VALUES (300, 3, 'B1', 'Kozijnen', NULL, 20, 18.2, 364, 1, NULL, NULL)",
    "INSERT INTO Element VALUES (400, 4, 'R1', 'Verf', NULL, 60, 5, 300, 0, NULL, NULL)",
    "INSERT INTO Element VALUES (401, 4, 'R2', 'Steiger', NULL, 5, 10, 50, 0, NULL, NULL)",
    "INSERT INTO Element VALUES (402, 4, 'R3', 'Afval', NULL, 7, 2, 14, NULL, NULL, NULL)",
    "INSERT INTO Element VALUES (301, 3, 'B2', 'Deuren', NULL, 10, 3, 30, 0, NULL, NULL)",
    "INSERT INTO Element VALUES (403, 4, 'R4', 'Arbeid', NULL, 10, 100, 1000, 0, NULL, NULL)",
    "INSERT INTO Element VALUES (302, 3, 'B3', 'Goten', NULL, 0, 0, 100, NULL, NULL, NULL)",
    "INSERT INTO Element VALUES (404, 4, 'R5', 'Lood', NULL, 4, 25, 100, 0, NULL, NULL)",
    "INSERT INTO Koppel VALUES (1, -1, 100, 1, 0, 1, 0, 'N', NULL)",
    "INSERT INTO Koppel VALUES (100, 1, 110, 1, 1, 2, 0, 'N', NULL)",
    "INSERT INTO Koppel VALUES (110, 1, 200, 2, 2, 5, 0, 'N', NULL)",
    "INSERT INTO Koppel VALUES (200, 2, 300, 3, 3, 2, 0, 'N', NULL)",
    "INSERT INTO Koppel VALUES (300, 3, 400, 4, 4, 3, 0, 'N', NULL)",
    "INSERT INTO Koppel VALUES (300, 3, 401, 4, 4, 4, 0, 'R', NULL)",
    "INSERT INTO Koppel VALUES (300, 3, 402, 4, 4, 1, 0, 'V', NULL)",
    "INSERT INTO Koppel VALUES (200, 2, 301, 3, 3, 1, 0, 'N', NULL)",
    "INSERT INTO Koppel VALUES (301, 3, 403, 4, 4, 1, 0, 'N', NULL)",
    "INSERT INTO Koppel VALUES (200, 2, 302, 3, 3, 1, 0, 'V', NULL)",
    "INSERT INTO Koppel VALUES (302, 3, 404, 4, 4, 1, 0, 'V', NULL)",
    "INSERT INTO Cyclus VALUES (210, 200, 5, 0, 2025, 0, NULL, NULL, NULL, NULL)",
};

clsKey Key(int kind, int id)
{
    clsKey key;
    key.InitKey(kind, id, 0);
    return key;
}

struct RollUpCase {
    const char* name;
    std::vector<std::string> edits;  // what the caller stored before the roll-up
    bool quantity;                   // SetAantal; else SetPrijs
    int kind;
    int id;
    std::map<long, Figures> expected;  // the elements that change; the rest keep their figures
};

void PrintTo(const RollUpCase& c, std::ostream* os) { *os << c.name; }

class clsPlanRollUpTest : public PlanDocumentTest {
protected:
    std::shared_ptr<clsPlan> OpenTree(const std::vector<std::string>& edits = {})
    {
        for (const char* sql : kTree) plan.Run(sql);
        for (const std::string& sql : edits) plan.Run(sql);
        return Open(plan.Path());
    }

    testing_support::WindowRecord& window() { return host.window; }

    // The figures of an element in the working copy; NaN for Null.
    static Figures Read(const clsPlan& document, long id)
    {
        ado::Connection connection;
        connection.Open(document.WorkingDatabase());
        ado::Recordset rs;
        rs.Open("SELECT dAantal, dPrijs, dKosten FROM Element WHERE ID_Element = ?", connection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText, {id});
        auto number = [&](int i) {
            const ado::Variant value = rs.Fields(i).Value();
            return value.IsNull() ? kNull : value.ToDouble();
        };
        return {number(0), number(1), number(2)};
    }

    static void ExpectFigures(const Figures& actual, const Figures& expected, long id)
    {
        const std::tuple<const char*, double, double> columns[] = {{"dAantal", actual.quantity, expected.quantity},
                                                                   {"dPrijs", actual.price, expected.price},
                                                                   {"dKosten", actual.cost, expected.cost}};
        for (const auto& [column, value, wanted] : columns) {
            if (std::isnan(wanted)) EXPECT_TRUE(std::isnan(value)) << id << " " << column << " is " << value;
            else EXPECT_DOUBLE_EQ(value, wanted) << id << " " << column;
        }
    }

    // A resource 405 of 36 added under 300 through the plan's recordsets,
    // after a roll-up from 400 and before one from itself; the plan's link
    // rows are returned, on the new link.
    static ado::RecordsetPtr AddResource405(clsPlan& document)
    {
        document.SetPrijs(Key(4, 400));
        auto elements = document.DataSet(0);
        elements->AddNew();
        elements->Fields("ID_Element").SetValue(405L);
        elements->Fields("nType").SetValue(4L);
        elements->Fields("dAantal").SetValue(1.0);
        elements->Fields("dPrijs").SetValue(36.0);
        elements->Update();
        auto links = document.DataSet(10);
        links->AddNew();
        links->Fields("ID_Parent").SetValue(300L);
        links->Fields("nParentType").SetValue(3L);
        links->Fields("ID_Child").SetValue(405L);
        links->Fields("nChildType").SetValue(4L);
        links->Fields("sType").SetValue("V");
        links->Update();
        document.SetPrijs(Key(4, 405));
        ExpectFigures(Read(document, 300), {20, 20, 400}, 300);
        return links;
    }
};

class RollUpCases : public clsPlanRollUpTest, public ::testing::WithParamInterface<RollUpCase> {};

}  // namespace

TEST_P(RollUpCases, FiguresAfterTheRollUpAreTheHandWorkedOnes)
{
    const RollUpCase& c = GetParam();
    auto document = OpenTree(c.edits);
    PlanChangeLog log(*document);
    const clsKey key = Key(c.kind, c.id);
    if (c.quantity) document->SetAantal(key);
    else document->SetPrijs(key);

    for (const auto& [id, initial] : Initial()) {
        const auto expected = c.expected.find(id);
        ExpectFigures(Read(*document, id), expected == c.expected.end() ? initial : expected->second, id);
    }
    // Only element rows were written, each by an update of the plan's own
    // element recordset; the start element is the grid's current row again.
    for (const auto& change : log.changes) {
        EXPECT_EQ(change.table, 0);
        EXPECT_EQ(change.reason, ado::adRsnUpdate);
    }
    ASSERT_FALSE(window().currentKeys.empty());
    EXPECT_EQ(window().currentKeys.back(), key.ToString());
    EXPECT_EQ(window().updating, 0);
    EXPECT_EQ(window().updatingCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    FourLevels, RollUpCases,
    ::testing::Values(
        RollUpCase{"PriceOfAResourceRollsUpThroughEveryObjectToTheTop",
                   {"UPDATE Element SET dPrijs = 6 WHERE ID_Element = 400"},
                   false, 4, 400,
                   {{400, {60, 6, 360}}, {300, {20, 21.2, 424}}, {200, {10, 55.4, 554}}, {110, {2, 277, 554}},
                    {100, {1, 554, 554}}}},
        RollUpCase{"QuantityOfAnActionFollowsTheLinksDownAndRollsUp",
                   {"UPDATE Element SET dAantal = 20 WHERE ID_Element = 200"},
                   true, 2, 200,
                   {{200, {20, 43.7, 874}}, {300, {40, 17.85, 714}}, {400, {120, 5, 600}}, {401, {10, 10, 100}},
                    {301, {20, 3, 60}}, {403, {20, 100, 2000}}, {110, {2, 437, 874}}, {100, {1, 874, 874}}}},
        RollUpCase{"QuantityOfAnObjectGoesDownAndItsCostUp",
                   {"UPDATE Element SET dAantal = 1 WHERE ID_Element = 110"},
                   true, 1, 110,
                   {{110, {1, 304, 304}}, {200, {5, 60.8, 304}}, {300, {10, 18.9, 189}}, {400, {30, 5, 150}},
                    {401, {2.5, 10, 25}}, {301, {5, 3, 15}}, {403, {5, 100, 500}}, {100, {1, 304, 304}}}},
        RollUpCase{"ComputedElementWithQuantityZeroKeepsItsChildrensCostInTheUpwardWalk",
                   {"UPDATE Element SET dPrijs = 30 WHERE ID_Element = 404"},
                   false, 4, 404,
                   {{404, {4, 30, 120}}, {302, {0, 0, 120}}, {200, {10, 51.4, 514}}, {110, {2, 257, 514}},
                    {100, {1, 514, 514}}}},
        RollUpCase{"OwnPriceElementWithQuantityZeroCostsNothingAndKeepsItsPrice",
                   {"UPDATE Element SET dAantal = 0 WHERE ID_Element = 301"},
                   true, 3, 301,
                   {{301, {0, 3, 0}}, {403, {0, 100, 0}}, {200, {10, 46.4, 464}}, {110, {2, 232, 464}},
                    {100, {1, 464, 464}}}},
        RollUpCase{"RLinkWithFactorZeroAndNLinkWithoutFactorGiveQuantityZeroAnEmptyQuantityStaysEmpty",
                   {"UPDATE Koppel SET dHoeveelheid = 0 WHERE ID_Child = 401",
                    "UPDATE Koppel SET dHoeveelheid = NULL WHERE ID_Child = 400",
                    "UPDATE Element SET dAantal = NULL WHERE ID_Element = 400"},
                   true, 3, 300,
                   {{400, {kNull, 5, 0}}, {401, {0, 10, 0}}, {300, {20, 0.7, 14}}, {200, {10, 14.4, 144}},
                    {110, {2, 72, 144}}, {100, {1, 144, 144}}}},
        RollUpCase{"VLinkedLeafAsStartTakesItsNewQuantity",
                   {"UPDATE Element SET dAantal = 9 WHERE ID_Element = 402"},
                   true, 4, 402,
                   {{402, {9, 2, 18}}, {300, {20, 18.4, 368}}, {200, {10, 49.8, 498}}, {110, {2, 249, 498}},
                    {100, {1, 498, 498}}}},
        RollUpCase{"VLinkedStartPushesItsQuantityDownAVChildStaysAsItIs",
                   {"UPDATE Element SET dAantal = 2 WHERE ID_Element = 302"},
                   true, 3, 302,
                   {{302, {2, 50, 100}}, {100, {1, 494, 494}}}},
        RollUpCase{"PriceTypedOnAnObjectCountsInItsParentAsOnAnyComputedElement",
                   {"UPDATE Element SET dPrijs = 1 WHERE ID_Element = 110"},
                   false, 1, 110,
                   {{110, {2, 1, 2}}, {100, {1, 2, 2}}}},
        RollUpCase{"TypedPriceOfAComputedElementStaysAndCountsInItsParent",
                   {"UPDATE Element SET dPrijs = 99 WHERE ID_Element = 300"},
                   false, 3, 300,
                   {{300, {20, 99, 1980}}, {200, {10, 211, 2110}}, {110, {2, 1055, 2110}}, {100, {1, 2110, 2110}}}},
        RollUpCase{"ChildLinkWithoutElementRowAddsNothing",
                   {"INSERT INTO Koppel VALUES (300, 3, 499, 4, 4, 1, 0, 'N', NULL)",
                    "UPDATE Element SET dPrijs = 6 WHERE ID_Element = 400"},
                   false, 4, 400,
                   {{400, {60, 6, 360}}, {300, {20, 21.2, 424}}, {200, {10, 55.4, 554}}, {110, {2, 277, 554}},
                    {100, {1, 554, 554}}}}),
    [](const ::testing::TestParamInfo<RollUpCase>& info) { return std::string(info.param.name); });

TEST_F(clsPlanRollUpTest, EachElementIsWrittenAtMostOnceInTheDownwardPass)
{
    auto document = OpenTree({"UPDATE Element SET dAantal = 20 WHERE ID_Element = 200"});
    PlanChangeLog log(*document);
    document->SetAantal(Key(2, 200));
    const std::vector<long> updated = log.Updated(0);
    // Each changed element once, bottom-up; the action's figures, settled in
    // the downward pass, hold in the upward walk, which writes its parent.
    for (long id : {300L, 400L, 401L, 301L, 403L, 200L})
        EXPECT_EQ(std::count(updated.begin(), updated.end(), id), 1) << id;
    for (long id : {402L, 302L, 404L}) EXPECT_EQ(std::count(updated.begin(), updated.end(), id), 0) << id;
    EXPECT_EQ(std::count(updated.begin(), updated.end(), 110L), 1);
    // The action's task row was refreshed with its new cost.
    ASSERT_FALSE(window().taskRows.empty());
    EXPECT_EQ(window().taskRows.back().first, Key(2, 200).ToString());
    EXPECT_DOUBLE_EQ(window().taskRows.back().second, 874);
}

TEST_F(clsPlanRollUpTest, ARollUpAfterTheTreeChangedSeesTheNewRows)
{
    // The look-ups are kept between roll-ups: a resource added later through
    // the plan's recordsets must count, one deleted must not.
    auto document = OpenTree();
    const ado::RecordsetPtr links = AddResource405(*document);

    clsKey r2 = Key(4, 401);
    document->SetKey(&r2);
    links->Delete();
    document->SetPrijs(Key(4, 400));
    ExpectFigures(Read(*document, 300), {20, 17.5, 350}, 300);
}

TEST_F(clsPlanRollUpTest, WithinOneCommandARollUpSeesLinksAddedAndDeletedMeanwhile)
{
    // A command's roll-ups remember the children they found until its undo
    // group ends: a link added through the plan's recordset, or deleted
    // through another view of its rows, in the same group must still count.
    auto document = OpenTree();
    document->BeginUndoGroup("Test");
    const ado::RecordsetPtr links = AddResource405(*document);

    const ado::RecordsetPtr other = links->Clone();
    for (other->MoveFirst(); !other->IsEOF() && other->Fields("ID_Child").Value().ToLong() != 401; other->MoveNext()) {
    }
    ASSERT_FALSE(other->IsEOF());
    other->Delete();
    document->SetPrijs(Key(4, 400));
    ExpectFigures(Read(*document, 300), {20, 17.5, 350}, 300);
    document->EndUndoGroup();
}

TEST_F(clsPlanRollUpTest, TheUpwardWalkEndsAtAnActionWithoutItsElementRow)
{
    // Damaged data: the action's link rows stand, its element row is gone.
    auto document = OpenTree({"DELETE FROM Element WHERE ID_Element = 200",
                              "UPDATE Element SET dPrijs = 6 WHERE ID_Element = 400"});
    ui::Script script;  // nothing is asked or told
    document->SetPrijs(Key(4, 400));
    EXPECT_EQ(script.Pending(), 0u);
    ExpectFigures(Read(*document, 400), {60, 6, 360}, 400);
    ExpectFigures(Read(*document, 300), {20, 21.2, 424}, 300);
    // The object above the action keeps its quantity, price and cost.
    ExpectFigures(Read(*document, 110), {2, 247, 494}, 110);
    ExpectFigures(Read(*document, 100), {1, 999, 999}, 100);
    EXPECT_EQ(window().updating, 0);
}

TEST_F(clsPlanRollUpTest, AFailedRollUpStillRestoresTheGrid)
{
    auto document = OpenTree();
    document->DataSet(0)->Close();
    ui::Script script;
    script.Window(frmError::ecExitProc);
    document->SetPrijs(Key(4, 400));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(window().updating, 0);
    ASSERT_FALSE(window().currentKeys.empty());
    EXPECT_EQ(window().currentKeys.back(), Key(4, 400).ToString());
}

TEST_F(clsPlanRollUpTest, ParentQuantity)
{
    auto document = OpenTree();
    EXPECT_DOUBLE_EQ(document->GetParentAantal(Key(4, 400)), 20);
    EXPECT_DOUBLE_EQ(document->GetParentAantal(Key(1, 100)), 1);  // the root's
    EXPECT_DOUBLE_EQ(document->GetParentAantal(Key(4, 400 + 99)), 0);
    EXPECT_DOUBLE_EQ(document->GetParentAantal(Key(2, 400)), 0);  // the kind must match the link
}

TEST_F(clsPlanRollUpTest, ARollUpAfterTheRecordsetsReadTheirRowsAgainFindsTheNewRows)
{
    // An undo that is taken back reads the plan's recordsets again: the rows
    // the look-ups remember are then no longer the recordsets' rows.
    auto document = OpenTree();
    document->SetPrijs(Key(4, 400));
    for (long kind : {0L, 10L, 20L}) document->DataSet(kind)->Requery();
    auto elements = document->DataSet(0);
    clsKey r1 = Key(4, 400);
    document->SetKey(&r1);
    ASSERT_FALSE(elements->IsEOF());
    elements->Fields("dPrijs").SetValue(6.0);
    elements->Update();
    document->SetPrijs(r1);
    ExpectFigures(Read(*document, 300), {20, 21.2, 424}, 300);
    ExpectFigures(Read(*document, 110), {2, 277, 554}, 110);
}
