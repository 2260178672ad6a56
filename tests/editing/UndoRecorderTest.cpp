// Recording a plan's row changes: what each recordset's announcements leave
// in the undo list and ask of the plan window.

#include "editing/FakeUndoPlan.h"
#include "frame/frmError.h"
#include "platform/ui/Script.h"

#include <functional>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Drives the recorder through the recordsets of a fake plan and checks two results of a change:
// the clsUndo record left in the undo list, and the window calls logged in fake.calls. A change
// starts with AddNew or a field assignment and ends in Update, Delete or CancelUpdate; Pending
// tells, per table number, what the recorder still waits for. The expectations rest on sample rows
// of the fixture, such as element 12 of kind 2 with cycle 30. Writes that are cancelled, refused
// or fail must leave no record and no wrong pending state for the next change.
class UndoRecorderTest : public UndoFixture {
protected:
    // A record takes the number of the group that is open, so opening one here puts what these
    // tests record in group 1.
    UndoRecorderTest() { undo.NewGroup("Wijzigen element"); }

    // Items are numbered from 1, so Count() is also the number of the newest. The list must not be
    // empty, which is why callers check the count first.
    clsUndo& Last() { return *undo.Item(undo.Count()); }
};

TEST_F(UndoRecorderTest, ANewRowIsRecordedWholeWhenItIsStored)
{
    fake.elements->AddNew();
    // AddNew leaves just a pending mark. The record has to wait for Update, because the key and
    // the other values are filled in after this point.
    EXPECT_EQ(recorder.Pending(0), UndoRecorder::pdNew);
    EXPECT_EQ(undo.Count(), 0);
    fake.elements->Fields("ID_Element").SetValue(std::int64_t(60));
    fake.elements->Fields("nType").SetValue(std::int64_t(1));
    fake.elements->Fields("sCode").SetValue(std::string("N"));
    fake.elements->Update();

    ASSERT_EQ(undo.Count(), 1);
    clsUndo& record = Last();
    EXPECT_EQ(record.Change, clsUndo::chInserted);
    EXPECT_EQ(record.ID, 60);
    EXPECT_EQ(record.Kind, 0);
    EXPECT_EQ(record.KeyField, "ID_Element");
    EXPECT_EQ(record.KeyTable, 0);
    EXPECT_EQ(record.Group, 1);
    // An insertion stores all fields of the row, not just the three set above, and gives the same
    // value as old and as new.
    EXPECT_EQ(record.Count(), fake.elements->FieldCount());
    EXPECT_EQ(record.NewValue("sCode").ToText(), "N");
    EXPECT_EQ(record.OldValue("sCode").ToText(), "N");
    EXPECT_EQ(recorder.Pending(0), UndoRecorder::pdNone);
    EXPECT_TRUE(fake.calls.empty());  // its rows come with its link
    EXPECT_TRUE(fake.edited);
    EXPECT_EQ(fake.undoRefreshes, 1);
}

