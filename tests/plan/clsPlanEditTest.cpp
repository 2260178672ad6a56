// The plan window's element commands on the plan: the element window for a
// row, inserting through it, deleting elements with their subtrees and
// everything that hangs from them, the level check, units and the price
// update.
#include "plan/PlanChangeLog.h"
#include "plan/PlanDocumentFixture.h"

#include <algorithm>
#include <set>

using testing_support::PlanChangeLog;
using testing_support::PlanDocumentTest;

namespace {

clsKey Key(int kind, int id)
{
    clsKey key;
    key.InitKey(kind, id, 0);
    return key;
}

// The text form in which the recorded windows keep their keys, for comparing with them.
std::string KeyText(int kind, int id) { return Key(kind, id).ToString(); }

// The fixture plan (objects 10 and 11, action 12 under 11 with its cycle 30,
// defect 13 with its scores 36; a photo, a document and a sort link of 11)
// with more hanging from the action: a defect 14 with scores 60 and a photo
// 66, two photos 61 and 62, a document 63, and sort links 64 (the action)
// and 65 (its defect).
const char* const kActionWithEverything[] = {
    "INSERT INTO Element VALUES (14, 5, 'G2', 'Afbladderen', NULL, 1, 0, 0, 0, NULL, NULL)",
    "INSERT INTO Koppel VALUES (12, 2, 14, 5, 3, 1, 0, 'N', NULL)",
    "INSERT INTO Gebrek VALUES (60, 14, 1, 1, 2, 1, 2, 2, 0, 1)",
    "INSERT INTO Foto VALUES (61, 12, 'F2', 'Kozijn', '/foto/k1.jpg', 1, X'FFD8FF')",
    "INSERT INTO Foto VALUES (62, 12, 'F3', 'Kozijn oost', '/foto/k2.jpg', 2, NULL)",
    "INSERT INTO Foto VALUES (66, 14, 'F4', 'Detail', '/foto/d.jpg', 1, NULL)",
    "INSERT INTO Document VALUES (63, 12, 'D2', 'Offerte', '/docs/offerte.pdf')",
    "INSERT INTO SorteerKoppel VALUES (64, 12, 40, 43)",
    "INSERT INTO SorteerKoppel VALUES (65, 14, 41, NULL)",
};

// Ties a plan with many dependent rows to a recorded window. The tests set the window's rows,
// current row and selection by hand, run a command on the plan, and then read the window's record,
// the change log and the working database.
class clsPlanEditTest : public PlanDocumentTest {
protected:
    // The rows go into the plan file before it is opened, so the plan finds them as stored data
    // and no change log sees them. The extra statements run last and may therefore change or
    // delete rows of the standard set.
    std::shared_ptr<clsPlan> OpenPlan(const std::vector<std::string>& extra = {})
    {
        for (const char* sql : kActionWithEverything) plan.Run(sql);
        for (const std::string& sql : extra) plan.Run(sql);
        auto document = Open(plan.Path());
        // The element grid as the amounts view shows it.
        window().AddRow(1, 10);         // 1
        // The last argument is the row number of the parent: object 11 stands under row 1, action
        // 12 under row 2. Row 0 is the header, so the numbers used by the tests start at 1.
        window().AddRow(1, 11, 1);      // 2
        window().AddRow(2, 12, 2);      // 3
        window().AddRow(5, 14, 3);      // 4
        window().AddRow(5, 13, 2);      // 5
        return document;
    }

    testing_support::WindowRecord& window() { return host.window; }

    // Asks the working database itself and not the plan's recordsets, which shows that a change
    // was really stored.
    std::string Working(const clsPlan& document, const std::string& sql,
                        const std::vector<ado::Variant>& parameters = {})
    {
        return testing_support::Value(document.WorkingDatabase(), sql, parameters);
    }
    // Table and condition are pasted into the SQL as they stand, so they must be fixed texts of
    // the test. Without a condition the whole table is counted.
    long Count(const clsPlan& document, const std::string& table, const std::string& where = "1 = 1")
    {
        return std::stol(Working(document, "SELECT COUNT(*) FROM " + table + " WHERE " + where));
    }

    // For rows that belong to several elements, where the test does not fix the order in which
    // they go.
    static std::set<long> AsSet(const std::vector<long>& ids) { return {ids.begin(), ids.end()}; }
};

}  // namespace

// --- Deleting --------------------------------------------------------------

