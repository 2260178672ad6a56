// The copy record, and filling the copy buffer from a plan: the records of
// a subtree in their order, the sort codes they use, the refusals, and a cut
// that deletes exactly what it copied.
#include "editing/CopyFixture.h"

#include "platform/ado/Connection.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// --- The record ----------------------------------------------------------------

TEST(clsCopyTest, AddRecordStoresEveryFieldByNameAndAgainOverwritesThem)
{
    PlanFixture file;
    ado::Connection connection;
    connection.Open(file.Path());
    ado::Recordset rs;
    rs.Open("SELECT * FROM Element WHERE ID_Element = 12", connection, ado::adOpenStatic, ado::adLockReadOnly);

    clsCopy record;
    // AddRecord returns the number of fields it stored. The record starts empty, so that number
    // and Count agree here.
    EXPECT_EQ(record.AddRecord(rs), rs.FieldCount());
    EXPECT_EQ(record.Count(), rs.FieldCount());
    EXPECT_EQ(record.Value("sCode").ToText(), "SCH");
    EXPECT_EQ(record.Field(1), "ID_Element");

    // These two values tell the rules for a second fill apart: sCode is a column of the row and
    // must go back to "SCH", while Extra is no column and must survive. That is why the count
    // becomes FieldCount + 1.
    record.SetValue("sCode", std::string("ANDERS"));
    record.SetValue("Extra", 5L);
    EXPECT_EQ(record.AddRecord(rs), rs.FieldCount());
    EXPECT_EQ(record.Count(), rs.FieldCount() + 1);  // the extra name stays, nothing doubles
    EXPECT_EQ(record.Value("sCode").ToText(), "SCH");

    // Out of range: empty and nothing added; an unknown name adds an entry;
    // names differ by letter case.
    const long none = 0;
    EXPECT_TRUE(record.Value(none).IsEmpty());
    EXPECT_TRUE(record.Value(record.Count() + 1).IsEmpty());
    EXPECT_EQ(record.Field(record.Count() + 1), "");
    // The count has to be read before the lookup, because asking for an unknown name grows the
    // record. Reading a value by name is therefore not free of side effects, while an out-of-range
    // position is.
    const long before = record.Count();
    EXPECT_TRUE(record.Value("scode").IsEmpty());
    EXPECT_EQ(record.Count(), before + 1);
}

// --- Copying from a plan -------------------------------------------------------------

class CopyFromPlanTest : public CopyTest {};

// The parts of a record that show its place in the buffer. With these four, one comparison with a
// literal list checks content and order together; field values and sort codes need checks of their
// own.
struct Row {
    long table;
    std::string keyField;
    long id;
    long level;
};

// Copies the fields out in the order NewEnum gives, so a result stays usable after the buffer is
// filled again.
std::vector<Row> Rows(const clsCopyList& buffer)
{
    std::vector<Row> rows;
    for (const clsCopy* record : buffer.NewEnum()) rows.push_back({record->Table, record->KeyField, record->ID, record->Niveau});
    return rows;
}

// Comparing two vectors of Row needs this operator, and it has to stay in the namespace of Row to
// be found.
bool operator==(const Row& a, const Row& b)
{
    return a.table == b.table && a.keyField == b.keyField && a.id == b.id && a.level == b.level;
}

// GoogleTest finds this by name and argument type when a comparison fails. Without it a Row would
// be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << "{" << row.table << " " << row.keyField << " " << row.id << " L" << row.level << "}";
}