TEST_F(UndoRecorderTest, EachTableRecordsUnderItsOwnKeyAndKeepsItsRowsInStep)
{
    struct Case {
        const char* name;
        std::function<void()> edit;
        // keyTable and keyID point at the changed row itself, id and kind at what the record is
        // filed under. Cycle 30 is filed under its element, 12 of kind 2, while a photo stands for
        // itself with its table number 40 as kind.
        long keyTable, keyID, id, kind;
        const char* keyField;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"element", [&] { EditElement(2, 12, "dPrijs", 15.0); }, 0, 12, 12, 0, "ID_Element",
         {"element rows 2:12"}},
        {"link", [&] { Position(1, 11); fake.links->Fields("dHoeveelheid").SetValue(3.0); fake.links->Update(); },
         10, 11, 11, 10, "", {"link cells 1:11"}},
        {"cycle", [&] { Position(2, 12); fake.cycles->Fields("nCyclus").SetValue(std::int64_t(7)); fake.cycles->Update(); },
         20, 30, 12, 2, "ID_Cyclus", {"clear task 2:12", "fill task 2:12 700"}},
        {"defect", [&] { Position(5, 13); fake.defects->Fields("nBelang").SetValue(std::int64_t(4)); fake.defects->Update(); },
         25, 36, 13, 5, "ID_Gebrek", {"defect cells 5:13"}},
        {"sort link", [&] { ASSERT_TRUE(ADO::GetRecord(*fake.sortLinks, "ID_Koppel = 45"));
                            fake.sortLinks->Fields("ID_Optie").SetValue(std::int64_t(43)); fake.sortLinks->Update(); },
         30, 45, 11, 1, "ID_Koppel", {"sort cell 1:11"}},
        {"photo", [&] { fake.photos->Fields("sCode").SetValue(std::string("F9")); fake.photos->Update(); },
         40, 34, 34, 40, "ID_Foto", {}},
        {"document", [&] { fake.documents->Fields("sCode").SetValue(std::string("D9")); fake.documents->Update(); },
         50, 35, 35, 50, "ID_Document", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is compared as a whole below, so calls of the previous case must be gone.
        fake.calls.clear();
        const long before = undo.Count();
        // A failed ASSERT inside one of these lambdas leaves only the lambda. The count check that
        // follows is then what stops the test.
        c.edit();
        ASSERT_EQ(undo.Count(), before + 1);
        clsUndo& record = Last();
        EXPECT_EQ(record.Change, clsUndo::chEdited);
        EXPECT_EQ(record.KeyTable, c.keyTable);
        EXPECT_EQ(record.KeyID, c.keyID);
        EXPECT_EQ(record.ID, c.id);
        EXPECT_EQ(record.Kind, c.kind);
        EXPECT_EQ(record.KeyField, c.keyField);
        EXPECT_EQ(record.Count(), 1);  // only the column that changed
        EXPECT_EQ(fake.calls, c.calls);
    }
}

TEST_F(UndoRecorderTest, AnUpdateThatChangesNothingRefreshesAndRecordsAnEmptyEdit)
{
    Position(2, 12);
    // The cycle already holds 6, so Update is announced although no column differs.
    fake.cycles->Fields("nCyclus").SetValue(std::int64_t(6));
    fake.cycles->Update();
    ASSERT_EQ(undo.Count(), 1);
    EXPECT_EQ(Last().Change, clsUndo::chEdited);
    EXPECT_EQ(Last().Count(), 0);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"clear task 2:12", "fill task 2:12 700"}));
}

TEST_F(UndoRecorderTest, ADeletedLinkKeepsItsCollapsedStateAndTakesItsRowsOut)
{
    // States are kept under "kind:id". This one must end up in the record's Tag, so that an undo
    // can restore it.
    fake.collapsed["1:11"] = true;
    Position(1, 11);
    fake.links->Delete();
    ASSERT_EQ(undo.Count(), 1);
    clsUndo& record = Last();
    EXPECT_EQ(record.Change, clsUndo::chDeleted);
    EXPECT_EQ(record.KeyTable, 10);
    EXPECT_EQ(record.ID, 11);
    EXPECT_EQ(record.Kind, 1);  // the child's kind
    EXPECT_EQ(record.KeyField, "");
    EXPECT_EQ(record.Tag, ado::Variant(true));
    EXPECT_EQ(record.Count(), fake.links->FieldCount());
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"remove rows 1:11"}));

    // A link whose row the grid does not show: recorded all the same.
    Position(5, 13);
    fake.links->Delete();
    EXPECT_EQ(undo.Count(), 2);
    // No state was set for 5:13, and Tag stays empty instead of becoming false.
    EXPECT_TRUE(Last().Tag.IsEmpty());
}