TEST_F(clsPlanEditTest, DeletingAnActionDeletesEveryRowOfItsSubtreeThroughThePlansRecordsets)
{
    auto document = OpenPlan();
    // Made after opening and before the command, so that it holds the command's own changes.
    PlanChangeLog log(*document);
    window().currentRow = 3;
    ui::Script script;
    // The answer has to be ready beforehand, because the question is asked inside Delete.
    script.Reply(ui::vbYes);
    // With -1 the window decides what goes: here there is no selection, so it is the current row
    // 3, the action 12.
    document->Delete(-1);

    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Verwijderen Activiteit\n\nEr worden 2 elementen verwijderd.");
    // The second button is the default, so a careless Enter answers No.
    EXPECT_EQ(script.Messages()[0].style, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
    EXPECT_EQ(script.Messages()[0].caption, "Tarvo4");

    // Children first, each element's dependent rows before its link and row.
    EXPECT_EQ(log.Deleted(0), (std::vector<long>{14, 12}));
    EXPECT_EQ(log.Deleted(10), (std::vector<long>{14, 12}));
    EXPECT_EQ(log.Deleted(20), std::vector<long>{30});
    EXPECT_EQ(log.Deleted(25), std::vector<long>{60});
    // Link 64 hangs from the action and 65 from its defect 14; either may go first.
    EXPECT_EQ(AsSet(log.Deleted(30)), (std::set<long>{64, 65}));
    EXPECT_EQ(AsSet(log.Deleted(40)), (std::set<long>{61, 62, 66}));
    EXPECT_EQ(log.Deleted(50), std::vector<long>{63});
    EXPECT_TRUE(log.AllIn("Verwijderen Activiteit"));
    // An empty group text shows that the command closed its undo group.
    EXPECT_EQ(document->UndoGroupText(), "");

    // The database holds none of them, and everything of the others.
    EXPECT_EQ(Count(*document, "Element", "ID_Element IN (12, 14)"), 0);
    EXPECT_EQ(Count(*document, "Koppel", "ID_Child IN (12, 14)"), 0);
    EXPECT_EQ(Count(*document, "Cyclus"), 0);
    // The scores 36 of defect 13 remain; the photo, document and sort link that remain below are
    // those of object 11.
    EXPECT_EQ(Count(*document, "Gebrek"), 1);
    EXPECT_EQ(Count(*document, "Foto"), 1);
    EXPECT_EQ(Count(*document, "Document"), 1);
    EXPECT_EQ(Count(*document, "SorteerKoppel"), 1);
    EXPECT_EQ(Count(*document, "Element", "ID_Element IN (10, 11, 13)"), 3);

    // The parent was recomputed, the plan marked changed, the window freed.
    ASSERT_FALSE(window().currentKeys.empty());
    // A roll-up ends by making its start element current again, so the last key set tells that it
    // started from the parent 11.
    EXPECT_EQ(window().currentKeys.back(), KeyText(1, 11));
    EXPECT_TRUE(document->Edited());
    EXPECT_TRUE(document->TreeChanged());
    EXPECT_EQ(window().locked, 0);
    // One call to lock and one to unlock, which leaves the count at 0.
    EXPECT_EQ(window().lockCalls, 2);
}

TEST_F(clsPlanEditTest, AnsweringNoDeletesNothingAndLeavesThePlanUnchanged)
{
    auto document = OpenPlan();
    PlanChangeLog log(*document);
    window().currentRow = 3;
    ui::Script script;
    script.Reply(ui::vbNo);
    // The answer comes before the first write: neither a recordset nor the two changed flags may
    // be touched, and the lock must be given back on this path too.
    document->Delete(-1);
    EXPECT_TRUE(log.changes.empty());
    EXPECT_FALSE(document->Edited());
    EXPECT_FALSE(document->TreeChanged());
    EXPECT_EQ(window().locked, 0);
}

TEST_F(clsPlanEditTest, WithoutACurrentRowNothingIsAskedOrMarked)
{
    auto document = OpenPlan();
    // Row 0 is the header and stands for no element.
    window().currentRow = 0;
    ui::Script script;  // a question would find no answer
    document->Delete(-1);
    EXPECT_TRUE(script.Log().empty());
    EXPECT_FALSE(document->Edited());
    EXPECT_EQ(window().locked, 0);
}

TEST_F(clsPlanEditTest, ASelectionIsDeletedFromTheLastSelectedToTheFirstInOneGroup)
{
    auto document = OpenPlan();
    PlanChangeLog log(*document);
    // The current row is object 10, outside the selection, and must survive.
    window().currentRow = 1;
    // Taken from the end: 12 goes first and takes its child 14 along, 14 is then found gone and
    // passed over, and 13 goes last. That gives the order 14, 12, 13 in the log.
    window().selection = {Key(5, 13), Key(5, 14), Key(2, 12)};
    ui::Script script;
    script.Reply(ui::vbYes);
    document->Delete(-1);

    ASSERT_EQ(script.Messages().size(), 1u);
    // Each element once: the selected defect 14 stands under the action.
    EXPECT_EQ(script.Messages()[0].text, "Verwijderen selectie?\n\nEr worden 3 elementen verwijderd.");
    // The action went with its defect 14; 14 was then gone; then 13.
    EXPECT_EQ(log.Deleted(10), (std::vector<long>{14, 12, 13}));
    EXPECT_TRUE(log.AllIn("Verwijderen selectie"));
    EXPECT_TRUE(window().selection.empty());
    // The selection is emptied in one call, as its keys no longer name existing elements.
    EXPECT_EQ(window().selectionClears, 1);
    EXPECT_EQ(Count(*document, "Element", "ID_Element = 10"), 1);
    EXPECT_TRUE(document->Edited());
}

// The one row painted selected is the one deleted, also when a Ctrl click
// took the current row out of the selection: the current row's defect stays.
TEST_F(clsPlanEditTest, OneSelectedRowIsDeletedWhereverTheCurrentRowStands)
{
    auto document = OpenPlan();
    PlanChangeLog log(*document);
    // Row 5 is defect 13, while the selection holds action 12.
    window().currentRow = 5;
    window().selection = {Key(2, 12)};
    ui::Script script;
    script.Reply(ui::vbYes);
    document->Delete(-1);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Verwijderen Activiteit\n\nEr worden 2 elementen verwijderd.");
    EXPECT_EQ(log.Deleted(0), (std::vector<long>{14, 12}));
    EXPECT_EQ(Count(*document, "Element", "ID_Element = 13"), 1);
}

// The question names as many elements as go: a row with everything under
// it, folded or not, and one element alone in the singular; answered No,
// nothing goes.
TEST_F(clsPlanEditTest, EveryDeleteQuestionSaysHowManyElementsGo)
{
    auto document = OpenPlan();
    struct Case {
        long currentRow;
        std::vector<clsKey> selection;
        std::string question;
    };
    // The counts follow the tree. Defect 13 is alone; row 2 is object 11 with 12, 13 and 14, so 4;
    // a selected 11 gives the same 4 although the current row is 1; 13 and 12 together bring 14
    // along, so 3.
    const Case cases[] = {
        {5, {}, "Verwijderen Gebrek\n\nEr wordt 1 element verwijderd."},
        {2, {}, "Verwijderen Element\n\nEr worden 4 elementen verwijderd."},
        {1, {Key(1, 11)}, "Verwijderen Element\n\nEr worden 4 elementen verwijderd."},
        {1, {Key(5, 13), Key(2, 12)}, "Verwijderen selectie?\n\nEr worden 3 elementen verwijderd."},
    };
    // One plan serves all the cases, which works because each is answered No and leaves the
    // elements 10 to 14 in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        window().currentRow = c.currentRow;
        window().selection = c.selection;
        // A new script for each case, so that its first message is this case's question.
        ui::Script script;
        script.Reply(ui::vbNo);
        document->Delete(-1);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, c.question);
        // The condition leaves the root element, of kind -1, out of the count.
        EXPECT_EQ(Count(*document, "Element", "nType <> -1"), 5);
    }
}