// The copy returns the number of elements, not of records: 11, 12, 13 and 15 make 4, while the
// buffer gets 15 records.
TEST_F(CopyFromPlanTest, AnObjectComesWithItsRowsThenItsChildrenDepthFirst)
{
    auto source = OpenSource();
    EXPECT_EQ(CopyRow(*source, 2), 4);

    // Each element record comes first and its link row (table 10, no key field, the child's ID)
    // second, followed by its other rows. Levels count from the copied root, so object 11 and its
    // rows have 1 and its children 2, whatever their depth in the plan.
    const std::vector<Row> expected = {
        {1, "ID_Element", 11, 1}, {10, "", 11, 1},  {30, "ID_Koppel", 45, 1}, {40, "ID_Foto", 34, 1},
        {50, "ID_Document", 35, 1}, {2, "ID_Element", 12, 2}, {10, "", 12, 2}, {20, "ID_Cyclus", 12, 2},
        {5, "ID_Element", 13, 2}, {10, "", 13, 2},  {25, "ID_Gebrek", 13, 2},  {2, "ID_Element", 15, 2},
        {10, "", 15, 2},  {20, "ID_Cyclus", 15, 2}, {30, "ID_Koppel", 54, 2},
    };
    EXPECT_EQ(Rows(buffer), expected);
    EXPECT_EQ(buffer.Item(1)->Value("sCode").ToText(), "A.1");
    // Record 8 is the cycle of action 12. Its ID is the action's, 12, although its key field is
    // ID_Cyclus; the cycle's own key, 30, is found only among the values.
    EXPECT_EQ(buffer.Item(8)->Value("ID_Cyclus").ToText(), "30");

    // Sort links keep their code and option apart, whatever they hold.
    EXPECT_EQ(buffer.Item(3)->SortCode, "NLSFB");
    EXPECT_EQ(buffer.Item(3)->SortOption, "27");
    // This code and option hold a quote and a bar, so a copy that joined them with a bar, or put
    // them unescaped into SQL text, would fail here.
    EXPECT_EQ(buffer.Item(15)->SortCode, "A'|B");
    EXPECT_EQ(buffer.Item(15)->SortOption, "x|y'z");
    ASSERT_EQ(buffer.SortUsages().size(), 2u);
    EXPECT_EQ(buffer.SortUsages()[0].code, "NLSFB");
    EXPECT_EQ(buffer.SortUsages()[0].level, 1);
    EXPECT_EQ(buffer.SortUsages()[1].code, "A'|B");
    EXPECT_EQ(buffer.SortUsages()[1].level, 2);

    // The action level 3, the root's link level 1.
    EXPECT_EQ(buffer.CopyKey(), "OBJ11|0");
    EXPECT_EQ(buffer.CopyLevel(), 1);
    EXPECT_TRUE(buffer.FromPlan(*source));
    EXPECT_TRUE(buffer.CanPaste());
    EXPECT_EQ(host.window.currentRow, 2);
    EXPECT_EQ(sourceGrid.lockDepth, 0);

    // The plan's own recordsets were neither filtered nor left elsewhere.
    for (long kind : {0L, 10L, 20L, 25L, 30L, 31L, 32L, 40L, 50L}) EXPECT_EQ(source->DataSet(kind)->Filter(), "");
}

TEST_F(CopyFromPlanTest, SelectedRowsAreCopiedInSelectionOrderAndKeysCountOnAcrossFills)
{
    auto source = OpenSource();
    // The selection runs against the plan's order, and current row 4 lies between the rows of 12
    // and 15. The result shows that the selection decides both what is copied and in which order.
    sourceGrid.Select({Key(2, 15), Key(2, 12)});
    host.window.currentRow = 4;
    ui::Script script;
    EXPECT_EQ(buffer.Copy(*source, sourceGrid), 2);
    EXPECT_EQ(buffer.Item(1)->ID, 15);
    EXPECT_EQ(buffer.Item(1)->Niveau, 1);
    // Action 15 yields four records (element, link, cycle, sort link), which take CCP1 to CCP4, so
    // action 12 starts at CCP5. Both are roots of the copy and have level 1.
    ASSERT_NE(buffer.Item("CCP5"), nullptr);
    EXPECT_EQ(buffer.Item("CCP5")->ID, 12);
    EXPECT_EQ(buffer.Item("CCP5")->Niveau, 1);
    EXPECT_EQ(buffer.CopyKey(), "ACT12|0");
    EXPECT_EQ(buffer.CopyLevel(), 0);
    EXPECT_EQ(host.window.currentRow, 4);

    // The first fill holds 4 + 3 = 7 records, so the next one starts at CCP8. Positions begin at 1
    // again with each fill but keys do not, so an old key cannot point at a new record.
    const long first = buffer.Count();
    sourceGrid.Select({});
    EXPECT_EQ(CopyRow(*source, 3), 1);
    EXPECT_EQ(buffer.Item("CCP" + std::to_string(first + 1))->ID, 12);
    EXPECT_EQ(buffer.Item(1L), buffer.Item("CCP" + std::to_string(first + 1)));
}

