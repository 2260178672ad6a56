// The accessors of an open plan: recordsets by table kind, positioning on row
// keys, the parent key, the caption mark and the report engine's queries.
#include "plan/PlanDocumentFixture.h"

using testing_support::PlanDocumentTest;

namespace {

// Opens the fixture's plan anew for each test, so that one test's positions and SQL changes do not
// reach the next.
class clsPlanAccessTest : public PlanDocumentTest {
protected:
    clsPlanAccessTest() : document(Open(plan.Path())) {}

    static clsKey Key(int kind, int id)
    {
        clsKey key;
        key.InitKey(kind, id, 0);
        return key;
    }
    // Reads a field from the row on which the kind's recordset now stands, without moving it. At
    // the end there is no row to read, so -1 stands for "no row" there.
    long At(long kind, const char* field)
    {
        auto rs = document->DataSet(kind);
        return rs->IsEOF() ? -1 : long(rs->Fields(field).Value().ToLong());
    }

    std::shared_ptr<clsPlan> document;
};

}  // namespace

TEST_F(clsPlanAccessTest, DataSetLendsTheRecordsetOfATableKind)
{
    const auto elements = document->DataSet(0);
    ASSERT_TRUE(elements);
    // Kinds 1 to 5 lend the very recordset of kind 0, so moving one of them moves them all.
    for (long kind : {1, 2, 3, 4, 5}) EXPECT_EQ(document->DataSet(kind), elements) << kind;
    // Pairs of a table kind and the number of rows the fixture plan has in that table.
    const std::pair<long, long> counts[] = {{10, 4}, {20, 1}, {25, 1}, {30, 1}, {31, 3}, {32, 2}, {40, 1}, {50, 1}};
    for (const auto& [kind, count] : counts) {
        ASSERT_TRUE(document->DataSet(kind)) << kind;
        EXPECT_EQ(document->DataSet(kind)->RecordCount(), count) << kind;
    }
    // Numbers below, between and above the known kinds give null and not an error.
    for (long kind : {-1, 6, 11, 60}) EXPECT_EQ(document->DataSet(kind), nullptr) << kind;

    document->SetDataSet(25, nullptr);
    EXPECT_EQ(document->DataSet(25), nullptr);
    document->SetDataSet(7, elements);  // no such kind: nothing changes
    EXPECT_EQ(document->DataSet(7), nullptr);
}

TEST_F(clsPlanAccessTest, AKeyPositionsTheRecordsetsOfItsElement)
{
    // One key moves three recordsets: the link by its child 12, the element by its id 12 and the
    // cycle to row 30, which belongs to this action.
    clsKey action = Key(2, 12);
    document->SetKey(&action);
    EXPECT_EQ(At(10, "ID_Child"), 12);
    EXPECT_EQ(At(0, "ID_Element"), 12);
    EXPECT_EQ(At(20, "ID_Cyclus"), 30);

    // For a defect it is the scores recordset that follows, to row 36 of element 13.
    clsKey defect = Key(5, 13);
    document->SetKey(&defect);
    EXPECT_EQ(At(25, "ID_Gebrek"), 36);

    // An action without an element row moves the link and the element to
    // their ends and leaves the cycle where it was.
    clsKey ghost = Key(2, 99);
    document->SetKey(&ghost);
    EXPECT_TRUE(document->DataSet(10)->IsEOF());
    EXPECT_TRUE(document->DataSet(0)->IsEOF());
    EXPECT_EQ(At(20, "ID_Cyclus"), 30);

    // Sort options and sort codes have recordsets of their own, found by the key's id.
    clsKey option = Key(32, 44);
    document->SetKey(&option);
    EXPECT_EQ(At(32, "ID_Optie"), 44);
    clsKey code = Key(31, 41);
    document->SetKey(&code);
    EXPECT_EQ(At(31, "ID_Sorteer"), 41);
    // A null key is accepted and leaves the position where the last key put it.
    document->SetKey(nullptr);
    EXPECT_EQ(At(31, "ID_Sorteer"), 41);
}

TEST_F(clsPlanAccessTest, TheParentKeyComesFromTheLink)
{
    clsKey nested = Key(2, 12);
    const auto parent = document->ParentKey(&nested);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->ToString(), "OBJ11|0");
    clsKey top = Key(1, 10);
    EXPECT_FALSE(document->ParentKey(&top));  // under the root
    clsKey ghost = Key(1, 99);
    EXPECT_FALSE(document->ParentKey(&ghost));
    EXPECT_FALSE(document->ParentKey(nullptr));
    // A link on level 0 counts as top level even though its row still names a parent. The change
    // is written by SQL, past the plan's recordsets, so they are opened again before the key is
    // asked for.
    document->DataBase().Execute("UPDATE Koppel SET nNiveau = 0 WHERE ID_Child = 11");
    document->InitDatasets();
    clsKey levelZero = Key(1, 11);
    EXPECT_FALSE(document->ParentKey(&levelZero));
}

