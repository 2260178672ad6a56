// Undo and redo on a real plan: whole groups written back through the plan's
// recordsets, in one transaction each.

#include "editing/FakeUndoPlan.h"
#include "platform/ui/Script.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Runs undo and redo against a real database and compares table contents, list position, listener
// events and window calls. Edits made through the recordsets fill the list group by group; Undo
// then writes the open end of the list back from the newest record to the oldest, and Redo goes
// the other way. Index is the number of the last record in force: 0 when all is undone, Count()
// when nothing is left to redo. A group succeeds or fails as a whole, and after either the lock
// depth and input type must be back at their resting values.
class UndoRedoTest : public UndoFixture {
protected:
    // Changed and AfterUndo as the list raises them.
    struct Events : UndoListEvents {
        void Changed(bool canUndo, bool canRedo) override
        {
            // The two digits are canUndo and canRedo, so "changed 01" means nothing to undo but
            // something to redo.
            log.push_back(std::string("changed ") + (canUndo ? "1" : "0") + (canRedo ? "1" : "0"));
        }
        void BeforeUndo(bool& cancel) override
        {
            log.push_back("before");
            // The answer goes back through the reference; true stops the undo before a record is
            // applied.
            cancel = cancelUndo;
        }
        void AfterUndo(long start, long stop) override
        {
            // The numbers are the first and last record of the undone group, lowest first, as in
            // "after 2-4".
            log.push_back("after " + std::to_string(start) + "-" + std::to_string(stop));
        }
        bool cancelUndo = false;
        std::vector<std::string> log;
    };

    // The three edits of the day: a price, a new action with its link and
    // cycle, a subtree deleted; each its own group.
    void EditThreeGroups()
    {
        undo.NewGroup("Wijzigen element");
        EditElement(2, 12, "dPrijs", 16.0);
        // A second edit of the same row in the same group gets its own record; it is not merged
        // with the first.
        EditElement(2, 12, "dKosten", 800.0);
        EditElement(1, 11, "dKosten", 800.0);
        undo.NewGroup("Toevoegen element");
        InsertElement(60, 2, 11, 1, 2, "NIEUW");
        undo.NewGroup("Verwijderen Element");
        // Element 60 was just hung under 11 and goes with this subtree. Undoing the groups in any
        // other order would take away a row that is not there.
        DeleteTree(1, 11);
    }

    Events events;
};

TEST_F(UndoRedoTest, ThreeGroupsUndoneGiveTheOriginalPlanAndRedoneTheEditedOne)
{
    const Contents original = Tables();
    EditThreeGroups();
    const Contents edited = Tables();
    // If the edits had changed nothing, the comparisons with both snapshots would prove nothing.
    ASSERT_NE(edited, original);
    ASSERT_EQ(undo.Group(), 3);
    EXPECT_EQ(undo.Item(undo.Count())->Group, 3);

    for (long group = 3; group >= 1; --group) {
        ASSERT_TRUE(undo.CanUndo());
        // Index stands on the newest record in force, so its group is the one the next Undo takes
        // back.
        EXPECT_EQ(undo.ActionText(undo.Item(undo.Index())->Group),
                  group == 3 ? "Verwijderen Element" : group == 2 ? "Toevoegen element" : "Wijzigen element");
        undo.Undo();
    }
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_EQ(Tables(), original);

    for (int i = 0; i < 3; ++i) undo.Redo();
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.Index(), undo.Count());
    EXPECT_EQ(Tables(), edited);

    // The recordsets followed the database: the plan reads what it wrote.
    Position(2, 12);
    // Element 12 was deleted again by the last redo, and the recordset must not offer a stale row
    // for it.
    EXPECT_TRUE(fake.elements->IsEOF());
    Position(1, 10);
    EXPECT_EQ(fake.elements->Fields("sCode").Value().ToText(), "A");
    EXPECT_EQ(fake.inputType, 1);
    EXPECT_EQ(fake.lockDepth, 0);
    EXPECT_EQ(undo.Current(), nullptr);
}