TEST_F(CopyFromPlanTest, TheTopLevelIsRefusedAndLeavesTheBufferEmpty)
{
    auto source = OpenSource();
    // Fills the buffer first, since otherwise the refusal could not be seen to empty it. This
    // differs from a copy without a selection, which leaves the buffer as it was.
    CopyRow(*source, 2);
    host.window.currentRow = 1;
    sourceGrid.Select({Key(1, 10)});
    ui::Script script;
    script.Reply(ui::vbOK);
    EXPECT_EQ(buffer.Copy(*source, sourceGrid), 0);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Kan hoogste niveau niet kopiëren!");
    EXPECT_EQ(script.Messages()[0].style, ui::vbExclamation);
    EXPECT_FALSE(buffer.CanPaste());
    EXPECT_EQ(buffer.CopyKey(), "OBJ11|0");  // of the last copy that worked
    EXPECT_EQ(sourceGrid.lockDepth, 0);
}

TEST_F(CopyFromPlanTest, ASortLinkWithoutItsCodeOrOptionIsNotCopied)
{
    // Runs before the plan is opened, so the plan never sees option 44. Link 45 then has no option
    // to name, and with the link its code NLSFB also drops out of the sort usages.
    plan.Run("DELETE FROM SorteerOptie WHERE ID_Optie = 44");
    auto source = OpenSource();
    CopyRow(*source, 2);
    for (const clsCopy* record : buffer.NewEnum()) EXPECT_NE(record->ID, 45);
    ASSERT_EQ(buffer.SortUsages().size(), 1u);
    EXPECT_EQ(buffer.SortUsages()[0].code, "A'|B");
}

// A copy reads the plan's tables through clones that the plan keeps from
// one copy to the next. Rows deleted through another clone, a row added
// through the plan's own recordset, and a table read again from its database
// are all seen as a new clone would see them.
void DeleteWhere(ado::Recordset& rs, const std::string& column, long id)
{
    // Deletes the first match only and stops there. A missing row is reported as a failure, so a
    // changed fixture cannot turn the test into one that deletes nothing.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (rs.Fields(column).Value().ToLong() == id) {
            rs.Delete();
            return;
        }
    ADD_FAILURE() << "no row with " << column << " " << id;
}

TEST_F(CopyFromPlanTest, ACopyAfterRowsCameAndWentFindsWhatTheTablesHoldNow)
{
    auto source = OpenSource();
    EXPECT_EQ(CopyRow(*source, 2), 4);

    // Action 12 goes with its element row, its link and its cycle, and object 11 loses photo 34.
    // What remains to copy is 11, 13 and 15, hence the count of 3.
    DeleteWhere(*source->DataSet(clsPlan::tkElement)->Clone(), "ID_Element", 12);
    DeleteWhere(*source->DataSet(clsPlan::tkKoppel)->Clone(), "ID_Child", 12);
    DeleteWhere(*source->DataSet(clsPlan::tkCyclus)->Clone(), "ID_Element", 12);
    DeleteWhere(*source->DataSet(clsPlan::tkFoto)->Clone(), "ID_Foto", 34);
    ado::Recordset& documents = *source->DataSet(clsPlan::tkDocument);
    documents.AddNew();
    documents.Fields("ID_Document").SetValue(60L);
    documents.Fields("ID_Element").SetValue(11L);
    documents.Update();

    EXPECT_EQ(CopyRow(*source, 2), 3);
    const std::vector<Row> expected = {
        {1, "ID_Element", 11, 1}, {10, "", 11, 1},  {30, "ID_Koppel", 45, 1}, {50, "ID_Document", 35, 1},
        {50, "ID_Document", 60, 1}, {5, "ID_Element", 13, 2}, {10, "", 13, 2},  {25, "ID_Gebrek", 13, 2},
        {2, "ID_Element", 15, 2}, {10, "", 15, 2},  {20, "ID_Cyclus", 15, 2}, {30, "ID_Koppel", 54, 2},
    };
    EXPECT_EQ(Rows(buffer), expected);

    // The documents read again, after one left the database behind the
    // recordset's back.
    source->DataBase().Execute("DELETE FROM Document WHERE ID_Document = 35");
    // The DELETE went straight to the database, so the recordset has to read its table again
    // before the copy can miss document 35, which is entry 3 of the expected list.
    documents.Requery();
    EXPECT_EQ(CopyRow(*source, 2), 3);
    std::vector<Row> reread = expected;
    reread.erase(reread.begin() + 3);
    EXPECT_EQ(Rows(buffer), reread);
}