TEST_F(clsPlanAccessTest, TheCaptionMarkFollowsTheChangedFlag)
{
    host.window.caption = "Begroting Plan";
    // Set twice on purpose: the second call must not add a second mark.
    document->SetEdited(true);
    document->SetEdited(true);
    EXPECT_EQ(host.window.caption, "Begroting Plan *");
    document->SetEdited(false);
    EXPECT_EQ(host.window.caption, "Begroting Plan");
    document->SetEdited(false);
    EXPECT_EQ(host.window.caption, "Begroting Plan");
}

TEST_F(clsPlanAccessTest, ReopeningTheRecordsetsResetsTheIdCounter)
{
    EXPECT_EQ(document->NewID(), 49);
    // This row is written without NewID, so the counter has to be taken from the tables again:
    // with id 60 in use, the next one given is 62.
    document->DataBase().Execute("INSERT INTO Eenheid VALUES (60, 'kg')");
    EXPECT_TRUE(document->InitDatasets());
    EXPECT_EQ(document->NewID(), 62);
}

TEST_F(clsPlanAccessTest, LinkInformationAndLevels)
{
    EXPECT_EQ(document->maxNiveau(), 4);
    // The last argument picks the answer: 1 the link's number, 2 its type letter, and 3 is unknown
    // and gives an empty value. For a pair that is not linked the answers are 0 and "N".
    EXPECT_EQ(document->fnGetKoppelInfo(11, 12, 1).ToDouble(), 1.0);
    EXPECT_EQ(document->fnGetKoppelInfo(10, 11, 1).ToDouble(), 25.0);
    EXPECT_EQ(document->fnGetKoppelInfo(11, 12, 2).ToText(), "V");
    EXPECT_EQ(document->fnGetKoppelInfo(1, 12, 2).ToText(), "N");  // not linked there
    EXPECT_EQ(document->fnGetKoppelInfo(1, 12, 1).ToDouble(), 0.0);
    EXPECT_TRUE(document->fnGetKoppelInfo(11, 12, 3).IsEmpty());
}

TEST_F(clsPlanAccessTest, SortCodeQueries)
{
    std::string code = "x";
    std::string description = "x";
    EXPECT_TRUE(document->GetSorteercode(11, 40, code, description));
    EXPECT_EQ(code, "27");
    EXPECT_EQ(description, "Daken");
    // A failed query clears both texts, so the "27" and "Daken" of the call before cannot be taken
    // for its answer.
    EXPECT_FALSE(document->GetSorteercode(12, 40, code, description));
    EXPECT_EQ(code, "");
    EXPECT_EQ(description, "");

    long level = 0;
    EXPECT_TRUE(document->GetSorteercode2(43, code, description, level));
    EXPECT_EQ(code, "21");
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(document->GetSorteercode2(99, code, description, level));

    // Active codes on level 2 (nNiveau + 1): 40 and 41.
    EXPECT_EQ(document->GetSorteercodeID(1, 1), 40);
    // The second argument counts from 1: the codes 40 and 41 are 1 and 2, and 3 lies past the
    // last, which gives -1.
    EXPECT_EQ(document->GetSorteercodeID(1, 2), 41);
    EXPECT_EQ(document->GetSorteercodeID(1, 3), -1);
    EXPECT_EQ(document->GetSorteercodeID(2, 1), -1);  // 42 is not active

    long position = 0;
    // The way back counts differently: code 41, found above with (1, 2), is reported as level 2
    // and position 1.
    EXPECT_EQ(document->GetSorteercodeNiveau(41, position), 2);  // a code without options too
    EXPECT_EQ(position, 1);
    EXPECT_EQ(document->GetSorteercodeNiveau(42, position), -1);
    EXPECT_EQ(position, -1);
    // With the options gone the level must still be found, so it cannot depend on an option row.
    document->DataBase().Execute("DELETE FROM SorteerOptie");
    EXPECT_EQ(document->GetSorteercodeNiveau(40, position), 2);
}

TEST_F(clsPlanAccessTest, CommandsGoToTheWindowAndTheReportEngine)
{
    document->VoegToeChild();
    document->StructuurAanUit();
    document->JarenOverzichtAanUit();
    document->BringWindowToFront();
    EXPECT_EQ(host.window.voegToeChild, 1);
    EXPECT_EQ(host.window.structuur, 1);
    EXPECT_EQ(host.window.jarenOverzicht, 1);
    EXPECT_EQ(host.window.toFront, 1);
    document->Afdrukken(true);
    document->Afdrukken(false);
    // The flag reaches the report engine unchanged and in the order of the calls.
    EXPECT_EQ(host.prints, (std::vector<bool>{true, false}));
    // The sign of the mode decides: -3 has a fixed name, 7 becomes "Sort:" with its number, and 0
    // has an empty key.
    EXPECT_EQ(clsPlan::ViewModeKey(-3), "Gebreken");
    EXPECT_EQ(clsPlan::ViewModeKey(7), "Sort:7");
    EXPECT_EQ(clsPlan::ViewModeKey(0), "");
}