TEST_F(UndoRecorderTest, TheFirstUpdateAfterADeletionIsRecordedAsAnEdit)
{
    Position(5, 13);
    fake.elements->Delete();
    // A deletion is complete at once. Were a mark left here, the update of element 10 below could
    // be taken for something other than an edit.
    EXPECT_EQ(recorder.Pending(0), UndoRecorder::pdNone);
    EditElement(1, 10, "sCode", std::string("X"));
    ASSERT_EQ(undo.Count(), 2);
    EXPECT_EQ(Last().Change, clsUndo::chEdited);
    EXPECT_EQ(Last().NewValue("sCode").ToText(), "X");
    EXPECT_EQ(fake.Calls("element rows"), (std::vector<std::string>{"element rows 1:10"}));
}

TEST_F(UndoRecorderTest, ChangesTakenBackRecordNothing)
{
    // An add-new given up.
    fake.elements->AddNew();
    fake.elements->Fields("ID_Element").SetValue(std::int64_t(60));
    fake.elements->CancelUpdate();
    EXPECT_EQ(recorder.Pending(0), UndoRecorder::pdNone);
    // An edit given up.
    Position(1, 10);
    fake.elements->Fields("sCode").SetValue(std::string("X"));
    fake.elements->CancelUpdate();
    EXPECT_EQ(undo.Count(), 0);
    // Neither the abandoned new row nor the abandoned edit reached Update, so the window was not
    // asked to redraw anything.
    EXPECT_TRUE(fake.calls.empty());

    // The next real edit is recorded as one.
    EditElement(1, 11, "sCode", std::string("Y"));
    ASSERT_EQ(undo.Count(), 1);
    EXPECT_EQ(Last().Change, clsUndo::chEdited);
}

TEST_F(UndoRecorderTest, WhileTheUndoListWritesRowsFollowButNothingIsRecorded)
{
    // The value 2 makes the recorder treat the following writes as those of the undo list.
    // Recording them would add new entries while old ones are being applied.
    fake.inputType = 2;
    InsertElement(60, 2, 11, 1, 2, "N");
    Position(1, 10);
    fake.links->Delete();
    EXPECT_EQ(undo.Count(), 0);
    EXPECT_TRUE(fake.edited);
    // The grid work is the same as for a user's change: rows appear with the new link, the task is
    // filled, and the rows of 1:10 go with its link.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"add rows 2:60 under 1:11", "fill task 2:60 35",
                                                    "remove rows 1:10"}));
}

TEST_F(UndoRecorderTest, ARefusedChangeAndAFirstChangeOnlyDoWhatTheyMust)
{
    struct Refuse : ado::RecordsetEvents {
        void WillChangeRecord(ado::EventReasonEnum reason, long, ado::EventStatusEnum& status,
                              ado::Recordset&) override
        {
            // Only the update is refused. The field assignment before it has another reason and
            // passes.
            if (reason == ado::adRsnUpdate) status = ado::adStatusCancel;
        }
    } refuse;
    // The recorder is detached and attached again so that the refusing listener is registered
    // ahead of it on the photos.
    recorder.DetachAll();
    fake.photos->AddListener(&refuse);
    recorder.Attach(40, fake.photos);

    // The first change of a field only marks the plan.
    fake.photos->Fields("sCode").SetValue(std::string("F9"));
    EXPECT_TRUE(fake.edited);
    EXPECT_EQ(undo.Count(), 0);

    // The field change has set this flag. Clearing it shows that the refused Update does not set
    // it again.
    fake.edited = false;
    EXPECT_THROW(fake.photos->Update(), std::exception);
    EXPECT_EQ(undo.Count(), 0);
    EXPECT_FALSE(fake.edited);
    // The listener is a local object and the recordset outlives it, so it must be taken off before
    // the test ends.
    fake.photos->RemoveListener(&refuse);
}