TEST_F(UndoRedoTest, UndoAppliesTheGroupNewestFirstAndRedoOldestFirst)
{
    undo.NewGroup("Wijzigen element");
    EditElement(1, 10, "sCode", std::string("X"));
    undo.NewGroup("Wijzigen element");
    EditElement(1, 10, "sCode", std::string("Y"));
    // Records 2 to 4 form the second group. Two of them change the same field, which makes the
    // order of applying visible.
    EditElement(1, 10, "sCode", std::string("Z"));
    EditElement(1, 11, "sCode", std::string("Q"));
    ASSERT_EQ(undo.Count(), 4);
    undo.AddListener(&events);
    fake.calls.clear();

    undo.Undo();
    EXPECT_EQ(events.log, (std::vector<std::string>{"before", "after 2-4", "changed 11"}));
    EXPECT_EQ(undo.Index(), 1);
    // Record 3 turns Z into Y and record 2 turns Y into X. Oldest first would have ended on Y.
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "X");
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 11"), "A.1");
    // Applied 4, 3, 2: the element rows were refreshed in that order, the
    // oldest record of the group selected at the end.
    EXPECT_EQ(fake.Calls("element rows"),
              (std::vector<std::string>{"element rows 1:11", "element rows 1:10", "element rows 1:10"}));
    EXPECT_EQ(fake.calls.front(), "lock");
    EXPECT_EQ(fake.calls.back(), "unlock");
    EXPECT_EQ(fake.Calls("select"), (std::vector<std::string>{"select 0:10", "select row"}));

    events.log.clear();
    undo.Redo();
    // Redo raises neither the before nor the after event, just the change of state.
    EXPECT_EQ(events.log, (std::vector<std::string>{"changed 10"}));
    EXPECT_EQ(undo.Index(), 4);
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "Z");
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 11"), "Q");
    // Nothing of it was recorded anew.
    EXPECT_EQ(undo.Count(), 4);
}

TEST_F(UndoRedoTest, UndoWithNothingToUndoOnlyTellsAndACancelledUndoDoesNothing)
{
    undo.NewGroup("Wijzigen element");
    EditElement(1, 10, "sCode", std::string("X"));
    // This undo empties the list before the listener is added, so the log starts with the attempt
    // that finds nothing.
    undo.Undo();
    undo.AddListener(&events);

    undo.Undo();
    EXPECT_EQ(events.log, (std::vector<std::string>{"before", "changed 01"}));

    undo.Redo();
    events.log.clear();
    fake.calls.clear();
    events.cancelUndo = true;
    undo.Undo();
    EXPECT_EQ(events.log, (std::vector<std::string>{"before"}));
    // The lock is taken and the running edit ended even when a listener cancels, so the unlock
    // must follow on this path too.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"lock", "end edit", "unlock"}));
    EXPECT_EQ(undo.Index(), 1);
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "X");
}

TEST_F(UndoRedoTest, ANewRecordAfterUndoingDropsTheRedoTail)
{
    for (int i = 1; i <= 7; ++i) {
        undo.NewGroup("Wijzigen element");
        EditElement(1, 10, "sCode", std::string("C") + std::to_string(i));
    }
    // Seven groups of one record each, less four, leaves Index at 3 with C4 to C7 waiting for
    // redo.
    for (int i = 0; i < 4; ++i) undo.Undo();
    ASSERT_EQ(undo.Index(), 3);
    ASSERT_TRUE(undo.CanRedo());
    EditElement(1, 11, "sCode", std::string("N"));
    // Three records stay and the new one takes number 4, in place of the four that could still be
    // redone.
    EXPECT_EQ(undo.Count(), 4);
    EXPECT_EQ(undo.Index(), 4);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.Item(4)->ID, 11);
    EXPECT_EQ(undo.Item(3)->NewValue("sCode").ToText(), "C3");

    for (int i = 0; i < 4; ++i) undo.Undo();
    ASSERT_EQ(undo.Index(), 0);
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "A");
    EditElement(1, 10, "sCode", std::string("Z"));
    // With Index at 0 the whole list is redo tail, so the new record is the only one left.
    EXPECT_EQ(undo.Count(), 1);
}