// --- Cutting ---------------------------------------------------------------------------

TEST_F(CopyFromPlanTest, CutDeletesTheSelectedElementWhereverTheCurrentRowIs)
{
    auto source = OpenSource();
    sourceGrid.Select({Key(2, 12)});
    host.window.currentRow = 5;  // action 15
    ui::Script script;
    // Replies are queued before the call, because the question is asked while Cut runs.
    script.Reply(ui::vbYes);
    EXPECT_EQ(buffer.Cut(*source, sourceGrid), 1);

    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Verwijderen Activiteit\n\nEr wordt 1 element verwijderd.");
    EXPECT_EQ(Number(*source, "SELECT COUNT(*) FROM Element WHERE ID_Element = 12"), 0);
    EXPECT_EQ(Number(*source, "SELECT COUNT(*) FROM Element WHERE ID_Element = 15"), 1);
    EXPECT_EQ(Number(*source, "SELECT COUNT(*) FROM Cyclus WHERE ID_Element = 12"), 0);
    EXPECT_EQ(buffer.Item(1)->ID, 12);
    EXPECT_EQ(sourceGrid.lockDepth, 0);
    EXPECT_EQ(host.window.locked, 0);
}

// A current row that no selection shows (a click in a data cell) is taken by
// neither copy nor cut: both say so, and the buffer keeps what it holds.
TEST_F(CopyFromPlanTest, CopyAndCutWithoutASelectionAreRefusedAndKeepTheBuffer)
{
    auto source = OpenSource();
    // Puts action 12 in the buffer, so that there is something to keep. The selection is then
    // cleared, while row 5 stays current to tempt both calls into taking action 15.
    CopyRow(*source, 3);
    const long records = buffer.Count();
    const std::string copied = buffer.CopyKey();
    sourceGrid.Select({});
    host.window.currentRow = 5;
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "copy");
        // A new script for each round starts the message count at zero, so exactly one message is
        // expected both times.
        ui::Script script;
        script.Reply(ui::vbOK);
        EXPECT_EQ(cut ? buffer.Cut(*source, sourceGrid) : buffer.Copy(*source, sourceGrid), 0);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "Geen selectie");
        EXPECT_EQ(script.Messages()[0].style, ui::vbExclamation);
        EXPECT_EQ(buffer.Count(), records);
        EXPECT_EQ(buffer.CopyKey(), copied);
        EXPECT_EQ(Number(*source, "SELECT COUNT(*) FROM Element WHERE ID_Element = 15"), 1);
        EXPECT_EQ(sourceGrid.lockDepth, 0);
    }
}

TEST_F(CopyFromPlanTest, ACutTheUserDeclinesKeepsTheRowsAndTheCopy)
{
    auto source = OpenSource();
    sourceGrid.Select({Key(2, 12), Key(2, 15)});
    ui::Script script;
    script.Reply(ui::vbNo);
    // Cut copies first and asks afterwards. Its result is the number of elements copied, so 2 does
    // not mean that anything was deleted.
    EXPECT_EQ(buffer.Cut(*source, sourceGrid), 2);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Verwijderen selectie?\n\nEr worden 2 elementen verwijderd.");
    EXPECT_EQ(Number(*source, "SELECT COUNT(*) FROM Element WHERE ID_Element IN (12, 15)"), 2);
    EXPECT_TRUE(buffer.CanPaste());
}

TEST(CopyGridTest, CanCopyWantsACurrentOrASelectedRow)
{
    WindowRecord rows;
    rows.AddRow(1, 10);
    FakeCopyGrid grid(rows);
    // CanCopy is a weaker test than Copy itself: a current row without a selection passes here,
    // yet Copy refuses it with "Geen selectie". Callers must still look at what Copy returns.
    EXPECT_FALSE(clsCopyList::CanCopy(grid));
    rows.currentRow = 1;
    EXPECT_TRUE(clsCopyList::CanCopy(grid));
    rows.currentRow = 0;
    grid.Select({Key(1, 10)});
    EXPECT_TRUE(clsCopyList::CanCopy(grid));
}

}  // namespace
