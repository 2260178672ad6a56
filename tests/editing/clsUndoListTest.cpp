// The undo list's bookkeeping: records, groups, the redo tail and the limit.

#include "editing/clsUndoList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChangedLog : UndoListEvents {
    void Changed(bool canUndo, bool canRedo) override { log.emplace_back(canUndo, canRedo); }
    std::vector<std::pair<bool, bool>> log;
};

// Adds an edit record of element `id` in the current group.
clsUndo* Edit(clsUndoList& list, long id) { return list.add(0, id, 0, "ID_Element", id, 0); }

TEST(clsUndoListTest, TheFirstRecordOpensTheListForUndo)
{
    clsUndoList list;
    ChangedLog changed;
    list.AddListener(&changed);
    EXPECT_FALSE(list.CanUndo());
    clsUndo* record = Edit(list, 7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Index(), 1);
    EXPECT_EQ(list.Item(1), record);
    EXPECT_EQ(list.Item("CHG1"), record);
    EXPECT_EQ(record->Group, 0);
    EXPECT_TRUE(list.CanUndo());
    EXPECT_FALSE(list.CanRedo());
    EXPECT_EQ(changed.log, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST(clsUndoListTest, RecordIdentityFollowsTheArgumentsTheRecorderPasses)
{
    clsUndoList list;
    struct Case {
        long keyID, table, elementID, elementKind, id, kind;
    };
    const Case cases[] = {
        {5, 0, 5, 0, 5, 0},        // element row
        {9, 10, -1, -1, 9, 10},    // link row added or edited
        {9, 10, 9, 2, 9, 2},       // link row deleted: the child's kind
        {30, 20, 12, 2, 12, 2},    // cycle: the action
        {34, 40, -1, -1, 34, 40},  // photo
        {45, 30, 0, 1, 45, 1},     // element ID 0 gives way to the key
    };
    for (const Case& c : cases) {
        const clsUndo* record = list.add(1, c.keyID, c.table, "k", c.elementID, c.elementKind);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->ID, c.id);
        EXPECT_EQ(record->Kind, c.kind);
        EXPECT_EQ(record->KeyID, c.keyID);
        EXPECT_EQ(record->KeyTable, c.table);
        EXPECT_EQ(record->Change, 1);
        EXPECT_EQ(record->KeyField, "k");
    }
}

TEST(clsUndoListTest, KeysAreNeverReusedAfterRecordsWentAndRemoveKeepsTheIndexInRange)
{
    clsUndoList list;
    for (long id = 1; id <= 4; ++id) Edit(list, id);
    list.Remove(4L);
    list.Remove("CHG3");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Index(), 2);
    clsUndo* fresh = Edit(list, 99);
    EXPECT_EQ(list.Item(3), fresh);
    EXPECT_EQ(list.Item("CHG5"), fresh);
    EXPECT_EQ(list.Item("CHG3"), nullptr);
    EXPECT_EQ(list.Item(0L), nullptr);
    EXPECT_EQ(list.Item(4L), nullptr);
}

TEST(clsUndoListTest, AnOpenedGroupWithoutRecordsChangesNothingButItsText)
{
    clsUndoList list;
    Edit(list, 1);
    list.NewGroup("Plakken elementen");
    EXPECT_EQ(list.Group(), 1);
    EXPECT_EQ(list.Index(), 1);
    EXPECT_TRUE(list.CanUndo());
    EXPECT_FALSE(list.CanRedo());
    EXPECT_EQ(list.ActionText(1), "Plakken elementen");
    EXPECT_EQ(list.ActionText(0), "");
    EXPECT_EQ(list.ActionText(5), "");
    list.SetActionText(1, "Verwijderen selectie");
    EXPECT_EQ(list.ActionText(1), "Verwijderen selectie");
}

TEST(clsUndoListTest, RecordsMoreThanAHundredGroupsBelowTheNewestGo)
{
    clsUndoList list;
    auto toGroup = [&](long group) {
        while (list.Group() < group) list.NewGroup("Groep " + std::to_string(list.Group() + 1));
    };
    toGroup(49);
    Edit(list, 1);
    Edit(list, 2);
    toGroup(50);
    Edit(list, 3);
    toGroup(150);
    Edit(list, 4);
    EXPECT_EQ(list.Count(), 4);  // the limit comes from the newest record before the new one

    toGroup(151);
    Edit(list, 5);
    // Newest before the add: group 150, so groups below 50 go.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1)->Group, 50);
    EXPECT_EQ(list.Index(), 3);
    EXPECT_EQ(list.ActionText(49), "");
    EXPECT_EQ(list.ActionText(50), "Groep 50");
    EXPECT_EQ(list.ActionText(48), "Groep 48");  // a group without records keeps its text

    toGroup(251);
    Edit(list, 6);
    // Newest before the add: group 151, limit 51: group 50 goes too.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1)->Group, 150);
    EXPECT_EQ(list.Item(3)->Group, 251);
}

TEST(clsUndoListTest, ClearEmptiesTheListSoNothingIsLeftToUndo)
{
    clsUndoList list;
    ChangedLog changed;
    Edit(list, 1);
    Edit(list, 2);
    list.AddListener(&changed);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.CanUndo());
    EXPECT_FALSE(list.CanRedo());
    EXPECT_EQ(changed.log, (std::vector<std::pair<bool, bool>>{{false, false}}));
    clsUndo* fresh = Edit(list, 3);
    EXPECT_EQ(list.Item("CHG3"), fresh);
}

}  // namespace
