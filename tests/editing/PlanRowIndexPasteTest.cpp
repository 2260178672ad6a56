// Row indexes of a plan's recordsets kept up to date in place through a
// paste, its undo and its redo answer as indexes built afresh: the plan's
// own look-ups run between the writes (the undo recorder's steps move the
// recordsets while a row is being stored).
#include "editing/CopyFixture.h"

#include "editing/clsUndoList.h"
#include "plan/PlanRowIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

struct Kept {
    long table;
    std::unique_ptr<PlanRowIndex> index;
    std::string column;
};

class IndexedPasteTest : public CopyTest {
protected:
    void Keep(clsPlan& document, long table, const std::string& column)
    {
        kept.push_back({table, std::make_unique<PlanRowIndex>(column), column});
        kept.back().index->Prepare(document.DataSet(table));
    }

    void ExpectSameAnswers(clsPlan& document, const std::string& step)
    {
        for (const Kept& each : kept) {
            const ado::RecordsetPtr rs = document.DataSet(each.table);
            for (long value = -1; value <= document.MaximumID() + 2; ++value) {
                PlanRowIndex fresh(each.column);
                const std::vector<ado::Bookmark> expected = fresh.Rows(rs, value);
                EXPECT_TRUE(each.index->Rows(rs, value) == expected)
                    << step << ": table " << each.table << ", " << each.column << " = " << value;
            }
        }
    }

    std::vector<Kept> kept;
};

TEST_F(IndexedPasteTest, PasteUndoAndRedoKeepTheIndexesAsIfBuiltAfresh)
{
    auto source = OpenSource();
    EXPECT_EQ(CopyRow(*source, 2), 4);
    auto target = OpenTarget();
    Keep(*target, clsPlan::tkElement, "ID_Element");
    Keep(*target, clsPlan::tkKoppel, "ID_Child");
    Keep(*target, clsPlan::tkKoppel, "ID_Parent");
    Keep(*target, clsPlan::tkCyclus, "ID_Element");
    Keep(*target, clsPlan::tkSorteerKoppel, "ID_Element");

    const long links = target->DataSet(clsPlan::tkKoppel)->RecordCount();
    ui::Script script;
    script.Reply(ui::vbYes);  // make the missing sort code
    ASSERT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 4);
    ASSERT_EQ(target->DataSet(clsPlan::tkKoppel)->RecordCount(), links + 4);
    ExpectSameAnswers(*target, "pasted");

    target->Undo().Undo();
    ExpectSameAnswers(*target, "undone");
    target->Undo().Redo();
    ExpectSameAnswers(*target, "redone");
    // A second paste, then both undone.
    script.Reply(ui::vbYes);
    ASSERT_EQ(buffer.Paste(*target, Key(1, 10), &targetGrid), 4);
    ExpectSameAnswers(*target, "pasted again");
    target->Undo().Undo();
    target->Undo().Undo();
    ExpectSameAnswers(*target, "both undone");
}

}  // namespace