TEST_F(clsPlanEditTest, ATopLevelObjectGoesWholeWithoutARecomputation)
{
    auto document = OpenPlan();
    window().currentRow = 1;
    ui::Script script;
    script.Reply(ui::vbYes);
    document->Delete(-1);
    // Object 10 is counted with 11, 12, 13 and 14 below it.
    EXPECT_EQ(script.Messages()[0].text, "Verwijderen Complex\n\nEr worden 5 elementen verwijderd.");
    EXPECT_EQ(Count(*document, "Element", "nType <> -1"), 0);
    EXPECT_EQ(Count(*document, "Koppel"), 0);
    for (const char* table : {"Cyclus", "Gebrek", "Foto", "Document", "SorteerKoppel"})
        EXPECT_EQ(Count(*document, table), 0) << table;
    // The parent of a top-level object is the root, which has no figures to work out again.
    EXPECT_EQ(window().updatingCalls, 0);  // no roll-up ran
}

TEST_F(clsPlanEditTest, AnElementWithoutALevelOfItsKindAsksWithoutAName)
{
    // The name in the question comes from the level row of the element's kind. Without that row
    // the name is empty, and the space before it stays in the text.
    auto document = OpenPlan({"DELETE FROM Niveau WHERE nType = 2"});
    window().currentRow = 3;
    ui::Script script;
    script.Reply(ui::vbNo);
    document->Delete(-1);
    EXPECT_EQ(script.Messages()[0].text, "Verwijderen \n\nEr worden 2 elementen verwijderd.");
}

