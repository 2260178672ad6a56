// Deleting and inserting elements with the plan's undo services listening:
// every row the commands write goes through the plan's recordsets, so that
// undoing the command's group brings the plan back as it was, row for row.
// The tests open the group on the undo list themselves, as the plan's undo
// hook will once the list is attached to the plan.
#include "plan/PlanDocumentFixture.h"
#include "plan/PlanUndo.h"

using testing_support::PlanDocumentTest;
using testing_support::Snapshot;

namespace {

class clsPlanEditUndoTest : public PlanDocumentTest {
protected:
    clsPlanEditUndoTest()
    {
        const char* const extra[] = {
            "INSERT INTO Element VALUES (14, 5, 'G2', 'Afbladderen', NULL, 1, 0, 0, 0, NULL, NULL)",
            "INSERT INTO Koppel VALUES (12, 2, 14, 5, 3, 1, 0, 'N', NULL)",
            "INSERT INTO Gebrek VALUES (60, 14, 1, 1, 2, 1, 2, 2, 0, 1)",
            "INSERT INTO Foto VALUES (61, 12, 'F2', 'Kozijn', '/foto/k1.jpg', 1, X'FFD8FF')",
            "INSERT INTO Foto VALUES (62, 12, 'F3', 'Kozijn oost', '/foto/k2.jpg', 2, NULL)",
            "INSERT INTO Document VALUES (63, 12, 'D2', 'Offerte', '/docs/offerte.pdf')",
            "INSERT INTO SorteerKoppel VALUES (64, 12, 40, 43)",
            "INSERT INTO SorteerKoppel VALUES (65, 14, 41, NULL)",
        };
        for (const char* sql : extra) plan.Run(sql);
        document = Open(plan.Path());
        host.window.AddRow(1, 10);     // 1
        host.window.AddRow(1, 11, 1);  // 2
        host.window.AddRow(2, 12, 2);  // 3
        host.window.AddRow(5, 14, 3);  // 4
        undo = std::make_unique<PlanUndo>(*document);
        undo->AttachRecordsets();
    }
    ~clsPlanEditUndoTest() override { undo.reset(); }

    testing_support::Contents Rows() { return Snapshot(document->WorkingDatabase(), plan.Path()); }

    std::shared_ptr<clsPlan> document;
    std::unique_ptr<PlanUndo> undo;
};

}  // namespace

TEST_F(clsPlanEditUndoTest, UndoingTheDeletionOfAnActionBringsBackEveryRowOfIt)
{
    const auto before = Rows();
    host.window.currentRow = 3;
    ui::Script script;
    script.Reply(ui::vbYes);
    undo->List().NewGroup("Verwijderen Activiteit");
    document->Delete(-1);
    const auto deleted = Rows();
    ASSERT_NE(deleted, before);
    EXPECT_TRUE(deleted.at("Cyclus").empty());
    EXPECT_EQ(deleted.at("Foto").size(), 1u);

    undo->List().Undo();
    EXPECT_EQ(Rows(), before);
    undo->List().Redo();
    EXPECT_EQ(Rows(), deleted);
}

TEST_F(clsPlanEditUndoTest, UndoingAnInsertRemovesTheElementItsLinkAndItsCycle)
{
    const auto before = Rows();
    undo->List().NewGroup("Wijzigen object");
    document->Insert(2, 2);
    ASSERT_EQ(host.elementWindow.created.size(), 1u);
    const auto inserted = Rows();
    EXPECT_EQ(inserted.at("Element").size(), before.at("Element").size() + 1);
    EXPECT_EQ(inserted.at("Koppel").size(), before.at("Koppel").size() + 1);
    EXPECT_EQ(inserted.at("Cyclus").size(), before.at("Cyclus").size() + 1);

    undo->List().Undo();
    EXPECT_EQ(Rows(), before);
}
