// The plan's undo list as the main window reaches it: every edit command's
// group is recorded from the plan's own recordsets and taken back whole.
#include "plan/PlanDocumentFixture.h"
#include "plan/PlanFrameAdapter.h"
#include "platform/ado/Connection.h"

#include <algorithm>
#include <vector>

using testing_support::PlanDocumentTest;

namespace {

// Every row of the tables an element hangs from, as text.
std::string Dump(const std::string& path)
{
    ado::Connection cn;
    cn.Open(path);
    std::string text;
    for (const char* table : {"Element", "Koppel", "Cyclus", "Gebrek", "SorteerKoppel", "Foto", "Document"}) {
        ado::Recordset rs;
        rs.Open(std::string("SELECT * FROM ") + table + " ORDER BY 1", cn, ado::adOpenStatic, ado::adLockReadOnly,
                ado::adCmdText);
        // Rows without a key of their own (links) come back in another
        // order: compare them sorted.
        std::vector<std::string> rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::string row;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const ado::Variant value = rs.Fields(i).Value();
                if (value.IsNull()) row += "NULL";
                else if (value.Type() == ado::VarType::Bytes) row += std::to_string(value.AsBytes().size()) + " bytes";
                else row += value.ToText();
                row += "|";
            }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        text += std::string(table) + ":";
        for (const std::string& row : rows) text += row + "\n";
    }
    return text;
}

class clsPlanUndoTest : public PlanDocumentTest {};

TEST_F(clsPlanUndoTest, ADeletedActionComesBackWholeAndGoesAgainOnRedo)
{
    auto document = Open(plan.Path());
    PlanFrameAdapter adapter(document);
    host.window.AddRow(1, 10);
    host.window.AddRow(1, 11, 1);
    host.window.AddRow(2, 12, 2);
    host.window.currentRow = 3;
    const std::string before = Dump(document->WorkingDatabase());
    EXPECT_FALSE(adapter.CanUndo());

    ui::Script script;
    script.Reply(ui::vbYes);
    adapter.Delete();
    const std::string deleted = Dump(document->WorkingDatabase());
    ASSERT_NE(deleted, before);
    EXPECT_TRUE(adapter.CanUndo());
    EXPECT_EQ(adapter.UndoActionText(), "Verwijderen Activiteit");
    EXPECT_EQ(adapter.RedoActionText(), "");

    adapter.Undo();
    EXPECT_EQ(Dump(document->WorkingDatabase()), before);
    EXPECT_FALSE(adapter.CanUndo());
    EXPECT_EQ(adapter.RedoActionText(), "Verwijderen Activiteit");

    adapter.Redo();
    EXPECT_EQ(Dump(document->WorkingDatabase()), deleted);
}

}  // namespace