TEST_F(clsPlanEditTest, UnderASortOptionRowTheLinkedParentIsRecomputed)
{
    auto document = OpenPlan();
    // Keeps the header row and drops the rows of the amounts view, so that a sort view can be
    // built in their place.
    window().rows.resize(1);
    window().AddRow(32, 43);     // 1: an option of a sort view
    window().AddRow(2, 12, 1);   // 2
    window().currentRow = 2;
    ui::Script script;
    script.Reply(ui::vbYes);
    document->Delete(-1);
    EXPECT_EQ(Count(*document, "Element", "ID_Element = 12"), 0);
    ASSERT_FALSE(window().currentKeys.empty());
    // The row above is option 43, which is no element with figures. The parent must therefore come
    // from the link of 12, which names object 11.
    EXPECT_EQ(window().currentKeys.back(), KeyText(1, 11));
}

// --- Inserting -------------------------------------------------------------

TEST_F(clsPlanEditTest, InsertMakesTheElementLinkAndCycleInTheElementWindowsGroup)
{
    auto document = OpenPlan();
    PlanChangeLog log(*document);
    // Read before the command, since the new element is to get the next id after it.
    const long before = document->MaximumID();
    // An action, kind 2, under grid row 2, which is object 11.
    document->Insert(2, 2);

    ASSERT_EQ(host.elementWindow.calls.size(), 1u);
    EXPECT_EQ(host.elementWindow.calls[0].parentKey, KeyText(1, 11));
    // Id 0 in the key tells the element window that the element is still to be made.
    EXPECT_EQ(host.elementWindow.calls[0].key, KeyText(2, 0));
    ASSERT_EQ(host.elementWindow.created.size(), 1u);
    const long id = host.elementWindow.created[0];
    EXPECT_EQ(id, before + 1);
    EXPECT_EQ(Working(*document, "SELECT nType FROM Element WHERE ID_Element = ?", {id}), "2");
    // The link gets the parent's level plus one: 11 is linked on level 1, so its new child stands
    // on 2.
    EXPECT_EQ(Working(*document, "SELECT ID_Parent || '/' || nNiveau FROM Koppel WHERE ID_Child = ?", {id}), "11/2");
    EXPECT_EQ(Working(*document, "SELECT nCyclus FROM Cyclus WHERE ID_Element = ?", {id}), "3");
    EXPECT_EQ(log.changes.size(), 6u);  // three rows added, each begun and stored
    EXPECT_TRUE(log.AllIn("Wijzigen object"));
    EXPECT_TRUE(document->Edited());
    EXPECT_TRUE(document->TreeChanged());
}

TEST_F(clsPlanEditTest, CancellingTheElementWindowLeavesThePlanAlone)
{
    auto document = OpenPlan();
    host.elementWindow.answerOK = false;
    // Kept to show that a cancelled insert does not change the levels either.
    const std::string levels = Working(*document, "SELECT group_concat(nNiveau) FROM Niveau");
    // Row 0, the header, stands for the root here: the new object's parent key is that of kind -1
    // and id 1.
    document->Insert(1, 0);
    ASSERT_EQ(host.elementWindow.calls.size(), 1u);
    EXPECT_EQ(host.elementWindow.calls[0].parentKey, Key(-1, 1).ToString());
    EXPECT_FALSE(document->Edited());
    EXPECT_FALSE(document->TreeChanged());
    EXPECT_EQ(Working(*document, "SELECT group_concat(nNiveau) FROM Niveau"), levels);
}