TEST_F(UndoRecorderTest, SortLinksBelongToTheirElementAndOneWithoutItIsLeftAlone)
{
    ASSERT_TRUE(ADO::GetRecord(*fake.sortLinks, "ID_Koppel = 45"));
    fake.sortLinks->Delete();
    ASSERT_EQ(undo.Count(), 1);
    // The record carries element 11 of kind 1, found through the sort link, and not the link's own
    // key 45.
    EXPECT_EQ(Last().ID, 11);
    EXPECT_EQ(Last().Kind, 1);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"clear sort cell 1:11 sc_NLSFB"}));

    fake.sortLinks->AddNew();
    fake.sortLinks->Fields("ID_Koppel").SetValue(std::int64_t(70));
    fake.sortLinks->Fields("ID_Element").SetValue(std::int64_t(999));
    fake.sortLinks->Fields("ID_Sorteer").SetValue(std::int64_t(40));
    // A new link of a missing element: reading the element fails, which
    // is reported; the link is stored all the same.
    ui::Script script;
    script.Window(frmError::ecExitProc);  // the error dialog: leave
    fake.sortLinks->Update();
    // Nothing pending in the script means that the error dialog really came up and used the
    // prepared answer.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(recorder.Pending(30), UndoRecorder::pdNone);
    EXPECT_EQ(plan.Value("SELECT COUNT(*) FROM SorteerKoppel WHERE ID_Koppel = 70"), "1");
    // Its later edit and deletion are neither shown nor recorded (and the
    // failed step left no insert pending).
    const long count = undo.Count();
    fake.calls.clear();
    fake.sortLinks->Fields("ID_Optie").SetValue(std::int64_t(44));
    fake.sortLinks->Update();
    fake.sortLinks->Delete();
    EXPECT_EQ(undo.Count(), count);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(UndoRecorderTest, DeletedDefectsPhotosAndDocumentsAreRecordedWithoutGridWork)
{
    Position(5, 13);
    fake.defects->Delete();
    fake.photos->Delete();
    fake.documents->Delete();
    ASSERT_EQ(undo.Count(), 3);
    EXPECT_EQ(undo.Item(1)->KeyTable, 25);
    EXPECT_EQ(undo.Item(1)->ID, 13);
    EXPECT_EQ(undo.Item(2)->KeyTable, 40);
    EXPECT_EQ(undo.Item(3)->KeyTable, 50);
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(undo.Item(i)->Change, clsUndo::chDeleted);
    // Editing a defect refreshes its cells, but deleting one asks nothing of the grid here.
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(UndoRecorderTest, AWriteTheDatabaseRefusesLeavesNoRecord)
{
    EditElement(1, 10, "sCode", std::string("X"));
    // The trigger makes the database itself abort the write, so the failure comes after the
    // recorder has heard of the change.
    plan.Run("CREATE TRIGGER geweigerd BEFORE UPDATE ON Element BEGIN SELECT RAISE(ABORT, 'vol'); END");
    plan.Run("CREATE TRIGGER geen BEFORE INSERT ON Element BEGIN SELECT RAISE(ABORT, 'vol'); END");
    const int refreshes = fake.undoRefreshes;
    Position(1, 11);
    fake.elements->Fields("sCode").SetValue(std::string("Y"));
    EXPECT_THROW(fake.elements->Update(), std::exception);
    // The failed value is still in the edit buffer. It has to be dropped before the recordset can
    // move on to a new row.
    fake.elements->CancelUpdate();
    EXPECT_EQ(undo.Count(), 1);
    EXPECT_EQ(undo.Index(), 1);
    // At least two refreshes are required for the refused write, so the list on screen is brought
    // up to date again after the failure.
    EXPECT_GT(fake.undoRefreshes, refreshes + 1);

    // A new row that could not be stored is still new when it is stored
    // after all.
    fake.elements->AddNew();
    fake.elements->Fields("ID_Element").SetValue(std::int64_t(60));
    EXPECT_THROW(fake.elements->Update(), std::exception);
    EXPECT_EQ(undo.Count(), 1);
    // Only the insert trigger goes; updates of Element stay blocked. The same row is then stored
    // without a second AddNew, and must count as inserted, not edited.
    plan.Run("DROP TRIGGER geen");
    fake.elements->Update();
    ASSERT_EQ(undo.Count(), 2);
    EXPECT_EQ(Last().Change, clsUndo::chInserted);
}

}  // namespace