TEST_F(UndoRedoTest, AnInsertedRowEditedLaterGoesWholeAndComesBackEdited)
{
    undo.NewGroup("Toevoegen element");
    InsertElement(60, 1, 10, 1, 1, "N1");
    EditElement(1, 60, "sCode", std::string("N2"));
    undo.Undo();
    EXPECT_EQ(plan.Value("SELECT COUNT(*) FROM Element WHERE ID_Element = 60"), "0");
    EXPECT_EQ(plan.Value("SELECT COUNT(*) FROM Koppel WHERE ID_Child = 60"), "0");
    undo.Redo();
    // The redo stores the row and then repeats the edit, so it ends with N2 and not with the N1 it
    // was inserted with.
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 60"), "N2");
    // One call comes from the first insertion and one from the redo, as the log was not cleared in
    // between.
    EXPECT_EQ(fake.Calls("add rows"), (std::vector<std::string>{"add rows 1:60 under 1:10",
                                                                "add rows 1:60 under 1:10"}));
}

TEST_F(UndoRedoTest, AnEditIsWrittenToTheRowOfItsKeyWhereverTheRecordsetStands)
{
    undo.NewGroup("Wijzigen foto");
    ASSERT_TRUE(ADO::GetRecord(*fake.photos, "ID_Foto = 34"));
    fake.photos->Fields("sCode").SetValue(std::string("F2"));
    fake.photos->Update();
    fake.photos->MoveLast();
    // There is no current row now, so the undo has to find photo 34 by the key in its record.
    fake.photos->MoveNext();  // at its end
    undo.Undo();
    EXPECT_EQ(plan.Value("SELECT sCode FROM Foto WHERE ID_Foto = 34"), "F1");
    undo.Redo();
    EXPECT_EQ(plan.Value("SELECT sCode FROM Foto WHERE ID_Foto = 34"), "F2");
}

TEST_F(UndoRedoTest, ARowThatIsGoneIsSkippedAndTheRestOfTheGroupApplied)
{
    undo.NewGroup("Wijzigen");
    Position(2, 12);
    fake.cycles->Fields("nCyclus").SetValue(std::int64_t(9));
    fake.cycles->Update();
    EditElement(1, 10, "sCode", std::string("X"));
    // This goes past the recordset, so nothing is recorded. The Requery makes the recordset notice
    // that cycle 30 is gone.
    plan.Run("DELETE FROM Cyclus");
    fake.cycles->Requery();
    undo.Undo();
    // The skipped record counts as undone, otherwise the position would stay inside the group.
    EXPECT_EQ(undo.Index(), 0);
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "A");
}

TEST_F(UndoRedoTest, AWriteRefusedByTheDatabaseTakesTheWholeGroupBack)
{
    undo.NewGroup("Wijzigen element");
    EditElement(1, 10, "sCode", std::string("X"));
    Position(2, 12);
    fake.cycles->Fields("nCyclus").SetValue(std::int64_t(9));
    fake.cycles->Update();
    // The order matters: undo applies record 3, fails on record 2, the cycle, and never gets to
    // record 1.
    EditElement(1, 11, "sCode", std::string("Y"));
    const Contents edited = Tables();
    plan.Run("CREATE TRIGGER geweigerd BEFORE UPDATE ON Cyclus BEGIN SELECT RAISE(ABORT, 'alleen lezen'); END");
    undo.AddListener(&events);
    fake.calls.clear();

    ui::Script script;
    script.Reply(ui::vbOK);
    undo.Undo();

    // Element 11 had been written back before the cycle failed: it is taken
    // back too, and the recordsets hold what the database holds.
    EXPECT_EQ(Tables(), edited);
    Position(1, 11);
    EXPECT_EQ(fake.elements->Fields("sCode").Value().ToText(), "Y");
    Position(2, 12);
    EXPECT_EQ(fake.cycles->Fields("nCyclus").Value().ToLong(), 9);
    EXPECT_EQ(undo.Index(), 3);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.Current(), nullptr);
    EXPECT_EQ(fake.inputType, 1);
    EXPECT_EQ(fake.lockDepth, 0);
    // A failed undo raises no after and no changed event, since position and plan are what they
    // were.
    EXPECT_EQ(events.log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(fake.Calls("reload").size(), 1u);
    ASSERT_EQ(script.Messages().size(), 1u);
    // Searching backwards from position 0 finds the text only at the very start. The message of
    // the database that follows is left unchecked.
    EXPECT_EQ(script.Messages()[0].text.rfind("Het ongedaan maken van 'Wijzigen element' is mislukt!\n\n"
                                              "De begroting is niet gewijzigd.\n\nMelding : ",
                                              0),
              0u);
    EXPECT_EQ(script.Messages()[0].Icon(), ui::vbCritical);

    // Once the database takes writes again the same undo goes through.
    plan.Run("DROP TRIGGER geweigerd");
    // The failure left the list usable, so the group can be tried again without any repair.
    undo.Undo();
    EXPECT_EQ(undo.Index(), 0);
    EXPECT_EQ(plan.Value("SELECT sCode FROM Element WHERE ID_Element = 10"), "A");
    EXPECT_EQ(plan.Value("SELECT nCyclus FROM Cyclus WHERE ID_Cyclus = 30"), "6");
}