TEST_F(clsPlanEditTest, NothingIsInsertedUnderASortRow)
{
    auto document = OpenPlan();
    window().rows.resize(1);
    window().AddRow(31, 40);     // 1: a sort code
    window().AddRow(32, 43, 1);  // 2: one of its options
    // For InsertEx, which works from the current row, while Insert is given its row.
    window().currentRow = 2;
    ui::Script script;
    script.Reply(ui::vbOK).Reply(ui::vbOK);
    document->Insert(2, 2);
    document->InsertEx();  // the option's own kind
    // One message for each of the two commands, and in neither case does the element window open.
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].style, ui::vbOKOnly + ui::vbExclamation);
    EXPECT_TRUE(host.elementWindow.calls.empty());
    EXPECT_FALSE(document->Edited());
}

TEST_F(clsPlanEditTest, InsertBesideTheCurrentRow)
{
    auto document = OpenPlan();
    window().currentRow = 3;  // the action under object 11
    // The window is cancelled every time, so the three calls are recorded while the plan stays the
    // same.
    host.elementWindow.answerOK = false;
    document->InsertEx();
    window().currentRow = 1;  // a top-level object
    document->InsertEx();
    // With no row to stand beside, the insert falls back to a top-level object: kind 1 under the
    // root.
    window().rows.resize(1);  // an empty plan: the header row only
    window().currentRow = 0;
    document->InsertEx();
    ASSERT_EQ(host.elementWindow.calls.size(), 3u);
    // The new element becomes a sibling: it takes the kind of the current row and that row's
    // parent, 11, not the row itself.
    EXPECT_EQ(host.elementWindow.calls[0].parentKey, KeyText(1, 11));
    EXPECT_EQ(host.elementWindow.calls[0].key, KeyText(2, 0));
    EXPECT_EQ(host.elementWindow.calls[1].parentKey, Key(-1, 1).ToString());
    EXPECT_EQ(host.elementWindow.calls[1].key, KeyText(1, 0));
    EXPECT_EQ(host.elementWindow.calls[2].parentKey, Key(-1, 1).ToString());
    EXPECT_EQ(host.elementWindow.calls[2].key, KeyText(1, 0));
}

TEST_F(clsPlanEditTest, PropertiesOpenTheElementWindowForTheCurrentRow)
{
    auto document = OpenPlan();
    window().currentRow = 3;
    // Opens the same window as an insert, but with the row's own id 12 in the key in place of 0.
    document->Properties();
    window().currentRow = 1;
    document->Properties();
    ASSERT_EQ(host.elementWindow.calls.size(), 2u);
    EXPECT_EQ(host.elementWindow.calls[0].parentKey, KeyText(1, 11));
    EXPECT_EQ(host.elementWindow.calls[0].key, KeyText(2, 12));
    EXPECT_EQ(host.elementWindow.calls[1].parentKey, Key(-1, 1).ToString());
    EXPECT_TRUE(host.elementWindow.created.empty());

    window().AddRow(32, 43);
    // The row just added is a sort option; it has no element to show, so the number of window
    // calls stays at 2.
    window().currentRow = long(window().rows.size()) - 1;
    document->Properties();
    EXPECT_EQ(host.elementWindow.calls.size(), 2u);
}

// --- Levels ----------------------------------------------------------------

TEST_F(clsPlanEditTest, AnObjectWithChildrenBelowTheObjectLevelsGetsLevelsAdded)
{
    // Object levels 1 and 2, actions and defects on 3; object 16 on level 4
    // has an action: two object levels are added, actions and defects move
    // down by two.
    auto document = OpenPlan({"INSERT INTO Element VALUES (15, 1, 'X', NULL, NULL, 1, 0, 0, NULL, NULL, NULL)",
                              "INSERT INTO Element VALUES (16, 1, 'Y', NULL, NULL, 1, 0, 0, NULL, NULL, NULL)",
                              "INSERT INTO Element VALUES (17, 2, 'Z', NULL, NULL, 1, 0, 0, NULL, NULL, NULL)",
                              "INSERT INTO Koppel VALUES (11, 1, 15, 1, 2, 1, 0, 'N', NULL)",
                              "INSERT INTO Koppel VALUES (15, 1, 16, 1, 3, 1, 0, 'N', NULL)",
                              "INSERT INTO Koppel VALUES (16, 1, 17, 2, 4, 1, 0, 'N', NULL)"});
    // The ids of the added levels are checked against this highest id.
    const long before = document->MaximumID();
    document->CheckNiveaus();
    // The inner query sorts the rows before they are joined. Link levels count from 0, so object
    // 16 on link level 3 needs object level 4: levels 3 and 4 are added, and actions and defects
    // go from 3 to 3 + 2 = 5.
    EXPECT_EQ(Working(*document, "SELECT group_concat(nNiveau || ':' || nType || ':' || sOmschrijving, ', ') FROM "
                                 "(SELECT * FROM Niveau ORDER BY nNiveau, nType)"),
              "1:1:Complex, 2:1:Element, 3:1:Niveau 3, 4:1:Niveau 4, 5:2:Activiteit, 5:5:Gebrek");
    EXPECT_EQ(Working(*document, "SELECT group_concat(ID_Niveau) FROM Niveau WHERE nNiveau IN (3, 4)"),
              std::to_string(before + 1) + "," + std::to_string(before + 2));
    // An added level also gets a layout text of its own and is not left without one.
    EXPECT_EQ(Working(*document, "SELECT mOpmaak FROM Niveau WHERE nNiveau = 3"), "[CFR=0][CBK=16777215]");
    // The ids taken for the two levels must not be given out again.
    EXPECT_GT(document->NewID(), before + 2);

    // A second check must find nothing to do: the 4 levels of the start and the 2 added make 6.
    document->CheckNiveaus();  // deep enough now
    EXPECT_EQ(Count(*document, "Niveau"), 6);
}

TEST_F(clsPlanEditTest, InsertingUnderADeeperObjectChecksTheLevels)
{
    auto document = OpenPlan();
    document->Insert(1, 2);  // an object under object 11: level 3, no children yet
    // The object lies one level below the object levels, but as long as it has no children no
    // level is added.
    EXPECT_EQ(Count(*document, "Niveau"), 4);
    ASSERT_EQ(host.elementWindow.created.size(), 1u);
    const long object = host.elementWindow.created[0];
    // The test adds the grid row for the new object itself, under row 2, and uses the row number
    // it gets back as the place for the next insert.
    const long row = window().AddRow(1, int(object), 2);
    // This first child sets off the level check: object level 3 is added, and actions and defects
    // move from 3 to 4.
    document->Insert(2, row);
    EXPECT_EQ(Working(*document, "SELECT group_concat(nNiveau || ':' || nType, ', ') FROM "
                                 "(SELECT * FROM Niveau ORDER BY nNiveau, nType)"),
              "1:1, 2:1, 3:1, 4:2, 4:5");
}

// --- Units and price update --------------------------------------------------

TEST_F(clsPlanEditTest, UnitsAreAddedOnceUnderANewIDAndTheListFollows)
{
    auto document = OpenPlan();
    const long before = document->MaximumID();
    // Upper and lower case count as the same unit. The call still succeeds and still sends the
    // list to the window, though no row is added.
    EXPECT_TRUE(document->AddEenheid("M2"));  // the plan has "m2"
    EXPECT_EQ(Count(*document, "Eenheid"), 2);
    ASSERT_EQ(window().unitLists.size(), 1u);
    EXPECT_EQ(window().unitLists[0], (std::vector<std::string>{"m2", "st"}));

    // The quote must reach the table as part of the text and not end an SQL string. The check
    // below passes it as a parameter for the same reason.
    EXPECT_TRUE(document->AddEenheid("it's"));
    // Not the same unit as "m2", so it gets a row and an id of its own.
    EXPECT_TRUE(document->AddEenheid("m²"));
    EXPECT_EQ(Working(*document, "SELECT ID_Eenheid FROM Eenheid WHERE sEenheid = ?", {"it's"}),
              std::to_string(before + 1));
    EXPECT_EQ(Working(*document, "SELECT ID_Eenheid FROM Eenheid WHERE sEenheid = ?", {"m²"}),
              std::to_string(before + 2));
    EXPECT_EQ(document->MaximumID(), before + 2);
    ASSERT_EQ(window().unitLists.size(), 3u);
    // The two units of the start, m2 and st, and the two added.
    EXPECT_EQ(window().unitLists[2].size(), 4u);

    // An empty unit is refused before the list is sent, so the window still has three lists.
    EXPECT_FALSE(document->AddEenheid(""));
    EXPECT_EQ(window().unitLists.size(), 3u);
    // New units alone do not mark the plan as changed.
    EXPECT_FALSE(document->Edited());
}

TEST_F(clsPlanEditTest, ThePriceUpdateIsTheHostsWindow)
{
    auto document = OpenPlan();
    // The plan passes the command on to its host, which counts the call.
    document->Actualiseren();
    EXPECT_EQ(host.priceUpdates, 1);
}