TEST_F(UndoRedoTest, AFailedRedoKeepsThePositionAndThePlan)
{
    undo.NewGroup("Toevoegen element");
    InsertElement(60, 2, 11, 1, 2, "NIEUW");
    undo.Undo();
    const Contents before = Tables();
    // Only the cycle's row is refused. The new element itself could be stored, and must be gone
    // again when the redo gives up.
    plan.Run("CREATE TRIGGER geweigerd BEFORE INSERT ON Cyclus BEGIN SELECT RAISE(ABORT, 'vol'); END");

    ui::Script script;
    script.Reply(ui::vbOK);
    undo.Redo();
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(undo.Index(), 0);
    EXPECT_TRUE(undo.CanRedo());
    Position(2, 60);
    // The recordset must not keep the row 60 that was rolled back.
    EXPECT_TRUE(fake.elements->IsEOF());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text.rfind("Het opnieuw uitvoeren van 'Toevoegen element' is mislukt!", 0), 0u);
}

TEST_F(UndoRedoTest, ALinkWhoseRowIsGoneMakesTheUndoFail)
{
    undo.NewGroup("Toevoegen element");
    InsertElement(60, 1, 10, 1, 1, "N1");
    plan.Run("DELETE FROM Koppel WHERE ID_Child = 60");
    fake.links->Requery();

    ui::Script script;
    script.Reply(ui::vbOK);
    undo.Undo();
    // Unlike a missing cycle, a missing link is not skipped. Both records, element and link, stay
    // in force and element 60 remains.
    EXPECT_EQ(undo.Index(), 2);
    EXPECT_EQ(plan.Value("SELECT COUNT(*) FROM Element WHERE ID_Element = 60"), "1");
    EXPECT_EQ(script.Messages().size(), 1u);
}

TEST_F(UndoRedoTest, UndoingADeletionPutsTheCollapsedStateBackOnlyWhenTheGroupBeganWithIt)
{
    fake.collapsed["1:11"] = true;
    undo.NewGroup("Verwijderen Element");
    DeleteTree(1, 11);
    undo.NewGroup("Wijzigen element");
    EditElement(1, 10, "sCode", std::string("X"));
    Position(1, 10);
    // This group also holds a link deletion, but its first record is an edit, so undoing it sets
    // no collapsed state.
    fake.links->Delete();
    fake.calls.clear();

    undo.Undo();
    EXPECT_TRUE(fake.Calls("collapsed").empty());
    undo.Undo();
    // Children come before their parent. Rows without a known state are passed on as empty, and
    // 1:11 gets back the True kept in its record.
    EXPECT_EQ(fake.Calls("collapsed"), (std::vector<std::string>{"collapsed 2:12 <empty>", "collapsed 5:13 <empty>",
                                                                 "collapsed 1:11 True"}));
}

}  // namespace
